"""The app's picture-book art style, shared by every movie generator: one palette, soft gradient
fills with a darker rim of the same hue, rounded shapes, and a set of drawn icons and animal
faces. Everything returns drawing calls of the movie format (docs/movie-format.md, Shapes).

    from art_style import PALETTE, panel, icon, face
    draw = panel(-100, -40, 200, 80, PALETTE["teal"]) + icon("play", 0, 0, 60, "#FFFFFF")

Standard library only.
"""
import math

# One palette for the whole app: warm, soft colours that read well under dark and white text.
PALETTE = {
    "sky": "#8ECFF0",
    "sky_light": "#CDEBFA",
    "cream": "#FFF4DC",
    "paper": "#FFFBF2",
    "sun": "#FFC93C",
    "orange": "#F59A44",
    "coral": "#F2727F",
    "berry": "#D9577A",
    "grape": "#9C7BD6",
    "teal": "#2FB3A3",
    "mint": "#8CD9B3",
    "grass": "#7CC46A",
    "leaf": "#4E9F3D",
    "blue": "#4A90D9",
    "navy": "#2E4A7D",
    "wood": "#B9824F",
    "brown": "#7A5230",
    "ink": "#3B2F45",
    "white": "#FFFFFF",
    "grey": "#B8BEC8",
}
# The order in which symbols without a colour of their own get one (by a hash of their name).
CYCLE = ["sun", "orange", "coral", "grape", "teal", "mint", "grass", "blue", "sky", "berry"]
INK = PALETTE["ink"]


def _rgb(colour):
    c = colour.lstrip("#")
    return int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16)


def mix(colour, other, t):
    """colour moved a share t (0..1) of the way to other."""
    a, b = _rgb(colour), _rgb(other)
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def lighter(colour, t=0.35):
    return mix(colour, "#FFFFFF", t)


def darker(colour, t=0.25):
    return mix(colour, "#20182A", t)


def _r(v):
    return round(v, 2)


def vertical(y0, y1, colour, top=0.3, bottom=0.12):
    """A soft top-to-bottom gradient fill call around colour."""
    return {"gradient": "linear", "from": [0, _r(y0)], "to": [0, _r(y1)],
            "stops": [[0, lighter(colour, top)], [0.55, colour], [1, darker(colour, bottom)]]}


def panel(x, y, w, h, colour, radius=None, rim=True, shade=True, drop=True):
    """A rounded panel with a soft gradient, a darker rim and a light gloss along its top
    (shade), and a soft shadow under it (drop, with shade)."""
    if radius is None:
        radius = min(w, h) * 0.28
    radius = min(radius, min(w, h) / 2)
    line = max(2, min(6, round(min(w, h) / 40)))
    # Everything stays inside the box (the rim's stroke and the shadow too): code places and
    # measures parts by their bounds.
    drop = round(line * 1.6) if shade and drop else 0
    x, y, w, h = x + line / 2, y + line / 2, w - line, h - line - drop
    radius = max(min(radius, min(w, h) / 2), 1)
    out = []
    if drop:  # a soft shadow under the panel
        out += [{"line": -1}, {"fill": "#20182A", "alpha": 0.14},
                {"roundRect": [_r(x), _r(y + drop), _r(w), _r(h), _r(radius * 2)]},
                {"endFill": True}]
    out += [{"line": line, "color": darker(colour, 0.3)} if rim else {"line": -1},
            vertical(y, y + h, colour),
            {"roundRect": [_r(x), _r(y), _r(w), _r(h), _r(radius * 2)]}, {"endFill": True},
            {"line": -1}]
    if shade and h >= 24:  # gloss: a pale band fading out across the upper part
        gh = min(h * 0.4, w * 0.3, 90)
        inset = max(line * 1.5, min(radius * 0.35, w * 0.08))
        out += [{"gradient": "linear", "from": [0, _r(y)], "to": [0, _r(y + gh)],
                 "stops": [[0, "#FFFFFF", 0.42], [1, "#FFFFFF", 0]]},
                {"roundRect": [_r(x + inset), _r(y + line), _r(w - 2 * inset), _r(gh),
                               _r(max(min(radius * 1.4, gh), 4))]}, {"endFill": True}]
    return out


def backdrop(x, y, w, h, colour):
    """A full-size background: a gentle vertical wash of its colour, no rim."""
    return [{"line": -1}, vertical(y, y + h, colour, top=0.35, bottom=0.08),
            {"rect": [_r(x), _r(y), _r(w), _r(h)]}, {"endFill": True}]


def ball(cx, cy, r, colour, rim=True):
    """A round button or dot: radial shading from a highlight at its upper left."""
    line = max(2, min(6, round(r / 14)))
    r -= line / 2  # the rim's stroke stays inside the circle
    return [{"line": line, "color": darker(colour, 0.3)} if rim else {"line": -1},
            {"gradient": "radial", "center": [_r(cx), _r(cy)], "radius": _r(r),
             "focus": [_r(cx - r * 0.35), _r(cy - r * 0.4)],
             "stops": [[0, lighter(colour, 0.45)], [0.7, colour], [1, darker(colour, 0.12)]]},
            {"circle": [_r(cx), _r(cy), _r(r)]}, {"endFill": True}, {"line": -1}]


# --- icons -------------------------------------------------------------------------------------
# Each icon is drawn in a box of side s centred on (cx, cy), in one colour with a thin darker rim
# so that it reads on any background.

def _poly(points, cx, cy, s):
    out = []
    for i, (px, py) in enumerate(points):
        out.append({("moveTo" if i == 0 else "lineTo"): [_r(cx + px * s), _r(cy + py * s)]})
    return out


def _fill(colour, rim=True, s=100):
    return [{"line": max(1.5, _r(s / 28)), "color": darker(colour, 0.45)} if rim else {"line": -1},
            {"fill": colour}]


def _end():
    return [{"endFill": True}, {"line": -1}]


def _icon_play(cx, cy, s, c):
    return _fill(c, s=s) + _poly([(-0.28, -0.38), (0.42, 0), (-0.28, 0.38)], cx, cy, s) + _end()


def _icon_back(cx, cy, s, c):
    pts = [(-0.42, 0), (-0.02, -0.38), (-0.02, -0.16), (0.42, -0.16), (0.42, 0.16), (-0.02, 0.16),
           (-0.02, 0.38)]
    return _fill(c, s=s) + _poly(pts, cx, cy, s) + _end()


def _icon_next(cx, cy, s, c):
    pts = [(0.42, 0), (0.02, -0.38), (0.02, -0.16), (-0.42, -0.16), (-0.42, 0.16), (0.02, 0.16),
           (0.02, 0.38)]
    return _fill(c, s=s) + _poly(pts, cx, cy, s) + _end()


