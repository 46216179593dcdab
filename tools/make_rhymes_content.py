#!/usr/bin/env python3
"""Sample-content generator of the story-rhyme books: writes the books' movie description
(tools/movies/rhymes.toml, built by tools/make_movies.py) and the books' lyric tables
(assets/StoryRhymes/<book key>/DATA/lyrics.txt). The sounds come from tools/make_rhyme_sounds.sh.

    python3 tools/make_rhymes_content.py && python3 tools/make_movies.py tools/movies/rhymes.toml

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
    sym(lines, p + "Bg", w=1640, h=720, color=q("#BFE3F5"), text=q(""), children=kids([
        'name = "hill", symbol = ' + q(p + "Hill") + ", y = 230",
        'name = "sun", symbol = ' + q(p + "Sun") + ", x = 380, y = -230",
        'name = "hero", symbol = ' + q(p + "Hero") + ", x = 0, y = -120",
        'name = "forme", symbol = ' + q(p + "Forme") + ", x = -320, y = 190",
        'name = "myself", symbol = ' + q(p + "Myself") + ", x = 0, y = 190",
        'name = "sing", symbol = ' + q(p + "Sing") + ", x = 320, y = 190"]))
    sym(lines, p + "Hill", shape=q("rect"), w=1640, h=260, color=q("#8AC27D"), text=q(""))
    sym(lines, p + "Sun", shape=q("circle"), w=150, h=150, color=q("#FFD23F"), text=q(""))
    hero = {DUCK: "#F7DC6F", HOOD: "#E74C3C", PIGS: "#F5B7B1"}[key]
    sym(lines, p + "Hero", shape=q("circle"), w=220, h=220, color=q(hero), text=q(""),
        children=kids([
            'name = "eyeL", symbol = ' + q(p + "Eye") + ", x = -45, y = -30",
            'name = "eyeR", symbol = ' + q(p + "Eye") + ", x = 45, y = -30",
            'name = "smile", symbol = ' + q(p + "Smile") + ", y = 45"]))
    sym(lines, p + "Eye", shape=q("circle"), w=28, h=28, color=q("#1D3557"), text=q(""))
    sym(lines, p + "Smile", shape=q("circle"), w=70, h=36, color=q("#C0392B"), text=q(""))
    for name, colour, icon in (("Forme", "#F4A261", ["Book", "Ear"]),
                               ("Myself", "#2A9D8F", ["Book"]),
                               ("Sing", "#C39BD3", ["Note"])):
        parts = []
        if "Book" in icon:
            parts += ['name = "pageL", symbol = ' + q(p + "Page") + ", x = -45",
                      'name = "pageR", symbol = ' + q(p + "Page") + ", x = 45"]
        if "Ear" in icon:
            parts += ['name = "wave1", symbol = ' + q(p + "Wave") + ", x = 110, y = -40",
                      'name = "wave2", symbol = ' + q(p + "Wave") + ", x = 130, y = 10"]
        if "Note" in icon:
            parts += ['name = "stem", symbol = ' + q(p + "Stem") + ", x = 25, y = -30",
                      'name = "head", symbol = ' + q(p + "NoteHead") + ", x = 0, y = 25",
                      'name = "flag", symbol = ' + q(p + "Flag") + ", x = 50, y = -65"]
        sym(lines, p + name, shape=q("roundRect"), w=280, h=190, color=q(colour), text=q(""),
            children=kids(parts))
    sym(lines, p + "Page", shape=q("roundRect"), w=86, h=110, color=q("#FFFFFF"), text=q(""))
    sym(lines, p + "Wave", shape=q("circle"), w=30, h=30, color=q("#FFF3E0"), text=q(""))
    sym(lines, p + "Stem", shape=q("rect"), w=12, h=110, color=q("#1D3557"), text=q(""))
    sym(lines, p + "NoteHead", shape=q("circle"), w=60, h=48, color=q("#1D3557"), text=q(""))
    sym(lines, p + "Flag", shape=q("roundRect"), w=50, h=22, color=q("#1D3557"), text=q(""))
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


def art_symbols(lines, p):
    """The drawings: ducks, the grey duckling, eggs, a bunny, a frog, birds."""
    def part(name, shape, w, h, colour):
        sym(lines, p + name, shape=q(shape), w=w, h=h, color=q(colour), text=q(""))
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
    for i, c in enumerate(clips, start=1):
        if key == DUCK and i <= 4:
            duck_scene(lines, p, i, p + c)
        else:
            scene_symbols(lines, p, p + c, i, key)
    if key == DUCK:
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
    for b, colour in (("stnextbutton", "#F4A261"), ("stprevbutton", "#F4A261")):
        sym(lines, b, shape=q("circle"), w=120, h=120, color=q(colour), text=q(""), frames=2,
            stop="[1, 2]", ticker="false", children=kids(
                [f'name = "arrow", symbol = {q(p + "Arrow")}, x = {10 if b[2] == "n" else -10}']))
    sym(lines, p + "Arrow", shape=q("roundRect"), w=50, h=24, color=q("#FFFFFF"), text=q(""))
    lines += ["[movie.fonts.Font2]", 'fontName = "Font2"', 'family = "DejaVu Sans"', ""]
    return lines


# The duckling's page texts (one page a line; words are what lies between single blanks): the
# word counts of pages 1-3 are the book's, 47, 38 and 43, so that each page's phrases cover it.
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
]
DUCK_PAGE_WORDS = [47, 38, 43]


def write_lyrics(key, text):
    path = ROOT / "assets" / "StoryRhymes" / key / "DATA" / "lyrics.txt"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


def main():
    global LYRICS_CUR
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
    write_lyrics(HOOD, "".join(f"{t}\t{s:.3f}\t{e:.3f}\t{x}\n" for t, s, e, x in hood_table()))

    parts = ["# Generated by tools/make_rhymes_content.py; edit that script, not this file.",
             "# The story-rhyme books: mode screens and book movies. Keys: tools/movies/README.md.",
             ""]
    for n, key in enumerate((DUCK, HOOD, PIGS)):
        parts += mode_movie(key, f"RhymeMode{n}_")
        parts += book_movie(key, f"RhymeBook{n}_")
    OUT.write_text("\n".join(parts) + "\n", encoding="utf-8")
    print(OUT)


if __name__ == "__main__":
    main()
