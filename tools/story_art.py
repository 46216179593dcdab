"""Picture-book art of the narrated stories, as movie descriptions (tools/movies/README.md): the
mode screens ("<story>_OPTIONBG") and the story movies ("<story>_SWF") of the shipped story
"aarbyday" (a day on the farm) and of the pack story "goosegoldeneggs". Used by
tools/make_story_content.py (which writes tools/movies/stories.toml) and by
tools/make_content_packs.py (which builds the pack's movies). Standard library only.

Names matter: the story player reads markers in instance names (placement "_C", "_TR", "_BR",
"_TL", "_BL", "_TC", "_BC"; scaling "_PROB", "_WIDE", "_newStories"; actors "_TAP", "_LOOP",
"_SYNC", "_SYNC_D", "_INNER", "_MULTI", "_TAP_M", "_ONLYR", "_DIS", "_RUNN", "_RUNP", "_ASYNC",
"_OS", "_DISABLE") and frame labels ("stop", "tapstop", "tapplay", "tapStart", "idleStart",
"idleStop", "SYNCPLAY", "PLAYANOTHER", "both", "ONLEFT", "ONRIGHT", "PS_<n>_<file>",
"OPS_<n>_<file>"), so art parts are named without any of those by accident, and nothing is drawn
as text.
"""

W, H = 1280, 720

# One palette for every story picture.
SKY = "#9ED8F5"
SKY_DEEP = "#6FC3EE"
NIGHT = "#2C3E73"
SUN = "#FFD23F"
GRASS = "#7BC86C"
GRASS_DARK = "#4E9F3D"
HILL = "#A8D98A"
BARN = "#D64545"
ROOF = "#8E2C2C"
WOOD = "#B07A4A"
WHITE = "#FFFFFF"
CREAM = "#FFF6E0"
PINK = "#F7A8B8"
BROWN = "#7A5230"
WATER = "#5DADE2"
ORANGE = "#F39C3D"
YELLOW = "#FFE066"
DARK = "#3B2F2F"
LEAF = "#5FB35A"
PURPLE = "#9B7BD1"


class Art:
    """Collects the symbols of one movie; helpers return child entries."""

    def __init__(self, prefix):
        self.p = prefix
        self.symbols = {}

    def name(self, n):
        return self.p + n

    def shape(self, n, kind, w, h, color):
        sym = self.name(n)
        self.symbols[sym] = {"type": "shape", "shape": kind, "w": w, "h": h, "color": color}
        return sym

    def clip(self, n, children, frames=1, labels=None, stop=None, **extra):
        sym = self.name(n)
        d = {"shape": "none", "text": "", "ticker": False, "frames": frames, "children": children}
        if labels:
            d["labels"] = labels
        if stop:
            d["stop"] = stop
        d.update(extra)
        self.symbols[sym] = d
        return sym

    # --- parts (unnamed children: drawing only) ---
    def circle(self, key, r, color, x=0, y=0, **props):
        return dict(symbol=self.shape(f"c_{key}", "circle", 2 * r, 2 * r, color), x=x, y=y, **props)

    def oval(self, key, w, h, color, x=0, y=0, **props):
        sym = self.shape(f"c_{key}", "circle", 100, 100, color)
        return dict(symbol=sym, x=x, y=y, scaleX=w / 100, scaleY=h / 100, **props)

    def box(self, key, w, h, color, x=0, y=0, round_=True, **props):
        return dict(symbol=self.shape(f"r_{key}", "roundRect" if round_ else "rect", w, h, color),
                    x=x, y=y, **props)


def named(entry, name):
    e = dict(entry)
    e["name"] = name
    return e


# --- characters -------------------------------------------------------------------------------

def sun(a, key="sun"):
    rays = [a.box(f"{key}ray{i}", 22, 160, YELLOW, 0, 0, rotation=i * 45) for i in range(4)]
    return a.clip(f"{key}Art", rays + [a.circle(f"{key}disc", 55, SUN), a.circle(f"{key}eyeL", 6, DARK, -18, -8),
                                       a.circle(f"{key}eyeR", 6, DARK, 18, -8),
                                       a.oval(f"{key}smile", 30, 12, ORANGE, 0, 16)])