def _icon_gear(cx, cy, s, c):
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = (i / (teeth * 4)) * 2 * math.pi
        r = 0.44 if (i % 4) in (1, 2) else 0.33
        pts.append((math.cos(a) * r, math.sin(a) * r))
    out = _fill(c, s=s) + _poly(pts, cx, cy, s) + _end()
    out += [{"fill": darker(c, 0.35)}, {"circle": [_r(cx), _r(cy), _r(0.13 * s)]}, {"endFill": True}]
    return out


def _icon_trophy(cx, cy, s, c):
    out = _trophy_handles(cx, cy, s, c) + _fill(c, s=s)
    out += _poly([(-0.3, -0.4), (0.3, -0.4), (0.26, -0.05)], cx, cy, s)
    out += [{"curveTo": [_r(cx + 0.2 * s), _r(cy + 0.12 * s), _r(cx + 0.06 * s), _r(cy + 0.14 * s)]},
            {"lineTo": [_r(cx + 0.06 * s), _r(cy + 0.28 * s)]},
            {"lineTo": [_r(cx + 0.22 * s), _r(cy + 0.3 * s)]},
            {"lineTo": [_r(cx + 0.22 * s), _r(cy + 0.42 * s)]},
            {"lineTo": [_r(cx - 0.22 * s), _r(cy + 0.42 * s)]},
            {"lineTo": [_r(cx - 0.22 * s), _r(cy + 0.3 * s)]},
            {"lineTo": [_r(cx - 0.06 * s), _r(cy + 0.28 * s)]},
            {"lineTo": [_r(cx - 0.06 * s), _r(cy + 0.14 * s)]},
            {"curveTo": [_r(cx - 0.2 * s), _r(cy + 0.12 * s), _r(cx - 0.26 * s), _r(cy - 0.05 * s)]}]
    out += _end()
    out += star_calls(cx, cy - 0.17 * s, 0.1 * s, lighter(c, 0.6))
    return out


def _trophy_handles(cx, cy, s, c):
    return [{"line": _r(0.06 * s), "color": darker(c, 0.2)},
            {"moveTo": [_r(cx - 0.3 * s), _r(cy - 0.32 * s)]},
            {"curveTo": [_r(cx - 0.48 * s), _r(cy - 0.3 * s), _r(cx - 0.26 * s), _r(cy - 0.06 * s)]},
            {"moveTo": [_r(cx + 0.3 * s), _r(cy - 0.32 * s)]},
            {"curveTo": [_r(cx + 0.48 * s), _r(cy - 0.3 * s), _r(cx + 0.26 * s), _r(cy - 0.06 * s)]},
            {"line": -1}]


def star_calls(cx, cy, r, c, rim=False):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((math.cos(a) * rr, math.sin(a) * rr))
    return _fill(c, rim=rim, s=r * 2) + _poly(pts, cx, cy, 1) + _end()


def _icon_star(cx, cy, s, c):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = 0.46 if i % 2 == 0 else 0.2
        pts.append((math.cos(a) * rr, math.sin(a) * rr + 0.04))
    return _fill(c, s=s) + _poly(pts, cx, cy, s) + _end()


def _icon_gift(cx, cy, s, c):
    ribbon = lighter(c, 0.75) if c.upper() != "#FFFFFF" else PALETTE["coral"]
    out = _fill(c, s=s) + [{"roundRect": [_r(cx - 0.38 * s), _r(cy - 0.12 * s), _r(0.76 * s),
                                          _r(0.52 * s), _r(0.08 * s)]}] + _end()
    out += _fill(lighter(c, 0.15), s=s) + [{"roundRect": [_r(cx - 0.44 * s), _r(cy - 0.26 * s),
                                                          _r(0.88 * s), _r(0.18 * s),
                                                          _r(0.06 * s)]}] + _end()
    out += [{"fill": ribbon}, {"rect": [_r(cx - 0.07 * s), _r(cy - 0.26 * s), _r(0.14 * s),
                                        _r(0.66 * s)]}, {"endFill": True}]
    out += [{"line": _r(0.07 * s), "color": ribbon},
            {"moveTo": [_r(cx), _r(cy - 0.26 * s)]},
            {"curveTo": [_r(cx - 0.3 * s), _r(cy - 0.58 * s), _r(cx - 0.16 * s), _r(cy - 0.28 * s)]},
            {"moveTo": [_r(cx), _r(cy - 0.26 * s)]},
            {"curveTo": [_r(cx + 0.3 * s), _r(cy - 0.58 * s), _r(cx + 0.16 * s), _r(cy - 0.28 * s)]},
            {"line": -1}]
    return out


def _icon_book(cx, cy, s, c):
    page = PALETTE["paper"]
    out = _fill(c, s=s)
    out += _poly([(-0.46, -0.3), (0, -0.22), (0.46, -0.3), (0.46, 0.36), (0, 0.42),
                  (-0.46, 0.36)], cx, cy, s) + _end()
    out += _fill(page, s=s) + _poly([(-0.4, -0.34), (-0.03, -0.27), (-0.03, 0.34), (-0.4, 0.28)],
                                    cx, cy, s) + _end()
    out += _fill(page, s=s) + _poly([(0.4, -0.34), (0.03, -0.27), (0.03, 0.34), (0.4, 0.28)],
                                    cx, cy, s) + _end()
    out += [{"line": _r(max(1, 0.025 * s)), "color": PALETTE["grey"]}]
    for i in range(3):
        yy = -0.16 + i * 0.13
        out += [{"moveTo": [_r(cx - 0.33 * s), _r(cy + yy * s)]},
                {"lineTo": [_r(cx - 0.1 * s), _r(cy + (yy + 0.03) * s)]},
                {"moveTo": [_r(cx + 0.1 * s), _r(cy + (yy + 0.03) * s)]},
                {"lineTo": [_r(cx + 0.33 * s), _r(cy + yy * s)]}]
    return out + [{"line": -1}]


def _icon_paw(cx, cy, s, c):
    out = _fill(c, s=s) + [{"ellipse": [_r(cx - 0.22 * s), _r(cy - 0.02 * s), _r(0.44 * s),
                                        _r(0.38 * s)]}] + _end()
    for tx, ty, r in ((-0.3, -0.12, 0.1), (-0.12, -0.3, 0.1), (0.12, -0.3, 0.1),
                      (0.3, -0.12, 0.1)):
        out += _fill(c, s=s) + [{"circle": [_r(cx + tx * s), _r(cy + ty * s), _r(r * s)]}] + _end()
    return out


