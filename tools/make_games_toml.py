#!/usr/bin/env python3
"""Writes tools/movies/games.toml: the movies of the mini-games (join the dots, the six tracing
books, the colouring pages), drawn as vector art from the helpers below. Then run
tools/make_movies.py to write the movies.

    python3 tools/make_games_toml.py && python3 tools/make_movies.py

Standard library only.
"""
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "tools" / "movies" / "games.toml"

INK = "#3B3B4F"
WHITE = "#FFFFFF"


# --- TOML output -----------------------------------------------------------------------------

def val(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, (int, float)):
        return repr(round(v, 2)) if isinstance(v, float) else str(v)
    if isinstance(v, str):
        return '"' + v.replace("\\", "\\\\").replace('"', '\\"') + '"'
    if isinstance(v, list):
        return "[" + ", ".join(val(x) for x in v) + "]"
    if isinstance(v, dict):
        return "{ " + ", ".join(f"{val(k)} = {val(x)}" for k, x in v.items()) + " }"
    raise TypeError(v)


class Movie:
    def __init__(self, out, root):
        self.out, self.root, self.symbols = out, root, {}

    def clip(self, name, **kv):
        kv.setdefault("shape", "none")
        kv.setdefault("text", "")
        kv.setdefault("ticker", False)
        self.symbols[name] = kv
        return name

    def shape(self, name, draw):
        self.symbols[name] = {"type": "shape", "shape": "none", "draw": draw}
        return name

    def text(self, name, text, w, h, size, colour, bold=True):
        self.symbols[name] = {"type": "text", "text": text, "w": w, "h": h, "size": size,
                              "color": colour, "bold": bold, "align": "center"}
        return name

    def toml(self):
        lines = ["[[movie]]", f"out = {val(self.out)}", "width = 1280", "height = 720",
                 "frameRate = 24", f"root = {val(self.root)}", ""]
        for name, sym in self.symbols.items():
            lines.append(f"[movie.symbols.{name}]")
            for k, v in sym.items():
                lines.append(f"{k} = {val(v)}")
            lines.append("")
        return "\n".join(lines)


# --- Drawing helpers (docs/movie-format.md, Shapes) -------------------------------------------

def fill(colour, alpha=1.0):
    return {"fill": colour, "alpha": alpha} if alpha != 1.0 else {"fill": colour}


def line(width=-1, colour=INK, alpha=1.0):
    d = {"line": width, "color": colour}
    if alpha != 1.0:
        d["alpha"] = alpha
    return d


def poly(points, colour, outline=None, width=4, closed=True):
    d = [fill(colour) if colour else {"endFill": True},
         line(width, outline) if outline else line()]
    d.append({"moveTo": list(points[0])})
    for p in points[1:]:
        d.append({"lineTo": list(p)})
    if closed:
        d.append({"lineTo": list(points[0])})
    d.append({"endFill": True})
    return d


def circle(x, y, r, colour, outline=None, width=4):
    return [fill(colour), line(width, outline) if outline else line(), {"circle": [x, y, r]},
            {"endFill": True}]


def ellipse(x, y, w, h, colour, outline=None, width=4):
    return [fill(colour), line(width, outline) if outline else line(),
            {"ellipse": [x - w / 2, y - h / 2, w, h]}, {"endFill": True}]


def rrect(x, y, w, h, r, colour, outline=None, width=4, alpha=1.0):
    return [fill(colour, alpha), line(width, outline) if outline else line(),
            {"roundRect": [x, y, w, h, r]}, {"endFill": True}]


def rect(x, y, w, h, colour, alpha=1.0):
    return [fill(colour, alpha), line(), {"rect": [x, y, w, h]}, {"endFill": True}]


def stroke(points, colour, width):
    d = [{"endFill": True}, line(width, colour), {"moveTo": list(points[0])}]
    d += [{"lineTo": list(p)} for p in points[1:]]
    return d + [line()]


def regular(n, r, cx=0, cy=0, start=-90):
    return [(round(cx + r * math.cos(math.radians(start + 360 * i / n)), 1),
             round(cy + r * math.sin(math.radians(start + 360 * i / n)), 1)) for i in range(n)]


def star_points(r_out, r_in, cx=0, cy=0, n=5):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(-90 + 180 * i / n)
        pts.append((round(cx + r * math.cos(a), 1), round(cy + r * math.sin(a), 1)))
    return pts


