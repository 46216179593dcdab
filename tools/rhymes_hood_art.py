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
}
LAYOUTS = {
    1: (("W", 1.02, 0.5, "bottom"), ("W", 1.02, 0.5, "bottom")),
    2: (("H", 1.02, 0.5, None), ("W", 1.02, None, 0.05)),
    3: (("H", 1.02, 0.5, None), ("W", 1.02, None, 0.06)),
}
LOOKS = {1: ("#BFE3F5", "#8AC27D"), 2: ("#FAE5D3", "#D7BDE2"), 3: ("#BFE3F5", "#8AC27D")}
CAST = {
    1: [("redhood_clouds1_sc1", "cloud", 20, 260, 120, 1), ("redhood_clouds2_sc1", "cloud", 20, 640, 90, 0.9),
        ("redhood_clouds3_sc1", "cloud", 20, 1000, 130, 1), ("butterfly1", "butterfly", 24, 480, 300, 0.8),
        ("butterfly2", "butterfly", 24, 860, 280, 0.7), ("redhood_mother_sc1", "woman", 20, 300, 560, 1),
        ("redhood_father_sc1", "man", 24, 470, 550, 1), ("redhood_girl_sc1", "redgirl", 20, 650, 600, 1),
        ("redhood_dog_sc1", "dog", 24, 850, 630, 0.8), ("redhood_rabbit_sc1", "bunny", 24, 1020, 620, 0.7),
        ("redhood_ball_sc1", "ball", 20, 760, 670, 1)],
    2: [("redhood_monkey_sc2", "monkey", 56, 250, 520, 1), ("redhood_cat_sc2", "cat", 20, 900, 640, 0.9),
        ("redhood_candle_sc2", "candle", 24, 1060, 520, 1)],
    3: [("redhood_tree_sc3", "tree", 44, 1050, 420, 1), ("redhood_door_sc3", "door", 20, 220, 500, 1),
        ("redhood_mother_sc3", "woman", 30, 380, 560, 1), ("redhood_girl_sc3", "redgirl", 20, 640, 590, 1),
        ("redhood_dog_sc3", "dog", 112, 820, 640, 0.8), ("redhood_rabbit_sc3", "bunny", 48, 960, 620, 0.7),
        ("butterfly1", "butterfly", 24, 520, 300, 0.8), ("butterfly2", "butterfly", 24, 760, 260, 0.7),
        ("butterfly3", "butterfly", 24, 900, 320, 0.6)],
}


def scene(lines, p, n, name):
    """Riding-hood scene n: a backdrop and its characters, kept to what every shape shows."""
    sky, ground = LOOKS[n]
    x0, y0, x1, y1 = H.safe_area(n, LAYOUTS)
    floor = y0 + 0.72 * (y1 - y0)
    def place(x, y):
        nx = round(x0 + 70 + (x - 100) / 1080 * (x1 - x0 - 140))
        ny = round(y - 680 + floor) if y >= 400 else round(max(y, y0 + 60))
        return nx, ny
    top = round(floor - 240)
    items = [f'name = "ground", symbol = {H.q(p + "Ground" + str(n))}, x = 640, y = {(top + 720) / 2}']
    H.sym(lines, p + "Ground" + str(n), shape=H.q("rect"), w=1280, h=720 - top, color=H.q(ground), text=H.q(""))
    if n == 2:  # indoors: a window, a table, and the mother and girl with their two tap zones
        wx, wy = place(640, 250)
        items.append(f'name = "window", symbol = {H.q(p + "C_window2")}, x = {wx}, y = {wy}')
        H.character(lines, p, p + "C_window2", "window", 1)
        tx, ty = place(1000, 640)
        items.append(f'name = "table", symbol = {H.q(p + "C_table2")}, x = {tx}, y = {ty}')
        H.character(lines, p, p + "C_table2", "table", 1)
    for clip, art, frames, x, y, scale in CAST[n]:
        nx, ny = place(x, y)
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
    H.sym(lines, name, w=1280, h=720, centered="false", color=H.q(sky), text=H.q(""), children=H.kids(items))



# The riding hood's page texts written so far, with the book's word counts.
PAGES = [
    "Once upon a time a happy little girl lived with her mother and father at the edge of a "
    "big green wood. She always wore a red cape with a hood, so everybody called her Little "
    "Red Riding Hood.",
    "One morning her mother baked a basket of sweet cakes. Granny is not well, she said. Take "
    "these cakes to her, and please stay on the path. Little Red Riding Hood lit a candle and "
    "put on her cape.",
    "She waved goodbye to her mother at the door. The dog jumped and barked, a rabbit hopped "
    "away and the butterflies danced in the sun as she skipped happily along the path.",
]
PAGE_WORDS = [39, 39, 32]
