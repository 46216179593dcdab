#!/usr/bin/env python3
"""Sample-content generator of the story-rhyme books: writes the books' movie description
(tools/movies/rhymes.toml, built by tools/make_movies.py) and the books' lyric tables
(assets/StoryRhymes/<book key>/DATA/lyrics.txt). The three pigs' book movie and page texts come
from tools/rhymes_pigs_art.py (tools/movies/rhymes_pigs.toml), which this script runs too. The
sounds come from tools/make_rhyme_sounds.sh.

    python3 tools/make_rhymes_content.py && python3 tools/make_movies.py tools/movies/rhymes.toml \
        tools/movies/rhymes_pigs.toml

Per book (K = book key): the mode screen K/OPTION_BG/K_OPTIONBG (its bg holds the mode buttons
"forme", "myself", "sing", drawn as pictures: an ear and a book, a book, a note) and the book
movie K/SWF/K_SWF (frame N shows scene clip N, then the end pictures; it exports the symbols
mask_mc, stnextbutton, stprevbutton and the font class Font2).

The lyric tables keep the books' timings: the duckling's 144 entries (16 stanzas of eight sung
lines and a closing blank, one stanza per scene, between the scene switch ticks), the riding
hood's 151 rows (16 stanzas of 8 or 9 lines and an empty closing row, each with its stored show
tick), the three pigs' 162 entries (18 stanzas).

Standard library only.
"""
import pathlib
import sys

import rhymes_hood_art as hood

HOOD_FIGURES = hood.FIGURES  # the riding hood's figures, which the three pigs' art shares

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "tools" / "movies" / "rhymes.toml"

DUCK = "uglyduckling_storyRhymes"
HOOD = "redridinghood_storyRhymes"
PIGS = "threelittlepigs_storyRhymes"

# Book key -> (scene clip prefix, scene count, reading end clip, sung end clip, frames)
BOOKS = {
    DUCK: ("Uglyduck_Sc", 16, "Uglyduck_Sc17", "Uglyduck_Sc18", 18),
    HOOD: ("redhood_Sc", 16, "redhood_Sc17", "redhood_Sc18", 18),
    PIGS: ("story1sc", 18, "tlp_moral", "story1sc20", 20),
}

# Scene switch ticks (song clock values) that close each stanza.
DUCK_TICKS = [0, 91, 172, 256, 340, 424, 506, 588, 670, 750, 834, 916, 998, 1080, 1164, 1246, 1333]
HOOD_TICKS = [0, 77, 149, 223, 297, 372, 444, 516, 590, 665, 739, 813, 887, 960, 1033, 1107, 1195]
PIGS_TICKS = [0, 67, 128, 195, 257, 318, 385, 448, 512, 578, 643, 708, 770, 834, 895, 963, 1027,
              1090, 1156]

LYRICS = {
    DUCK: [
        ["Down by the pond where the reeds grow tall", "Mother duck sat on her eggs so small",
         "Crack went one and crack went two", "Out came ducklings, fluffy and new",
         "One big egg lay still and round", "Then it cracked without a sound",
         "Out stepped a duckling, grey and plain", "Pitter patter went the rain"],
        ["Off they waddled, one by one", "Into the water, out in the sun",
         "Paddle and splash and quack, quack, quack", "The grey little duckling swam at the back",
         "Nobody wanted to play all day", "So the little grey duckling swam away",
         "Over the hills and far from home", "Through the meadow he had to roam"],
        ["Autumn came with leaves of gold", "The wind blew hard, the nights grew cold",
         "High in the sky the white birds flew", "Wings so wide in the morning blue",
         "Winter came with ice and snow", "The little duck had nowhere to go",
         "A kind old farmer took him in", "And warmed him by the fire within"],
        ["Spring came back with flowers bright", "The duckling grew so tall and white",
         "He looked down in the water clear", "A lovely swan was standing here",
         "The swans came gliding, one, two, three", "Come and swim along with me",
         "The ugly duckling found his way", "A happy swan from that day"],
    ],
    HOOD: [
        ["Little Red Riding Hood, off you go", "Through the woods where the flowers grow",
         "A basket of cakes for Granny dear", "Stay on the path and have no fear",
         "The birds are singing in the trees", "The squirrels play and hum the bees",
         "Skip along, skip along, all the way", "Granny is waiting for you today",
         "Hello, hello, the sun says bright"],
        ["Out of the bushes came a wolf so grey", "Where are you going on this fine day",
         "To Granny's house across the hill", "Said Red Riding Hood, so sweet and still",
         "The wolf ran fast along the track", "And hid in Granny's bed at the back",
         "What big eyes you have, she said", "All the better to see you, little Red"],
        ["What big ears you have, she cried", "All the better to hear you, he replied",
         "The woodcutter heard and came to see", "Out ran the wolf as fast as can be",
         "Granny was safe and gave a cheer", "Thank you, woodcutter, for being near",
         "Tea and cakes for everyone", "Home they went in the evening sun",
         "And little Red sang all the way"],
    ],
    PIGS: [
        ["Three little pigs went off one day", "To build a house and there to stay",
         "The first one gathered bales of straw", "The best small house you ever saw",
         "The second pig found sticks and wood", "He built a house and it looked good",
         "The third pig worked with bricks so strong", "He built and built the whole day long"],
        ["Along came a wolf with a great big grin", "Little pig, little pig, let me come in",
         "Not by the hair of my chinny chin chin", "Then I'll huff and puff and blow your house in",
         "He huffed and he puffed with all his might", "The straw house flew right out of sight",
         "Run, little pig, as fast as you can", "Run to your brother, that's the plan"],
        ["The wolf came knocking on the door of bricks", "Oh no, he cried, these are not sticks",
         "He huffed and puffed till his face went red", "The house stood still, and he went to bed",
         "Three little pigs sang loud and clear", "Nobody's scared, the house is here",
         "Brick by brick and side by side", "Safe and warm they stay inside"],
    ],
}


def fmt(x):
    return f"{x:.6f}"


def text_table(ticks, first_start, first_end, last_blank):
    """Entries (start, end, text) of a text table, one stanza per switch span."""
    entries = []
    stanzas = LYRICS_CUR
    blank_len = 1.152650
    for s in range(1, len(ticks)):
        if s == 1:
            a = first_start
            step = first_end - first_start + 0.25
        else:
            a = ticks[s - 1] / 2 + 1.3
        if s == len(ticks) - 1:
            b = last_blank - blank_len
        else:
            b = ticks[s] / 2 - 2.5
        if s != 1:
            step = (b - a) / 8
        lines = stanzas[(s - 1) % len(stanzas)]
        for i in range(8):
            start = a + i * step
            end = first_end if (s == 1 and i == 0) else start + step - 0.25
            entries.append((round(start, 6), round(end, 6), lines[i]))
        if s == 1:
            b = a + 8 * step
        entries.append((round(b, 6), round(b + blank_len, 6), " "))
    return entries


def check_text_table(entries):
    prev = None
    for start, end, _ in entries:
        assert end >= start
        if prev:
            assert start > prev[1], (prev, start)
            assert int(start * 2) != int(prev[0] * 2)
        prev = (start, end)