def heart(cx, cy, s, colour, outline=None, width=4):
    return [fill(colour), line(width, outline) if outline else line(),
            {"moveTo": [cx, cy + 0.9 * s]},
            {"cubicTo": [cx - 1.3 * s, cy + 0.1 * s, cx - 0.9 * s, cy - 0.95 * s, cx, cy - 0.35 * s]},
            {"cubicTo": [cx + 0.9 * s, cy - 0.95 * s, cx + 1.3 * s, cy + 0.1 * s, cx, cy + 0.9 * s]},
            {"endFill": True}]


def smile(cx, cy, s, colour=INK):
    return (circle(cx - 0.35 * s, cy - 0.15 * s, 0.09 * s, colour) +
            circle(cx + 0.35 * s, cy - 0.15 * s, 0.09 * s, colour) +
            [{"endFill": True}, line(0.08 * s, colour), {"moveTo": [cx - 0.3 * s, cy + 0.15 * s]},
             {"curveTo": [cx, cy + 0.45 * s, cx + 0.3 * s, cy + 0.15 * s]}, line()])


# The ten shapes of the shapes book, each drawn at a size s around (0, 0).
def shape_art(kind, s, colour, outline=INK, width=5):
    if kind == "circle":
        return circle(0, 0, s, colour, outline, width)
    if kind == "triangle":
        return poly(regular(3, s * 1.1, 0, s * 0.15), colour, outline, width)
    if kind == "square":
        return poly([(-s * 0.85, -s * 0.85), (s * 0.85, -s * 0.85), (s * 0.85, s * 0.85),
                     (-s * 0.85, s * 0.85)], colour, outline, width)
    if kind == "oval":
        return ellipse(0, 0, 2.2 * s, 1.4 * s, colour, outline, width)
    if kind == "star":
        return poly(star_points(1.1 * s, 0.45 * s), colour, outline, width)
    if kind == "diamond":
        return poly([(0, -1.1 * s), (0.75 * s, 0), (0, 1.1 * s), (-0.75 * s, 0)], colour, outline,
                    width)
    if kind == "rectangle":
        return poly([(-1.2 * s, -0.7 * s), (1.2 * s, -0.7 * s), (1.2 * s, 0.7 * s),
                     (-1.2 * s, 0.7 * s)], colour, outline, width)
    if kind == "heart":
        return heart(0, 0, s, colour, outline, width)
    if kind == "pentagon":
        return poly(regular(5, s, 0, s * 0.05), colour, outline, width)
    if kind == "hexagon":
        return poly(regular(6, s, 0, 0, start=0), colour, outline, width)
    raise ValueError(kind)


def outline_only(kind, s, colour, width):
    """A guide: the shape's outline only, no fill."""
    art = shape_art(kind, s, WHITE, colour, width)
    return [x if "fill" not in x else {"endFill": True} for x in art]


SHAPE_COLOURS = {"circle": "#F4A261", "triangle": "#8AB17D", "square": "#7FB3D5",
                 "oval": "#F7DC6F", "star": "#F9C74F", "diamond": "#76D7C4",
                 "rectangle": "#C39BD3", "heart": "#F1948A", "pentagon": "#90BE6D",
                 "hexagon": "#F8961E"}
SHAPES = list(SHAPE_COLOURS)


# --- Join the dots ---------------------------------------------------------------------------

