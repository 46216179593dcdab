#!/usr/bin/env python3
"""Sample content of the three-pigs story-rhyme book: its book movie (tools/movies/rhymes_pigs.toml,
built by tools/make_movies.py) and its page texts (assets/StoryRhymes/threelittlepigs_storyRhymes/
DATA/pages.txt). tools/make_rhymes_content.py calls write() when it writes the other books.

    python3 tools/make_rhymes_content.py && python3 tools/make_movies.py tools/movies/rhymes_pigs.toml

The movie has 20 frames: frame N shows the scene clip story1scN (N = 1..18) with every character,
marker and tap target the book's scene tables name, frame 19 the moral picture tlp_moral and
frame 20 the sung end picture story1sc20. Characters are drawn from rounded parts in the
picture-book style (the figures of tools/make_rhymes_content.py and the pigs' own), each with a
timeline that runs past its last tested frame; every tappable character stands inside the part
of its scene that every stage shape shows (2:1, 16:9, 3:2, 4:3) by the scene's layout, above
the reading text box.

Standard library only.
"""
import pathlib

import make_rhymes_content as mrc
from make_rhymes_content import DARK, kids, q, sym

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "tools" / "movies" / "rhymes_pigs.toml"
KEY = "threelittlepigs_storyRhymes"
P = "RhymeBook2_"


def pig(body, dark, extra=()):
    return [("legA", "roundRect", 20, 40, dark, -45, 50), ("legB", "roundRect", 20, 40, dark, 45, 50),
            ("body", "circle", 160, 100, body, 0, 0), ("head", "circle", 74, 70, body, 75, -20),
            ("snout", "circle", 34, 24, dark, 105, -12), ("ear", "circle", 24, 30, dark, 60, -55),
            ("eye", "circle", 9, 9, DARK, 88, -32)] + list(extra)


def wolf(body="#8E9AAF", light="#DDE3EA"):
    return [("tail", "circle", 80, 34, body, -85, -20), ("tip", "circle", 26, 22, light, -120, -22),
            ("legA", "roundRect", 16, 46, "#5D6D7E", -40, 38), ("legB", "roundRect", 16, 46, "#5D6D7E", 40, 38),
            ("body", "circle", 150, 70, body, 0, 0), ("earA", "roundRect", 16, 30, "#5D6D7E", 58, -76, -15),
            ("earB", "roundRect", 16, 30, "#5D6D7E", 84, -76, 15), ("head", "circle", 62, 56, body, 72, -44),
            ("snout", "circle", 38, 20, light, 102, -34), ("nose", "circle", 10, 10, DARK, 120, -38),
            ("eye", "circle", 9, 9, "#F4D03F", 80, -52)]