def hood_table():
    counts = [9, 8, 9, 8, 9, 8, 9, 8, 9, 8, 9, 8, 9, 8, 8, 8]  # 135 sung lines
    rows = []
    for s in range(1, 17):
        n = counts[s - 1]
        a = 7.17 if s == 1 else HOOD_TICKS[s - 1] / 2 + 1.5
        b = 591.687 if s == 16 else HOOD_TICKS[s] / 2 - 2.0
        step = 3.45 if s == 1 else (b - a) / n
        lines = LYRICS[HOOD][(s - 1) % len(LYRICS[HOOD])]
        for i in range(n):
            start = a + i * step
            # A stanza's first row shows up to half a second late: its sweep is shorter, so
            # that it ends before the next row's half-second is over.
            end = 10.32 if (s == 1 and i == 0) else start + step - (0.9 if i == 0 else 0.3)
            tick = int(start * 2) + (1 if i == 0 else 0)  # a stanza's first row shows late
            rows.append([tick, round(start, 3), round(end, 3), lines[i % len(lines)]])
        if s == 1:
            b = a + n * step
        rows.append([int(b * 2), round(b, 3), round(b + 0.8, 3), ""])
    # The one row stored a tick early: a line starting at 289.058 s shows at tick 577.
    best = min((r for r in rows if r[3]), key=lambda r: abs(r[1] - 289.0))
    i = rows.index(best)
    rows[i][1] = 289.058
    rows[i][2] = min(rows[i][2], rows[i + 1][1] - 0.2)
    rows[i][0] = 577
    assert len(rows) == 151 and sum(1 for r in rows if r[3]) == 135
    assert rows[0][0] == 15 and rows[-1][0] == 1183
    doubled = [int(r[1] * 2) for r in rows]
    assert sum(r[0] == d for r, d in zip(rows, doubled)) == 134
    assert sum(r[0] == d + 1 for r, d in zip(rows, doubled)) == 16
    assert sum(r[0] == d - 1 for r, d in zip(rows, doubled)) == 1
    for p, r in zip(rows, rows[1:]):
        assert r[0] > p[0] and r[1] > p[2], (p, r)
    return rows


def sym(lines, name, **kv):
    lines.append(f"[movie.symbols.{name}]")
    for k, v in kv.items():
        lines.append(f"{k} = {v}")
    lines.append("")