def join_the_dots():
    m = Movie("assets/Tracing/SWF/Join the dots.json", "JD_Root")
    m.clip("JD_Root", children=[{"name": "mainMC", "symbol": "JD_MainMC", "x": 640, "y": 360}])
    pictures = [
        # (dots, ground, line colour, frame label of mainAct, art)
        ("kite", [(0, -230), (170, -20), (0, 200), (-170, -20)], "sky"),
        ("star", star_points(240, 100)[0::2], "night"),
        ("boat", [(-260, 40), (-180, 170), (180, 170), (260, 40), (20, -230), (20, 40)], "sea"),
    ]
    # Pentagram order for the star: every second outer point.
    star = pictures[1][1]
    pictures[1] = ("star", [star[0], star[2], star[4], star[1], star[3]], "night")
    layers = []
    labels = {}
    for p, (art, dots, ground) in enumerate(pictures, start=1):
        labels[str(len(dots))] = p
        act = f"JD_Act{p}"
        layers.append({"name": "mainAct", "symbol": act, "frames": [p, p]})
        dark = ground == "night"
        line_colour = WHITE if dark else INK
        ground_sym = jd_ground(m, p, ground)
        kids = [{"name": "ground", "symbol": ground_sym}]
        n = len(dots)
        for k in range(1, n + 1):
            a, b = dots[k - 1], dots[k % n]
            length = math.hypot(b[0] - a[0], b[1] - a[1])
            seg_line = m.shape(f"JD_P{p}_Line{k}", rrect(0, -5, length, 10, 10, line_colour))
            seg = m.clip(f"JD_P{p}_Tar{k}", frames=12, children=[
                {"symbol": seg_line, "x": a[0], "y": a[1],
                 "rotation": round(math.degrees(math.atan2(b[1] - a[1], b[0] - a[0])), 2),
                 "keys": [{"frame": 1, "scaleX": 0.02, "tween": True},
                          {"frame": 11, "scaleX": 1}]}])
            kids.append({"name": f"tar{k}", "symbol": seg})
        cx = sum(d[0] for d in dots) / n
        cy = sum(d[1] for d in dots) / n
        for k, (x, y) in enumerate(dots, start=1):
            # Each number sits just outside its dot, away from the picture's middle.
            dx, dy = x - cx, y - cy
            r = math.hypot(dx, dy) or 1
            kids.append({"name": f"num{k}", "symbol": m.text(
                f"JD_P{p}_Num{k}", str(k), 50, 40, 28, "#FFFFFF" if dark else INK),
                "x": round(x + 52 * dx / r - 25, 1), "y": round(y + 52 * dy / r - 20, 1)})
        # The finished picture comes over the numbers, on its own copy of the ground.
        kids.append({"name": "done", "symbol": jd_done(m, p, art, ground_sym), "alpha": 0})
        for k, (x, y) in enumerate(dots, start=1):
            kids.append({"name": f"btn{k}", "symbol": "JD_Dot", "x": x, "y": y})
        kids.append({"name": "victoryAnimation", "symbol": "JD_Victory"})
        act_sym = {"children": kids}
        if dark:
            act_sym["labels"] = {"white": 1}
        m.clip(act, **act_sym)
    m.clip("JD_MainMC", frames=len(pictures), labels=labels, stop=list(range(1, len(pictures) + 1)),
           children=layers)
    # A dot: a white disc with a coloured ring; its hint is a gentle pulse. The drawing is a bare
    # shape, so the dot itself takes the finger's hits.
    m.shape("JD_DotDisc", circle(0, 0, 24, "#FF7A59", WHITE, 5) + circle(0, 0, 9, WHITE))
    m.clip("JD_Dot", frames=12, children=[
        {"symbol": "JD_DotDisc", "keys": [{"frame": 1, "scale": 1},
                                           {"frame": 2, "scale": 1, "tween": True},
                                           {"frame": 7, "scale": 1.35, "tween": True},
                                           {"frame": 12, "scale": 1}]}])
    jd_victory(m)
    return m


def jd_ground(m, p, kind):
    w, h = 2400, 760
    if kind == "sky":
        # Rolling hills that stay inside the ground, so the picture's bounds are the ground's.
        hills = [fill("#A8D672"), line(), {"moveTo": [-1200, 380]}, {"lineTo": [-1200, 230]},
                 {"curveTo": [-600, 110, 0, 250]}, {"curveTo": [600, 150, 1200, 230]},
                 {"lineTo": [1200, 380]}, {"endFill": True},
                 fill("#95C95E"), {"moveTo": [-300, 380]}, {"curveTo": [300, 230, 1200, 300]},
                 {"lineTo": [1200, 380]}, {"endFill": True}]
        draw = (rect(-w / 2, -h / 2, w, h, "#CDEBF7") + hills + circle(470, -240, 60, "#FFD166") +
                ellipse(-430, -230, 200, 70, WHITE) + ellipse(-360, -250, 140, 70, WHITE))
    elif kind == "night":
        draw = rect(-w / 2, -h / 2, w, h, "#22305C") + circle(-470, -230, 55, "#F6F1C9") + \
            circle(-448, -246, 50, "#22305C")
        for i, (x, y) in enumerate([(-300, -280), (380, -250), (520, 120), (-560, 160),
                                    (300, 260), (-330, 250), (610, -120), (-640, -60)]):
            draw += circle(x, y, 4 + i % 3, "#FFF6C7")
    else:
        draw = (rect(-w / 2, -h / 2, w, h, "#DFF3FB") + rect(-w / 2, 120, w, 260, "#7FC8E8") +
                circle(-480, -230, 55, "#FFD166"))
        for x in range(-1200, 1200, 160):
            draw += [{"endFill": True}, line(6, WHITE, 0.8), {"moveTo": [x, 150]},
                     {"curveTo": [x + 40, 125, x + 80, 150]}, line()]
    return m.shape(f"JD_P{p}_Ground", draw)