FIGURES = {
    # The three pigs, told apart by their colour and their little scarves.
    "pinkpig": pig("#F5B7B1", "#F1948A", [("scarf", "roundRect", 44, 16, "#E74C3C", 52, 4)]),
    "bluepig": pig("#F8C9C0", "#EC9A8E", [("cap", "roundRect", 60, 20, "#4A90D9", 74, -58),
                                          ("scarf", "roundRect", 44, 16, "#4A90D9", 52, 4)]),
    "yellowpig": pig("#FAD7C4", "#F0A98A", [("hat", "roundRect", 56, 24, "#F4D03F", 72, -60),
                                            ("scarf", "roundRect", 44, 16, "#F4D03F", 52, 4)]),
    "motherpig": pig("#F5B7B1", "#F1948A", [("apron", "roundRect", 90, 70, "#FDFEFE", 10, 10),
                                            ("bow", "circle", 30, 22, "#9C7BD6", 70, -62)]),
    "wolf": wolf(),
    "goat": [("legA", "roundRect", 14, 50, "#7A5230", -40, 50), ("legB", "roundRect", 14, 50, "#7A5230", 40, 50),
             ("body", "circle", 140, 86, "#F2F3F4", 0, 0), ("head", "circle", 56, 64, "#F2F3F4", 78, -40),
             ("hornA", "roundRect", 10, 34, "#B9824F", 70, -82, -20), ("hornB", "roundRect", 10, 34, "#B9824F", 88, -82, 20),
             ("beard", "roundRect", 14, 26, "#D5D8DC", 90, -6), ("eye", "circle", 8, 8, DARK, 88, -46)],
    "rabbit": [("earA", "roundRect", 24, 80, "#D5D8DC", -18, -90), ("earB", "roundRect", 24, 80, "#D5D8DC", 18, -90),
               ("body", "circle", 100, 110, "#E5E8E8", 0, 0), ("head", "circle", 70, 64, "#E5E8E8", 0, -50),
               ("eyeA", "circle", 8, 8, DARK, -12, -54), ("eyeB", "circle", 8, 8, DARK, 12, -54),
               ("nose", "circle", 12, 10, "#F1948A", 0, -40)],
    "deer": [("legA", "roundRect", 12, 60, "#9C640C", -36, 52), ("legB", "roundRect", 12, 60, "#9C640C", 36, 52),
             ("body", "circle", 130, 70, "#C68E4E", 0, 0), ("neck", "roundRect", 26, 60, "#C68E4E", 56, -40),
             ("head", "circle", 50, 44, "#C68E4E", 66, -76), ("antA", "roundRect", 8, 40, "#7E5109", 56, -112, -25),
             ("antB", "roundRect", 8, 40, "#7E5109", 78, -112, 25), ("eye", "circle", 8, 8, DARK, 74, -80),
             ("spot", "circle", 18, 14, "#F5CBA7", -20, -10)],
    "rooster": [("tail", "roundRect", 30, 70, "#27AE60", -55, -30, -30), ("body", "circle", 100, 86, "#E67E22", 0, 0),
                ("head", "circle", 46, 46, "#E67E22", 40, -56), ("comb", "circle", 30, 22, "#E74C3C", 40, -84),
                ("beak", "roundRect", 20, 12, "#F4D03F", 66, -54), ("eye", "circle", 8, 8, DARK, 48, -62),
                ("legA", "roundRect", 8, 30, "#F39C12", -10, 55), ("legB", "roundRect", 8, 30, "#F39C12", 15, 55)],
    "straw": [("baleA", "roundRect", 150, 70, "#F4D03F", 0, 20), ("baleB", "roundRect", 120, 60, "#F7DC6F", 0, -40),
              ("band", "rect", 150, 10, "#B9770E", 0, 20)],
    "sticks": [(f"s{i}", "roundRect", 16, 150, "#A0522D", -60 + i * 24, 0, (-8 + i * 3)) for i in range(6)],
    "bricks": [(f"b{r}{c}", "roundRect", 56, 26, "#CB6843", -60 + c * 60 + (r % 2) * 30, 30 - r * 30)
               for r in range(3) for c in range(3 - (r % 2))],
    "strawhut": [("walls", "roundRect", 200, 140, "#F7DC6F", 0, 10), ("roof", "circle", 250, 120, "#F4D03F", 0, -80),
                 ("door", "roundRect", 50, 80, "#B9770E", 0, 40)],
    "stickhouse": [("walls", "rect", 220, 150, "#C68E4E", 0, 10), ("roof", "roundRect", 260, 60, "#7E5109", 0, -90),
                   ("door", "roundRect", 50, 86, "#6E4B30", -50, 42), ("window", "rect", 64, 54, "#AED6F1", 50, -10)],
    "brickhouse": [("walls", "rect", 240, 170, "#CB6843", 0, 10), ("roof", "roundRect", 280, 70, "#922B21", 0, -104),
                   ("chimney", "rect", 40, 70, "#A93226", 80, -140), ("door", "roundRect", 56, 94, "#6E4B30", 0, 48),
                   ("winA", "rect", 50, 44, "#AED6F1", -70, -10), ("winB", "rect", 50, 44, "#AED6F1", 70, -10)],
    "window": [("frame", "rect", 130, 110, "#FDFEFE", 0, 0), ("glass", "rect", 110, 90, "#AED6F1", 0, 0),
               ("bar", "rect", 8, 90, "#FDFEFE", 0, 0)],
    "wolfhead": [("head", "circle", 90, 80, "#8E9AAF", 0, 0), ("earA", "roundRect", 20, 36, "#5D6D7E", -26, -44, -15),
                 ("earB", "roundRect", 20, 36, "#5D6D7E", 26, -44, 15), ("snout", "circle", 50, 30, "#DDE3EA", 0, 20),
                 ("nose", "circle", 14, 12, DARK, 0, 12), ("eyeA", "circle", 10, 10, "#F4D03F", -18, -10),
                 ("eyeB", "circle", 10, 10, "#F4D03F", 18, -10)],
    "tongue": [("tongue", "roundRect", 24, 40, "#E74C3C", 0, 0)],
    "pot": [("pot", "roundRect", 170, 110, "#5D6D7E", 0, 0), ("rim", "roundRect", 190, 20, "#34495E", 0, -55)],
    "water": [("water", "circle", 150, 40, "#5DADE2", 0, 0), ("bubA", "circle", 22, 22, "#D6EAF8", -30, -12),
              ("bubB", "circle", 16, 16, "#D6EAF8", 30, -16)],
    "fire": [("logs", "roundRect", 180, 24, "#7E5109", 0, 20), ("flameA", "circle", 60, 70, "#F39C12", -40, -10),
             ("flameB", "circle", 70, 86, "#E67E22", 10, -16), ("flameC", "circle", 50, 60, "#F4D03F", 50, -6)],
    "mushroom": [("stem", "roundRect", 30, 40, "#FDFEFE", 0, 16), ("cap", "circle", 80, 50, "#E74C3C", 0, -10),
                 ("dotA", "circle", 12, 12, "#FFFFFF", -16, -16), ("dotB", "circle", 10, 10, "#FFFFFF", 16, -12)],
    "grass": [(f"g{i}", "roundRect", 14, 60, "#4E9F3D", -30 + i * 15, 0, -20 + i * 10) for i in range(5)],
    "ladder": [("railA", "rect", 12, 260, "#B9824F", -34, 0), ("railB", "rect", 12, 260, "#B9824F", 34, 0)]
              + [(f"rung{i}", "rect", 70, 10, "#B9824F", 0, -110 + i * 44) for i in range(6)],
    "flock": [("a", "roundRect", 56, 14, "#34495E", 0, 0, 15), ("b", "roundRect", 56, 14, "#34495E", 48, 0, -15),
              ("c", "roundRect", 46, 12, "#34495E", 110, 30, 15), ("d", "roundRect", 46, 12, "#34495E", 150, 30, -15)],
    "heart": [("l", "circle", 80, 80, "#E74C3C", -28, 0), ("r", "circle", 80, 80, "#E74C3C", 28, 0),
              ("tip", "roundRect", 80, 80, "#E74C3C", 0, 34, 45)],
}
# Figures of the other books the pigs share (a man, the monkey, birds, a squirrel, a cat, a rat,
# trees, a bucket, the sun).
SHARED = ("man", "monkey", "bird", "squirrel", "cat", "rat", "tree", "bucket", "sun", "clouds", "house")