def _icon_pencil(cx, cy, s, c):
    def rot(px, py):  # drawn upright, turned 45 degrees
        a = math.radians(45)
        return (px * math.cos(a) - py * math.sin(a), px * math.sin(a) + py * math.cos(a))
    body = [rot(*p) for p in ((-0.1, -0.42), (0.1, -0.42), (0.1, 0.22), (-0.1, 0.22))]
    tip = [rot(*p) for p in ((-0.1, 0.22), (0.1, 0.22), (0, 0.44))]
    lead = [rot(*p) for p in ((-0.035, 0.37), (0.035, 0.37), (0, 0.44))]
    rubber = [rot(*p) for p in ((-0.1, -0.5), (0.1, -0.5), (0.1, -0.42), (-0.1, -0.42))]
    out = _fill(c, s=s) + _poly(body, cx, cy, s) + _end()
    out += _fill("#F5D7A8", s=s) + _poly(tip, cx, cy, s) + _end()
    out += [{"fill": INK}] + _poly(lead, cx, cy, s) + [{"endFill": True}]
    out += _fill(PALETTE["coral"], s=s) + _poly(rubber, cx, cy, s) + _end()
    return out


def _icon_castle(cx, cy, s, c):
    pts = [(-0.42, 0.42), (-0.42, -0.22), (-0.32, -0.22), (-0.32, -0.12), (-0.22, -0.12),
           (-0.22, -0.22), (-0.12, -0.22), (-0.12, -0.38), (-0.04, -0.38), (-0.04, -0.28),
           (0.04, -0.28), (0.04, -0.38), (0.12, -0.38), (0.12, -0.22), (0.22, -0.22),
           (0.22, -0.12), (0.32, -0.12), (0.32, -0.22), (0.42, -0.22), (0.42, 0.42)]
    out = _fill(c, s=s) + _poly(pts, cx, cy, s) + _end()
    out += [{"fill": darker(c, 0.45)}, {"moveTo": [_r(cx - 0.1 * s), _r(cy + 0.42 * s)]},
            {"lineTo": [_r(cx - 0.1 * s), _r(cy + 0.16 * s)]},
            {"curveTo": [_r(cx), _r(cy + 0.02 * s), _r(cx + 0.1 * s), _r(cy + 0.16 * s)]},
            {"lineTo": [_r(cx + 0.1 * s), _r(cy + 0.42 * s)]}, {"endFill": True}]
    out += [{"fill": PALETTE["coral"]}] + _poly([(0, -0.38), (0, -0.52), (0.14, -0.47), (0, -0.42)],
                                                cx, cy, s) + [{"endFill": True}]
    return out


def _icon_home(cx, cy, s, c):
    pts = [(0, -0.42), (0.44, -0.02), (0.32, -0.02), (0.32, 0.4), (-0.32, 0.4), (-0.32, -0.02),
           (-0.44, -0.02)]
    out = _fill(c, s=s) + _poly(pts, cx, cy, s) + _end()
    out += [{"fill": darker(c, 0.4)}, {"roundRect": [_r(cx - 0.09 * s), _r(cy + 0.1 * s),
                                                     _r(0.18 * s), _r(0.3 * s), _r(0.06 * s)]},
            {"endFill": True}]
    return out


def _icon_close(cx, cy, s, c):
    out = [{"line": _r(0.16 * s), "color": c}]
    out += [{"moveTo": [_r(cx - 0.26 * s), _r(cy - 0.26 * s)]},
            {"lineTo": [_r(cx + 0.26 * s), _r(cy + 0.26 * s)]},
            {"moveTo": [_r(cx + 0.26 * s), _r(cy - 0.26 * s)]},
            {"lineTo": [_r(cx - 0.26 * s), _r(cy + 0.26 * s)]}]
    return out + [{"line": -1}]


def _icon_check(cx, cy, s, c):
    return [{"line": _r(0.15 * s), "color": c}, {"moveTo": [_r(cx - 0.3 * s), _r(cy)]},
            {"lineTo": [_r(cx - 0.08 * s), _r(cy + 0.24 * s)]},
            {"lineTo": [_r(cx + 0.32 * s), _r(cy - 0.24 * s)]}, {"line": -1}]


def _icon_lock(cx, cy, s, c):
    out = [{"line": _r(0.1 * s), "color": darker(c, 0.2)},
           {"moveTo": [_r(cx - 0.2 * s), _r(cy - 0.02 * s)]},
           {"lineTo": [_r(cx - 0.2 * s), _r(cy - 0.16 * s)]},
           {"curveTo": [_r(cx - 0.2 * s), _r(cy - 0.42 * s), _r(cx), _r(cy - 0.42 * s)]},
           {"curveTo": [_r(cx + 0.2 * s), _r(cy - 0.42 * s), _r(cx + 0.2 * s), _r(cy - 0.16 * s)]},
           {"lineTo": [_r(cx + 0.2 * s), _r(cy - 0.02 * s)]}, {"line": -1}]
    out += _fill(c, s=s) + [{"roundRect": [_r(cx - 0.34 * s), _r(cy - 0.04 * s), _r(0.68 * s),
                                           _r(0.46 * s), _r(0.12 * s)]}] + _end()
    out += [{"fill": darker(c, 0.5)}, {"circle": [_r(cx), _r(cy + 0.16 * s), _r(0.06 * s)]},
            {"endFill": True}]
    return out


def _icon_note(cx, cy, s, c):
    out = _fill(c, s=s) + [{"ellipse": [_r(cx - 0.36 * s), _r(cy + 0.16 * s), _r(0.28 * s),
                                        _r(0.22 * s)]}] + _end()
    out += _fill(c, s=s) + [{"ellipse": [_r(cx + 0.06 * s), _r(cy + 0.08 * s), _r(0.28 * s),
                                         _r(0.22 * s)]}] + _end()
    out += _fill(c, s=s) + _poly([(-0.12, 0.26), (-0.12, -0.3), (0.34, -0.4), (0.34, 0.18),
                                  (0.28, 0.18), (0.28, -0.24), (-0.06, -0.16), (-0.06, 0.26)],
                                 cx, cy, s) + _end()
    return out


def _icon_heart(cx, cy, s, c):
    return _fill(c, s=s) + [
        {"moveTo": [_r(cx), _r(cy + 0.4 * s)]},
        {"cubicTo": [_r(cx - 0.5 * s), _r(cy + 0.05 * s), _r(cx - 0.42 * s), _r(cy - 0.44 * s),
                     _r(cx), _r(cy - 0.2 * s)]},
        {"cubicTo": [_r(cx + 0.42 * s), _r(cy - 0.44 * s), _r(cx + 0.5 * s), _r(cy + 0.05 * s),
                     _r(cx), _r(cy + 0.4 * s)]}] + _end()