def jd_done(m, p, art, ground):
    if art == "kite":
        d = (poly([(0, -230), (170, -20), (0, 0)], "#F4A261", INK, 5) +
             poly([(170, -20), (0, 200), (0, 0)], "#E76F51", INK, 5) +
             poly([(0, 200), (-170, -20), (0, 0)], "#2A9D8F", INK, 5) +
             poly([(-170, -20), (0, -230), (0, 0)], "#E9C46A", INK, 5) +
             [{"endFill": True}, line(5, INK), {"moveTo": [0, 200]},
              {"cubicTo": [60, 260, -60, 300, 20, 350]}, line()] +
             poly([(10, 250), (40, 235), (40, 265)], "#E76F51") +
             poly([(10, 250), (-20, 235), (-20, 265)], "#E76F51") +
             smile(0, -70, 60))
    elif art == "star":
        d = poly(star_points(240, 100), "#F9D65C", "#FFF6C7", 6) + smile(0, 10, 70) + \
            circle(-55, 40, 14, "#F4A3A3") + circle(55, 40, 14, "#F4A3A3")
    else:
        d = (poly([(-260, 40), (-180, 170), (180, 170), (260, 40)], "#E76F51", INK, 5) +
             rect(-250, 60, 500, 16, WHITE) +
             poly([(20, -230), (20, 20), (210, 20)], WHITE, INK, 5) +
             poly([(0, -200), (0, 20), (-170, 20)], "#F4A261", INK, 5) +
             rect(14, -260, 12, 300, "#8D5A3B") + poly([(26, -260), (90, -240), (26, -220)],
                                                        "#2A9D8F") +
             circle(-110, 110, 18, WHITE, INK, 4) + circle(110, 110, 18, WHITE, INK, 4))
    art_sym = m.shape(f"JD_P{p}_Art", d)
    return m.clip(f"JD_P{p}_Done", frames=12, stop=[12], children=[
        {"symbol": ground},
        {"symbol": art_sym, "keys": [{"frame": 1, "scale": 0.92, "tween": True},
                                     {"frame": 7, "scale": 1.06, "tween": True},
                                     {"frame": 12, "scale": 1}]}])


def jd_victory(m):
    # Soft rays that give the burst its full height from the first frame, then confetti flying
    # out for two seconds (48 frames at 24 fps).
    rays = []
    for i in range(12):
        a0, a1 = math.radians(i * 30), math.radians(i * 30 + 12)
        rays += poly([(0, 0), (360 * math.cos(a0), 360 * math.sin(a0)),
                      (360 * math.cos(a1), 360 * math.sin(a1))], "#FFF3B0")
    m.shape("JD_Rays", rays)
    colours = ["#F4A261", "#E76F51", "#2A9D8F", "#E9C46A", "#7FB3D5", "#C39BD3"]
    kids = [{"symbol": "JD_Rays", "alpha": 0.35,
             "keys": [{"frame": 1, "rotation": 0, "tween": True}, {"frame": 48, "rotation": 40}]}]
    for i in range(16):
        c = colours[i % len(colours)]
        sym = m.shape(f"JD_Confetti{i}", poly(star_points(22, 9), c) if i % 2 == 0 else
                      circle(0, 0, 14, c))
        a = math.radians(i * 360 / 16 + 8)
        r = 300 if i % 2 else 240
        kids.append({"symbol": sym, "frames": [1, 48], "x": 0, "y": 0, "scale": 0.6,
                     "to": {"x": round(r * math.cos(a), 1), "y": round(r * math.sin(a), 1),
                            "scaleX": 1.3, "scaleY": 1.3, "alpha": 0.2}})
    m.clip("JD_Victory", frames=48, children=kids)


# --- Tracing books ---------------------------------------------------------------------------

# id: (symbol prefix, tint, band glyphs, pages); a page is ("text", glyph, size) or
# ("shape", kind) or ("curve", kind).
BOOKS = {
    "TracingAtoZ": ("TA", "#7FB3D5", "A B C", [("text", c, 330) for c in "ABCDE"]),
    "TracingNumbers": ("TN", "#F4A261", "1 2 3", [("text", c, 330) for c in "1234"]),
    "TracingatozSmall": ("TS", "#8AB17D", "a b c", [("text", c, 330) for c in "abc"]),
    "TracingShapes": ("TH", "#C39BD3", None, [("shape", k) for k in
                                              ("circle", "triangle", "square", "star")]),
    "Tracing_three_alphabet_words_final": ("TW", "#F1948A", "a b c",
                                           [("text", w, 220) for w in ("cat", "dog", "sun")]),
    "TracingCurvelines": ("TC", "#76D7C4", None, [("curve", k) for k in
                                                  ("waves", "hills", "loops")]),
}
GUIDE = "#D6D6DC"
DRAW_AREA = (-380, -180, 760, 420)  # the drawing part's hit area, in the page's space