# The scenes' layouts as the book's scene table gives them: per branch (narrow: W / H at most
# 1.5) (basis, f, a, b, yc, xh): x = W/2 - a x width (a None, xh None: as the movie places it;
# xh: x = -xh x height), y = -b x height (yc: y = H/2 - yc x height).
LAYOUTS = {n: (("H", 1.02, 0.5, None, None, None), ("W", 1.02, None, b, None, None))
           for n, b in {1: 0.12, 2: 0.14, 3: 0.08, 4: 0.08, 5: 0.14, 6: 0.08, 7: 0.12, 8: 0.14,
                        14: 0.08, 15: 0.15, 18: 0.09}.items()}
LAYOUTS.update({
    9: (("H", 1.2, 0.5, None, 0.54, None), ("W", 1.03, None, 0.18, None, None)),
    10: (("H", 1.02, 0.5, None, None, None), ("W", 1.03, None, 0.12, None, None)),
    11: (("H", 1.02, 0.5, None, None, None), ("W", 1.03, None, 0.12, None, None)),
    12: (("H", 1.02, 0.5, None, None, None), ("W", 1.01, None, 0.06, None, None)),
    13: (("H", 1.02, 0.5, None, None, None), ("W", 1.02, None, 0.12, None, None)),
    16: (("H", 1.05, 0.5, None, 0.5, None), ("W", 1.02, None, 0.14, None, 0.01)),
    17: (("H", 1.04, 0.5, None, None, None), ("W", 1.02, None, 0.06, None, None)),
    20: (("H", 1.02, 0.5, None, None, None), ("W", 1.02, None, 0.09, None, None)),
})
SHAPES = [(2000, 1000), (1280, 720), (1500, 1000), (1024, 768)]