def _icon_download(cx, cy, s, c):
    out = _fill(c, s=s) + _poly([(-0.12, -0.42), (0.12, -0.42), (0.12, -0.04), (0.3, -0.04),
                                 (0, 0.26), (-0.3, -0.04), (-0.12, -0.04)], cx, cy, s) + _end()
    out += _fill(c, s=s) + [{"roundRect": [_r(cx - 0.4 * s), _r(cy + 0.3 * s), _r(0.8 * s),
                                           _r(0.12 * s), _r(0.08 * s)]}] + _end()
    return out


def _icon_cloud(cx, cy, s, c):
    # a soft grey shadow under the puffs stands in for a rim (a stroke would outline each puff)
    out = [{"line": -1}, {"fill": darker(c, 0.3), "alpha": 0.5},
           {"roundRect": [_r(cx - 0.38 * s), _r(cy + 0.08 * s), _r(0.82 * s), _r(0.2 * s),
                          _r(0.2 * s)]}, {"endFill": True}, {"fill": c}]
    out += [{"circle": [_r(cx - 0.18 * s), _r(cy + 0.04 * s), _r(0.2 * s)]},
            {"circle": [_r(cx + 0.06 * s), _r(cy - 0.08 * s), _r(0.26 * s)]},
            {"circle": [_r(cx + 0.28 * s), _r(cy + 0.08 * s), _r(0.16 * s)]},
            {"roundRect": [_r(cx - 0.38 * s), _r(cy + 0.04 * s), _r(0.82 * s), _r(0.2 * s),
                           _r(0.2 * s)]}]
    return out + _end()


def _icon_speaker(cx, cy, s, c):
    out = _fill(c, s=s) + _poly([(-0.4, -0.12), (-0.2, -0.12), (0.04, -0.34), (0.04, 0.34),
                                 (-0.2, 0.12), (-0.4, 0.12)], cx, cy, s) + _end()
    out += [{"line": _r(0.06 * s), "color": c}]
    for r in (0.18, 0.32):
        out += [{"moveTo": [_r(cx + 0.08 * s + r * s * 0.6), _r(cy - r * s * 0.8)]},
                {"curveTo": [_r(cx + 0.08 * s + r * s * 1.2), _r(cy), _r(cx + 0.08 * s + r * s * 0.6),
                             _r(cy + r * s * 0.8)]}]
    return out + [{"line": -1}]


def _icon_question(cx, cy, s, c):
    out = [{"line": _r(0.12 * s), "color": c}, {"moveTo": [_r(cx - 0.18 * s), _r(cy - 0.16 * s)]},
           {"curveTo": [_r(cx - 0.18 * s), _r(cy - 0.4 * s), _r(cx + 0.02 * s), _r(cy - 0.4 * s)]},
           {"curveTo": [_r(cx + 0.22 * s), _r(cy - 0.4 * s), _r(cx + 0.2 * s), _r(cy - 0.2 * s)]},
           {"curveTo": [_r(cx + 0.18 * s), _r(cy - 0.06 * s), _r(cx), _r(cy + 0.02 * s)]},
           {"lineTo": [_r(cx), _r(cy + 0.12 * s)]}, {"line": -1}]
    out += [{"fill": c}, {"circle": [_r(cx), _r(cy + 0.32 * s), _r(0.07 * s)]}, {"endFill": True}]
    return out


def _icon_puzzle(cx, cy, s, c):
    out = _fill(c, s=s) + [{"roundRect": [_r(cx - 0.34 * s), _r(cy - 0.24 * s), _r(0.6 * s),
                                          _r(0.6 * s), _r(0.1 * s)]}]
    out += [{"circle": [_r(cx - 0.04 * s), _r(cy - 0.3 * s), _r(0.12 * s)]},
            {"circle": [_r(cx + 0.3 * s), _r(cy + 0.06 * s), _r(0.12 * s)]}]
    return out + _end()


def _icon_palette(cx, cy, s, c):
    out = _fill(c, s=s) + [
        {"moveTo": [_r(cx), _r(cy - 0.4 * s)]},
        {"cubicTo": [_r(cx + 0.5 * s), _r(cy - 0.4 * s), _r(cx + 0.5 * s), _r(cy + 0.36 * s),
                     _r(cx + 0.02 * s), _r(cy + 0.4 * s)]},
        {"cubicTo": [_r(cx - 0.16 * s), _r(cy + 0.42 * s), _r(cx - 0.06 * s), _r(cy + 0.2 * s),
                     _r(cx - 0.2 * s), _r(cy + 0.18 * s)]},
        {"cubicTo": [_r(cx - 0.5 * s), _r(cy + 0.18 * s), _r(cx - 0.48 * s), _r(cy - 0.4 * s),
                     _r(cx), _r(cy - 0.4 * s)]}] + _end()
    for (dx, dy), col in zip(((-0.2, -0.12), (0.0, -0.24), (0.2, -0.12), (0.22, 0.1)),
                             ("coral", "sun", "blue", "grass")):
        out += [{"fill": PALETTE[col]}, {"circle": [_r(cx + dx * s), _r(cy + dy * s), _r(0.07 * s)]},
                {"endFill": True}]
    return out


def _icon_letters(cx, cy, s, c):
    """Three blocks, for the letters and words games."""
    out = []
    for (dx, dy), col in zip(((-0.22, 0.16), (0.22, 0.16), (0, -0.22)), ("coral", "blue", "sun")):
        out += _fill(PALETTE[col], s=s) + [{"roundRect": [_r(cx + (dx - 0.19) * s),
                                                          _r(cy + (dy - 0.19) * s), _r(0.38 * s),
                                                          _r(0.38 * s), _r(0.1 * s)]}] + _end()
        out += [{"fill": "#FFFFFF", "alpha": 0.85},
                {"circle": [_r(cx + dx * s), _r(cy + dy * s), _r(0.08 * s)]}, {"endFill": True}]
    return out


def _icon_dots(cx, cy, s, c):
    pts = [(-0.36, 0.3), (-0.2, -0.3), (0.08, 0.12), (0.34, -0.34)]
    out = [{"line": _r(0.05 * s), "color": c}]
    out += _poly(pts, cx, cy, s)
    out += [{"line": -1}]
    for px, py in pts:
        out += _fill(c, s=s) + [{"circle": [_r(cx + px * s), _r(cy + py * s), _r(0.08 * s)]}] + _end()
    return out


def _icon_moon(cx, cy, s, c):
    return _fill(c, s=s) + [
        {"moveTo": [_r(cx + 0.1 * s), _r(cy - 0.42 * s)]},
        {"cubicTo": [_r(cx - 0.5 * s), _r(cy - 0.4 * s), _r(cx - 0.46 * s), _r(cy + 0.46 * s),
                     _r(cx + 0.2 * s), _r(cy + 0.38 * s)]},
        {"cubicTo": [_r(cx - 0.2 * s), _r(cy + 0.2 * s), _r(cx - 0.24 * s), _r(cy - 0.26 * s),
                     _r(cx + 0.1 * s), _r(cy - 0.42 * s)]}] + _end()