def tracing_book(book):
    prefix, tint, glyphs, pages = BOOKS[book]
    shapes = book == "TracingShapes"
    p = f"TR{prefix}_"
    m = Movie(f"assets/Tracing/SWF/{book}.json", p + "Root")
    m.clip(p + "Root", children=[
        {"name": "mainAct", "symbol": p + "MainAct", "x": 640, "y": 360},
        {"name": "back", "symbol": p + "Back", "x": 100, "y": 640},
        {"name": "next", "symbol": p + "Next", "x": 1180, "y": 640},
        {"name": "eraser", "symbol": p + "Eraser", "x": 1180, "y": 70}])
    total = len(pages) + (1 if shapes else 0)
    light = mix(tint, WHITE, 0.7)
    m.shape(p + "Ground", rect(-1200, -380, 2400, 760, light) +
            [x for i in range(14) for x in circle(-1100 + 170 * i, 330 - 60 * (i % 3), 18,
                                                  mix(tint, WHITE, 0.5))])
    m.shape(p + "Paper", rrect(-560, -300, 1120, 580, 40, WHITE, tint, 8))
    layers = [{"name": "ground", "symbol": p + "Ground"}, {"name": "paper", "symbol": p + "Paper"}]
    for i, page in enumerate(pages, start=1):
        # A text guide's box has its top-left corner at its origin: it is moved onto the area.
        box = {"x": DRAW_AREA[0], "y": DRAW_AREA[1]} if page[0] == "text" else {"y": 30}
        layers.append(dict({"name": f"guide{i}", "symbol": guide(m, p, i, page), "frames": [i, i]},
                           **box))
    m.clip(p + "DrawingPart", draw=rect(*DRAW_AREA, WHITE, 0.0))
    layers.append({"name": "drawingPart", "symbol": p + "DrawingPart"})
    band = rrect(-540, -290, 1080, 90, 30, tint)
    if glyphs:
        m.text(p + "BandText", glyphs, 400, 70, 48, WHITE)
    elif shapes:
        for j, k in enumerate(("circle", "triangle", "square", "star")):
            band += [dict(x) for x in shape_art(k, 26, WHITE, None)]
            band = shifted(band, len(band) - len(shape_art(k, 26, WHITE, None)), -120 + 80 * j, -245)
    else:
        band += [{"endFill": True}, line(10, WHITE), {"moveTo": [-150, -245]},
                 {"curveTo": [-100, -285, -50, -245]}, {"curveTo": [0, -205, 50, -245]},
                 {"curveTo": [100, -285, 150, -245]}, line()]
    design_kids = [{"symbol": p + "BandText", "x": -200, "y": -280}] if glyphs else []
    m.clip(p + "PageDesign", draw=band, children=design_kids)
    layers.append({"name": "page_design", "symbol": p + "PageDesign"})
    if shapes:
        show_frame = total
        layers.append({"name": "animMC", "symbol": shapes_show(m, p), "frames": [show_frame,
                                                                               show_frame]})
        layers.append({"name": "PlayAgainBtn", "symbol": play_again(m, p), "x": 0, "y": 200,
                       "frames": [show_frame, show_frame]})
    m.clip(p + "MainAct", frames=total, stop=list(range(1, total + 1)), children=layers)
    m.clip(p + "Back", draw=circle(0, 0, 56, tint, WHITE, 6) +
           poly([(18, -28), (18, 28), (-26, 0)], WHITE))
    m.clip(p + "Next", draw=circle(0, 0, 56, tint, WHITE, 6) +
           poly([(-18, -28), (-18, 28), (26, 0)], WHITE))
    # The pen and eraser switch; the active tool sits on a tinted disc. Narrow enough that at
    # 0.92 of a 4:3 stage's width it stays on the stage.
    pen = pencil(-42, 0)
    rubber = eraser_icon(42, 0)
    base = rrect(-90, -55, 180, 110, 55, WHITE, tint, 6)
    m.shape(p + "EraserPen", base + circle(-42, 0, 40, mix(tint, WHITE, 0.55)) + pen + rubber)
    m.shape(p + "EraserRub", base + circle(42, 0, 40, mix(tint, WHITE, 0.55)) + pen + rubber)
    m.clip(p + "Eraser", frames=2, stop=[1, 2], children=[
        {"symbol": p + "EraserPen", "frames": [1, 1]},
        {"name": "rub", "symbol": p + "EraserRub", "frames": [2, 2]}])
    return m


