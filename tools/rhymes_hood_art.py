"""The riding-hood book's sample art and page texts, for tools/make_rhymes_content.py: the
figures its scenes draw, each scene's backdrop and cast (clip, figure, frames, x, y, scale) kept to
the part of the picture that every stage shape shows by the scenes' layouts, and the page texts
with the book's word counts. make_rhymes_content.py hands its drawing helpers over with use().

Standard library only.
"""

H = None  # the generator module: sym, q, kids, character, safe_area, scene_clip_entry
DARK = "#1D3557"


def use(helpers):
    global H
    H = helpers


FIGURES = {
    "woman": [("dress", "roundRect", 90, 150, "#8E44AD", 0, 30), ("apron", "roundRect", 60, 80, "#FDFEFE", 0, 50),
              ("hair", "circle", 70, 70, "#6E2C00", 0, -72), ("head", "circle", 58, 58, "#F5CBA7", 0, -62),
              ("eyeA", "circle", 7, 7, DARK, -10, -64), ("eyeB", "circle", 7, 7, DARK, 10, -64),
              ("smile", "circle", 20, 8, "#C0392B", 0, -48)],
    "man": [("legs", "roundRect", 70, 70, "#34495E", 0, 85), ("shirt", "roundRect", 90, 110, "#27AE60", 0, 10),
            ("beard", "circle", 56, 40, "#6E2C00", 0, -50), ("head", "circle", 58, 58, "#F5CBA7", 0, -72),
            ("hat", "roundRect", 70, 22, "#6E2C00", 0, -104), ("eyeA", "circle", 7, 7, DARK, -10, -76),
            ("eyeB", "circle", 7, 7, DARK, 10, -76)],
    "redgirl": [("cape", "roundRect", 86, 110, "#E74C3C", 0, 20), ("dress", "roundRect", 56, 70, "#F9E79F", 0, 40),
                ("legA", "roundRect", 12, 36, "#F5CBA7", -14, 92), ("legB", "roundRect", 12, 36, "#F5CBA7", 14, 92),
                ("hood", "circle", 76, 72, "#C0392B", 0, -56), ("head", "circle", 52, 52, "#F5CBA7", 0, -50),
                ("eyeA", "circle", 7, 7, DARK, -9, -53), ("eyeB", "circle", 7, 7, DARK, 9, -53)],
    "granny": [("dress", "roundRect", 96, 140, "#5DADE2", 0, 30), ("shawl", "roundRect", 100, 40, "#F5B7B1", 0, -20),
               ("hair", "circle", 70, 66, "#D5D8DC", 0, -70), ("head", "circle", 56, 56, "#F5CBA7", 0, -60),
               ("glasses", "roundRect", 40, 10, DARK, 0, -62)],
    "ball": [("ball", "circle", 60, 60, "#E74C3C", 0, 0), ("stripe", "roundRect", 60, 12, "#FDFEFE", 0, 0)],
    "cloud": [("a", "circle", 90, 60, "#FFFFFF", -40, 8), ("b", "circle", 100, 76, "#FFFFFF", 10, -8),
              ("c", "circle", 80, 56, "#FFFFFF", 60, 8)],
    "monkey": [("tail", "roundRect", 10, 70, "#7E5109", -50, 10, 40), ("body", "circle", 70, 86, "#A0522D", 0, 10),
               ("earA", "circle", 24, 24, "#E59866", -30, -50), ("earB", "circle", 24, 24, "#E59866", 30, -50),
               ("head", "circle", 56, 52, "#A0522D", 0, -44), ("face", "circle", 38, 32, "#F5CBA7", 0, -38),
               ("eyeA", "circle", 6, 6, DARK, -8, -44), ("eyeB", "circle", 6, 6, DARK, 8, -44)],
    "candle": [("holder", "roundRect", 70, 14, "#B9770E", 0, 50), ("wax", "roundRect", 30, 90, "#FDFEFE", 0, 0)],
    "flame": [("glow", "circle", 44, 60, "#FDEBD0", 0, -64), ("flame", "circle", 22, 34, "#F5B041", 0, -62)],
    "door": [("frame", "rect", 130, 210, "#6E4B30", 0, 0), ("door", "roundRect", 110, 196, "#A0522D", 0, 4),
             ("knob", "circle", 12, 12, "#F4D03F", 35, 10)],
    "window": [("frame", "rect", 140, 120, "#FDFEFE", 0, 0), ("glass", "rect", 120, 100, "#AED6F1", 0, 0),
               ("bar", "rect", 8, 100, "#FDFEFE", 0, 0)],
    "table": [("top", "roundRect", 260, 24, "#A0522D", 0, 0), ("legA", "rect", 16, 90, "#7E5109", -100, 55),
              ("legB", "rect", 16, 90, "#7E5109", 100, 55)],
    "zone": [("pad", "roundRect", 90, 200, "#FFFFFF", 0, -20)],
    "wolf": [("tail", "circle", 90, 36, "#7F8C8D", -92, -22), ("legA", "roundRect", 16, 44, "#566573", -40, 38),
             ("legB", "roundRect", 16, 44, "#566573", 40, 38), ("body", "circle", 150, 72, "#95A5A6", 0, 0),
             ("belly", "circle", 80, 36, "#D5D8DC", 10, 14), ("earA", "roundRect", 18, 34, "#566573", 56, -80, -15),
             ("earB", "roundRect", 18, 34, "#566573", 84, -80, 15), ("head", "circle", 64, 58, "#95A5A6", 72, -46),
             ("snout", "circle", 38, 22, "#D5D8DC", 104, -36), ("nose", "circle", 11, 10, DARK, 121, -39),
             ("eye", "circle", 9, 9, "#F4D03F", 80, -54), ("pupil", "circle", 4, 4, DARK, 81, -54)],
    "eggs": [("nest", "circle", 120, 46, "#A0522D", 0, 12), ("eggA", "circle", 30, 38, "#FDFEFE", -26, -8),
             ("eggB", "circle", 30, 38, "#F9E79F", 0, -14), ("eggC", "circle", 30, 38, "#FDFEFE", 26, -8),
             ("straw", "roundRect", 110, 10, "#CA6F1E", 0, 6)],
    "plant": [("leafA", "circle", 54, 64, "#58B368", -16, -30), ("leafB", "circle", 50, 60, "#3E8E41", 18, -40),
              ("flower", "circle", 24, 24, "#F1948A", 0, -64), ("pot", "roundRect", 56, 44, "#CA6F1E", 0, 20)],
    "bowl": [("bowl", "circle", 96, 42, "#F5B041", 0, 0), ("rim", "roundRect", 100, 10, "#CA6F1E", 0, -14),
             ("leaf", "circle", 26, 14, "#58B368", 18, -22)],
    "toydolphin": [("tail", "roundRect", 40, 16, "#2E86C1", -64, -6, -30), ("body", "circle", 124, 52, "#5DADE2", 0, 0),
                   ("fin", "roundRect", 20, 30, "#2E86C1", -4, -30, 20), ("belly", "circle", 70, 20, "#D6EAF8", 10, 12),
                   ("eye", "circle", 8, 8, DARK, 40, -6)],
    "photo": [("frame", "rect", 96, 116, "#B9770E", 0, 0), ("photo", "rect", 76, 96, "#FDEBD0", 0, 0),
              ("hood", "circle", 40, 38, "#E74C3C", 0, -10), ("face", "circle", 24, 24, "#F5CBA7", 0, -6)],
    "lamp": [("stand", "rect", 12, 110, "#5D6D7E", 0, 30), ("base", "roundRect", 70, 14, "#5D6D7E", 0, 88),
             ("shade", "roundRect", 90, 56, "#F5CBA7", 0, -40)],
    "lampglow": [("glow", "circle", 150, 110, "#FEF5D4", 0, -36), ("bulb", "circle", 40, 30, "#FFE680", 0, -20)],
    "drawer": [("chest", "rect", 140, 110, "#A0522D", 0, 0), ("drawerA", "rect", 118, 38, "#CA6F1E", 0, -24),
               ("drawerB", "rect", 118, 38, "#CA6F1E", 0, 24), ("knobA", "circle", 12, 12, "#F4D03F", 0, -24),
               ("knobB", "circle", 12, 12, "#F4D03F", 0, 24)],
    "book": [("cover", "roundRect", 76, 96, "#2E86C1", 0, 0), ("pages", "rect", 8, 88, "#FDFEFE", 38, 0),
             ("star", "circle", 24, 24, "#F4D03F", -2, -12)],
    "portrait": [("frame", "rect", 140, 106, "#B9770E", 0, 0), ("sea", "rect", 118, 84, "#AED6F1", 0, 0),
                 ("wave", "roundRect", 118, 16, "#5DADE2", 0, 30), ("dolphin", "circle", 62, 26, "#2E86C1", 0, -2)],
    "pan": [("pan", "circle", 78, 78, "#AEB6BF", 0, 0), ("inside", "circle", 56, 56, "#D5D8DC", 0, 0),
            ("handle", "roundRect", 64, 14, "#566573", 64, 0)],
    "pot": [("pot", "roundRect", 86, 62, "#7B7D7D", 0, 0), ("lid", "roundRect", 96, 14, "#566573", 0, -36),
            ("knob", "circle", 16, 12, DARK, 0, -46)],
    "shutter": [("l", "rect", 64, 112, "#A0522D", -32, 0), ("r", "rect", 64, 112, "#8E5B3A", 32, 0)],
    "bed": [("frame", "roundRect", 360, 130, "#A0522D", 0, 20), ("sheet", "roundRect", 320, 90, "#FDFEFE", 10, -10),
            ("quilt", "roundRect", 250, 80, "#F5B7B1", 40, 0), ("pillow", "roundRect", 80, 44, "#EBF5FB", -120, -40)],
    "bigtree": [("trunk", "rect", 50, 220, "#8E5B3A", 0, 80), ("top1", "circle", 220, 190, "#3E8E41", 0, -80),
                ("top2", "circle", 150, 130, "#2E7D32", -80, -20), ("top3", "circle", 150, 130, "#58B368", 80, -30)],
    "cottage": [("walls", "rect", 300, 200, "#F5CBA7", 0, 0), ("roof", "roundRect", 360, 90, "#A04000", 0, -140),
                ("door", "roundRect", 70, 120, "#8E5B3A", -80, 40), ("chimney", "rect", 36, 70, "#922B21", 90, -190)],
    "path": [("path", "circle", 900, 70, "#E8D5A9", 0, 0)],
}
LAYOUTS = {
    1: (("W", 1.02, 0.5, "bottom"), ("W", 1.02, 0.5, "bottom")),
    2: (("H", 1.02, 0.5, None), ("W", 1.02, None, 0.05)),
    3: (("H", 1.02, 0.5, None), ("W", 1.02, None, 0.06)),
    4: (("H", 1.02, 0.45, None), ("W", 1.02, None, None)),
    5: (("H", 1.02, 0.5, None), ("W", 1.25, 0.5, None)),
    6: (("H", 1.02, 0.6, None), ("W", 1.02, None, 0.04)),
    7: (("H", 1.02, 0.6, None), ("W", 1.2, None, 0.2, 0.15)),
    8: (("H", 1.05, 0.5, None), ("W", 1.05, 0.5, None)),
    9: (("H", 1.0, 0.5, None), ("W", 1.02, None, 0.06)),
    10: (("H", 1.02, 0.59, None), ("W", 1.2, None, 0.14, 0.15)),
    11: (("W", 1.02, None, None), ("W", 1.02, None, 0.1)),
    12: (("W", 1.1, 0.5, None), ("W", 1.1, 0.48, None)),
    13: (("H", 1.0, 0.57, None), ("W", 1.02, None, 0.04)),
    14: (("H", 1.02, 0.57, None), ("W", 1.02, None, 0.08)),
    15: (("H", 1.02, 0.44, None), ("W", 1.02, None, 0.08)),
    16: (("H", 1.02, 0.46, None), ("W", 1.02, None, 0.06)),
    17: (("H", 1.0, 0.5, None), ("H", 1.0, 0.5, None)),
    18: (("H", 1.02, 0.46, None), ("W", 1.02, None, 0.06)),
}
# The sung class lays scene 11 out at 1.0 W, where it stays (the art keeps to both layouts).
SUNG_LAYOUTS = {11: (("W", 1.0, None, None), ("W", 1.0, None, None))}
OUTDOORS = ("#BFE3F5", "#8AC27D")
WOOD = ("#D4EFDF", "#6FAF5F")
HOUSE = ("#FAE5D3", "#D7BDE2")
BEDROOM = ("#FDEBD0", "#C39BD3")
LOOKS = {1: OUTDOORS, 2: HOUSE, 3: OUTDOORS, 4: WOOD, 5: WOOD, 6: WOOD, 7: HOUSE, 8: BEDROOM, 9: BEDROOM,
         10: OUTDOORS, 11: BEDROOM, 12: BEDROOM, 13: HOUSE, 14: OUTDOORS, 15: WOOD, 16: OUTDOORS,
         17: OUTDOORS, 18: OUTDOORS}