def _icon_cart(cx, cy, s, c):
    out = [{"line": _r(0.07 * s), "color": c}]
    out += _poly([(-0.44, -0.32), (-0.3, -0.32), (-0.18, 0.16), (0.3, 0.16), (0.4, -0.18),
                  (-0.24, -0.18)], cx, cy, s)
    out += [{"line": -1}, {"fill": c}, {"circle": [_r(cx - 0.12 * s), _r(cy + 0.32 * s), _r(0.07 * s)]},
            {"circle": [_r(cx + 0.24 * s), _r(cy + 0.32 * s), _r(0.07 * s)]}, {"endFill": True}]
    return out


def _icon_refresh(cx, cy, s, c):
    r = 0.3 * s
    out = [{"line": _r(0.1 * s), "color": c}]
    steps = 14
    for i in range(steps + 1):
        a = math.radians(-60 + 280 * i / steps)
        out.append({("moveTo" if i == 0 else "lineTo"): [_r(cx + math.cos(a) * r),
                                                         _r(cy + math.sin(a) * r)]})
    out += [{"line": -1}]
    a = math.radians(-60)
    ex, ey = cx + math.cos(a) * r, cy + math.sin(a) * r
    out += [{"fill": c}, {"moveTo": [_r(ex - 0.16 * s), _r(ey - 0.08 * s)]},
            {"lineTo": [_r(ex + 0.14 * s), _r(ey - 0.14 * s)]},
            {"lineTo": [_r(ex + 0.04 * s), _r(ey + 0.16 * s)]}, {"endFill": True}]
    return out


def _icon_sun(cx, cy, s, c):
    out = [{"line": _r(0.07 * s), "color": c}]
    for i in range(8):
        a = i * math.pi / 4
        out += [{"moveTo": [_r(cx + math.cos(a) * 0.3 * s), _r(cy + math.sin(a) * 0.3 * s)]},
                {"lineTo": [_r(cx + math.cos(a) * 0.44 * s), _r(cy + math.sin(a) * 0.44 * s)]}]
    out += [{"line": -1}] + _fill(c, s=s) + [{"circle": [_r(cx), _r(cy), _r(0.22 * s)]}] + _end()
    return out


def _icon_crown(cx, cy, s, c):
    out = _fill(c, s=s) + _poly([(-0.42, 0.3), (-0.42, -0.24), (-0.2, 0.0), (0, -0.34), (0.2, 0.0),
                                 (0.42, -0.24), (0.42, 0.3)], cx, cy, s) + _end()
    out += [{"fill": PALETTE["coral"]}, {"circle": [_r(cx), _r(cy + 0.12 * s), _r(0.07 * s)]},
            {"endFill": True}]
    return out


def _icon_info(cx, cy, s, c):
    return [{"fill": c}, {"circle": [_r(cx), _r(cy - 0.26 * s), _r(0.08 * s)]}, {"endFill": True},
            {"fill": c}, {"roundRect": [_r(cx - 0.07 * s), _r(cy - 0.1 * s), _r(0.14 * s),
                                        _r(0.44 * s), _r(0.1 * s)]}, {"endFill": True}]


def _icon_tv(cx, cy, s, c):
    out = _fill(c, s=s) + [{"roundRect": [_r(cx - 0.42 * s), _r(cy - 0.28 * s), _r(0.84 * s),
                                          _r(0.56 * s), _r(0.14 * s)]}] + _end()
    out += [{"fill": darker(c, 0.5)}] + _poly([(-0.1, -0.14), (0.16, 0), (-0.1, 0.14)], cx, cy, s)
    return out + [{"endFill": True}]


ICONS = {
    "play": _icon_play, "back": _icon_back, "next": _icon_next, "gear": _icon_gear,
    "trophy": _icon_trophy, "star": _icon_star, "gift": _icon_gift, "book": _icon_book,
    "paw": _icon_paw, "pencil": _icon_pencil, "castle": _icon_castle, "home": _icon_home,
    "close": _icon_close, "check": _icon_check, "lock": _icon_lock, "note": _icon_note,
    "heart": _icon_heart, "download": _icon_download, "cloud": _icon_cloud,
    "speaker": _icon_speaker, "question": _icon_question, "puzzle": _icon_puzzle,
    "palette": _icon_palette, "letters": _icon_letters, "dots": _icon_dots, "moon": _icon_moon,
    "cart": _icon_cart, "refresh": _icon_refresh, "sun": _icon_sun, "crown": _icon_crown,
    "info": _icon_info, "tv": _icon_tv,
}


def icon(name, cx, cy, size, colour="#FFFFFF"):
    """Drawing calls of the named icon (ICONS) in a box of side size centred on (cx, cy)."""
    if name not in ICONS:
        raise KeyError(f"unknown icon {name!r} (known: {', '.join(sorted(ICONS))})")
    return ICONS[name](cx, cy, size, colour)


# --- animal faces ------------------------------------------------------------------------------
# A round face with ears, eyes, cheeks and a smile: the characters of the thumbnails and popups.

ANIMALS = {
    # fur, inner ear / muzzle, ear kind
    "bear": ("#C68B59", "#F1D3B0", "round"),
    "cat": ("#F5A65B", "#FFE2C6", "pointy"),
    "bunny": ("#EDE6F2", "#F7B7C8", "long"),
    "pig": ("#F7B7C8", "#F29BB2", "floppy"),
    "frog": ("#8CD27A", "#D8F2C8", "eyes"),
    "fox": ("#F08A3C", "#FFF1E0", "pointy"),
    "owl": ("#A98BD6", "#F3E8FF", "tufts"),
    "duck": ("#FFD54A", "#F59A44", "none"),
    "mouse": ("#B8BEC8", "#F7C9D4", "big"),
    "lion": ("#F3B441", "#FFE9B0", "mane"),
}