def shifted(draw, start, dx, dy):
    """Moves the drawing calls from index start on by (dx, dy)."""
    out = draw[:start]
    for c in draw[start:]:
        c = dict(c)
        for key in ("moveTo", "lineTo"):
            if key in c:
                c[key] = [c[key][0] + dx, c[key][1] + dy]
        if "circle" in c:
            c["circle"] = [c["circle"][0] + dx, c["circle"][1] + dy, c["circle"][2]]
        if "ellipse" in c:
            v = c["ellipse"]
            c["ellipse"] = [v[0] + dx, v[1] + dy, v[2], v[3]]
        if "curveTo" in c:
            v = c["curveTo"]
            c["curveTo"] = [v[0] + dx, v[1] + dy, v[2] + dx, v[3] + dy]
        if "cubicTo" in c:
            v = c["cubicTo"]
            c["cubicTo"] = [v[0] + dx, v[1] + dy, v[2] + dx, v[3] + dy, v[4] + dx, v[5] + dy]
        out.append(c)
    return out


def guide(m, p, i, page):
    name = f"{p}Guide{i}"
    if page[0] == "text":
        # A light grey letter, number or word to trace over.
        return m.text(name, page[1], 760, 420, page[2], GUIDE)
    if page[0] == "shape":
        return m.shape(name, outline_only(page[1], 150, GUIDE, 22))
    kind = page[1]
    d = [{"endFill": True}, line(22, GUIDE)]
    if kind == "waves":
        for y in (-80, 100):
            d.append({"moveTo": [-330, y]})
            for j in range(4):
                x = -330 + 165 * j
                d.append({"curveTo": [x + 41, y - 70, x + 82, y]})
                d.append({"curveTo": [x + 124, y + 70, x + 165, y]})
    elif kind == "hills":
        for y in (-40, 150):
            d.append({"moveTo": [-330, y]})
            for j in range(3):
                x = -330 + 220 * j
                d.append({"curveTo": [x + 110, y - 160, x + 220, y]})
    else:
        d.append({"moveTo": [-330, 40]})
        for j in range(4):
            x = -330 + 165 * j
            d.append({"cubicTo": [x + 200, -120, x - 40, -120, x + 165, 40]})
    return m.shape(name, d + [line()])


def shapes_show(m, p):
    # Frame 1: the ten shapes at rest in a row; then each shape in turn pops up large for a
    # second (24 frames), its label on its first frame.
    rest = []
    for j, k in enumerate(SHAPES):
        art = shape_art(k, 30, SHAPE_COLOURS[k], INK, 3)
        rest = rest + shifted(art, 0, -405 + 90 * j, -20)
    m.shape(p + "ShowRest", rest)
    kids = [{"symbol": p + "ShowRest", "frames": [1, 1]}]
    labels = {}
    for j, k in enumerate(SHAPES):
        first = 2 + 24 * j
        labels[k] = first
        sym = m.shape(f"{p}Show_{k}", shape_art(k, 130, SHAPE_COLOURS[k], INK, 6) +
                      smile(0, 10 if k != "triangle" else 40, 85))
        kids.append({"symbol": sym, "frames": [first, first + 23], "y": -20,
                     "keys": [{"frame": first, "scale": 0.3, "tween": True},
                              {"frame": first + 6, "scale": 1.1, "tween": True},
                              {"frame": first + 10, "scale": 1}]})
    return m.clip(p + "AnimMC", frames=1 + 24 * len(SHAPES), labels=labels, children=kids)


def play_again(m, p):
    # A round button with a circular "again" arrow: an arc of 300 degrees and its head.
    d = circle(0, 0, 60, "#2A9D8F", WHITE, 6)
    arc = [(round(30 * math.cos(math.radians(a)), 1), round(30 * math.sin(math.radians(a)), 1))
           for a in range(-60, 241, 15)]
    d += stroke(arc, WHITE, 11)
    hx, hy = arc[0]
    d += poly([(hx - 14, hy - 12), (hx + 16, hy - 4), (hx - 2, hy + 16)], WHITE)
    return m.clip(p + "PlayAgain", draw=d)


def pencil(cx, cy):
    body = [(cx - 22, cy + 12), (cx + 12, cy - 22), (cx + 22, cy - 12), (cx - 12, cy + 22)]
    return (poly(body, "#F9C74F", INK, 3) +
            poly([(cx - 22, cy + 12), (cx - 12, cy + 22), (cx - 28, cy + 28)], "#F4D6B0", INK, 3))