def safe_area(n):
    """The part of scene n's 1280 x 720 picture that every stage shape shows."""
    x0 = y0 = -1e9
    x1 = y1 = 1e9
    for w, h in SHAPES:
        basis, f, a, b, yc, xh = LAYOUTS[n][0 if w / h <= 1.5 else 1]
        s = f * h / 720 if basis == "H" else f * w / 1280
        left = -xh * s * 720 if xh is not None else (w / 2 - a * s * 1280 if a is not None else 0)
        top = h / 2 - yc * s * 720 if yc is not None else -(b or 0) * s * 720
        x0, x1 = max(x0, -left / s), min(x1, (w - left) / s)
        y0, y1 = max(y0, -top / s), min(y1, (h - top) / s)
    return max(x0, 0), max(y0, 0), min(x1, 1280), min(y1, 720)


def placer(n):
    """Maps a spot drawn for the full picture (x 100-1180; ground from y 400 down to a floor at
    y 680, sky above) into the scene's safe area; the feet stand at 70% of the height that every
    shape shows, so that the reading text box leaves them in view, and clear of the page buttons
    at the sides."""
    x0, y0, x1, y1 = safe_area(n)
    floor = y0 + 0.66 * (y1 - y0)
    x0, x1, y0 = x0 + 130, x1 - 130, y0 + 70

    def place(x, y):
        nx = round(x0 + (x - 100) / 1080 * (x1 - x0))
        ny = round(y - 680 + floor) if y >= 400 else round(max(y, y0))
        return nx, ny
    return place, floor


# Per scene: sky and ground colours, scenery (figure, x, y, scale) and the cast (clip, figure,
# frames, x, y, scale; "marker" draws an invisible point). Frames run past each clip's last
# tested frame.
LOOKS = {1: ("#BFE3F5", "#8AC27D"), 2: ("#CDE8F6", "#6FB35F"), 3: ("#FCE5CD", "#9CCB6B"),
         4: ("#BFE3F5", "#9CCB6B"), 5: ("#D9EAD3", "#8AC27D"), 6: ("#CDE8F6", "#7CC46A"),
         7: ("#FCE5CD", "#A9C77B"), 8: ("#BFE3F5", "#8AC27D"), 9: ("#F5CBA7", "#9CCB6B"),
         10: ("#FAD7A0", "#A9C77B"), 11: ("#E8DAEF", "#8AC27D"), 12: ("#D6EAF8", "#7CC46A"),
         13: ("#D5D8DC", "#8AC27D"), 14: ("#D6EAF8", "#9CCB6B"), 15: ("#AED6F1", "#8AC27D"),
         16: ("#CDE8F6", "#7CC46A"), 17: ("#FFF2CC", "#9CCB6B"), 18: ("#FCE5CD", "#B9824F"),
         19: ("#FFF4DC", "#9CCB6B"), 20: ("#FDEBD0", "#8AC27D")}
