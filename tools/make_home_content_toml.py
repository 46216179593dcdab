#!/usr/bin/env python3
"""Writes tools/movies/home_content.toml: the content screen movies (one per remote colour, with
the background, the category strip's backing, spacers and one icon per category) and the
thumbnails movie "AppSWFs/GameButtons" (a frame per category, labelled by its key, and a tile per
item on it). Both follow the catalogue assets/AppXMLs/MainButtons.xml and the item labels of
assets/AppXMLs/langXML.xml. Then run tools/make_movies.py to write the movies.

    python3 tools/make_home_content_toml.py && python3 tools/make_movies.py tools/movies/home_content.toml

Standard library only.
"""
import pathlib
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "tools" / "movies" / "home_content.toml"
CATALOGUE = ROOT / "assets" / "AppXMLs" / "MainButtons.xml"
TEXTS = ROOT / "assets" / "AppXMLs" / "langXML.xml"
PROMO_PREFIX = ("MoreAppBtn", "Trundlia")
COLOURS = {"RED": ("#D9577A", "#FCE1E6", "#FFC93C"), "PURPLE": ("#7B5DB8", "#E9E0F7", "#FFC93C")}
TILE_W, TILE_H = 300, 220

# The picture on each category's icon (tools/art_style.py icons).
CATEGORY_ICONS = {"Free": "heart", "surprise": "gift", "fables": "book", "Tracing": "pencil",
                  "shapes": "star", "Animals": "paw", "fairyTales": "castle", "rating": "star"}
# The picture on each item's thumbnail: background colour, then a face or an icon, and a small
# accent icon in the corner (or none).
TILE_ART = {
    "aarbyday": ("#8ECFF0", ("face", "bunny"), "cloud"),
    "goosegoldeneggs": ("#FFC93C", ("face", "duck"), "star"),
    "uglyduckling_storyRhymes": ("#8CD9B3", ("face", "duck"), "heart"),
    "threelittlepigs_storyRhymes": ("#F59A44", ("face", "pig"), "home"),
    "redridinghood_storyRhymes": ("#7CC46A", ("face", "fox"), "heart"),
    "owlnight": ("#2E4A7D", ("face", "owl"), "moon"),
    "Tracing_Joint_the_dots": ("#CDEBFA", ("icon", "dots"), None),
    "TracingAtoZ": ("#FCE1E6", ("icon", "letters"), "pencil"),
    "TracingNumbers": ("#FFF4DC", ("icon", "pencil"), "star"),
    "TracingatozSmall": ("#E9E0F7", ("icon", "letters"), None),
    "TracingShapes": ("#8CD9B3", ("icon", "star"), "heart"),
    "Tracing_Coloring": ("#FFF4DC", ("icon", "palette"), None),
    "Tracing_three_alphabet_words_final": ("#FFC93C", ("face", "cat"), "book"),
    "TracingCurvelines": ("#CDEBFA", ("icon", "pencil"), "cloud"),
    "rateUs": ("#F2727F", ("icon", "star"), "heart"),
}
FACES = ["bear", "cat", "bunny", "frog", "mouse", "lion"]
PALE_CARD_ICON = {"pencil": "#F59A44", "star": "#FFC93C", "dots": "#4A90D9", "palette": "#FFFFFF"}