def cloud(a, key):
    return a.clip(f"{key}Art", [a.circle(f"{key}a", 40, WHITE, -40, 8), a.circle(f"{key}b", 52, WHITE, 10, -8),
                                a.circle(f"{key}c", 38, WHITE, 58, 10), a.oval(f"{key}d", 170, 50, WHITE, 10, 26)])


def duck(a, key, color=YELLOW, scale=1.0):
    return a.clip(f"{key}Art", [
        a.oval(f"{key}body", 120 * scale, 80 * scale, color, 0, 0),
        a.circle(f"{key}head", 34 * scale, color, 48 * scale, -50 * scale),
        a.oval(f"{key}beak", 36 * scale, 16 * scale, ORANGE, 84 * scale, -46 * scale),
        a.circle(f"{key}eye", 6 * scale, DARK, 56 * scale, -60 * scale),
        a.oval(f"{key}wing", 60 * scale, 34 * scale, "#F4C430", -12 * scale, -4 * scale)])


def animal_body(a, key, color, spots=None, w=200, h=120, head=None):
    parts = [a.box(f"{key}legA", 22, 60, DARK, -60, 60), a.box(f"{key}legB", 22, 60, DARK, 60, 60),
             a.oval(f"{key}body", w, h, color)]
    for i, (sx, sy, r) in enumerate(spots or []):
        parts.append(a.circle(f"{key}spot{i}", r, DARK, sx, sy))
    hx, hy, hr, hcol = head or (w / 2, -h / 3, 46, color)
    parts += [a.circle(f"{key}head", hr, hcol, hx, hy), a.circle(f"{key}eye", 7, DARK, hx + 14, hy - 10),
              a.oval(f"{key}nose", hr, hr * 0.6, PINK, hx + hr * 0.6, hy + hr * 0.35)]
    return parts


def tree(a, key, x, y, s=1.0):
    return [a.box(f"{key}trunk", 40 * s, 140 * s, WOOD, x, y + 60 * s),
            a.circle(f"{key}top1", 80 * s, LEAF, x, y - 40 * s),
            a.circle(f"{key}top2", 60 * s, GRASS_DARK, x - 50 * s, y),
            a.circle(f"{key}top3", 60 * s, LEAF, x + 50 * s, y - 6 * s)]


def barn(a, key, x, y, s=1.0):
    return [a.box(f"{key}roof", 300 * s, 90 * s, ROOF, x, y - 120 * s, rotation=0),
            a.box(f"{key}walls", 260 * s, 200 * s, BARN, x, y),
            a.box(f"{key}door", 90 * s, 130 * s, CREAM, x, y + 35 * s),
            a.box(f"{key}doorX", 14 * s, 150 * s, BARN, x, y + 35 * s, rotation=35),
            a.box(f"{key}win", 60 * s, 50 * s, YELLOW, x, y - 60 * s)]