SCENERY = {
    1: [("house", 220, 440, 0.9), ("tree", 1120, 420, 0.9)],
    2: [("tree", 200, 400, 1.1), ("tree", 640, 380, 0.9), ("tree", 1100, 400, 1.0)],
    3: [("straw", 200, 610, 1.0), ("tree", 1100, 400, 1.0)],
    4: [("strawhut", 250, 520, 1.0)],
    5: [("sticks", 470, 600, 0.8), ("tree", 1130, 420, 0.9)],
    6: [("stickhouse", 180, 510, 0.9), ("tree", 1130, 400, 1.0)],
    7: [("bricks", 1000, 630, 1.0), ("tree", 180, 400, 1.0)],
    8: [("brickhouse", 400, 500, 1.0), ("tree", 1130, 400, 1.1)],
    9: [("strawhut", 640, 520, 1.0)],
    10: [("tree", 150, 400, 1.0)],
    11: [("stickhouse", 780, 500, 1.4)],
    12: [("tree", 160, 400, 0.9)],
    13: [("brickhouse", 850, 480, 1.3)],
    14: [("brickhouse", 800, 480, 1.2)],
    15: [("brickhouse", 760, 480, 1.4), ("ladder", 560, 470, 0.9)],
    16: [("brickhouse", 720, 470, 1.3)],
    17: [("brickhouse", 760, 480, 1.1), ("tree", 160, 400, 1.0)],
    18: [("brickhouse", 200, 470, 1.0)],
}
CAST = {
    1: [("goat", "goat", 27, 960, 620, 0.8), ("bird", "bird", 6, 680, 170, 1.2),
        ("motherpig", "motherpig", 6, 250, 620, 0.8), ("pig1", "pinkpig", 4, 400, 660, 0.6),
        ("pig2", "bluepig", 4, 560, 640, 0.6), ("pig3", "yellowpig", 4, 720, 660, 0.6),
        ("sun", "sun", 4, 950, 120, 0.9), ("grass", "grass", 1, 900, 680, 1)],
    2: [("pig1", "pinkpig", 6, 300, 650, 0.7), ("pig2", "bluepig", 18, 420, 650, 0.7),
        ("pig3", "yellowpig", 6, 540, 650, 0.7), ("bird", "bird", 6, 880, 170, 1.2),
        ("fox", "wolf", 6, 1060, 610, 0.9), ("marker", "marker", 1, 640, 660, 1)],
    3: [("monkey", "monkey", 16, 1080, 300, 0.9), ("man", "man", 21, 320, 590, 1.0),
        ("pinkpig", "pinkpig", 11, 520, 650, 0.7), ("bluepig", "bluepig", 20, 760, 650, 0.7),
        ("yellowpig", "yellowpig", 15, 960, 650, 0.7)],
    4: [("squirrel", "squirrel", 14, 520, 300, 0.9), ("rabbit", "rabbit", 16, 1080, 640, 0.8),
        ("bluepig", "bluepig", 6, 500, 650, 0.7), ("yellowpig", "yellowpig", 16, 700, 650, 0.7),
        ("pinkpig", "pinkpig", 25, 900, 650, 0.7)],
    5: [("rabbit", "rabbit", 13, 1080, 640, 0.8), ("yellowpig", "yellowpig", 57, 260, 650, 0.7),
        ("man", "man", 56, 640, 590, 1.0), ("bluepig", "bluepig", 79, 850, 650, 0.7)],
    6: [("bluepig", "bluepig", 8, 380, 650, 0.7), ("bird", "bird", 6, 760, 170, 1.2),
        ("yellowpig", "yellowpig", 10, 560, 650, 0.7), ("mushroom", "mushroom", 1, 960, 660, 1)],
    7: [("yellowpig", "yellowpig", 137, 450, 650, 0.75), ("man", "man", 82, 740, 590, 1.0)],
    8: [("pig", "yellowpig", 32, 760, 650, 0.75), ("squirrel", "squirrel", 8, 300, 640, 0.7),
        ("monkey", "monkey", 37, 1080, 300, 0.9), ("grass", "grass", 1, 200, 670, 1),
        ("bucket", "bucket", 1, 620, 660, 0.8)],
    9: [("fox", "wolf", 9, 330, 610, 0.9), ("piggy", "pinkpig", 11, 880, 650, 0.7),
        ("bird", "bird", 11, 1020, 180, 1.2)],
    10: [("bird", "bird", 6, 260, 170, 1.2), ("hut", "strawhut", 4, 820, 520, 1.0),
         ("pig", "pinkpig", 58, 640, 650, 0.7), ("rat", "rat", 4, 960, 670, 0.8),
         ("wolf", "wolf", 17, 330, 610, 0.9)],
    11: [("bluepig", "bluepig", 12, 250, 650, 0.7), ("yellowpig", "yellowpig", 19, 450, 650, 0.7),
         ("windowwolf", "window", 1, 880, 470, 1.0), ("wolf", "wolfhead", 6, 760, 480, 0.8),
         ("tongue", "tongue", 4, 760, 525, 1.0)],
    12: [("hut", "stickhouse", 4, 760, 500, 1.0), ("wolf", "wolf", 17, 300, 610, 0.9),
         ("pig1", "pinkpig", 34, 600, 660, 0.65), ("pig2", "bluepig", 30, 860, 660, 0.65),
         ("cat", "cat", 22, 1140, 650, 0.75), ("bird1", "bird", 4, 880, 150, 1.1),
         ("bird2", "bird", 4, 1040, 190, 1.1)],
    13: [("fox", "wolf", 10, 300, 610, 0.9), ("yellowpig", "yellowpig", 14, 640, 650, 0.65),
         ("bluepig", "bluepig", 14, 830, 650, 0.65), ("pinkpig", "pinkpig", 12, 1020, 650, 0.65)],
    14: [("fox", "wolf", 33, 280, 610, 0.9), ("pig1", "pinkpig", 8, 620, 650, 0.65),
         ("pig2", "yellowpig", 43, 960, 650, 0.65), ("bird", "bird", 9, 1060, 170, 1.2)],
    15: [("fox", "wolf", 90, 420, 600, 0.8), ("fpig", "window", 1, 700, 420, 0.6),
         ("spig", "window", 1, 880, 420, 0.6), ("pig1", "pinkpig", 6, 700, 660, 0.6),
         ("pig2", "yellowpig", 6, 880, 660, 0.6), ("pig3", "bluepig", 6, 1040, 660, 0.6),
         ("deer", "deer", 6, 200, 620, 0.8)],
    16: [("marker", "marker", 1, 1100, 180, 1), ("birds", "flock", 6, 1000, 180, 1.0),
         ("fox", "wolf", 59, 820, 190, 0.7), ("rooster", "rooster", 6, 1080, 640, 0.8)],
    17: [("fox", "wolf", 17, 300, 610, 0.9), ("pig1", "bluepig", 6, 620, 650, 0.65),
         ("pig2", "pinkpig", 11, 820, 650, 0.65), ("pig3", "yellowpig", 36, 1020, 650, 0.65)],
    18: [("fox", "wolf", 6, 660, 330, 0.5), ("pig1", "bluepig", 16, 420, 650, 0.65),
         ("pig2", "pinkpig", 10, 600, 650, 0.65), ("pig3", "yellowpig", 7, 780, 650, 0.65),
         ("firepot", "fire", 1, 1000, 690, 0.8), ("pot", "potwater", 1, 1000, 610, 0.8)],
}
# Clips whose timeline holds an idle frame: they hop through their intro, wait, hop again.
PAGES = [
    "Once upon a time three little pigs lived with their mother in a cosy house. One sunny morning"
    " Mother Pig said, you are big now, my dears. Go out into the world and build houses of your "
    "own. So the three little pigs waved goodbye and set off down the lane.",
    "The three little pigs walked into the woods, one behind the other. A bird sang in the tall "
    "green trees. But a big bad wolf was hiding behind a bush, and he licked his lips when he saw "
    "them.",
    "Soon the pigs met a man with a cart full of straw. Please may I have some straw to build my "
    "house, asked the first pig. The kind man gave him a big bundle, and the monkey laughed.",
    "The first little pig built his house of straw. It was quick and easy, and soon he was "
    "finished. Now I can play all day, he sang, and the rabbit and the squirrel danced with him in"
    " the sunny field.",
    "The second little pig met a man with sticks. Please may I have some sticks to build my house,"
    " he asked. The man said yes, and the pig built a house of sticks, which was a little stronger"
    " than straw.",
    "Then the second little pig played and sang in the sun. A parrot whistled from the tree. But "
    "the third little pig walked on past the mushrooms, because he wanted to build a house that was"
    " strong enough to keep out the wolf.",
    "The third little pig met a man with a load of bricks. Please may I have some bricks to build "
    "my house, he asked. The man smiled and gave him all the bricks he needed, and cement too.",
    "The third little pig worked hard all day long, brick by brick and row by row. The monkey "
    "watched from the tree and the squirrel ran to and fro, until the house was finished.",
    "That evening the big bad wolf came to the house of straw. Little pig, little pig, let me come "
    "in, he called. Not by the hair of my chinny chin chin, said the first little pig. Then I will"
    " huff and I will puff and blow it in!",
    "So the wolf huffed and he puffed, and he blew the straw house away. The little pig ran as fast"
    " as he could to his brother.",
    "Next the wolf came to the house of sticks and peeped in at the window. Little pigs, let me "
    "come in, he called. Not by the hair of our chinny chin chins, said the pigs. Then I will huff"
    " and blow it all in!",
    "So the wolf huffed and he puffed, and the house of sticks fell down. The two little pigs ran "
    "to the house of bricks very fast.",
    "At last the wolf came to the house of bricks. Little pigs, let me come in, he called. Not by "
    "the hair of our chinny chin chins, said the three pigs. Then I will huff and puff and blow "
    "your house in, roared the wolf, and he huffed with all his might.",
    "He huffed and he puffed and he puffed and he huffed, but the house of bricks stood strong. The"
    " three little pigs laughed and laughed inside it.",
    "The angry wolf fetched a long ladder and climbed up onto the roof. He wanted to slide down the"
    " chimney and catch the pigs.",
    "But the clever third pig put a big pot of water on the fire. The wolf jumped into the chimney"
    " and down he went.",
    "Splash! The wolf fell right into the hot water. He jumped out with a loud scream and ran far "
    "away into the woods, and he never ever came back again.",
    "The three little pigs cheered and danced around the pot. From that day on they lived together"
    " in the strong house of bricks. They worked hard, they played every day, and they were never "
    "afraid of the bad wolf again.",
]
PAGE_WORDS = [51, 39, 38, 40, 40, 43, 38, 34, 48, 26, 44, 26, 52, 27, 24, 24, 30, 40]