def face(kind, cx, cy, r):
    fur, inner, ears = ANIMALS[kind]
    rim = darker(fur, 0.35)
    line = max(1.5, _r(r / 18))
    out = []

    def blob(x, y, rr, colour, stroke=True):
        return ([{"line": line, "color": rim} if stroke else {"line": -1},
                 {"gradient": "radial", "center": [_r(x), _r(y)], "radius": _r(rr),
                  "focus": [_r(x - rr * 0.3), _r(y - rr * 0.35)],
                  "stops": [[0, lighter(colour, 0.35)], [0.75, colour], [1, darker(colour, 0.1)]]},
                 {"circle": [_r(x), _r(y), _r(rr)]}, {"endFill": True}, {"line": -1}])

    if ears == "mane":
        for i in range(12):
            a = i * math.pi / 6
            out += blob(cx + math.cos(a) * r * 0.95, cy + math.sin(a) * r * 0.95, r * 0.32,
                        "#D9822B")
    if ears in ("round", "big"):
        k = 0.42 if ears == "round" else 0.5
        for sx in (-1, 1):
            out += blob(cx + sx * r * 0.72, cy - r * 0.72, r * k, fur)
            out += [{"fill": inner}, {"circle": [_r(cx + sx * r * 0.72), _r(cy - r * 0.72),
                                                 _r(r * k * 0.55)]}, {"endFill": True}]
    if ears in ("pointy", "tufts"):
        h = 0.75 if ears == "pointy" else 0.45
        for sx in (-1, 1):
            out += [{"line": line, "color": rim}, {"fill": fur},
                    {"moveTo": [_r(cx + sx * r * 0.25), _r(cy - r * 0.8)]},
                    {"lineTo": [_r(cx + sx * r * 0.85), _r(cy - r * (0.75 + h))]},
                    {"lineTo": [_r(cx + sx * r * 0.9), _r(cy - r * 0.25)]}, {"endFill": True},
                    {"line": -1}, {"fill": inner},
                    {"moveTo": [_r(cx + sx * r * 0.42), _r(cy - r * 0.72)]},
                    {"lineTo": [_r(cx + sx * r * 0.8), _r(cy - r * (0.7 + h * 0.75))]},
                    {"lineTo": [_r(cx + sx * r * 0.8), _r(cy - r * 0.4)]}, {"endFill": True}]
    if ears == "long":
        for sx in (-1, 1):
            ex = cx + sx * r * 0.4
            out += [{"line": line, "color": rim}, {"fill": fur},
                    {"ellipse": [_r(ex - r * 0.22), _r(cy - r * 1.75), _r(r * 0.44), _r(r * 1.2)]},
                    {"endFill": True}, {"line": -1}, {"fill": inner},
                    {"ellipse": [_r(ex - r * 0.11), _r(cy - r * 1.6), _r(r * 0.22), _r(r * 0.9)]},
                    {"endFill": True}]
    if ears == "floppy":
        for sx in (-1, 1):
            out += [{"line": line, "color": rim}, {"fill": darker(fur, 0.08)},
                    {"moveTo": [_r(cx + sx * r * 0.3), _r(cy - r * 0.85)]},
                    {"lineTo": [_r(cx + sx * r * 0.95), _r(cy - r * 0.95)]},
                    {"lineTo": [_r(cx + sx * r * 0.8), _r(cy - r * 0.3)]}, {"endFill": True},
                    {"line": -1}]
    if ears == "eyes":  # frog: the eyes sit on top
        for sx in (-1, 1):
            out += blob(cx + sx * r * 0.45, cy - r * 0.75, r * 0.34, fur)
    out += blob(cx, cy, r, fur)
    # muzzle / cheeks
    if kind in ("bear", "fox", "lion", "mouse", "cat"):
        out += [{"fill": inner}, {"ellipse": [_r(cx - r * 0.42), _r(cy + r * 0.08), _r(r * 0.84),
                                              _r(r * 0.6)]}, {"endFill": True}]
    if kind == "owl":
        for sx in (-1, 1):
            out += [{"fill": inner}, {"circle": [_r(cx + sx * r * 0.38), _r(cy - r * 0.12),
                                                 _r(r * 0.34)]}, {"endFill": True}]
    for sx in (-1, 1):
        out += [{"fill": PALETTE["coral"], "alpha": 0.35},
                {"circle": [_r(cx + sx * r * 0.6), _r(cy + r * 0.28), _r(r * 0.16)]},
                {"endFill": True}]
    # eyes
    ey = cy - r * (0.75 if ears == "eyes" else 0.12)
    ex = r * (0.45 if ears == "eyes" else 0.36)
    for sx in (-1, 1):
        out += [{"fill": INK}, {"circle": [_r(cx + sx * ex), _r(ey), _r(r * 0.12)]},
                {"endFill": True}, {"fill": "#FFFFFF"},
                {"circle": [_r(cx + sx * ex - r * 0.04), _r(ey - r * 0.05), _r(r * 0.045)]},
                {"endFill": True}]
    # nose / beak
    if kind == "duck":
        out += [{"line": line, "color": darker(inner, 0.3)}, {"fill": inner},
                {"ellipse": [_r(cx - r * 0.32), _r(cy + r * 0.06), _r(r * 0.64), _r(r * 0.3)]},
                {"endFill": True}, {"line": -1}]
    elif kind == "owl":
        out += [{"fill": PALETTE["orange"]}] + _poly([(-0.1, 0.12), (0.1, 0.12), (0, 0.32)], cx, cy,
                                                     r) + [{"endFill": True}]
    elif kind == "pig":
        out += [{"line": line, "color": rim}, {"fill": inner},
                {"ellipse": [_r(cx - r * 0.3), _r(cy + r * 0.1), _r(r * 0.6), _r(r * 0.38)]},
                {"endFill": True}, {"line": -1}, {"fill": darker(inner, 0.4)},
                {"circle": [_r(cx - r * 0.1), _r(cy + r * 0.29), _r(r * 0.06)]},
                {"circle": [_r(cx + r * 0.1), _r(cy + r * 0.29), _r(r * 0.06)]}, {"endFill": True}]
    else:
        out += [{"fill": INK}, {"ellipse": [_r(cx - r * 0.12), _r(cy + r * 0.14), _r(r * 0.24),
                                            _r(r * 0.16)]}, {"endFill": True}]
    if kind != "pig" and kind != "duck":
        out += [{"line": _r(max(1.2, r / 22)), "color": INK},
                {"moveTo": [_r(cx - r * 0.16), _r(cy + r * 0.4)]},
                {"curveTo": [_r(cx), _r(cy + r * 0.54), _r(cx + r * 0.16), _r(cy + r * 0.4)]},
                {"line": -1}]
    return out


def hills(x, y, w, h, colour=None):
    """Rolling hills across the bottom of a box: two layers of soft green."""
    colour = colour or PALETTE["grass"]
    out = []
    for k, (col, top) in enumerate(((lighter(colour, 0.25), 0.45), (colour, 0.65))):
        yy = y + h * top
        out += [{"line": -1}, vertical(yy - h * 0.15, y + h, col, top=0.2, bottom=0.15),
                {"moveTo": [_r(x), _r(y + h)]}, {"lineTo": [_r(x), _r(yy)]}]
        n = 3 + k
        for i in range(n):
            x0 = x + w * i / n
            x1 = x + w * (i + 1) / n
            out.append({"curveTo": [_r((x0 + x1) / 2), _r(yy - h * (0.28 if (i + k) % 2 else 0.12)),
                                    _r(x1), _r(yy)]})
        out += [{"lineTo": [_r(x + w), _r(y + h)]}, {"endFill": True}]
    return out