def bob(entry, frames, dy=-14, first=1):
    """The entry bobs up and down over its span (a tween there and back)."""
    e = dict(entry)
    y = e.get("y", 0)
    mid = first + max(1, (frames - first) // 2)
    e["keys"] = [{"frame": first, "y": y}, {"frame": mid, "y": y + dy, "tween": True},
                 {"frame": frames, "y": y, "tween": True}]
    e.pop("y", None)
    if mid >= frames:
        e["keys"] = [{"frame": first, "y": y}]
    return e


def spin(entry, frames, first=1, turn=360):
    e = dict(entry)
    r = e.get("rotation", 0)
    e["keys"] = [{"frame": first, "rotation": r}, {"frame": frames, "rotation": r + turn, "tween": True}]
    e.pop("rotation", None)
    return e


def grow(entry, frames, first=1, to=1.3):
    e = dict(entry)
    sx, sy = e.get("scaleX", e.get("scale", 1)), e.get("scaleY", e.get("scale", 1))
    mid = first + (frames - first) // 2
    e["keys"] = [{"frame": first, "scaleX": sx, "scaleY": sy},
                 {"frame": mid, "scaleX": sx * to, "scaleY": sy * to, "tween": True},
                 {"frame": frames, "scaleX": sx, "scaleY": sy, "tween": True}]
    for k in ("scale", "scaleX", "scaleY"):
        e.pop(k, None)
    return e


# --- actors: clips with frames and labels that the tap engine reads -------------------------

def tap_actor(a, key, art, frames, labels, move="bob", dy=-30, stop=None):
    """A clip holding `art` that animates over frames 2..frames; frame 1 is "stop"."""
    child = {"symbol": art}
    if move == "bob":
        anim = bob(child, frames, dy, first=1)
    elif move == "spin":
        anim = spin(child, frames)
    elif move == "grow":
        anim = grow(child, frames)
    else:
        anim = child
    return a.clip(key, [anim], frames=frames, labels=labels, stop=stop)


def strip(a, key, color, h, children, w=W):
    """A full-width strip of the picture (a layer), drawn around its centre."""
    return a.clip(key, [a.box(f"{key}_base", w, h, color, 0, 0, round_=False)] + children)


# --- the farm story ("aarbyday") -------------------------------------------------------------

def farm_story(prefix):
    """Five scenes, one frame each. Returns (symbols, root symbol name)."""
    a = Art(prefix)
    S = a.name

    # Shared actors ------------------------------------------------------------------------
    sun_art = sun(a)
    sun_loop = a.clip("sunLoop", [
        bob({"symbol": sun_art}, 24, -10, first=1),
    ], frames=48, labels={"idleStart": 1, "idleStop": 24, "tapStart": 25})
    # The tap part (25..48): the sun spins once.
    a.symbols[sun_loop]["children"] = [
        bob({"symbol": sun_art, "frames": [1, 24]}, 24, -10, first=1),
        spin({"symbol": sun_art, "frames": [25, 48]}, 48, first=25),
    ]

    cloud_art = cloud(a, "cloudA")
    cloud_tap = a.clip("cloudTap", [grow({"symbol": cloud_art}, 12)], frames=12, labels={"stop": 1})

    # Scene 1: morning on the farm ------------------------------------------------------------
    sky1 = a.clip("scene1Sky", [a.box("skyBase", W, H, SKY, round_=False),
                                a.oval("hillA", 760, 300, HILL, -260, 210), a.oval("hillB", 680, 320, GRASS, 290, 200)]
                  + barn(a, "barn1", 330, 120, 0.9) + tree(a, "tree1", -420, 60, 1.0)
                  )
    clouds1 = strip(a, "scene1Clouds", SKY, 180, [
        named({"symbol": cloud_tap, "x": 300, "y": 0}, "cloud_TAP_RUNN"),
        {"symbol": cloud_art, "x": -200, "y": -10, "scale": 0.7},
        named({"symbol": sun_loop, "x": -380, "y": 0}, "sun_LOOP"),
    ])
    duck_art = duck(a, "duck1")
    duck_tap = a.clip("duckTap", [bob({"symbol": duck_art}, 16, -40)], frames=16,
                      labels={"stop": 1, "PS_2_quack": 4})
    flowers = a.clip("flowers", [a.circle(f"fl{i}", 18, [PINK, YELLOW, PURPLE, WHITE][i % 4], -120 + i * 60, (i % 2) * 14)
                                 for i in range(5)] + [a.circle("flc", 8, ORANGE, 0, 0)])
    hidden_tap = a.clip("editorTap", [grow({"symbol": flowers}, 12, to=2.0)], frames=12, labels={"stop": 1},
                        stop=[1])
    ground1 = strip(a, "scene1Ground", GRASS, 200, [
        named({"symbol": duck_tap, "x": -380, "y": 0}, "duck_TAP"),
        named({"symbol": flowers, "x": 380, "y": 10}, "flowers_DISABLE"),
        # An actor with the editor's automatic name: left alone even though it reads "_TAP".
        named({"symbol": hidden_tap, "x": 140, "y": 30}, "instance12_TAP"),
    ])
    scene1 = [("sky_C", sky1), ("clouds_WIDE_TC", clouds1), ("ground_WIDE_BC", ground1)]

    # Scene 2: by the pond ---------------------------------------------------------------------
    pond_bg = a.clip("scene2Pond", [a.box("s2sky", W, H, SKY, round_=False),
                                    a.oval("s2hill", 1240, 300, HILL, 0, 210),
                                    a.oval("s2pond", 760, 240, WATER, 80, 190),
                                    a.oval("s2pond2", 560, 150, "#85C1E9", 60, 180)])
    frog_art = a.clip("frogArt", [a.oval("frogBody", 90, 60, GRASS_DARK), a.circle("frogEyeL", 14, WHITE, -20, -30),
                                  a.circle("frogEyeR", 14, WHITE, 20, -30), a.circle("frogPupL", 6, DARK, -20, -30),
                                  a.circle("frogPupR", 6, DARK, 20, -30)])
    frog = a.clip("frogJump", [bob({"symbol": frog_art}, 14, -90)], frames=20,
                  labels={"stop": 1, "PS_2_ribbit": 3, "landed": 16})
    fish_art = a.clip("fishArt", [a.oval("fishBody", 80, 40, ORANGE), a.box("fishTail", 30, 36, ORANGE, -46, 0, rotation=45),
                                  a.circle("fishEye", 5, DARK, 22, -6)])
    fish = a.clip("fishSwim", [bob({"symbol": fish_art}, 12, -16)], frames=12, labels={"stop": 1})
    mama_art = duck(a, "mama", WHITE, 1.0)
    mama = a.clip("mamaWalk", [{"symbol": mama_art, "keys": [{"frame": 1, "x": 0}, {"frame": 12, "x": 0},
                                                              {"frame": 24, "x": 140, "tween": True},
                                                              {"frame": 36, "x": 0, "tween": True}]}],
                  frames=36, labels={"stop": 1, "duckling_SYNC": 12})
    baby_art = duck(a, "baby", YELLOW, 0.6)
    duckling = a.clip("ducklingHop", [bob({"symbol": baby_art}, 20, -36)], frames=20,
                      labels={"stop": 1, "PS_2_peep": 3, "SYNCPLAY": 12})
    reeds = strip(a, "scene2Reeds", GRASS, 190, [
        a.box(f"reed{i}", 16, 100, GRASS_DARK, -560 + i * 90, -30, rotation=(i % 3 - 1) * 8) for i in range(5)
    ] + [
        named({"symbol": frog, "x": -300, "y": 0}, "frog_TAP_ONLYR"),
        named({"symbol": fish, "x": 420, "y": 20}, "fish_TAP_ONLYR_DIS"),
        named({"symbol": mama, "x": 40, "y": 10}, "mama_TAP"),
        named({"symbol": duckling, "x": 230, "y": 10}, "duckling_SYNC"),
    ])
    treetops = strip(a, "scene2Tops", SKY, 170, [
        a.oval(f"leafy{i}", 240, 120, LEAF if i % 2 else GRASS_DARK, -500 + i * 250, -20) for i in range(5)])
    scene2 = [("pond_PROB_BC", pond_bg), ("reeds_WIDE_TL", reeds), ("treetops_WIDE_BR", treetops)]

    # Scene 3: the farmyard dance ---------------------------------------------------------------
    yard = a.clip("scene3Yard", [a.box("s3sky", W, H, SKY_DEEP, round_=False),
                                 a.oval("s3field", 1260, 300, GRASS, 0, 210)] + barn(a, "barn3", -380, 40, 1.0)
                  + tree(a, "tree3", 460, 0, 1.2))
    egg_art = a.oval("eggShape", 40, 52, CREAM)
    egg = a.clip("eggWobble", [spin(egg_art, 12, turn=30)], frames=12, labels={"stop": 1})
    hen_art = a.clip("henArt", [a.oval("henBody", 110, 90, WHITE), a.circle("henHead", 30, WHITE, 44, -50),
                                a.box("henComb", 24, 20, BARN, 44, -84), a.oval("henBeak", 20, 12, ORANGE, 76, -48),
                                a.circle("henEye", 5, DARK, 52, -56)])
    hen = a.clip("henWalk", [bob({"symbol": hen_art, "frames": [1, 24]}, 24, -20),
                             named({"symbol": egg, "x": -70, "y": 40, "frames": [1, 24]}, "egg_TAP")],
                 frames=24, labels={"walk": 1, "tapstop": 2})
    cow_art = a.clip("cowArt", animal_body(a, "cow", WHITE, [(-40, -10, 20), (30, 20, 16)],
                                           head=(110, -40, 46, WHITE)))
    bell_art = a.circle("bellShape", 16, YELLOW)
    bell = a.clip("bellRing", [spin(bell_art, 10, turn=40)], frames=10, labels={"stop": 1, "PS_8_bell": 2})
    cow = a.clip("cowSway", [bob({"symbol": cow_art, "frames": [1, 30]}, 30, -12),
                             named({"symbol": bell, "x": 100, "y": 10}, "bell_TAP")],
                 frames=30, labels={"tapplay": 1})
    pig_art = a.clip("pigArt", animal_body(a, "pig", PINK, [], w=150, h=100, head=(80, -20, 40, PINK)))
    pig_tap_a = a.clip("pigRollA", [spin({"symbol": pig_art, "scale": 0.6}, 16, turn=360)], frames=16, labels={"stop": 1})
    pig_tap_b = a.clip("pigRollB", [bob({"symbol": pig_art, "scale": 0.6}, 16, -40)], frames=16, labels={"stop": 1})
    pen = a.clip("pigPen", [a.box("penBase", 320, 40, WOOD, 0, 50),
                            named({"symbol": pig_tap_a, "x": -80, "y": 0}, "pigA_TAP_M"),
                            named({"symbol": pig_tap_b, "x": 80, "y": 0}, "pigB_TAP_M")])
    mud = a.clip("mudSplash", [grow(a.oval("mudBlob", 220, 40, BROWN, 0, 0), 12, to=1.3)], frames=12,
                 labels={"stop": 1, "PS_16_splash": 2})
    butterfly = a.clip("butterflyArt", [a.oval("bfL", 40, 50, PURPLE, -20, 0), a.oval("bfR", 40, 50, PURPLE, 20, 0),
                                        a.box("bfBody", 8, 40, DARK)])
    bf_loop = a.clip("butterflyLoop", [bob({"symbol": butterfly, "frames": [1, 20]}, 20, -30),
                                       spin({"symbol": butterfly, "frames": [21, 40]}, 40, first=21)],
                     frames=40, labels={"idleStart": 1, "idleStop": 20, "tapStart": 21})
    pigs = a.clip("pigsPlay", [named({"symbol": mud, "x": 0, "y": 90}, "mud_TAP"),
                               named(bob({"symbol": pen, "x": 0, "y": 0}, 24, -16), "pen_MULTI"),
                               named({"symbol": bf_loop, "x": 180, "y": -70}, "butterfly_LOOP")],
                  frames=24, labels={"stop": 1, "romp": 2})
    fence = strip(a, "scene3Fence", GRASS, 230, [
        a.box(f"post{i}", 24, 150, WOOD, -600 + i * 100, -20) for i in range(13)] + [
        a.box("rail1", W, 18, WOOD, 0, -50, round_=False), a.box("rail2", W, 18, WOOD, 0, 0, round_=False),
        named({"symbol": hen, "x": -360, "y": 10}, "hen_INNER"),
        named({"symbol": cow, "x": 60, "y": -10}, "cow_INNER"),
        named({"symbol": pigs, "x": 420, "y": 0}, "pigs_INNER"),
    ])
    bunting = strip(a, "scene3Bunting", SKY_DEEP, 120, [
        a.box(f"flag{i}", 50, 50, [BARN, YELLOW, PURPLE, ORANGE][i % 4], -600 + i * 100, 0, rotation=45)
        for i in range(13)] + [a.box("string", W, 6, DARK, 0, -30, round_=False)])
    scene3 = [("yard", yard), ("bunting_WIDE_BL", bunting), ("fence_WIDE_TR", fence)]

    # Scene 4: a windy afternoon ----------------------------------------------------------------
    windy = a.clip("scene4Sky", [a.box("s4sky", W, H, SKY, round_=False),
                                 a.oval("s4hill", 1260, 300, HILL, 0, 210)] + tree(a, "tree4", -480, 40, 1.1))
    arrow = a.clip("vaneArrow", [a.box("arrowShaft", 140, 14, DARK), a.box("arrowTip", 34, 34, DARK, 70, 0, rotation=45)],
                   frames=30, labels={"still": 1, "ONLEFT": 10, "ONRIGHT": 22})
    pad_l = a.clip("leftPad", [a.circle("padL", 34, YELLOW), a.box("padLArrow", 30, 12, DARK)])
    pad_r = a.clip("rightPad", [a.circle("padR", 34, YELLOW), a.box("padRArrow", 30, 12, DARK)])
    # Frames 2-20 swing the vane to the left, 21-40 to the right; frame 1 is the rest.
    vane_turn = a.clip("vaneTurn", [
        a.box("vanePole", 12, 200, DARK, 0, 60),
        a.circle("vaneHub", 14, ORANGE, 0, -40),
        {"name": "arrow_SYNCINNER", "symbol": arrow, "y": -40, "keys": [
            {"frame": 1, "rotation": 0}, {"frame": 2, "rotation": 0},
            {"frame": 11, "rotation": -40, "tween": True}, {"frame": 20, "rotation": 0, "tween": True},
            {"frame": 30, "rotation": 40, "tween": True}, {"frame": 40, "rotation": 0, "tween": True}]},
        named({"symbol": pad_l, "x": -110, "y": 40}, "ONLEFT"),
        named({"symbol": pad_r, "x": 110, "y": 40}, "ONRIGHT")],
        frames=40, labels={"stop": 1, "ONLEFT": 2, "ONRIGHT": 21})
    kite_art = a.clip("kiteArt", [a.box("kiteBody", 80, 80, BARN, rotation=45), a.box("kiteTail", 6, 70, DARK, 0, 70)])
    kite = a.clip("kiteFly", [bob({"symbol": kite_art}, 24, -60)], frames=24,
                  labels={"stop": 1, "PLAYANOTHER": 12, "PS_17_whee": 3})
    leaf_art = a.oval("leafShape", 40, 24, LEAF)
    leaf_a = a.clip("leafBlowA", [spin(leaf_art, 24)], frames=30, labels={"stop": 1, "kite_TAP_ASYNC": 2})
    leaf_b = a.clip("leafBlowB", [spin(a.oval("leafShape2", 36, 22, ORANGE), 24, turn=-360)], frames=30,
                    labels={"stop": 1, "kite_TAP_ASYNC": 2})
    mill_art = a.clip("millArt", [a.box("millTower", 60, 180, CREAM, 0, 70)] +
                      [a.box(f"blade{i}", 24, 150, WOOD, 0, 0, rotation=i * 90) for i in range(2)])
    mill = a.clip("millSpin", [spin({"symbol": mill_art}, 24)], frames=24, labels={"stop": 1, "both": 12})
    sheep_art = a.clip("sheepArt", [a.circle(f"wool{i}", 34, WHITE, -40 + i * 26, (i % 2) * -12) for i in range(4)]
                       + [a.circle("sheepHead", 24, DARK, 70, -10), a.box("sheepLegA", 12, 40, DARK, -30, 40),
                          a.box("sheepLegB", 12, 40, DARK, 30, 40)])
    sheep = a.clip("sheepHop", [bob({"symbol": sheep_art, "frames": [1, 30]}, 30, -20)], frames=30,
                   labels={"stop": 1, "millTurn_TAP": 2, "PS_2_baa": 4})
    hill4 = strip(a, "scene4Field", GRASS, 260, [
        named({"symbol": vane_turn, "x": -250, "y": -40}, "vane_SYNC_D"),
        named({"symbol": mill, "x": 450, "y": -40}, "millTurn_TAP"),
        named({"symbol": sheep, "x": 160, "y": 40}, "sheep_TAP"),
    ])
    sky4 = strip(a, "scene4Air", SKY, 220, [
        named({"symbol": kite, "x": 120, "y": 0}, "kite_TAP_ASYNC"),
        named({"symbol": leaf_a, "x": -160, "y": 30}, "leafA_TAP"),
        named({"symbol": leaf_b, "x": 380, "y": -20}, "leafB_TAP"),
        named({"symbol": a.clip("birdFlock", [a.oval(f"bird{i}", 40, 14, DARK, i * 50, (i % 2) * 14) for i in range(3)],
                                frames=2, labels={"stop": 1}), "x": -520, "y": -40}, "birds_TAP_RUNP"),
    ])
    scene4 = [("windy", windy), ("air_WIDE_TC", sky4), ("field_WIDE_BC", hill4)]

    # Scene 5: good night -----------------------------------------------------------------------
    night = a.clip("scene5Night", [a.box("s5sky", W, H, NIGHT, round_=False),
                                   a.circle("moon", 60, CREAM, 420, -200)]
                   + [a.circle(f"star{i}", 6, YELLOW, -560 + i * 130, -260 + (i % 3) * 50) for i in range(9)]
                   + [a.oval("s5hill", 1260, 280, "#3E6B48", 0, 220)] + barn(a, "barn5", 0, 110, 1.0))
    owl_art = a.clip("owlArt", [a.oval("owlBody", 90, 120, BROWN), a.circle("owlEyeL", 18, WHITE, -20, -24),
                                a.circle("owlEyeR", 18, WHITE, 20, -24), a.circle("owlPupL", 8, DARK, -20, -24),
                                a.circle("owlPupR", 8, DARK, 20, -24), a.oval("owlBeak", 14, 18, ORANGE, 0, -4)])
    owl = a.clip("owlBlink", [bob({"symbol": owl_art}, 96, -6)], frames=96,
                 labels={"sit": 1, "OPS_3_hoot": 2, "OPS_6_yawn": 3, "PS_15_hum": 60})
    branch = strip(a, "scene5Branch", NIGHT, 200, [
        a.box("branchWood", 700, 30, BROWN, -200, 60), a.oval("s5leaves", 260, 90, "#2E5339", -460, 40),
        named({"symbol": owl, "x": -120, "y": -10}, "owl_OS"),
        named({"symbol": a.clip("fireflies", [a.circle(f"ff{i}", 7, YELLOW, i * 60 - 120, (i % 2) * 30) for i in range(5)]),
               "x": 300, "y": 20}, "fireflies_DISABLE"),
    ])
    scene5 = [("nightsky_newStories", night), ("branch_WIDE_TL", branch)]

    scenes = [scene1, scene2, scene3, scene4, scene5]
    return finish_story(a, scenes)


def finish_story(a, scenes):
    """The root clip: one frame per scene, each scene's layers placed on their frame only; the
    next and previous buttons as exported symbols."""
    children = []
    for k, layers in enumerate(scenes, start=1):
        for layer_name, sym in layers:
            children.append({"name": layer_name, "symbol": sym, "x": W / 2, "y": H / 2, "frames": [k, k]})
    root = a.clip("Root", children, frames=len(scenes), stop=list(range(1, len(scenes) + 1)))
    arrow_buttons(a)
    return a.symbols, root


def arrow_buttons(a):
    for name, turn in (("stnextbutton", 0), ("stprevbutton", 180)):
        a.symbols[name] = {"shape": "none", "text": "", "ticker": False, "frames": 2, "children": [
            {"symbol": a.shape(f"{name}Ring", "circle", 130, 130, ORANGE), "x": 0, "y": 0},
            {"symbol": a.shape(f"{name}Disc", "circle", 104, 104, YELLOW), "x": 0, "y": 0},
            {"symbol": a.shape(f"{name}Bar", "roundRect", 56, 18, DARK), "x": -6 if turn == 0 else 6, "y": 0},
            {"symbol": a.shape(f"{name}HeadA", "roundRect", 40, 16, DARK), "x": 14 if turn == 0 else -14, "y": -12,
             "rotation": 45 if turn == 0 else -45},
            {"symbol": a.shape(f"{name}HeadB", "roundRect", 40, 16, DARK), "x": 14 if turn == 0 else -14, "y": 12,
             "rotation": -45 if turn == 0 else 45},
        ], "stop": [1, 2]}


# --- the goose story (pack "goosegoldeneggs") ------------------------------------------------

def goose_story(prefix):
    a = Art(prefix)
    goose_art = duck(a, "goose", WHITE, 1.1)
    egg = a.clip("goldEgg", [grow(a.oval("goldShape", 60, 78, SUN), 12, to=1.4)], frames=12,
                 labels={"stop": 1, "PS_18_ding": 3})
    goose = a.clip("gooseWaddle", [bob({"symbol": goose_art}, 20, -24)], frames=20,
                   labels={"stop": 1, "PS_2_honk": 3})
    s1_bg = a.clip("g1bg", [a.box("g1sky", W, H, SKY, round_=False), a.oval("g1hill", 1260, 300, GRASS, 0, 210)]
                   + barn(a, "gbarn", 380, 90, 0.9) + tree(a, "gtree", -460, 40, 1.0))
    s1_ground = strip(a, "g1ground", GRASS, 220, [
        named({"symbol": goose, "x": -140, "y": 0}, "goose_TAP"),
        named({"symbol": egg, "x": 120, "y": 20}, "egg_TAP"),
    ])
    s2_bg = a.clip("g2bg", [a.box("g2sky", W, H, NIGHT, round_=False), a.circle("g2moon", 60, CREAM, -420, -200),
                            a.oval("g2hill", 1260, 300, "#3E6B48", 0, 210)] + barn(a, "gbarn2", 0, 110, 1.0))
    sun_art = sun(a, "gsun")
    s2_top = strip(a, "g2top", NIGHT, 180, [
        named({"symbol": a.clip("gsunLoop", [bob({"symbol": sun_art, "frames": [1, 24]}, 24, -8),
                                             spin({"symbol": sun_art, "frames": [25, 48]}, 48, first=25)],
                                frames=48, labels={"idleStart": 1, "idleStop": 24, "tapStart": 25}),
               "x": 480, "y": 0, "scale": 0.6}, "star_LOOP")])
    scenes = [[("farm_C", s1_bg), ("ground_WIDE_BC", s1_ground)],
              [("night_PROB_C", s2_bg), ("sky_WIDE_TC", s2_top)]]
    return finish_story(a, scenes)


# --- mode screens ---------------------------------------------------------------------------

def mode_screen(prefix, scene="farm"):
    """The mode picture (registration at its top-left corner): a wide farm or night picture in
    strong colours to its edges, with three round choice buttons drawn as icons: a book with
    sound waves (read to me), a book with an eye (read myself), word cards (do it myself)."""
    a = Art(prefix)
    sky = SKY if scene == "farm" else "#F5B971"
    parts = [a.box("mSky", W, H, sky, W / 2, H / 2, round_=False),
             a.oval("mHillA", 640, 280, HILL, 330, 580), a.oval("mHillB", 640, 300, GRASS, 950, 570),
             a.box("mGround", W, 120, GRASS, W / 2, 660, round_=False),
             a.circle("mSun", 70, SUN, 1120, 120)]
    parts += barn(a, "mBarn", 1040, 380, 0.8) + tree(a, "mTree", 170, 360, 1.1)
    parts += [a.oval("mCloud1", 220, 70, WHITE, 360, 110), a.oval("mCloud2", 160, 54, WHITE, 760, 80)]

    def button(key, icon):
        base = [a.circle(f"{key}Ring", 122, ORANGE), a.circle(f"{key}Face", 108, CREAM)]
        return a.clip(f"{key}Btn", base + icon, frames=2, stop=[1, 2])

    book = lambda k: [a.box(f"{k}PageL", 78, 96, WHITE, -40, 10, rotation=-6),
                      a.box(f"{k}PageR", 78, 96, WHITE, 40, 10, rotation=6),
                      a.box(f"{k}Spine", 10, 100, BROWN, 0, 12)]
    forme = button("forme", book("fm") + [a.circle(f"fmWave{i}", 8 + 4 * i, PURPLE, -60 + 40 * i, -70) for i in range(4)])
    myself = button("myself", book("my") + [a.oval("myEye", 80, 44, WHITE, 0, -66), a.circle("myPupil", 14, DARK, 0, -66)])
    domyself = button("domyself", [a.box(f"dmCard{i}", 70, 46, [YELLOW, PINK, "#A9DFBF"][i], -70 + 70 * i, -10 + (i % 2) * 30,
                                         rotation=(i - 1) * 10) for i in range(3)]
                      + [a.circle("dmHand", 26, "#F5CBA7", 40, 64)])
    bg_children = parts + [
        {"name": "forme", "symbol": forme, "x": 330, "y": 470},
        {"name": "myself", "symbol": myself, "x": 640, "y": 470},
        {"name": "domyself", "symbol": domyself, "x": 950, "y": 470},
    ]
    bg = a.clip("Bg", bg_children)
    root = a.clip("Root", [{"name": "bg", "symbol": bg, "x": 0, "y": 0}])
    return a.symbols, root


def movie_desc(symbols, root, exports=()):
    # Shipped art (the content server's pack stories too): drawn in the app's style, no captions.
    d = {"width": W, "height": H, "frameRate": 24, "root": root, "symbols": symbols,
         "captions": False}
    if exports:
        d["exports"] = list(exports)
    return d