def figures(lines):
    shared = {k: v for k, v in {**mrc.FIGURES, **mrc.HOOD_FIGURES}.items() if k in SHARED}
    mrc.figure_symbols(lines, P, {**shared, **FIGURES})
    mrc.sym(lines, P + "Marker", shape=q("none"), w=4, h=4, text=q(""))


def clip_entry(lines, clip, art, frames, x, y, scale, n):
    if art == "marker":
        return f'name = {q(clip)}, symbol = {q(P + "Marker")}, x = {x}, y = {y}'
    symbol = f"{P}C_{clip}_{n}"
    if art == "potwater":  # the pot, and its water that a tap on the fire plays
        mrc.character(lines, P, symbol + "_water", "water", 6)
        sym(lines, symbol, shape=q("none"), text=q(""), children=kids([
            f'name = "art", symbol = {q(P + "Fig_pot")}',
            f'name = "water", symbol = {q(symbol + "_water")}, y = -50']))
    else:
        mrc.character(lines, P, symbol, art, frames)
    extra = f", scale = {scale}" if scale != 1 else ""
    return f'name = {q(clip)}, symbol = {q(symbol)}, x = {x}, y = {y}' + extra


def scene(lines, n, name):
    sky, ground = LOOKS[n]
    place, floor = placer(n)
    top = round(floor - 230)
    sym(lines, P + "Ground" + str(n), shape=q("rect"), w=1280, h=720 - top, color=q(ground), text=q(""))
    items = [f'name = "ground", symbol = {q(P + "Ground" + str(n))}, x = 640, y = {(top + 720) / 2}']
    for art, x, y, scale in SCENERY.get(n, []):
        nx, ny = place(x, y)
        items.append(f'name = "scenery{len(items)}", symbol = {q(P + "Fig_" + art)}, x = {nx}, '
                     f'y = {ny}' + (f", scale = {scale}" if scale != 1 else ""))
    for clip, art, frames, x, y, scale in CAST[n]:
        nx, ny = place(x, y)
        items.append(clip_entry(lines, clip, art, frames, nx, ny, scale, n))
    sym(lines, name, w=1280, h=720, centered="false", color=q(sky), text=q(""), children=kids(items))