def cloud(cx, cy, r, alpha=0.9):
    return [{"line": -1}, {"fill": "#FFFFFF", "alpha": alpha},
            {"circle": [_r(cx - r * 0.6), _r(cy + r * 0.1), _r(r * 0.5)]},
            {"circle": [_r(cx), _r(cy - r * 0.2), _r(r * 0.7)]},
            {"circle": [_r(cx + r * 0.65), _r(cy + r * 0.12), _r(r * 0.45)]},
            {"roundRect": [_r(cx - r * 1.1), _r(cy), _r(r * 2.2), _r(r * 0.6), _r(r * 0.6)]},
            {"endFill": True}]


def flower(cx, cy, r, colour):
    out = [{"line": -1}]
    for i in range(5):
        a = i * 2 * math.pi / 5
        out += [{"fill": colour}, {"circle": [_r(cx + math.cos(a) * r * 0.55),
                                              _r(cy + math.sin(a) * r * 0.55), _r(r * 0.45)]},
                {"endFill": True}]
    return out + [{"fill": PALETTE["sun"]}, {"circle": [_r(cx), _r(cy), _r(r * 0.35)]},
                  {"endFill": True}]


def bunting(x, y, w, h, colours=("coral", "sun", "teal", "grape", "orange", "blue")):
    """A garland of little flags hanging from a string across a box."""
    n = max(3, round(w / (h * 1.4)))
    step = w / n
    out = [{"line": max(2, _r(h / 16)), "color": PALETTE["brown"]},
           {"moveTo": [_r(x), _r(y + h * 0.1)]},
           {"curveTo": [_r(x + w / 2), _r(y + h * 0.35), _r(x + w), _r(y + h * 0.1)]}, {"line": -1}]
    for i in range(n):
        x0 = x + i * step + step * 0.08
        x1 = x + (i + 1) * step - step * 0.08
        t0, t1 = (x0 - x) / w, (x1 - x) / w
        y0 = y + h * (0.1 + 0.25 * 4 * t0 * (1 - t0) * 0.98)
        y1 = y + h * (0.1 + 0.25 * 4 * t1 * (1 - t1) * 0.98)
        col = PALETTE[colours[i % len(colours)]]
        out += [{"line": max(1.5, _r(h / 30)), "color": darker(col, 0.3)},
                vertical(min(y0, y1), y + h, col),
                {"moveTo": [_r(x0), _r(y0)]}, {"lineTo": [_r(x1), _r(y1)]},
                {"lineTo": [_r((x0 + x1) / 2), _r(y + h * 0.98)]}, {"endFill": True}, {"line": -1}]
    return out


def scene(kind, x, y, w, h, inner_w=None):
    """A simple illustrated background filling a box: "meadow", "night", "paper", "sea",
    "shelf" (wooden shelves for the boards), "bunting" (a garland). inner_w: the width of the
    part every stage shows (centred), where the sun, moon and clouds stay."""
    inner_w = inner_w or w
    ix = x + (w - inner_w) / 2
    if kind == "meadow":
        out = [{"line": -1}, {"gradient": "linear", "from": [0, _r(y)], "to": [0, _r(y + h)],
                              "stops": [[0, PALETTE["sky"]], [0.6, PALETTE["sky_light"]],
                                        [1, PALETTE["cream"]]]},
               {"rect": [_r(x), _r(y), _r(w), _r(h)]}, {"endFill": True}]
        sx, sy, sr = ix + inner_w * 0.8, y + h * 0.19, min(inner_w, h) * 0.09
        glow = min(sr * 2.4, sy - y)  # stays inside the box, which sets the picture's bounds
        out += [{"gradient": "radial", "center": [_r(sx), _r(sy)], "radius": _r(glow),
                 "stops": [[0, "#FFF3B0", 0.9], [1, "#FFF3B0", 0]]},
                {"circle": [_r(sx), _r(sy), _r(glow)]}, {"endFill": True}]
        out += ball(sx, sy, sr, PALETTE["sun"], rim=False)
        out += cloud(ix + inner_w * 0.16, y + h * 0.2, min(inner_w, h) * 0.07)
        out += cloud(ix + inner_w * 0.5, y + h * 0.12, min(inner_w, h) * 0.05, alpha=0.8)
        if w > inner_w * 1.2:
            out += cloud(x + (w - inner_w) * 0.2, y + h * 0.3, min(inner_w, h) * 0.06)
            out += cloud(x + w - (w - inner_w) * 0.25, y + h * 0.25, min(inner_w, h) * 0.05)
        out += hills(x, y + h * 0.55, w, h * 0.45)
        for i, (fx, col) in enumerate(((0.08, "coral"), (0.22, "sun"), (0.74, "grape"),
                                       (0.9, "coral"), (0.4, "white"))):
            out += flower(x + w * fx, y + h * (0.9 + 0.03 * (i % 2)), min(w, h) * 0.025,
                          PALETTE[col])
        return out
    if kind == "night":
        out = [{"line": -1}, {"gradient": "linear", "from": [0, _r(y)], "to": [0, _r(y + h)],
                              "stops": [[0, "#1F2D5C"], [1, "#5B5FA8"]]},
               {"rect": [_r(x), _r(y), _r(w), _r(h)]}, {"endFill": True}]
        out += icon("moon", ix + inner_w * 0.8, y + h * 0.2, min(inner_w, h) * 0.22, "#FFF1B5")
        for i in range(14):
            fx = (i * 0.37 + 0.05) % 1
            fy = (i * 0.23 + 0.04) % 0.6
            out += star_calls(x + w * fx, y + h * fy, min(w, h) * (0.012 + 0.006 * (i % 3)),
                              "#FFF6C8")
        out += hills(x, y + h * 0.7, w, h * 0.3, "#3E6B5A")
        return out
    if kind == "sky":
        out = [{"line": -1}, {"gradient": "linear", "from": [0, _r(y)], "to": [0, _r(y + h)],
                              "stops": [[0, PALETTE["blue"]], [1, PALETTE["sky"]]]},
               {"rect": [_r(x), _r(y), _r(w), _r(h)]}, {"endFill": True}]
        for fx, fy, fr in ((0.12, 0.2, 0.07), (0.8, 0.16, 0.05), (0.3, 0.82, 0.06),
                           (0.9, 0.76, 0.07)):
            out += cloud(ix + inner_w * fx, y + h * fy, min(inner_w, h) * fr, alpha=0.7)
        return out
    if kind == "sea":
        out = [{"line": -1}, {"gradient": "linear", "from": [0, _r(y)], "to": [0, _r(y + h)],
                              "stops": [[0, PALETTE["sky_light"]], [0.5, "#9EDCF0"],
                                        [0.52, "#5DB8E0"], [1, "#2E86C1"]]},
               {"rect": [_r(x), _r(y), _r(w), _r(h)]}, {"endFill": True}]
        out += cloud(x + w * 0.25, y + h * 0.2, min(w, h) * 0.08)
        return out
    if kind == "paper":
        out = [{"line": -1}, vertical(y, y + h, PALETTE["cream"], top=0.6, bottom=0.06),
               {"rect": [_r(x), _r(y), _r(w), _r(h)]}, {"endFill": True}]
        for i in range(18):
            fx = (i * 0.29 + 0.07) % 1
            fy = (i * 0.41 + 0.11) % 1
            col = PALETTE[CYCLE[i % len(CYCLE)]]
            out += [{"fill": col, "alpha": 0.16},
                    {"circle": [_r(x + w * fx), _r(y + h * fy), _r(min(w, h) * 0.03)]},
                    {"endFill": True}]
        return out
    if kind == "shelf":
        out = [{"line": -1}, vertical(y, y + h, "#F7E3C4", top=0.5, bottom=0.1),
               {"rect": [_r(x), _r(y), _r(w), _r(h)]}, {"endFill": True}]
        for fy in (0.5, 0.88):
            yy = y + h * fy
            out += [{"fill": "#20182A", "alpha": 0.12},
                    {"rect": [_r(x), _r(yy + h * 0.025), _r(w), _r(h * 0.02)]}, {"endFill": True},
                    vertical(yy - h * 0.02, yy + h * 0.025, PALETTE["wood"]),
                    {"rect": [_r(x), _r(yy - h * 0.02), _r(w), _r(h * 0.045)]}, {"endFill": True}]
        return out
    if kind == "bunting":
        return bunting(x, y, w, h)
    raise KeyError(f"unknown scene {kind!r} (known: meadow, night, sky, sea, paper, shelf, "
                   "bunting)")