def q(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def catalogue():
    root = ET.parse(CATALOGUE).getroot()
    cats = {}  # key -> buttonNames, over every language, first order seen
    for lang in root:
        for c in lang:
            names = cats.setdefault(c.tag, [])
            for b in c:
                if b.get("buttonName") not in names:
                    names.append(b.get("buttonName"))
    return cats


def english_labels():
    root = ET.parse(TEXTS).getroot()
    out = {}
    for lang in root:
        if lang.tag != "en":
            continue
        for block in lang.iter("Block"):
            for e in block.iter("Entry"):
                out.setdefault(e.get("name"), e.text or e.get("name"))
    return out


def sym(lines, name, **kv):
    lines.append(f"[movie.symbols.{name}]")
    for k, v in kv.items():
        lines.append(f"{k} = {v}")
    lines.append("")


def children(items):
    return "[\n" + "".join(f"  {{ {it} }},\n" for it in items) + "]"


def content_screen(colour, keys):
    dark, light, mark = COLOURS[colour]
    p = f"CS_{colour}_"
    lines = ["[[movie]]", f"out = {q(f'assets/AppSWFs/StorySelectionScreen_{colour}.json')}",
             "width = 1280", "height = 720", "frameRate = 24", f"root = {q(p + 'Root')}", ""]
    kids = ['name = "MainPanelBG", symbol = ' + q(p + "Bg"),
            'name = "panel", symbol = ' + q(p + "Panel"),
            'name = "empty1", symbol = ' + q(p + "Spacer"),
            'name = "empty2", symbol = ' + q(p + "Spacer")]
    kids += [f'name = {q(k)}, symbol = {q(p + "Icon_" + k)}' for k in keys]
    sym(lines, p + "Root", shape=q("none"), text=q(""), children=children(kids))
    # Background and backing are wider than any stage shape: they are scaled by the height.
    sym(lines, p + "Bg", w=2600, h=720, shape=q("none"), scene=q("meadow"), text=q(""))
    # The backing's origin is its top centre: it hangs below y = 0.
    sym(lines, p + "Panel", shape=q("none"), text=q(""),
        children=children(['name = "backing", symbol = ' + q(p + "Backing") + ", y = 90"]))
    sym(lines, p + "Backing", w=3200, h=180, color=q(light), text=q(""))
    # The spacers are as wide as an icon and draw nothing: the row starts and ends with a gap.
    sym(lines, p + "Spacer", shape=q("none"), text=q(""),
        children=children(['name = "gap", symbol = ' + q(p + "Gap") + ', alpha = 0']))
    sym(lines, p + "Gap", shape=q("rect"), w=180, h=180, color=q(dark), text=q(""))
    sym(lines, p + "IconText", type=q("text"), text=q(""), w=170, h=40, size=20,
        text_color=q("#FFFFFF"), align=q("center"))
    for k in keys:
        sym(lines, p + "Icon_" + k, frames=2, stop="[1, 2]", ticker="false", shape=q("none"),
            text=q(""), children=children([
                f'name = "normal", symbol = {q(p + "Art_" + k)}, frames = [1, 1]',
                f'name = "current", symbol = {q(p + "ArtOn_" + k)}, frames = [2, 2]',
                f'name = "txt", symbol = {q(p + "IconText")}, x = -85, y = 12']))
        # The icon's name shows through its "txt" child, in the current language: the art
        # carries no key of its own.
        icon = CATEGORY_ICONS.get(k, "star")
        sym(lines, p + "Art_" + k, shape=q("roundRect"), w=180, h=160, color=q(dark),
            text=q(""), icon=q(icon), icon_size="0.4", icon_y="-32", icon_color=q("#FFFFFF"))
        sym(lines, p + "ArtOn_" + k, shape=q("roundRect"), w=180, h=160, color=q(mark),
            text=q(""), icon=q(icon), icon_size="0.4", icon_y="-32", icon_color=q(dark))
    return lines


def tile_art(name, free):
    """The thumbnail's picture: a rounded card in the item's colour with its character or icon
    above the title band, a small accent, and on the free frame a ribbon across the corner."""
    import hashlib
    colour, (kind, what), accent = TILE_ART.get(
        name, ("#FFF4DC", ("face", FACES[hashlib.sha1(name.encode()).digest()[0] % len(FACES)]),
               "star"))
    kv = dict(shape=q("roundRect"), centered="false", w=TILE_W, h=TILE_H, color=q(colour),
              text=q(""), icon_y="84", icon_x=str(TILE_W // 2))
    if kind == "face":
        kv.update(face=q(what), icon_size="0.24")
    else:
        # white on a strong colour; on a pale card the picture takes a colour of its own
        r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
        pale = 0.3 * r + 0.59 * g + 0.11 * b > 215
        kv.update(icon=q(what), icon_size="0.5",
                  icon_color=q(PALE_CARD_ICON.get(what, "#4A90D9") if pale else "#FFFFFF"))
    # The title band under the picture, and the accent at the right.
    draw = ['{ line = -1 }', '{ fill = "#FFFFFF", alpha = 0.85 }',
            f'{{ roundRect = [8, {TILE_H - 58}, {TILE_W - 16}, 50, 30] }}', '{ endFill = true }']
    if free:
        draw += ['{ fill = "#F2727F" }', '{ moveTo = [0, 78] }', '{ lineTo = [78, 0] }',
                 '{ lineTo = [118, 0] }', '{ lineTo = [0, 118] }', '{ endFill = true }']
    kv["draw"] = "[ " + ", ".join(draw) + " ]"
    if accent:
        kv["draw"] = kv["draw"][:-2] + ", " + accent_calls(accent) + " ]"
    return kv


def accent_calls(name):
    import sys
    sys.path.insert(0, str(ROOT / "tools"))
    import art_style
    calls = art_style.icon(name, TILE_W - 50, 110, 56, "#FFFFFF")
    return ", ".join(toml_inline(c) for c in calls)


def toml_inline(d):
    def val(v):
        if isinstance(v, bool):
            return "true" if v else "false"
        if isinstance(v, str):
            return q(v)
        if isinstance(v, list):
            return "[" + ", ".join(val(x) for x in v) + "]"
        return repr(v)
    return "{ " + ", ".join(f"{k} = {val(v)}" for k, v in d.items()) + " }"


def game_buttons(cats, labels):
    keys = list(cats)
    lines = ["[[movie]]", f"out = {q('assets/AppSWFs/GameButtons.json')}", "width = 1280",
             "height = 720", "frameRate = 24", 'root = "GB_Root"', ""]
    kids = []
    for i, k in enumerate(keys, start=1):
        for j, name in enumerate(cats[k]):
            kids.append(f'name = {q(name)}, symbol = {q("GB_Tile_" + name)}, frames = [{i}, {i}], '
                        f'x = {40 + j * (TILE_W + 20)}, y = 250')
    label_map = "{ " + ", ".join(f"{q(k)} = {i}" for i, k in enumerate(keys, start=1)) + " }"
    sym(lines, "GB_Root", frames=len(keys), labels=label_map,
        stop="[" + ", ".join(str(i) for i in range(1, len(keys) + 1)) + "]", ticker="false",
        shape=q("none"), text=q(""), children=children(kids))
    sym(lines, "GB_TileText", type=q("text"), text=q(""), w=TILE_W - 20, h=40, size=18,
        text_color=q("#1D3557"), align=q("center"))
    sym(lines, "GB_Star", shape=q("circle"), w=40, h=40, color=q("#FFC93C"), text=q(""),
        icon=q("star"), icon_size="0.7")
    sym(lines, "GB_Down", shape=q("circle"), w=50, h=50, color=q("#2FB3A3"), text=q(""),
        icon=q("download"), icon_size="0.6")
    names = []
    for k in keys:
        for n in cats[k]:
            if n not in names:
                names.append(n)
    for n in names:
        sym(lines, "GB_Tile_" + n, frames=2, stop="[1, 2]", ticker="false", shape=q("none"),
            text=q(""), children=children([
                f'name = "art", symbol = {q("GB_Art_" + n)}, frames = [1, 1]',
                f'name = "artFree", symbol = {q("GB_ArtFree_" + n)}, frames = [2, 2]',
                f'name = "iconTxt", symbol = {q("GB_Label_" + n)}, x = 10, y = {TILE_H - 50}',
                'name = "starbtn", symbol = "GB_Star", x = 30, y = 30',
                f'name = "downbtn", symbol = "GB_Down", x = {TILE_W - 35}, y = 35']))
        # The tile's title shows through "iconTxt"; the art carries no record key.
        for prefix, ribbon in (("GB_Art_", False), ("GB_ArtFree_", True)):
            sym(lines, prefix + n, **tile_art(n, ribbon))
        sym(lines, "GB_Label_" + n, frames=2, stop="[1, 2]", ticker="false", shape=q("none"),
            text=q(""), children=children([
                f'name = "enLabel", symbol = {q("GB_En_" + n)}, frames = [1, 1]',
                'name = "txt", symbol = "GB_TileText", frames = [2, 2]']))
        sym(lines, "GB_En_" + n, type=q("text"), text=q(labels.get(n, n)), w=TILE_W - 20, h=40,
            size=18, text_color=q("#1D3557"), align=q("center"))
    return lines


def main():
    cats = catalogue()
    strip_keys = [k for k in cats if k != "Free" and not k.startswith(PROMO_PREFIX)]
    out = ["# Generated by tools/make_home_content_toml.py from the catalogue; do not edit.",
           "# The content screen movies (one per remote colour) and the thumbnails movie.", ""]
    for colour in COLOURS:
        out += content_screen(colour, strip_keys)
    out += game_buttons(cats, english_labels())
    OUT.write_text("\n".join(out) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