# Unlisted scenery drawn behind the characters: (name, figure, x, y, scale).
SCENERY = {
    4: [("path", "path", 640, 660, 1), ("tree1", "bigtree", 560, 380, 0.9), ("tree2", "bigtree", 1180, 380, 1)],
    5: [("path", "path", 640, 660, 1), ("tree1", "bigtree", 1160, 380, 1)],
    6: [("path", "path", 640, 660, 1), ("tree1", "bigtree", 150, 380, 0.9)],
    7: [("table", "table", 850, 640, 1)],
    8: [("bed", "bed", 420, 610, 1)],
    9: [("bed", "bed", 420, 610, 1)],
    10: [("cottage", "cottage", 640, 540, 0.9)],
    11: [("bed", "bed", 640, 610, 1)],
    12: [("bed", "bed", 640, 610, 1)],
    13: [("table", "table", 980, 640, 1)],
    14: [("tree1", "bigtree", 1150, 380, 0.9)],
    15: [("path", "path", 640, 660, 1), ("tree1", "bigtree", 1100, 380, 0.9)],
    16: [("cottage", "cottage", 180, 470, 0.9)],
    17: [("cottage", "cottage", 200, 470, 0.9), ("tree1", "bigtree", 1120, 380, 0.9)],
    18: [("cottage", "cottage", 200, 470, 0.9), ("tree1", "bigtree", 1120, 380, 0.9)],
}
SKIRT = {11: 140}
SIDES = {17: 300}
# Scene 4's walkers walk from the left to the end marker; the wolf comes when the girl passes
# the middle one.
MARKERS = {4: [("redhood_dotmiddle_sc4", 560, 700), ("redhood_dotend_sc4", 860, 700)]}
CAST = {
    1: [("redhood_clouds1_sc1", "cloud", 20, 260, 120, 1), ("redhood_clouds2_sc1", "cloud", 20, 640, 90, 0.9),
        ("redhood_clouds3_sc1", "cloud", 20, 1000, 130, 1), ("butterfly1", "butterfly", 24, 480, 300, 0.8),
        ("butterfly2", "butterfly", 24, 860, 280, 0.7), ("redhood_mother_sc1", "woman", 20, 300, 560, 1),
        ("redhood_father_sc1", "man", 24, 470, 550, 1), ("redhood_girl_sc1", "redgirl", 20, 650, 600, 1),
        ("redhood_dog_sc1", "dog", 24, 850, 630, 0.8), ("redhood_rabbit_sc1", "bunny", 24, 1020, 620, 0.7),
        ("redhood_ball_sc1", "ball", 20, 760, 670, 1)],
    2: [("redhood_monkey_sc2", "monkey", 56, 250, 520, 1), ("redhood_cat_sc2", "cat", 20, 900, 640, 0.9),
        ("redhood_candle_sc2", "candle", 24, 1060, 520, 1)],
    3: [("redhood_tree_sc3", "tree", 44, 940, 420, 0.8), ("redhood_door_sc3", "door", 20, 220, 500, 1),
        ("redhood_mother_sc3", "woman", 30, 380, 560, 1), ("redhood_girl_sc3", "redgirl", 20, 580, 590, 1),
        ("redhood_dog_sc3", "dog", 112, 790, 640, 0.75), ("redhood_rabbit_sc3", "bunny", 48, 1010, 620, 0.65),
        ("butterfly1", "butterfly", 24, 520, 300, 0.8), ("butterfly2", "butterfly", 24, 760, 260, 0.7),
        ("butterfly3", "butterfly", 24, 900, 320, 0.6)],
    4: [("redhood_bird_sc4", "bird", 154, 760, 170, 1.2), ("redhood_bear_sc4", "bear", 55, 300, 570, 0.8),
        ("redhood_girl_sc4", "redgirl", 6, 400, 610, 0.9), ("redhood_squirrel_sc4", "squirrel", 14, 200, 660, 0.8),
        ("redhood_wolf_sc4", "wolf4", 160, 1060, 610, 0.9)],
    5: [("redhood_bird_sc5", "bird", 6, 980, 170, 1.2), ("redhood_wolf_sc5", "wolf5", 70, 820, 610, 0.9),
        ("redhood_bear_sc5", "bear", 25, 230, 570, 0.8), ("redhood_girl_sc5", "redgirl", 14, 560, 610, 0.9),
        ("redhood_squirrel_sc5", "squirrel", 34, 380, 660, 0.7), ("redhood_eggs_sc5", "eggs", 6, 1080, 660, 0.8),
        ("butterfly1", "butterfly", 24, 440, 300, 0.8), ("butterfly2", "butterfly", 24, 680, 250, 0.7)],
    6: [("redhood_bird_sc6", "bird", 162, 860, 170, 1.2), ("redhood_wolf_sc6", "wolf", 6, 820, 610, 0.9),
        ("redhood_bear_sc6", "bear", 91, 290, 570, 0.8), ("redhood_girl_sc6", "redgirl", 45, 560, 610, 0.9),
        ("redhood_squirrel_sc6", "squirrel", 6, 1010, 660, 0.7), ("butterfly1", "butterfly", 24, 420, 290, 0.8),
        ("butterfly2", "butterfly", 24, 620, 240, 0.7)],
    7: [("redhood_window_sc7", "window7", 35, 640, 250, 1), ("redhood_plant_sc7", "plant", 10, 170, 650, 1),
        ("redhood_grandma_sc7", "granny", 59, 420, 590, 0.9), ("redhood_cat_sc7", "cat", 14, 280, 660, 0.7),
        ("redhood_wolf_sc7", "wolf", 53, 650, 620, 0.9), ("redhood_bowl_sc7", "bowl", 6, 860, 600, 0.8),
        ("redhood_squirrel_sc7", "beaver", 6, 1080, 650, 0.7)],
    8: [("redhood_photoframe_sc8", "photo", 6, 300, 230, 0.9), ("redhood_lamp_sc8", "lamp2", 2, 1090, 560, 0.9),
        ("redhood_drawer_sc8", "drawer", 8, 930, 610, 0.9), ("redhood_book_sc8", "book", 19, 160, 660, 0.8),
        ("redhood_grandma_sc8", "granny", 43, 380, 590, 0.9), ("redhood_wolf_sc8", "wolf", 36, 610, 620, 0.9),
        ("redhood_ball_sc8", "ball", 6, 790, 680, 0.8), ("redhood_dolphin_sc8", "toydolphin", 6, 1060, 690, 0.6)],
    9: [("redhood_photoframe_sc9", "photo", 6, 300, 230, 0.9), ("redhood_lamp_sc9", "lamp2", 2, 1090, 560, 0.9),
        ("redhood_drawer_sc9", "drawer", 8, 930, 610, 0.9), ("redhood_wolf_sc9", "wolf", 6, 430, 600, 0.9),
        ("redhood_ball_sc9", "ball", 5, 760, 680, 0.8), ("redhood_mouse_sc9", "rat", 38, 600, 690, 0.9)],
    10: [("redhood_window_sc10", "window7", 35, 640, 250, 1), ("redhood_L_squirrel_sc10", "beaver", 18, 230, 650, 0.7),
         ("redhood_cat_sc10", "cat", 15, 360, 690, 0.6), ("redhood_girl_sc10", "redgirl", 73, 540, 610, 0.9),
         ("redhood_wolf_sc10", "wolf", 31, 790, 600, 0.75), ("redhood_R_squirrel_sc10", "squirrel", 32, 1000, 660, 0.7),
         ("redhood_bowl_sc10", "bowl", 6, 1110, 690, 0.7)],
    11: [("redhood_dolphinpotrait_sc11", "portrait", 23, 360, 220, 0.9), ("redhood_bird_sc11", "bird", 54, 880, 180, 1.1),
         ("redhood_lamp_sc11", "lamp2", 2, 1100, 560, 0.8), ("redhood_book_sc11", "book", 13, 150, 660, 0.7),
         ("redhood_metal_sc11", "pan", 18, 270, 680, 0.7), ("redhood_girl_sc11", "redgirl", 34, 420, 610, 0.9),
         ("redhood_wolf_sc11", "wolf", 20, 640, 580, 0.9), ("redhood_ball_sc11", "ball", 6, 790, 690, 0.7),
         ("pot_sc11", "pot", 6, 890, 680, 0.7), ("redhood_drawer_sc11", "drawer", 7, 1000, 610, 0.8),
         ("redhood_squirrel_sc11", "squirrel", 12, 1110, 670, 0.6)],
    12: [("redhood_dolphinpotrait_sc12", "portrait", 51, 360, 220, 0.9), ("redhood_bird_sc12", "bird", 107, 880, 180, 1.1),
         ("redhood_lamp_sc12", "lamp", 24, 1100, 560, 0.8), ("redhood_book_sc12", "book", 13, 150, 660, 0.7),
         ("redhood_metal_sc12", "pan", 18, 270, 680, 0.7), ("redhood_girl_sc12", "redgirl", 18, 420, 610, 0.9),
         ("redhood_wolf_sc12", "wolf", 14, 640, 580, 0.9), ("redhood_ball_sc12", "ball", 6, 790, 690, 0.7),
         ("redhood_drawer_sc12", "drawer", 7, 960, 610, 0.8), ("redhood_squirrel_sc12", "squirrel", 66, 1100, 670, 0.6)],
    13: [("redhood_window_sc13", "window7", 35, 640, 240, 1), ("redhood_man_sc13", "man", 54, 250, 580, 0.9),
         ("redhood_girl_sc13", "redgirl", 6, 480, 610, 0.9), ("redhood_wolf_sc13", "wolf", 6, 760, 610, 0.9),
         ("redhood_bowl_sc13", "bowl", 6, 980, 600, 0.7), ("redhood_squirrel_sc13", "squirrel", 5, 1110, 670, 0.6)],
    14: [("redhood_butterfly_sc14", "butterfly", 5, 640, 280, 0.9), ("redhood_man_sc14", "man", 25, 300, 580, 0.9),
         ("redhood_girl_sc14", "redgirl", 12, 520, 610, 0.9), ("redhood_dog_sc14", "dog", 30, 780, 650, 0.8),
         ("redhood_rabbit_sc14", "bunny", 15, 1040, 650, 0.7)],
    15: [("butterfly1", "butterfly", 24, 700, 280, 0.8), ("redhood_wolf_sc15", "wolf", 6, 160, 640, 0.7),
         ("redhood_man_sc15", "man", 23, 380, 580, 0.9), ("redhood_girl_sc15", "redgirl", 101, 600, 610, 0.9),
         ("redhood_grandma_sc15", "granny", 20, 820, 590, 0.9), ("redhood_rabbit_sc15", "bunny", 45, 1060, 650, 0.7)],
    16: [("butterfly1", "butterfly", 24, 640, 280, 0.8), ("redhood_bird_sc16", "bird", 138, 900, 180, 1.1),
         ("redhood_man_sc16", "man", 15, 380, 580, 0.9), ("redhood_girl_sc16", "redgirl", 5, 560, 610, 0.9),
         ("redhood_grandma_sc16", "granny", 18, 760, 590, 0.9), ("redhood_rabbit_sc16", "bunny", 37, 1040, 650, 0.7)],
    # The end pictures: everybody together at the cottage.
    17: [("woodcutter", "man", 1, 420, 580, 1), ("girl", "redgirl", 1, 600, 610, 1), ("granny", "granny", 1, 780, 590, 1),
         ("dog", "dog", 1, 960, 650, 0.8), ("butterfly", "butterfly", 24, 700, 280, 0.8)],
    18: [("woodcutter", "man", 1, 420, 580, 1), ("girl", "redgirl", 1, 600, 610, 1), ("granny", "granny", 1, 780, 590, 1),
         ("rabbit", "bunny", 1, 960, 650, 0.7), ("butterfly", "butterfly", 24, 700, 280, 0.8)],
}