def eraser_icon(cx, cy):
    return (rrect(cx - 25, cy - 15, 50, 30, 8, "#F7A8B8", INK, 3) +
            rect(cx - 5, cy - 14, 10, 28, "#7FB3D5"))


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(ca, cb))


# --- Colouring pages -------------------------------------------------------------------------

SWATCHES = ["FF0000", "FF8C00", "FFD700", "9ACD32", "2E8B57", "00CED1", "1E90FF", "4B0082",
            "C71585", "FF69B4", "8B4513", "F4A460", "808080", "000000", "FFFFFF", "87CEEB"]


def region(points=None, circle_at=None, ellipse_at=None):
    """A region's outline as drawing calls without fill or line (the caller adds them)."""
    if circle_at:
        return [{"circle": list(circle_at)}]
    if ellipse_at:
        x, y, w, h = ellipse_at
        return [{"ellipse": [x - w / 2, y - h / 2, w, h]}]
    d = [{"moveTo": list(points[0])}] + [{"lineTo": list(q)} for q in points[1:]]
    return d + [{"lineTo": list(points[0])}]


def coloring_pictures():
    """Three pictures, each a list of (part name, region calls)."""
    house = [
        ("sun", region(circle_at=(250, -190, 66))),  # a fifth of the page high
        ("roof", region([(-300, -40), (-80, -230), (140, -40)])),
        ("wall", region([(-270, -40), (110, -40), (110, 90), (-40, 90), (-40, 250),
                         (-270, 250)])),
        ("door", region([(-200, 110), (-110, 110), (-110, 250), (-200, 250)])),
        ("grass", region([(-40, 160), (360, 160), (360, 250), (-40, 250)])),
    ]
    fish = [
        ("body", region(ellipse_at=(-30, 0, 420, 250))),
        ("tail", region([(170, 0), (330, -120), (330, 120)])),
        ("fin", region([(-60, -115), (40, -210), (90, -110)])),
        ("eye", region(circle_at=(-150, -30, 28))),
        ("bubble", region(circle_at=(-300, -200, 34))),
    ]
    garden = []
    for i in range(8):
        a = math.radians(i * 45)
        garden.append((f"petal{i + 1}", region(circle_at=(-120 + 85 * math.cos(a),
                                                          -80 + 85 * math.sin(a), 48))))
    garden += [
        ("centre", region(circle_at=(-120, -80, 50))),
        ("stem", region([(-130, 0), (-110, 0), (-110, 200), (-130, 200)])),
        ("leaf1", region(ellipse_at=(-190, 120, 110, 50))),
        ("leaf2", region(ellipse_at=(-50, 150, 110, 50))),
        ("pot", region([(-210, 200), (-30, 200), (-60, 300), (-180, 300)])),
        ("sun", region(circle_at=(-320, -240, 55))),
        ("cloud1", region(ellipse_at=(120, -260, 150, 60))),
        ("cloud2", region(ellipse_at=(290, -220, 120, 50))),
        ("wing1", region(ellipse_at=(140, -60, 110, 80))),
        ("wing2", region(ellipse_at=(260, -60, 110, 80))),
        ("wing3", region(ellipse_at=(150, 20, 80, 60))),
        ("wing4", region(ellipse_at=(250, 20, 80, 60))),
        ("bug", region(ellipse_at=(200, -20, 24, 130))),
        ("ground", region([(-380, 250), (360, 250), (360, 310), (-380, 310)])),
    ]
    return [house, fish, garden]


def coloring_pages():
    m = Movie("assets/Tracing/SWF/ColoringPages.json", "CP_Root")
    m.clip("CP_Root", children=[{"name": "mainAct", "symbol": "CP_MainAct", "x": 640, "y": 360}])
    pictures = coloring_pictures()
    n = len(pictures)
    layers = [{"name": "paper", "symbol": m.shape("CP_Paper",
                                                  rect(-1200, -380, 2400, 760, "#F3F6FA") +
                                                  rrect(-400, -345, 780, 690, 36, WHITE,
                                                        "#D5DCE6", 6))}]
    for p, parts in enumerate(pictures, start=1):
        layers.append({"name": "mc", "symbol": coloring_picture(m, p, parts), "frames": [p, p]})
    layers.append({"name": "pallete", "symbol": palette(m), "x": 445, "y": 0})
    # The left column starts below the corner where the shared back button sits, which on a
    # 4:3 stage comes over this column.
    layers.append({"name": "cameraButton", "symbol": m.clip("CP_Camera", draw=camera_icon()),
                   "x": -455, "y": -160})
    layers.append({"name": "undo", "symbol": m.clip("CP_Undo", draw=undo_icon()),
                   "x": -455, "y": -40})
    layers.append({"name": "back", "symbol": m.clip(
        "CP_Back", draw=circle(0, 0, 44, "#7FB3D5", WHITE, 5) +
        poly([(14, -22), (14, 22), (-20, 0)], WHITE)), "x": -455, "y": 290})
    layers.append({"name": "next", "symbol": m.clip(
        "CP_Next", draw=circle(0, 0, 44, "#7FB3D5", WHITE, 5) +
        poly([(-14, -22), (-14, 22), (20, 0)], WHITE)), "x": 330, "y": 290})
    m.clip("CP_MainAct", frames=n, stop=list(range(1, n + 1)), children=layers)
    return m