def q(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def kids(items):
    return "[\n  " + ",\n  ".join("{ " + i + " }" for i in items) + ",\n]"


def mode_movie(key, p):
    lines = ["[[movie]]", f"out = {q(f'assets/StoryRhymes/{key}/OPTION_BG/{key}_OPTIONBG.json')}",
             "width = 1280", "height = 720", "frameRate = 24", f"root = {q(p + 'Root')}", ""]
    sym(lines, p + "Root", shape=q("none"), text=q(""),
        children=kids(['name = "bg", symbol = ' + q(p + "Bg")]))
    # Wider than 16:9, so that a phone-shaped stage shows sky to both edges; the buttons stay
    # inside the middle 4:3.
    sym(lines, p + "Bg", w=1640, h=720, shape=q("none"), scene=q("meadow"), text=q(""),
        children=kids([
            'name = "hill", symbol = ' + q(p + "Hill") + ", y = 230",
            'name = "sun", symbol = ' + q(p + "Sun") + ", x = 380, y = -230",
            'name = "hero", symbol = ' + q(p + "Hero") + ", x = 0, y = -120",
            'name = "forme", symbol = ' + q(p + "Forme") + ", x = -320, y = 190",
            'name = "myself", symbol = ' + q(p + "Myself") + ", x = 0, y = 190",
            'name = "sing", symbol = ' + q(p + "Sing") + ", x = 320, y = 190"]))
    # The meadow draws the hill and the sun; these parts stay for their names only.
    sym(lines, p + "Hill", shape=q("none"), text=q(""))
    sym(lines, p + "Sun", shape=q("none"), text=q(""))
    # The book's hero on a sunny medallion: the duckling, the wolf of the riding hood, a pig.
    hero = {DUCK: "duck", HOOD: "fox", PIGS: "pig"}[key]
    sym(lines, p + "Hero", shape=q("circle"), w=240, h=240, color=q("#FFF4DC"), text=q(""),
        face=q(hero), icon_size="0.34", children=kids([
            'name = "eyeL", symbol = ' + q(p + "Eye") + ", x = -45, y = -30",
            'name = "eyeR", symbol = ' + q(p + "Eye") + ", x = 45, y = -30",
            'name = "smile", symbol = ' + q(p + "Smile") + ", y = 45"]))
    sym(lines, p + "Eye", shape=q("none"), text=q(""))
    sym(lines, p + "Smile", shape=q("none"), text=q(""))
    # Read to me (a speaker over the book), read myself (the book), sing along (a note).
    for name, colour, icon in (("Forme", "#F59A44", "speaker"), ("Myself", "#2FB3A3", "book"),
                               ("Sing", "#9C7BD6", "note")):
        parts = []
        if name != "Sing":
            parts += ['name = "pageL", symbol = ' + q(p + "Page") + ", x = -45",
                      'name = "pageR", symbol = ' + q(p + "Page") + ", x = 45"]
        if name == "Forme":
            parts += ['name = "wave1", symbol = ' + q(p + "Wave") + ", x = 110, y = -40",
                      'name = "wave2", symbol = ' + q(p + "Wave") + ", x = 130, y = 10"]
        if name == "Sing":
            parts += ['name = "stem", symbol = ' + q(p + "Stem") + ", x = 25, y = -30",
                      'name = "head", symbol = ' + q(p + "NoteHead") + ", x = 0, y = 25",
                      'name = "flag", symbol = ' + q(p + "Flag") + ", x = 50, y = -65"]
        sym(lines, p + name, shape=q("roundRect"), w=280, h=190, color=q(colour), text=q(""),
            icon=q(icon), icon_size="0.7", children=kids(parts))
    for part in ("Page", "Wave", "Stem", "NoteHead", "Flag"):
        sym(lines, p + part, shape=q("none"), text=q(""))
    return lines


SKY = ["#BFE3F5", "#CDE8F6", "#FCE5CD", "#D9EAD3", "#E8DAEF", "#FFF2CC"]


def scene_symbols(lines, p, name, n, key):
    """A picture-book page: sky, a hill, the sun, a pond, and the book's hero."""
    hero = {DUCK: "#F7DC6F", HOOD: "#E74C3C", PIGS: "#F5B7B1"}[key]
    sym(lines, name, w=1280, h=720, centered="false", color=q(SKY[n % len(SKY)]), text=q(""),
        children=kids([
            f'name = "hill", symbol = {q(p + "Hill")}, x = 640, y = 590',
            f'name = "sun", symbol = {q(p + "Sun")}, x = {200 + (n * 97) % 880}, y = 120',
            f'name = "pond", symbol = {q(p + "Pond")}, x = {360 + (n * 53) % 560}, y = 600',
            f'name = "hero", symbol = {q(p + "Hero")}, x = {300 + (n * 71) % 680}, y = 470',
        ]))



# The duckling's scenes 1-4, with every character, group and marker their scene rows use. Each
# character is a drawing that bobs through its own timeline (frame counts past its last cue).
DUCK_SCENES = {
    1: [("uglyduckling_egg1_Sc1", "egg", 20, 330, 520), ("uglyduckling_egg2_Sc1", "egg", 20, 430, 540),
        ("uglyduckling_bunny_Sc1", "bunny", 116, 1040, 470), ("egg_sc1", "bigegg", 1, 560, 560),
        ("uglyduckling_mama_Sc1", "mama", 16, 720, 470), ("uglyduckling_child1_Sc1", "duck", 76, 230, 590),
        ("uglyduckling_child2_Sc1", "duck", 44, 880, 600)],
    2: [("uglyduckling_yellowduck_Sc2", "mama", 54, 260, 470), ("uglyduckling_whiteduck_Sc2", "grey", 36, 470, 560),
        ("uglyduckling_child1_Sc2", "duck", 18, 1120, 600), ("uglyduckling_child2_Sc2", "duck", 19, 1020, 650),
        ("uglyduckling_child3_Sc2", "duck", 36, 640, 600), ("uglyduckling_child4_Sc2", "duck", 56, 820, 500),
        ("egg_sc2", "egg", 37, 380, 630)],
    3: [("uglyduckling_yellowduck_Sc3", "mama", 44, 250, 460), ("uglyduckling_whiteduck_Sc3", "grey", 12, 1030, 590),
        ("uglyduckling_egg_Sc3", "bigegg", 39, 640, 540), ("uglyduckling_child1_Sc3", "duck", 44, 430, 600),
        ("uglyduckling_child4_Sc3", "duck", 12, 820, 620), ("uglyduckling_child2_Sc3", "duck", 34, 930, 500),
        ("uglyduckling_child3_Sc3", "duck", 9, 520, 650)],
}
DUCK_GROUP4 = [("uglyduckling_yellowduck_Sc4", "mama", 54, 0, 0), ("uglyduckling_child1_Sc4", "duck", 30, 130, 40),
               ("uglyduckling_child2_Sc4", "duck", 16, 220, 50), ("uglyduckling_child3_Sc4", "duck", 8, 310, 40),
               ("uglyduckling_child4_Sc4", "duck", 78, 400, 50), ("uglyduckling_whiteduck_Sc4", "grey", 63, 500, 40)]


def shape_sym(lines, name, shape, w, h, colour):
    """A bare drawing; a "circle" wider than tall (or taller than wide) is drawn as an oval."""
    if shape == "circle" and w != h:
        draw = (f'[ {{ fill = {q(colour)} }}, {{ line = 2, color = "#333333" }}, '
                f'{{ ellipse = [{-w / 2}, {-h / 2}, {w}, {h}] }}, {{ endFill = true }} ]')
        sym(lines, name, shape=q("none"), w=w, h=h, text=q(""), draw=draw)
    else:
        sym(lines, name, shape=q(shape), w=w, h=h, color=q(colour), text=q(""))


def art_symbols(lines, p):
    """The drawings: ducks, the grey duckling, eggs, a bunny, a frog, birds."""
    def part(name, shape, w, h, colour):
        shape_sym(lines, p + name, shape, w, h, colour)
    part("DuckBody", "circle", 110, 80, "#F7DC6F")
    part("DuckHead", "circle", 60, 60, "#F7DC6F")
    part("MamaBody", "circle", 170, 120, "#FFFFFF")
    part("MamaHead", "circle", 80, 80, "#FFFFFF")
    part("GreyBody", "circle", 120, 85, "#AEB6BF")
    part("GreyHead", "circle", 62, 62, "#AEB6BF")
    part("Beak", "roundRect", 34, 16, "#F39C12")
    part("Dot", "circle", 12, 12, "#1D3557")
    part("Egg", "circle", 70, 90, "#FDFEFE")
    part("BigEgg", "circle", 110, 140, "#F5EEF8")
    part("BunnyBody", "circle", 110, 130, "#D5D8DC")
    part("BunnyEar", "roundRect", 26, 90, "#D5D8DC")
    part("FrogBody", "circle", 120, 80, "#58D68D")
    part("FrogEye", "circle", 30, 30, "#ABEBC6")
    part("Bird", "roundRect", 60, 16, "#34495E")
    def figure(name, kids_):
        sym(lines, p + name, shape=q("none"), text=q(""), children=kids(kids_))
    def duckish(name, body, head, bw):
        figure(name, [f'name = "body", symbol = {q(p + body)}',
                      f'name = "head", symbol = {q(p + head)}, x = {bw // 2 - 5}, y = -55',
                      f'name = "beak", symbol = {q(p + "Beak")}, x = {bw // 2 + 30}, y = -50',
                      f'name = "eye", symbol = {q(p + "Dot")}, x = {bw // 2 + 5}, y = -62'])
    duckish("ArtDuck", "DuckBody", "DuckHead", 80)
    duckish("ArtMama", "MamaBody", "MamaHead", 130)
    duckish("ArtGrey", "GreyBody", "GreyHead", 85)
    figure("ArtEgg", [f'name = "shell", symbol = {q(p + "Egg")}'])
    figure("ArtBigEgg", [f'name = "shell", symbol = {q(p + "BigEgg")}'])
    figure("ArtBunny", [f'name = "earL", symbol = {q(p + "BunnyEar")}, x = -22, y = -95',
                        f'name = "earR", symbol = {q(p + "BunnyEar")}, x = 22, y = -95',
                        f'name = "body", symbol = {q(p + "BunnyBody")}',
                        f'name = "eye", symbol = {q(p + "Dot")}, x = 25, y = -25'])
    figure("ArtFrog", [f'name = "body", symbol = {q(p + "FrogBody")}',
                       f'name = "eyeL", symbol = {q(p + "FrogEye")}, x = -30, y = -40',
                       f'name = "eyeR", symbol = {q(p + "FrogEye")}, x = 30, y = -40'])


ART = {"duck": "ArtDuck", "mama": "ArtMama", "grey": "ArtGrey", "egg": "ArtEgg",
       "bigegg": "ArtBigEgg", "bunny": "ArtBunny", "frog": "ArtFrog"}


def character(lines, p, sym_name, art, frames):
    """A character clip of `frames` frames whose drawing hops once through its timeline."""
    if frames <= 1:
        sym(lines, sym_name, shape=q("none"), text=q(""),
            children=kids([f'name = "art", symbol = {q(p + ART[art])}']))
        return
    mid = max(2, frames // 2)
    keys = (f'keys = [ {{ frame = 1, y = 0, tween = true }}, {{ frame = {mid}, y = -40, tween = true }}, '
            f'{{ frame = {frames}, y = 0 }} ]') if frames >= 3 else ""
    entry = f'name = "art", symbol = {q(p + ART[art])}' + (", " + keys if keys else "")
    sym(lines, sym_name, frames=frames, ticker="false", shape=q("none"), text=q(""),
        children=kids([entry]))


def duck_scene(lines, p, n, name):
    sky = SKY[n % len(SKY)]
    items = [f'name = "hill", symbol = {q(p + "Hill")}, x = 640, y = 590',
             f'name = "sun", symbol = {q(p + "Sun")}, x = {200 + (n * 97) % 880}, y = 120',
             f'name = "pond", symbol = {q(p + "Pond")}, x = 640, y = 660']
    if n in DUCK_SCENES:
        for clip, art, frames, x, y in DUCK_SCENES[n]:
            items.append(f'name = {q(clip)}, symbol = {q(p + "C_" + clip)}, x = {x}, y = {y}')
            character(lines, p, p + "C_" + clip, art, frames)
        if n == 2:
            items.append(f'name = "uglyduckling_dot_Sc2", symbol = {q(p + "Marker")}, x = 560, y = 640')
    if n == 4:
        group = []
        for clip, art, frames, x, y in DUCK_GROUP4:
            group.append(f'name = {q(clip)}, symbol = {q(p + "C_" + clip)}, x = {x}, y = {y}')
            character(lines, p, p + "C_" + clip, art, frames)
        sym(lines, p + "Group4", shape=q("none"), text=q(""), children=kids(group))
        items += [f'name = "scrdotst_sc4", symbol = {q(p + "Marker")}, x = 60, y = 560',
                  f'name = "scrdotend_sc4", symbol = {q(p + "Marker")}, x = 620, y = 560',
                  f'name = "uglyducklings", symbol = {q(p + "Group4")}, x = 120, y = 540',
                  f'name = "uglyduckling_frog_Sc4", symbol = {q(p + "C_frog4")}, x = 1080, y = 640',
                  f'name = "birds_sc4", symbol = {q(p + "Birds")}, x = 900, y = 160']
        character(lines, p, p + "C_frog4", "frog", 59)
        sym(lines, p + "Birds", frames=24, ticker="false", shape=q("none"), text=q(""),
            children=kids([f'name = "bird1", symbol = {q(p + "Bird")}, keys = [ {{ frame = 1, y = 0, tween = true }}, {{ frame = 12, y = -25, tween = true }}, {{ frame = 24, y = 0 }} ]',
                           f'name = "bird2", symbol = {q(p + "Bird")}, x = 90, y = 30']))
    sym(lines, name, w=1280, h=720, centered="false", color=q(sky), text=q(""), children=kids(items))


# --- The duckling's scenes 5-16 -------------------------------------------------------------
# Figures drawn from a few rounded parts: kind -> parts (name, shape, w, h, colour, x, y[, rot]).
DARK = "#1D3557"
FIGURES = {
    "swan": [("body", "circle", 150, 90, "#FFFFFF", 0, 0), ("wing", "circle", 90, 50, "#EEF3F7", -15, -10),
             ("neck", "roundRect", 22, 90, "#FFFFFF", 55, -60), ("head", "circle", 44, 44, "#FFFFFF", 62, -108),
             ("beak", "roundRect", 30, 14, "#F39C12", 88, -104), ("eye", "circle", 9, 9, DARK, 68, -114)],
    "sheep": [("legA", "roundRect", 16, 50, "#4A4A4A", -40, 50), ("legB", "roundRect", 16, 50, "#4A4A4A", 40, 50),
              ("woolA", "circle", 80, 80, "#FDFEFE", -40, 0), ("woolB", "circle", 90, 90, "#FDFEFE", 10, -15),
              ("woolC", "circle", 80, 80, "#FDFEFE", 50, 5), ("head", "circle", 50, 62, "#5D6D7E", 95, -20),
              ("eye", "circle", 9, 9, "#FFFFFF", 105, -30)],
    "hen": [("tail", "roundRect", 30, 60, "#A04000", -55, -25, -30), ("body", "circle", 110, 90, "#E59866", 0, 0),
            ("head", "circle", 50, 50, "#E59866", 45, -55), ("comb", "circle", 26, 20, "#E74C3C", 45, -84),
            ("beak", "roundRect", 22, 12, "#F39C12", 72, -52), ("eye", "circle", 8, 8, DARK, 52, -62),
            ("legA", "roundRect", 8, 30, "#F39C12", -10, 55), ("legB", "roundRect", 8, 30, "#F39C12", 15, 55)],
    "pig": [("legA", "roundRect", 20, 40, "#F1948A", -45, 50), ("legB", "roundRect", 20, 40, "#F1948A", 45, 50),
            ("body", "circle", 160, 100, "#F5B7B1", 0, 0), ("head", "circle", 74, 70, "#F5B7B1", 75, -20),
            ("snout", "circle", 34, 24, "#F1948A", 105, -12), ("ear", "circle", 24, 30, "#F1948A", 60, -55),
            ("eye", "circle", 9, 9, DARK, 88, -32)],
    "dog": [("tail", "roundRect", 12, 50, "#9C640C", -80, -30, -40), ("legA", "roundRect", 18, 45, "#9C640C", -45, 45),
            ("legB", "roundRect", 18, 45, "#9C640C", 45, 45), ("body", "circle", 160, 80, "#C68E4E", 0, 0),
            ("head", "circle", 66, 62, "#C68E4E", 80, -40), ("ear", "circle", 26, 44, "#7E5109", 66, -45),
            ("nose", "circle", 14, 12, DARK, 112, -40), ("eye", "circle", 9, 9, DARK, 90, -52)],
    "beaver": [("tail", "circle", 90, 40, "#5D4037", -70, 35), ("body", "circle", 110, 100, "#8E5B3A", 0, 0),
               ("head", "circle", 60, 56, "#8E5B3A", 40, -55), ("teeth", "rect", 14, 12, "#FFFFFF", 58, -32),
               ("eye", "circle", 9, 9, DARK, 50, -65)],
    "tree": [("trunk", "rect", 40, 160, "#8E5B3A", 0, 60), ("top1", "circle", 170, 150, "#58B368", 0, -60),
             ("top2", "circle", 120, 110, "#3E8E41", -60, -10), ("top3", "circle", 120, 110, "#6CC070", 60, -20)],
    "autumntree": [("trunk", "rect", 40, 160, "#8E5B3A", 0, 60), ("top1", "circle", 170, 150, "#E67E22", 0, -60),
                   ("top2", "circle", 120, 110, "#D35400", -60, -10), ("top3", "circle", 120, 110, "#F5B041", 60, -20)],
    "snowtree": [("trunk", "rect", 36, 150, "#6E4B30", 0, 60), ("top1", "circle", 160, 140, "#EAF2F8", 0, -60),
                 ("top2", "circle", 110, 100, "#D6EAF8", -55, -10), ("top3", "circle", 110, 100, "#FDFEFE", 55, -20)],
    "fish": [("tail", "roundRect", 40, 40, "#E67E22", -45, 0, 45), ("body", "circle", 90, 50, "#F39C12", 0, 0),
             ("eye", "circle", 9, 9, DARK, 25, -6)],
    "cat": [("tail", "roundRect", 12, 60, "#C39BD3", -60, -30, -25), ("body", "circle", 110, 80, "#E8A0BF", 0, 0),
            ("earA", "roundRect", 18, 26, "#E8A0BF", 38, -80, -20), ("earB", "roundRect", 18, 26, "#E8A0BF", 68, -80, 20),
            ("head", "circle", 60, 56, "#E8A0BF", 52, -50), ("eye", "circle", 9, 9, DARK, 62, -55)],
    "browncat": [("tail", "roundRect", 12, 60, "#6E4B30", -60, -30, -25), ("body", "circle", 110, 80, "#A0522D", 0, 0),
                 ("earA", "roundRect", 18, 26, "#A0522D", 38, -80, -20), ("earB", "roundRect", 18, 26, "#A0522D", 68, -80, 20),
                 ("head", "circle", 60, 56, "#A0522D", 52, -50), ("eye", "circle", 9, 9, "#F4D03F", 62, -55)],
    "rat": [("tail", "roundRect", 6, 60, "#F1948A", -50, 0, 70), ("body", "circle", 80, 50, "#95A5A6", 0, 0),
            ("head", "circle", 40, 36, "#95A5A6", 40, -10), ("ear", "circle", 20, 20, "#F5B7B1", 35, -30),
            ("eye", "circle", 7, 7, DARK, 50, -14)],
    "bear": [("earA", "circle", 34, 34, "#F1948A", -35, -95), ("earB", "circle", 34, 34, "#F1948A", 35, -95),
             ("body", "circle", 130, 130, "#F5B7B1", 0, 20), ("head", "circle", 90, 84, "#F5B7B1", 0, -60),
             ("muzzle", "circle", 36, 28, "#FADBD8", 0, -45), ("eyeA", "circle", 9, 9, DARK, -16, -70),
             ("eyeB", "circle", 9, 9, DARK, 16, -70)],
    "teddy": [("earA", "circle", 34, 34, "#B9770E", -35, -95), ("earB", "circle", 34, 34, "#B9770E", 35, -95),
              ("body", "circle", 130, 130, "#D4A373", 0, 20), ("head", "circle", 90, 84, "#D4A373", 0, -60),
              ("muzzle", "circle", 36, 28, "#F5E1C8", 0, -45), ("eyeA", "circle", 9, 9, DARK, -16, -70),
              ("eyeB", "circle", 9, 9, DARK, 16, -70)],
    "squirrel": [("tail", "circle", 60, 120, "#CA6F1E", -45, -30), ("body", "circle", 70, 90, "#DC7633", 0, 0),
                 ("head", "circle", 46, 44, "#DC7633", 20, -55), ("ear", "roundRect", 12, 20, "#CA6F1E", 25, -80),
                 ("eye", "circle", 7, 7, DARK, 30, -58)],
    "owl": [("body", "circle", 90, 120, "#8D6E63", 0, 0), ("belly", "circle", 60, 80, "#D7CCC8", 0, 15),
            ("eyeA", "circle", 30, 30, "#FFFFFF", -18, -35), ("eyeB", "circle", 30, 30, "#FFFFFF", 18, -35),
            ("dotA", "circle", 10, 10, DARK, -18, -35), ("dotB", "circle", 10, 10, DARK, 18, -35),
            ("beak", "roundRect", 12, 16, "#F39C12", 0, -18)],
    "fox": [("tail", "circle", 80, 34, "#E67E22", -85, -20), ("tip", "circle", 26, 22, "#FFFFFF", -120, -22),
            ("legA", "roundRect", 14, 40, "#784212", -40, 35), ("legB", "roundRect", 14, 40, "#784212", 40, 35),
            ("body", "circle", 140, 64, "#E67E22", 0, 0), ("earA", "roundRect", 16, 28, "#D35400", 58, -72, -15),
            ("earB", "roundRect", 16, 28, "#D35400", 84, -72, 15), ("head", "circle", 56, 52, "#E67E22", 72, -42),
            ("snout", "circle", 30, 18, "#FDEBD0", 98, -34), ("eye", "circle", 8, 8, DARK, 80, -50)],
    "girl": [("dress", "roundRect", 80, 110, "#E74C3C", 0, 20), ("legA", "roundRect", 12, 40, "#F5CBA7", -15, 90),
             ("legB", "roundRect", 12, 40, "#F5CBA7", 15, 90), ("hair", "circle", 70, 66, "#6E2C00", 0, -62),
             ("head", "circle", 56, 56, "#F5CBA7", 0, -55), ("eyeA", "circle", 7, 7, DARK, -10, -58),
             ("eyeB", "circle", 7, 7, DARK, 10, -58)],
    "boy": [("shirt", "roundRect", 76, 80, "#3498DB", 0, 0), ("pants", "roundRect", 70, 50, "#1F618D", 0, 60),
            ("hair", "circle", 62, 44, "#B9770E", 0, -74), ("head", "circle", 56, 56, "#F5CBA7", 0, -55),
            ("eyeA", "circle", 7, 7, DARK, -10, -58), ("eyeB", "circle", 7, 7, DARK, 10, -58)],
    "house": [("walls", "rect", 220, 160, "#F5CBA7", 0, 0), ("roof", "roundRect", 260, 70, "#C0392B", 0, -110),
              ("door", "roundRect", 54, 90, "#8E5B3A", -40, 35), ("window", "roundRect", 60, 50, "#AED6F1", 50, -10),
              ("chimney", "rect", 30, 60, "#922B21", 70, -150)],
    "sun": [("glow", "circle", 150, 150, "#FDEBD0", 0, 0), ("disc", "circle", 110, 110, "#FFD23F", 0, 0),
            ("eyeA", "circle", 10, 10, "#B9770E", -18, -10), ("eyeB", "circle", 10, 10, "#B9770E", 18, -10),
            ("smile", "circle", 34, 12, "#E67E22", 0, 18)],
    "bucket": [("handle", "roundRect", 70, 8, "#5D6D7E", 0, -50), ("body", "roundRect", 70, 80, "#5DADE2", 0, 0),
               ("rim", "roundRect", 80, 12, "#2E86C1", 0, -38)],
    "butterfly": [("wingA", "circle", 44, 50, "#AF7AC5", -22, 0), ("wingB", "circle", 44, 50, "#F5B7B1", 22, 0),
                  ("body", "roundRect", 8, 46, DARK, 0, 0)],
    "ant": [("a", "circle", 18, 16, "#4A235A", -18, 0), ("b", "circle", 16, 14, "#4A235A", 0, 0),
            ("c", "circle", 20, 18, "#4A235A", 20, -2)],
    "clouds": [("a", "circle", 110, 70, "#FFFFFF", -60, 10), ("b", "circle", 130, 90, "#FFFFFF", 10, -10),
               ("c", "circle", 100, 66, "#FFFFFF", 80, 10), ("d", "circle", 90, 60, "#FFFFFF", 330, 30),
               ("e", "circle", 120, 76, "#FFFFFF", 400, 20)],
    "water": [("sheet", "roundRect", 1100, 110, "#7FB3D5", 0, 0), ("waveA", "roundRect", 200, 10, "#D6EAF8", -300, -20),
              ("waveB", "roundRect", 160, 10, "#D6EAF8", 100, 15), ("waveC", "roundRect", 180, 10, "#D6EAF8", 380, -10)],
    "snow": [(f"f{i}", "circle", 14, 14, "#FFFFFF", (i * 173) % 1200 - 600, (i * 97) % 500 - 250) for i in range(18)],
    "bird": [("body", "circle", 56, 34, "#F1948A", 0, 0), ("wing", "circle", 34, 20, "#E74C3C", -6, -12),
             ("beak", "roundRect", 14, 8, "#F39C12", 32, -4), ("eye", "circle", 6, 6, DARK, 16, -6)],
    "yellowbird": [("body", "circle", 56, 34, "#F4D03F", 0, 0), ("wing", "circle", 34, 20, "#D4AC0D", -6, -12),
                   ("beak", "roundRect", 14, 8, "#E67E22", 32, -4), ("eye", "circle", 6, 6, DARK, 16, -6)],
    "tube": [("ring", "circle", 120, 50, "#E74C3C", 0, 20), ("hole", "circle", 60, 22, "#7FB3D5", 0, 20)],
}


def figure_symbols(lines, p, figures):
    for kind, parts in figures.items():
        entries = []
        for part in parts:
            name, shape, w, h, colour, x, y = part[:7]
            rot = part[7] if len(part) > 7 else 0
            psym = f"{p}F_{kind}_{name}"
            shape_sym(lines, psym, shape, w, h, colour)
            entries.append(f'name = {q(name)}, symbol = {q(psym)}, x = {x}, y = {y}'
                           + (f", rotation = {rot}" if rot else ""))
        sym(lines, f"{p}Fig_{kind}", shape=q("none"), text=q(""), children=kids(entries))
        ART[kind] = f"Fig_{kind}"


# Per scene: the backdrop (sky, ground, water or none) and its characters (clip, figure, frames,
# x, y, scale). Frame counts lie past each clip's last cue frame.
DUCK_LOOKS = {
    5: ("#CDE8F6", "#9CCB6B", True), 6: ("#FCE5CD", "#9CCB6B", False), 7: ("#BFE3F5", "#8AC27D", True),
    8: ("#D9EAD3", "#8AC27D", False), 9: ("#D6EAF8", "#A9CCE3", False), 10: ("#FAD7A0", "#CA8A4B", False),
    11: ("#E8DAEF", "#A9C77B", False), 12: ("#D5DBDB", "#F4F6F7", False), 13: ("#D4EFDF", "#82C785", True),
    14: ("#AED6F1", "#76B947", True), 15: ("#BFE3F5", "#76B947", True), 16: ("#FFF2CC", "#8AC27D", False),
}
DUCK_CAST = {
    5: [("uglyduckling_sheep_Sc5", "sheep", 20, 180, 520, 1), ("uglyduckling_hen_Sc5", "hen", 90, 400, 560, 1),
        ("uglyduckling_whiteduck_Sc5", "grey", 20, 900, 600, 1), ("uglyduckling_pig_Sc5", "pig", 20, 1100, 520, 1),
        ("uglyduckling_yellowduck_Sc5", "mama", 24, 620, 560, 1), ("uglyduckling_child1_Sc5", "duck", 18, 760, 620, 0.8),
        ("uglyduckling_child2_Sc5", "duck", 22, 520, 640, 0.8), ("uglyduckling_child3_Sc5", "duck", 20, 640, 665, 0.7)],
    6: [("uglyduckling_yellowduck_Sc6", "mama", 24, 300, 560, 1), ("uglyduckling_whiteduck_Sc6", "grey", 20, 1000, 620, 1),
        ("uglyduckling_child2_Sc6", "duck", 40, 520, 620, 0.9), ("uglyduckling_child1_sc6", "duck", 18, 700, 640, 0.9),
        ("uglyduckling_pig_Sc6", "pig", 30, 1120, 500, 0.9), ("uglyduckling_sheep_Sc6", "sheep", 20, 130, 480, 0.9),
        ("uglyduckling_hen_Sc6", "hen", 24, 840, 530, 0.9)],
    7: [("uglyduckling_child1_Sc7", "duck", 16, 200, 560, 0.9), ("uglyduckling_child2_Sc7", "duck", 20, 380, 540, 0.9),
        ("uglyduckling_child3_Sc7", "duck", 50, 1050, 560, 0.9), ("uglyduckling_child4_Sc7", "duck", 28, 420, 650, 0.8),
        ("uglyduckling_whiteduck_Sc7", "grey", 18, 1180, 600, 1), ("fish", "fish", 20, 760, 680, 1)],
    8: [("uglyduckling_dog_Sc8", "dog", 26, 260, 560, 1), ("uglyduckling_beaven_Sc8", "beaver", 22, 1080, 600, 1),
        ("uglyduckling_tree_Sc8", "tree", 40, 760, 400, 1.2), ("uglyduckling_whiteduck_Sc8", "grey", 22, 120, 640, 0.9)],
    9: [("uglyduckling_duck1_Sc9", "mama", 16, 300, 560, 0.8), ("uglyduckling_duck2_Sc9", "mama", 16, 560, 540, 0.8),
        ("uglyduckling_duck3_Sc9", "mama", 16, 820, 560, 0.8), ("uglyduckling_whiteduck_Sc9", "grey", 16, 1060, 610, 1)],
    10: [("uglyduckling_squirrel_Sc10", "squirrel", 22, 160, 430, 1), ("uglyduckling_whiteduck_Sc10", "grey", 16, 620, 620, 1),
         ("uglyduckling_rat_Sc10", "rat", 32, 880, 650, 1), ("uglyduckling_pink_Sc10", "bear", 44, 1100, 520, 1),
         ("uglyduckling_frog_Sc10", "frog", 126, 380, 640, 0.9), ("clouds_sc10", "clouds", 20, 500, 130, 0.8)],
    11: [("uglyduckling_whiteduck_Sc11", "grey", 42, 520, 620, 1), ("uglyduckling_pinkcat_Sc11", "browncat", 20, 820, 600, 1),
         ("uglyduckling_bucket_Sc11", "bucket", 34, 1050, 620, 1), ("uglyduckling_dog_Sc11", "dog", 26, 230, 580, 1),
         ("uglyduckling_rat_Sc11", "rat", 16, 680, 670, 0.9), ("uglyduckling_sun_Sc11", "sun", 20, 1100, 130, 1)],
    12: [("uglyduckling_whiteduck_Sc12", "grey", 16, 640, 620, 1), ("uglyduckling_teddy_Sc12", "teddy", 16, 1080, 540, 1),
         ("uglyduckling_bunny_Sc12", "bunny", 22, 860, 580, 0.9), ("uglyduckling_tree1_Sc12", "snowtree", 36, 180, 400, 1.1),
         ("uglyduckling_tree2_Sc12", "snowtree", 50, 420, 380, 0.9), ("uglyduckling_ant_Sc12", "ant", 34, 300, 670, 1.2)],
    13: [("uglyduckling_tree_Sc13", "tree", 40, 1130, 360, 1.1), ("uglyduckling_sun_Sc13", "sun", 20, 160, 120, 1),
         ("uglyduckling_frog_Sc13", "frog", 24, 960, 660, 0.8), ("uglyduckling_whiteduck1_Sc13", "swan", 104, 180, 560, 0.8),
         ("uglyduckling_whiteduck2_Sc13", "swan", 44, 420, 640, 0.7), ("uglyduckling_whiteduck3_Sc13", "swan", 52, 560, 600, 0.6),
         ("uglyduckling_whiteduck4_Sc13", "swan", 16, 300, 680, 0.6), ("uglyduckling_butter1_Sc13", "butterfly", 24, 700, 300, 1),
         ("uglyduckling_butter2_Sc13", "butterfly", 24, 860, 240, 0.8), ("uglyduckling_birdp_Sc13", "bird", 20, 420, 200, 1),
         ("uglyduckling_birdy_Sc13", "yellowbird", 20, 560, 160, 1)],
    14: [("uglyduckling_squirrel_Sc14", "squirrel", 20, 140, 420, 0.9), ("uglyduckling_owl_Sc14", "owl", 16, 1150, 300, 0.9),
         ("uglyduckling_swan1_Sc14", "swan", 24, 360, 590, 1), ("uglyduckling_swan2_Sc14", "swan", 24, 640, 610, 0.8),
         ("uglyduckling_swan3_Sc14", "swan", 48, 860, 580, 0.7), ("uglyduckling_swan4_Sc14", "swan", 20, 1120, 560, 0.6)],
    15: [("uglyduckling_cat_Sc15", "cat", 20, 160, 460, 0.9), ("uglyduckling_fox_Sc15", "fox", 24, 260, 600, 0.4),
         ("uglyduckling_swan1_Sc15", "swan", 36, 1000, 640, 0.8), ("uglyduckling_swan2_Sc15", "swan", 16, 560, 600, 0.8),
         ("uglyduckling_swan3_Sc15", "swan", 16, 1180, 600, 0.7), ("uglyduckling_swan4_Sc15", "swan", 48, 1200, 660, 0.6)],
    16: [("uglyduckling_girl_Sc16", "girl", 20, 760, 560, 1), ("uglyduckling_boy_Sc16", "boy", 16, 880, 570, 1),
         ("uglyduckling_dog_Sc16", "dog", 16, 1060, 620, 0.9), ("house_sc16", "house", 20, 300, 470, 1.2)],
}
# Clips in a group that a tween moves as a whole, and the unlisted scenery each scene plays.
# Everything starts inside the 1280 x 720 picture: what lies outside would count in its size.
DUCK_GROUPS = {
    16: ("swans_sc16", 120, 300, [("uglyduckling_swan1_Sc16", "swan", 20, 0, 0, 0.6),
                                ("uglyduckling_swan2_Sc16", "swan", 20, 130, -50, 0.6),
                                ("uglyduckling_swan3_Sc16", "swan", 20, 260, 0, 0.6),
                                ("uglyduckling_swan4_Sc16", "swan", 20, 390, -40, 0.6)]),
}
DUCK_SCENERY = {
    8: [("birds_sc8", "Birds", 24, 0, 150, 1)],
    9: [("uglyduckling_water_Sc9", "water", 40, 640, 640, 1), ("cloudssc9", "clouds", 1, 300, 130, 1)],
    12: [("uglyduckling_snow_Sc12", "snow", 48, 640, 300, 1)],
    14: [("uglyduckling_swanref_Sc14", "swan", 24, 360, 690, 1)],
    16: [("clouds_sc16", "clouds", 1, 160, 120, 0.8)],
}
DUCK_MARKERS = {
    7: [("uglyduckling_sdot_Sc7", 420, 650), ("uglyduckling_edot_Sc7", 900, 600)],
    8: [("screenst_sc8", 0, 640), ("screenend_sc8", 1280, 640)],
    9: [("startdot", 0, 130), ("enddot", 1280, 130)],
    12: [("uglyduckling_dot_Sc12", 820, 640)],
    13: [("uglyduckling_dot_Sc13", 900, 640), ("uglyduckling_dot1_Sc13", 880, 600)],
    15: [("uglyduckling_dot_Sc15", 600, 718)],
    16: [("startdot", 0, 200), ("enddot", 1280, 200)],
}


def scene_clip_entry(lines, p, clip, art, frames, x, y, scale, suffix=""):
    """A child entry for a character clip, and its symbol (named after the clip, and `suffix`
    where scenes share a clip name)."""
    if art == "Birds":
        return f'name = {q(clip)}, symbol = {q(p + "Birds")}, x = {x}, y = {y}'
    symbol = p + "C_" + clip + suffix
    character(lines, p, symbol, art, frames)
    extra = f", scale = {scale}" if scale != 1 else ""
    if clip == "uglyduckling_swanref_Sc14":  # the swan's reflection, upside down in the water
        extra = f", scaleX = {scale}, scaleY = {-scale}, alpha = 0.45"
    return f'name = {q(clip)}, symbol = {q(symbol)}, x = {x}, y = {y}' + extra


# The layouts of scenes 5-16 as the book's scene table gives them (narrow: W / H at most 1.5):
# (basis, f, a, b) per branch. The art keeps to the part of each scene that every stage shape
# shows (phone 2:1, 16:9, 3:2, tablet 4:3), so that every character can be seen and tapped.
DUCK_LAYOUTS = {
    5: (("H", 1.01, 0.54, None), ("W", 1.25, 0.54, 0.05)), 6: (("H", 1.01, 0.54, None), ("W", 1.25, 0.54, 0.1)),
    7: (("H", 1.1, 0.54, None), ("W", 1.25, 0.54, 0.1)), 8: (("H", 1.1, 0.54, 0.05), ("W", 1.2, 0.52, 0.1)),
    9: (("W", 1.2, 0.44, 0.04), ("W", 1.2, 0.46, 0.2)), 10: (("H", 1.15, 0.54, 0.05), ("W", 1.2, 0.52, 0.1)),
    11: (("W", 1.2, 0.54, None), ("W", 1.1, 0.52, 0.1)), 12: (("H", 1.05, 0.45, None), ("W", 1.15, 0.52, None)),
    13: (("W", 1.15, 0.51, 0.05), ("W", 1.08, 0.52, 0.2)), 14: (("H", 1.01, 0.48, None), ("W", 1.08, 0.52, None)),
    15: (("H", 1.2, 0.4, 0.03), ("W", 1.08, 0.48, 0.08)), 16: (("H", 1.15, 0.58, 0.1), ("W", 1.08, 0.52, 0.18)),
}
SHAPES = [(2000, 1000), (1280, 720), (1500, 1000), (1024, 768)]


def safe_area(n, layouts=None):
    """The part of scene n's 1280 x 720 picture that every stage shape shows, by the book's
    layouts (basis, f, a, b per branch; a None: x as the movie places it; b "bottom": the
    picture's bottom on the screen's; an optional fifth entry k: x = -k x width)."""
    x0 = y0 = -1e9
    x1 = y1 = 1e9
    for w, h in SHAPES:
        basis, f, a, b, *k = (layouts or DUCK_LAYOUTS)[n][0 if w / h <= 1.5 else 1]
        s = f * h / 720 if basis == "H" else f * w / 1280
        left = -k[0] * s * 1280 if k else w / 2 - a * s * 1280 if a is not None else 0
        top = h - s * 720 if b == "bottom" else -(b or 0) * s * 720
        x0, x1 = max(x0, -left / s), min(x1, (w - left) / s)
        y0, y1 = max(y0, -top / s), min(y1, (h - top) / s)
    return max(x0, 0), max(y0, 0), min(x1, 1280), min(y1, 720)


def placer(n):
    """Maps a spot drawn for the full picture (x 100-1180; ground from y 400 down to a floor at
    y 680, sky above) into the scene's safe area."""
    x0, y0, x1, y1 = safe_area(n)
    # The feet stand at 72% of the height every shape shows: on a phone the page's text box
    # covers the bottom third.
    floor = y0 + 0.72 * (y1 - y0)
    x0, x1, y0 = x0 + 70, x1 - 70, y0 + 60
    def place(x, y):
        nx = round(x0 + (x - 100) / 1080 * (x1 - x0))
        ny = round(y - 680 + floor) if y >= 400 else round(max(y, y0))
        return nx, ny
    return place, floor


def duck_later_scene(lines, p, n, name):
    sky, ground, water = DUCK_LOOKS[n]
    place, floor = placer(n)
    top = round(floor - 240)
    items = [f'name = "ground", symbol = {q(p + "Ground" + str(n))}, x = 640, y = {(top + 720) / 2}']
    sym(lines, p + "Ground" + str(n), shape=q("rect"), w=1280, h=720 - top, color=q(ground), text=q(""))
    if water:
        items.append(f'name = "pond", symbol = {q(p + "Lake")}, x = 640, y = {round(floor - 30)}')
    if n not in (11, 13):
        items.append(f'name = "sun", symbol = {q(p + "Sun")}, x = {place(200 + (n * 97) % 880, 0)[0]}, '
                     f'y = {place(0, 110)[1]}')
    def at(row):
        clip, art, frames, x, y, scale = row
        nx, ny = place(x, y)
        return clip, art, frames, nx, ny, scale
    for row in DUCK_SCENERY.get(n, []):
        items.append(scene_clip_entry(lines, p, *(at(row) if row[3] > 0 else row)))
    for row in DUCK_CAST[n]:
        items.append(scene_clip_entry(lines, p, *at(row)))
    if n in DUCK_GROUPS:
        gname, gx, gy, members = DUCK_GROUPS[n]
        entries = [scene_clip_entry(lines, p, *m) for m in members]
        sym(lines, p + "Group" + str(n), shape=q("none"), text=q(""), children=kids(entries))
        items.append(f'name = {q(gname)}, symbol = {q(p + "Group" + str(n))}, x = {gx}, '
                     f'y = {place(0, gy)[1]}')
    # Markers lie inside the picture (they count in its size, which the layout scales); the
    # edge markers keep their x, the others move with the characters.
    for marker, x, y in DUCK_MARKERS.get(n, []):
        if 0 < x < 1280:
            x = place(x, y)[0]
        y = min(place(x, y)[1], 716) if n != 15 else y
        items.append(f'name = {q(marker)}, symbol = {q(p + "Marker")}, x = {x}, y = {y}')
    sym(lines, name, w=1280, h=720, centered="false", color=q(sky), text=q(""), children=kids(items))


def page_buttons(lines, p):
    """The next and previous page buttons of a book movie (symbols prefixed p)."""
    # The page buttons are placed by their left edge (the previous one 10 px from the stage's
    # left), so each draws its round face to the right of its origin, centred on it vertically.
    for b, colour in (("stnextbutton", "#F4A261"), ("stprevbutton", "#F4A261")):
        face = p + ("NextFace" if b[2] == "n" else "PrevFace")
        sym(lines, face, shape=q("circle"), w=120, h=120, color=q(colour), text=q(""),
            icon=q("next" if b[2] == "n" else "back"), icon_size="0.55")
        sym(lines, b, shape=q("none"), text=q(""), frames=2, stop="[1, 2]", ticker="false",
            children=kids([f'name = "face", symbol = {q(face)}, x = 60',
                           f'name = "arrow", symbol = {q(p + "Arrow")}, x = {70 if b[2] == "n" else 50}']))
    # The buttons draw their arrows; "arrow" stays for its name.
    sym(lines, p + "Arrow", shape=q("none"), text=q(""))


def book_movie(key, p):
    prefix, scenes, read_end, sung_end, frames = BOOKS[key]
    lines = ["[[movie]]", f"out = {q(f'assets/StoryRhymes/{key}/SWF/{key}_SWF.json')}",
             'exports = ["mask_mc", "stnextbutton", "stprevbutton"]',
             "width = 1280", "height = 720", "frameRate = 24", f"root = {q(p + 'Root')}", ""]
    clips = [f"{prefix}{n}" for n in range(1, scenes + 1)] + [read_end, sung_end]
    sym(lines, p + "Root", frames=frames, stop="[" + ", ".join(map(str, range(1, frames + 1))) + "]",
        shape=q("none"), text=q(""), ticker="false", children=kids(
            [f'name = {q(c)}, symbol = {q(p + c)}, frames = [{i}, {i}]'
             for i, c in enumerate(clips, start=1)]))
    if key in (DUCK, HOOD):
        figure_symbols(lines, p, FIGURES if key == DUCK else {**FIGURES, **hood.FIGURES})
        sym(lines, p + "Lake", shape=q("roundRect"), w=1280, h=130, color=q("#7FB3D5"), text=q(""))
    for i, c in enumerate(clips, start=1):
        if key == DUCK and i <= 4:
            duck_scene(lines, p, i, p + c)
        elif key == DUCK and i <= 16:
            duck_later_scene(lines, p, i, p + c)
        elif key == HOOD and i in hood.CAST:
            hood.scene(lines, p, i, p + c)
        else:
            scene_symbols(lines, p, p + c, i, key)
    if key in (DUCK, HOOD):
        art_symbols(lines, p)
        # A marker is an invisible point the scenes read their tween ends from.
        sym(lines, p + "Marker", shape=q("none"), w=4, h=4, text=q(""))
    hero = {DUCK: "#F7DC6F", HOOD: "#E74C3C", PIGS: "#F5B7B1"}[key]
    sym(lines, p + "Hill", shape=q("rect"), w=1280, h=260, color=q("#8AC27D"), text=q(""))
    sym(lines, p + "Sun", shape=q("circle"), w=140, h=140, color=q("#FFD23F"), text=q(""))
    sym(lines, p + "Pond", shape=q("roundRect"), w=300, h=90, color=q("#7FB3D5"), text=q(""))
    sym(lines, p + "Hero", shape=q("circle"), w=160, h=160, color=q(hero), text=q(""),
        children=kids([f'name = "eye", symbol = {q(p + "Eye")}, x = 35, y = -25']))
    sym(lines, p + "Eye", shape=q("circle"), w=22, h=22, color=q("#1D3557"), text=q(""))
    sym(lines, "mask_mc", w=100, h=40, centered="false", color=q("#FFFFFF"), text=q(""))
    page_buttons(lines, p)
    # The books' text face: Andika Compact, as the UI's (tools/movies/load_fonts.toml).
    lines += ["[movie.fonts.Font2]", 'fontName = "Font2"', 'family = "Andika Compact"', ""]
    return lines


# The duckling's page texts (one page a line; words are what lies between single blanks): each
# page has the book's word count, so that its phrases cover it.
DUCK_PAGES = [
    "Down by the pond, where the tall reeds grow, a mother duck sat on her nest of eggs. She "
    "waited and waited in the warm spring sun. One morning the eggs began to crack, and out came "
    "little yellow ducklings, one after the other, all peeping hello.",
    "But one big egg still lay in the nest. At last it cracked, and out stepped a duckling who "
    "was grey and plain. The ducklings laughed and walked away, and the grey duckling followed "
    "them to the rock.",
    "The big egg burst open with a pop. Peep, peep, went the new little duckling, and the others "
    "clapped their wings. They jumped and played with a ball and a red balloon, while mother duck "
    "watched them with a proud and happy smile.",
    "Mother duck led her ducklings down to the water, one behind another. The grey duckling came "
    "last of all, while a frog and the birds watched them go.",
    "In the farmyard the sheep said baa, the hen said cluck and the pig said oink. They all "
    "looked at the grey duckling and laughed. You are too big and too grey, they said. The little"
    " duckling hung his head and did not laugh along with them again.",
    "The yellow ducklings danced and jumped around the yard, and the pig, the sheep and the hen "
    "joined in. But nobody asked the grey duckling to dance. He stood all alone by the old fence "
    "and wished that somebody would be his friend.",
    "The ducklings played in the pond with a ball and a red tube. A fish jumped out to say hello."
    " The grey duckling splashed too, but the other ducklings quickly swam away from him.",
    "So one morning the grey duckling walked away from the farm. He passed a dog, a beaver and a "
    "tall tree, and the birds flew over him. Where will I go now, he wondered sadly.",
    "He came to a wide marsh where wild ducks lived among the reeds. Can I stay with you, he "
    "asked. You may stay, said the wild ducks, but you are a funny looking duck. Clouds drifted "
    "by as he swam alone on the water.",
    "Autumn came and the leaves turned gold and red. A squirrel gathered nuts, a rat ran past and"
    " a big bear yawned in the wood. A frog sang on his mossy stone. The duckling felt cold and "
    "lonely under the grey sky.",
    "He found a little cottage where a dog, a cat and a rat lived. The dog barked and the cat "
    "hissed, so the poor little duckling hurried away again.",
    "Then winter came with ice and snow. The trees were white and the pond was frozen. A bunny "
    "and a teddy bear watched the shivering duckling, and the tiny ant hurried home.",
    "At last spring came back. The sun shone warm, the frog croaked and butterflies flew over the"
    " flowers. Beautiful white swans swam on the lake, and the duckling watched them and wished "
    "that he could be like them.",
    "He swam out to meet the swans, and then he looked down into the clear water. There he saw "
    "not a grey duckling, but a fine white swan with a long neck. He was a swan too! The swans "
    "came close and bowed their heads to greet him, and the owl cheered.",
    "A sly fox crept along the bank, but the swans were not afraid. They flew up together and the"
    " fox slunk away. Stay with us, the swans said, and the new swan felt happy and safe with his"
    " own family at last.",
    "Children came to the lake with their dog. Look, they cried, the new swan is the most "
    "beautiful of all! And the swan who was once an ugly duckling was happy forever after.",
]
DUCK_PAGE_WORDS = [47, 38, 43, 28, 48, 43, 34, 35, 44, 42, 29, 32, 38, 52, 42, 33]


def write_lyrics(key, text):
    path = ROOT / "assets" / "StoryRhymes" / key / "DATA" / "lyrics.txt"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


def main():
    global LYRICS_CUR
    hood.use(sys.modules[__name__])
    LYRICS_CUR = LYRICS[DUCK]
    duck = text_table(DUCK_TICKS, 8.988353, 13.118137, 663.456361)
    assert len(duck) == 144 and duck[-1][0] == 662.303711 and duck[-1][1] == 663.456361
    check_text_table(duck)
    LYRICS_CUR = LYRICS[PIGS]
    pigs = text_table(PIGS_TICKS, 3.112615, 6.4, 573.952169)
    assert len(pigs) == 162 and pigs[0][0] == 3.112615 and pigs[-1][1] == 573.952169
    check_text_table(pigs)
    for key, entries in ((DUCK, duck), (PIGS, pigs)):
        write_lyrics(key, "%".join(f"{fmt(s)}%{fmt(e)}%{t}" for s, e, t in entries) + "\n")
    assert [len(p.split(" ")) for p in DUCK_PAGES] == DUCK_PAGE_WORDS
    pages = ROOT / "assets" / "StoryRhymes" / DUCK / "DATA" / "pages.txt"
    pages.write_text("\n".join(DUCK_PAGES) + "\n", encoding="utf-8")
    assert [len(p.split(" ")) for p in hood.PAGES] == hood.PAGE_WORDS
    pages = ROOT / "assets" / "StoryRhymes" / HOOD / "DATA" / "pages.txt"
    pages.write_text("\n".join(hood.PAGES) + "\n", encoding="utf-8")
    write_lyrics(HOOD, "".join(f"{t}\t{s:.3f}\t{e:.3f}\t{x}\n" for t, s, e, x in hood_table()))

    parts = ["# Generated by tools/make_rhymes_content.py; edit that script, not this file.",
             "# The story-rhyme books: mode screens and book movies. Keys: tools/movies/README.md.",
             ""]
    for n, key in enumerate((DUCK, HOOD, PIGS)):
        parts += mode_movie(key, f"RhymeMode{n}_")
        if key != PIGS:  # the pigs' book movie and pages: tools/rhymes_pigs_art.py
            parts += book_movie(key, f"RhymeBook{n}_")
    OUT.write_text("\n".join(parts) + "\n", encoding="utf-8")
    print(OUT)
    import rhymes_pigs_art
    print(rhymes_pigs_art.write())


if __name__ == "__main__":
    main()