def scene(lines, p, n, name):
    """Riding-hood scene n: a backdrop and its characters, kept to what every shape shows."""
    sky, ground = LOOKS[n]
    x0, y0, x1, y1 = H.safe_area(n, LAYOUTS)
    if n in SUNG_LAYOUTS:
        a0, b0, a1, b1 = H.safe_area(n, SUNG_LAYOUTS)
        x0, y0, x1, y1 = max(x0, a0), max(y0, b0), min(x1, a1), min(y1, b1)
    floor = y0 + 0.72 * (y1 - y0)
    # The page buttons take a tenth of the screen at either side: characters keep clear of them.
    m = max(70, 0.15 * (x1 - x0))
    # The reading end picture is laid out by height and centred: it runs on at both sides, so that
    # a phone-shaped screen shows no bare edges.
    dx = SIDES.get(n, 0)
    def place(x, y):
        nx = dx + round(x0 + m + (x - 100) / 1080 * (x1 - x0 - 2 * m))
        ny = round(y - 680 + floor) if y >= 400 else round(max(y, y0 + 60))
        return nx, ny
    top = round(floor - 240)
    # Scene 11 is laid out by width alone on every shape: on a 4:3 screen a 720-high picture
    # would end above the text box, so its floor runs on below the picture.
    bottom = 720 + SKIRT.get(n, 0)
    items = [f'name = "ground", symbol = {H.q(p + "Ground" + str(n))}, x = {640 + dx}, y = {(top + bottom) / 2}']
    H.sym(lines, p + "Ground" + str(n), shape=H.q("rect"), w=1280 + 2 * dx, h=bottom - top, color=H.q(ground), text=H.q(""))
    if n == 2:  # indoors: a window, a table, and the mother and girl with their two tap zones
        wx, wy = place(640, 250)
        items.append(f'name = "window", symbol = {H.q(p + "C_window2")}, x = {wx}, y = {wy}')
        H.character(lines, p, p + "C_window2", "window", 1)
        tx, ty = place(1000, 640)
        items.append(f'name = "table", symbol = {H.q(p + "C_table2")}, x = {tx}, y = {ty}')
        H.character(lines, p, p + "C_table2", "table", 1)
    for deco, art, x, y, scale in SCENERY.get(n, []):
        nx, ny = place(x, y)
        extra = f", scale = {scale}" if scale != 1 else ""
        items.append(f'name = {H.q(deco)}, symbol = {H.q(p + "Fig_" + art)}, x = {nx}, y = {ny}' + extra)
    for clip, art, frames, x, y, scale in CAST.get(n, []):
        nx, ny = place(x, y)
        if art in ACTS:  # a clip whose timeline acts out more than a hop
            symbol = f"{p}C_{clip}_{n}"
            H.sym(lines, symbol, frames=frames, ticker="false", shape=H.q("none"), text=H.q(""),
                  children=H.kids(ACTS[art](p, frames)))
            extra = f", scale = {scale}" if scale != 1 else ""
            items.append(f'name = {H.q(clip)}, symbol = {H.q(symbol)}, x = {nx}, y = {ny}' + extra)
            continue
        if art == "candle":  # frame 1 unlit; from frame 2 the flame flickers
            H.sym(lines, p + "C_" + clip, frames=frames, ticker="false", shape=H.q("none"), text=H.q(""),
                children=H.kids([f'name = "stick", symbol = {H.q(p + "Fig_candle")}',
                               f'name = "fire", symbol = {H.q(p + "Fig_flame")}, frames = [2, {frames}]']))
            items.append(f'name = {H.q(clip)}, symbol = {H.q(p + "C_" + clip)}, x = {nx}, y = {ny}')
            continue
        items.append(H.scene_clip_entry(lines, p, clip, art, frames, nx, ny, scale, f"_{n}"))
    if n == 2:
        H.sym(lines, p + "MG2", shape=H.q("none"), text=H.q(""), children=H.kids([
            f'name = "mother", symbol = {H.q(p + "Fig_woman")}, x = -60, y = 0',
            f'name = "girl", symbol = {H.q(p + "Fig_redgirl")}, x = 60, y = 30']))
        H.sym(lines, p + "C_redhood_MG_sc2", frames=84, ticker="false", shape=H.q("none"), text=H.q(""),
            children=H.kids([f'name = "pair", symbol = {H.q(p + "MG2")}, keys = [ {{ frame = 1, y = 0, tween = true }}, '
                           f'{{ frame = 42, y = -30, tween = true }}, {{ frame = 84, y = 0 }} ]']))
        H.sym(lines, p + "Group2", shape=H.q("none"), text=H.q(""), children=H.kids([
            f'name = "redhood_MG_sc2", symbol = {H.q(p + "C_redhood_MG_sc2")}',
            f'name = "redhood_mothertap_sc2", symbol = {H.q(p + "Fig_zone")}, x = -60, y = 0, alpha = 0.02',
            f'name = "redhood_girltap_sc2", symbol = {H.q(p + "Fig_zone")}, x = 60, y = 30, alpha = 0.02']))
        gx, gy = place(560, 560)
        items.append(f'name = "redhood_mother_sc2", symbol = {H.q(p + "Group2")}, x = {gx}, y = {gy}')
    for marker, x, y in MARKERS.get(n, []):
        items.append(f'name = {H.q(marker)}, symbol = {H.q(p + "Marker")}, x = {place(x, y)[0]}, y = {y}')
    H.sym(lines, name, w=1280 + 2 * dx, h=720, centered="false", color=H.q(sky), text=H.q(""), children=H.kids(items))