def coloring_picture(m, p, parts):
    kids = []
    outlines = []
    for name, calls in parts:
        base = f"CP_P{p}_{name}"
        # The region: white, its own hit target; the part shows what is painted into it only
        # inside a copy of the same shape (its mask).
        area = m.clip(base + "_Area", draw=[fill(WHITE), line()] + calls + [{"endFill": True}])
        part = m.clip(base, children=[{"name": "area", "symbol": area}])
        mask = m.shape(base + "_Mask", [fill(WHITE), line()] + calls + [{"endFill": True}])
        kids.append({"name": name + "Mask", "symbol": mask})
        kids.append({"name": name, "symbol": part, "mask": name + "Mask"})
        outlines += [{"endFill": True}, line(5, INK)] + calls
    kids.append({"name": "lines", "symbol": m.shape(f"CP_P{p}_Lines", outlines + [line()])})
    return m.clip(f"CP_Pic{p}", children=kids)


def palette(m):
    window_h = 560
    swatches = []
    for i, hexa in enumerate(SWATCHES):
        colour = "#" + hexa
        rim = "#3B3B4F" if hexa == "FFFFFF" else WHITE
        normal = m.shape(f"CP_Swatch{hexa}_1", circle(0, 0, 27, colour, rim, 4))
        chosen = m.shape(f"CP_Swatch{hexa}_2", circle(0, 0, 36, WHITE, INK, 4) +
                         circle(0, 0, 27, colour, rim, 4))
        sym = m.clip(f"CP_Swatch{hexa}", frames=2, stop=[1, 2], children=[
            {"symbol": normal, "frames": [1, 1]}, {"symbol": chosen, "frames": [2, 2]}])
        swatches.append({"name": "x" + hexa, "symbol": sym, "x": 45, "y": 40 + 70 * i,
                         "frames": [2, 2]})
    window = m.shape("CP_ColorsWindow", rect(0, 0, 90, window_h, "#F3F6FA"))
    colors = m.clip("CP_Colors", frames=2, stop=[1, 2],
                    children=[{"symbol": window, "frames": [1, 1]}] + swatches)
    return m.clip("CP_Pallete", draw=rrect(-60, -300, 120, 600, 40, "#E8EDF3", "#C9D2DE", 4),
                  children=[{"name": "colors", "symbol": colors, "x": -45, "y": -280}])


def camera_icon():
    return (circle(0, 0, 46, "#F4A261", WHITE, 5) + rrect(-26, -16, 52, 36, 8, WHITE) +
            rrect(-10, -24, 20, 10, 3, WHITE) + circle(0, 2, 12, "#F4A261") + circle(0, 2, 6, WHITE))


def undo_icon():
    arc = [(round(20 * math.cos(math.radians(a)), 1), round(4 + 20 * math.sin(math.radians(a)), 1))
           for a in range(200, 361 + 150, 15)]
    d = circle(0, 0, 46, "#8AB17D", WHITE, 5) + stroke(arc, WHITE, 9)
    hx, hy = arc[0]
    return d + poly([(hx - 14, hy + 2), (hx + 8, hy - 14), (hx + 8, hy + 12)], WHITE)


def main():
    parts = ["# Generated by tools/make_games_toml.py; edit that script, not this file.",
             "# The mini-games' movies: join the dots, the six tracing books, the colouring",
             "# pages. Keys: tools/movies/README.md.", ""]
    parts.append(join_the_dots().toml())
    for book in BOOKS:
        parts.append(tracing_book(book).toml())
    parts.append(coloring_pages().toml())
    OUT.write_text("\n".join(parts) + "\n", encoding="utf-8")
    print(OUT)


if __name__ == "__main__":
    main()