def _icon_pause(cx, cy, s, c):
    out = []
    for dx in (-0.15, 0.15):
        out += _fill(c, s=s) + [{"roundRect": [_r(cx + (dx - 0.08) * s), _r(cy - 0.3 * s),
                                               _r(0.16 * s), _r(0.6 * s), _r(0.08 * s)]}] + _end()
    return out


def _icon_up(cx, cy, s, c):
    return _fill(c, s=s) + _poly([(0, -0.3), (0.34, 0.16), (-0.34, 0.16)], cx, cy, s) + _end()


def _icon_down(cx, cy, s, c):
    return _fill(c, s=s) + _poly([(0, 0.3), (0.34, -0.16), (-0.34, -0.16)], cx, cy, s) + _end()


def _icon_flower(cx, cy, s, c):
    return flower(cx, cy, 0.44 * s, c)


def _icon_leaf(cx, cy, s, c):
    out = _fill(c, s=s) + [{"moveTo": [_r(cx - 0.36 * s), _r(cy + 0.36 * s)]},
                           {"cubicTo": [_r(cx - 0.4 * s), _r(cy - 0.3 * s), _r(cx + 0.1 * s),
                                        _r(cy - 0.4 * s), _r(cx + 0.4 * s), _r(cy - 0.4 * s)]},
                           {"cubicTo": [_r(cx + 0.4 * s), _r(cy - 0.1 * s), _r(cx + 0.3 * s),
                                        _r(cy + 0.4 * s), _r(cx - 0.36 * s), _r(cy + 0.36 * s)]}]
    out += _end() + [{"line": _r(0.04 * s), "color": darker(c, 0.35)},
                     {"moveTo": [_r(cx - 0.36 * s), _r(cy + 0.36 * s)]},
                     {"lineTo": [_r(cx + 0.2 * s), _r(cy - 0.2 * s)]}, {"line": -1}]
    return out


def _icon_snowflake(cx, cy, s, c):
    out = [{"line": _r(0.06 * s), "color": c}]
    for i in range(6):
        a = i * math.pi / 3
        ex, ey = cx + math.cos(a) * 0.42 * s, cy + math.sin(a) * 0.42 * s
        out += [{"moveTo": [_r(cx), _r(cy)]}, {"lineTo": [_r(ex), _r(ey)]}]
        for side in (-1, 1):
            b = a + side * 0.6
            mx, my = cx + math.cos(a) * 0.26 * s, cy + math.sin(a) * 0.26 * s
            out += [{"moveTo": [_r(mx), _r(my)]},
                    {"lineTo": [_r(mx + math.cos(b) * 0.12 * s), _r(my + math.sin(b) * 0.12 * s)]}]
    return out + [{"line": -1}]


def _icon_diamond(cx, cy, s, c):
    out = _fill(c, s=s) + _poly([(-0.4, -0.1), (-0.22, -0.34), (0.22, -0.34), (0.4, -0.1),
                                 (0, 0.4)], cx, cy, s) + _end()
    out += [{"fill": "#FFFFFF", "alpha": 0.5}] + _poly([(-0.22, -0.34), (0, -0.1), (-0.4, -0.1)],
                                                       cx, cy, s) + [{"endFill": True}]
    return out


def _icon_ball(cx, cy, s, c):
    return ball(cx, cy, 0.4 * s, c)


def _icon_butterfly(cx, cy, s, c):
    out = []
    for sx in (-1, 1):
        out += _fill(c, s=s) + [{"ellipse": [_r(cx + (sx * 0.22 - 0.2) * s), _r(cy - 0.4 * s),
                                             _r(0.4 * s), _r(0.44 * s)]}] + _end()
        out += _fill(lighter(c, 0.3), s=s) + [{"ellipse": [_r(cx + (sx * 0.18 - 0.14) * s),
                                                           _r(cy + 0.0 * s), _r(0.28 * s),
                                                           _r(0.34 * s)]}] + _end()
    out += [{"fill": INK}, {"roundRect": [_r(cx - 0.05 * s), _r(cy - 0.32 * s), _r(0.1 * s),
                                          _r(0.66 * s), _r(0.1 * s)]}, {"endFill": True}]
    return out


ICONS.update({
    "pause": _icon_pause, "up": _icon_up, "down": _icon_down, "flower": _icon_flower,
    "leaf": _icon_leaf, "snowflake": _icon_snowflake, "diamond": _icon_diamond,
    "ball": _icon_ball, "butterfly": _icon_butterfly,
})