def keys(*frames):
    """A keys entry from (frame, props, tween) triples; props like "x = 0, alpha = 1"."""
    out = []
    for frame, props, tween in frames:
        out.append("{ frame = %d%s%s }" % (frame, ", " + props if props else "", ", tween = true" if tween else ""))
    return "keys = [ " + ", ".join(out) + " ]"


def _wolf4(p, frames):
    # Frames 1-22 its entrance (from behind, fading in), 26-154 its tapped part (a hop), 155 on
    # its exit to the right.
    return [f'name = "art", symbol = {H.q(p + "Fig_wolf")}, ' + keys(
        (1, "x = 140, alpha = 0", True), (22, "x = 0, alpha = 1", False), (26, "y = 0", True),
        (90, "y = -50", True), (154, "y = 0", False), (155, "x = 0", True), (frames, "x = 200, alpha = 0", False))]


def _wolf5(p, frames):
    # Frames 1-55 it creeps in; from 56 it jumps.
    return [f'name = "art", symbol = {H.q(p + "Fig_wolf")}, ' + keys(
        (1, "x = -160, alpha = 0.3", True), (55, "x = 0, alpha = 1", False), (56, "y = 0", True),
        (63, "y = -60", True), (frames, "y = 0", False))]


def _window(p, frames):
    # The shutters close at frame 14 and open again by frame 31.
    return [f'name = "art", symbol = {H.q(p + "Fig_window")}',
            f'name = "shutter", symbol = {H.q(p + "Fig_shutter")}, ' + keys(
                (1, "alpha = 0", True), (14, "alpha = 1", False), (27, "alpha = 1", True), (31, "alpha = 0", False))]