def end_picture(lines, name, n, cast):
    """An end picture: the brick house, the three pigs and what the ending adds."""
    sky, ground = LOOKS[n]
    sym(lines, P + "Ground" + str(n), shape=q("rect"), w=1280, h=260, color=q(ground), text=q(""))
    items = [f'name = "ground", symbol = {q(P + "Ground" + str(n))}, x = 640, y = 590',
             f'name = "house", symbol = {q(P + "Fig_brickhouse")}, x = 640, y = 380, scale = 1.2',
             f'name = "sun", symbol = {q(P + "Fig_sun")}, x = 330, y = 150, scale = 0.8']
    for i, (art, x, y, scale) in enumerate(cast):
        items.append(f'name = "part{i}", symbol = {q(P + "Fig_" + art)}, x = {x}, y = {y}, scale = {scale}')
    sym(lines, name, w=1280, h=720, centered="false", color=q(sky), text=q(""), children=kids(items))


def book_movie():
    lines = ["[[movie]]", f"out = {q(f'assets/StoryRhymes/{KEY}/SWF/{KEY}_SWF.json')}",
             'exports = ["mask_mc", "stnextbutton", "stprevbutton"]',
             "width = 1280", "height = 720", "frameRate = 24", f"root = {q(P + 'Root')}", ""]
    clips = [f"story1sc{n}" for n in range(1, 19)] + ["tlp_moral", "story1sc20"]
    sym(lines, P + "Root", frames=20, stop="[" + ", ".join(map(str, range(1, 21))) + "]",
        shape=q("none"), text=q(""), ticker="false", children=kids(
            [f'name = {q(c)}, symbol = {q(P + c)}, frames = [{i}, {i}]'
             for i, c in enumerate(clips, start=1)]))
    figures(lines)
    for n in range(1, 19):
        scene(lines, n, P + clips[n - 1])
    # The moral: the pigs safe together with a heart over them; the sung end: they dance.
    end_picture(lines, P + "tlp_moral", 19, [
        ("pinkpig", 470, 560, 0.8), ("bluepig", 640, 580, 0.8), ("yellowpig", 810, 560, 0.8),
        ("heart", 640, 150, 0.8)])
    end_picture(lines, P + "story1sc20", 20, [
        ("pinkpig", 430, 600, 0.75), ("bluepig", 640, 560, 0.75), ("yellowpig", 850, 600, 0.75),
        ("motherpig", 1040, 600, 0.7), ("pot", 240, 620, 0.6), ("grass", 1150, 650, 1)])
    sym(lines, "mask_mc", w=100, h=40, centered="false", color=q("#FFFFFF"), text=q(""))
    mrc.page_buttons(lines, P)
    lines += ["[movie.fonts.Font2]", 'fontName = "Font2"', 'family = "Andika Compact"', ""]
    return lines


def write():
    """Writes the pigs' page texts and movie description; returns the description's path."""
    assert [len(p.split(" ")) for p in PAGES] == PAGE_WORDS
    pages = ROOT / "assets" / "StoryRhymes" / KEY / "DATA" / "pages.txt"
    pages.parent.mkdir(parents=True, exist_ok=True)
    pages.write_text("\n".join(PAGES) + "\n", encoding="utf-8")
    parts = ["# Generated by tools/rhymes_pigs_art.py; edit that script, not this file.",
             "# The three-pigs book movie. Keys: tools/movies/README.md.", ""]
    OUT.write_text("\n".join(parts + book_movie()) + "\n", encoding="utf-8")
    return OUT


if __name__ == "__main__":
    print(write())