def _lamp(p, frames):
    # Frame 1 off, frame 2 on.
    return [f'name = "glow", symbol = {H.q(p + "Fig_lampglow")}, frames = [2, 2]',
            f'name = "art", symbol = {H.q(p + "Fig_lamp")}']


ACTS = {"wolf4": _wolf4, "wolf5": _wolf5, "window7": _window, "lamp2": _lamp}



# The riding hood's page texts (one page a line; words are what lies between
# single blanks), with the book's word counts.
PAGES = [
    "Once upon a time a happy little girl lived with her mother and father at the edge of a "
    "big green wood. She always wore a red cape with a hood, so everybody called her Little "
    "Red Riding Hood.",
    "One morning her mother baked a basket of sweet cakes. Granny is not well, she said. Take "
    "these cakes to her, and please stay on the path. Little Red Riding Hood lit a candle and "
    "put on her cape.",
    "She waved goodbye to her mother at the door. The dog jumped and barked, a rabbit hopped "
    "away and the butterflies danced in the sun as she skipped happily along the path.",
    "Little Red Riding Hood walked into the wood. A pink bear and a little squirrel walked beside "
    "her too. A bird sang high in the trees. Then somebody peeped out. It was a grey wolf with "
    "yellow eyes.",
    "Hello, little girl, said the wolf. Where are you going so early? I am taking cakes to my "
    "granny, she said. The wolf smiled a sly smile. The bird sang, the squirrel ran and the bear "
    "found eggs.",
    "Granny lives in the house by the river, Little Red Riding Hood told the sly wolf. Why not "
    "pick some pretty flowers for her, said the wolf kindly. Then he ran off very quickly to find "
    "granny's house first.",
    "The wolf knocked at granny's little front door. Who is there, called granny? Only me, said "
    "the wolf. Granny saw his big teeth and hid in the cupboard, very afraid.",
    "The wolf put on granny's nightcap. He jumped into her big soft bed. He pulled the warm "
    "blanket right up. There was a knock at the door, and in came the girl.",
    "Hello, Granny, said Little Red Riding Hood. I have brought you some cakes and fresh flowers. "
    "A mouse ran across the floor with a ball. But granny looked very strange. Come closer, my "
    "dear, said a gruff voice.",
    "The squirrels peeped in at the window. The cat watched the girl walk slowly up to the big "
    "bed. Oh Granny, what big ears you have! The better to hear you, my dear, the wolf replied "
    "softly.",
    "Granny, what big eyes you have, said Little Red Riding Hood. The better to see you with, my "
    "dear, he said. The bird at the window stopped its song. Oh Granny, what big teeth you have! "
    "All the better to eat you with, roared the wolf.",
    "The wolf jumped up. Little Red Riding Hood screamed. The bird flew off, the squirrel ran, the "
    "pot fell. Round and round the room they went. Help! Help! she cried. Then the door flew open. "
    "A woodcutter was working in the wood and heard her cry. He ran to the cottage very fast, "
    "holding his big axe.",
    "The woodcutter burst in at the door. The wolf saw him and shivered. Out you go, wolf! The wolf "
    "ran out and the little squirrel chased him far away.",
    "Granny stepped out of the cupboard, safe and sound. Everybody was happy. The dog wagged his "
    "tail. The rabbit hopped and the butterfly danced.",
    "Thank you, said Granny to the woodcutter. Far away the wolf kept running. He never came back. "
    "Little Red Riding Hood laughed happily.",
    "They all sat down and ate the sweet cakes. The birds sang and the rabbit hopped around the "
    "garden. And Granny soon felt well again. From that day on, Little Red Riding Hood always "
    "stayed on the path.",
]
PAGE_WORDS = [39, 39, 32, 38, 38, 39, 30, 32, 38, 37, 46, 57, 29, 24, 23, 38]
