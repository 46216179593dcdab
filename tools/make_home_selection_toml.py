#!/usr/bin/env python3
"""Writes tools/movies/home_selection.toml: the category selection boards (both remote layouts in
each UI language) and the story mode screens the staged story player opens (the game movies
come from tools/make_games_toml.py). The boards follow the catalogue
assets/AppXMLs/MainButtons.xml, so a category added there gets its button here. Then run
tools/make_movies.py to write the movies.

    python3 tools/make_home_selection_toml.py && python3 tools/make_movies.py

Standard library only (Python 3.11 or later, for tomllib).
"""
import pathlib
import tomllib
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "tools" / "movies" / "home_selection.toml"
CATALOGUE = ROOT / "assets" / "AppXMLs" / "MainButtons.xml"

PROMO = ["TrundliaPlus", "TrundliaABC", "TrundliaColoring", "TrundliaPuzzles",
         "TrundliaNumbers", "TrundliaRhymes", "TrundliaBedtime"]
LANGS = {"en": "english", "es": "Spanish", "fr": "French", "zh-CN": "Chinese"}
LAYOUTS = {"BigButtons": "big", "BigSmall": "mix"}
TEXTS = ROOT / "tools" / "texts" / "langXML.toml"


def category_titles():
    """Each category's name per language: the "Main Panel" entries of the UI text file, so the
    board and the content screen's strip use one wording."""
    with open(TEXTS, "rb") as f:
        blocks = tomllib.load(f)["block"]
    panel = next(b for b in blocks if b["name"] == "Main Panel")
    return {lang: {e["name"]: e[lang] for e in panel["entries"]} for lang in LANGS}


TITLES = category_titles()
BOARD_TITLES = {"en": "Pick a shelf", "fr": "Choisis une étagère", "es": "Elige un estante",
                "zh-CN": "选一个书架"}
# Which count tag a category button carries (the rest carry none).
ACTIVITY_TAG = {"Tracing", "shapes"}
PROMO_BUTTONS = 3
# Each promoted app's colour and picture on the board's promotion buttons.
PROMO_ART = {"TrundliaPlus": ("#F2727F", "crown"), "TrundliaABC": ("#4A90D9", "letters"),
             "TrundliaColoring": ("#FFC93C", "palette"), "TrundliaPuzzles": ("#2FB3A3", "puzzle"),
             "TrundliaNumbers": ("#F59A44", "dots"), "TrundliaRhymes": ("#9C7BD6", "note"),
             "TrundliaBedtime": ("#2E4A7D", "moon")}
# Each category button's colour and picture (tools/art_style.py icons).
BUTTON_ART = {"Free": ("#F2727F", "heart"), "surprise": ("#9C7BD6", "gift"),
              "fables": ("#F59A44", "book"), "Tracing": ("#4A90D9", "pencil"),
              "shapes": ("#2FB3A3", "star"), "Animals": ("#7CC46A", "paw"),
              "fairyTales": ("#D9577A", "castle"), "rating": ("#FFC93C", "star")}


def q(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def catalogue():
    root = ET.parse(CATALOGUE).getroot()
    return {lang.tag: [c.tag for c in lang] for lang in root}


def board_movie(out, lang, layout, keys):
    p = f"Sel_{layout}_{lang.replace('-', '')}_"
    lines = [f"[[movie]]", f"out = {q(out)}", "width = 1280", "height = 720", "frameRate = 24",
             f"root = {q(p + 'Root')}"]
    # Titles spelt like their catalogue key are the category's English name, not a leaked key.
    same = sorted(t for k, t in TITLES[lang].items() if t == k)
    if same:
        lines.append("words = [" + ", ".join(q(t) for t in same) + "]")
    lines.append("")

    def sym(name, **kv):
        lines.append(f"[movie.symbols.{p}{name}]")
        for k, v in kv.items():
            lines.append(f"{k} = {v}")
        lines.append("")

    sym("Root", shape=q("none"), text=q(""), frames=2, labels="{ locked = 1, unlocked = 2 }",
        stop="[1, 2]", children="[\n  { name = \"bg\", symbol = " + q(p + "Bg") +
        ", x = 640, y = 360 },\n  { name = \"content\", symbol = " + q(p + "Content") +
        ", frames = [2, 2] },\n]")
    sym("Bg", w=1280, h=720, shape=q("none"), scene=q("paper"), scene_w="2600", text=q(""))
    # Buttons laid out left to right; the mixed layout stacks small buttons in pairs.
    children = ['  { name = "boardTitle", symbol = ' + q(p + "Title") + ", x = 160, y = 20 }",
                '  { name = "boardDeco", symbol = ' + q(p + "Deco") + ", x = 20, y = 690 }"]
    x = 60
    small_slot = 0
    buttons = [k for k in keys if k not in PROMO] + [f"MoreAppBtn{i}" for i in
                                                      range(1, PROMO_BUTTONS + 1)]
    for key in buttons:
        small = layout == "BigSmall" and key not in ("Free", "surprise") and \
            not key.startswith("MoreAppBtn")
        if small:
            y = 110 + small_slot * 280
            children.append(f'  {{ name = {q(key)}, symbol = {q(p + "Btn_" + key)}, '
                            f"x = {x + 140}, y = {y + 120} }}")
            small_slot += 1
            if small_slot == 2:
                small_slot = 0
                x += 320
        else:
            if small_slot:
                small_slot = 0
                x += 320
            children.append(f'  {{ name = {q(key)}, symbol = {q(p + "Btn_" + key)}, '
                            f"x = {x + 180}, y = 380 }}")
            x += 400
    if small_slot:
        x += 320
    # The scrolling content: wooden shelves under the buttons, as wide as the row.
    sym("Content", shape=q("none"), scene=q("shelf"), centered="false", w=x + 40, h=720,
        text=q(""), children="[\n" + ",\n".join(children) + ",\n]")
    sym("Title", type=q("text"), text=q(BOARD_TITLES[lang]), w=400, h=50,
        size=30, align=q("left"))
    sym("Deco", type=q("shape"), shape=q("none"), w=200, h=10,
        draw="[ { fill = \"#B9824F\", alpha = 0.6 }, { roundRect = [0, 0, 200, 10, 10] }, "
             "{ endFill = true } ]")
    titles = TITLES[lang]
    for i, key in enumerate(buttons):
        if key.startswith("MoreAppBtn"):
            # Seven frames, one per promoted app; each promotion button starts on another one.
            order = PROMO[i % 7:] + PROMO[:i % 7]
            labels = ", ".join(f"{lab} = {n + 1}" for n, lab in enumerate(order))
            # Each frame shows its app's own picture.
            pictures = "".join(
                f", {{ symbol = {q(p + 'Promo_' + lab)}, y = -40, frames = [{n + 1}, {n + 1}] }}"
                for n, lab in enumerate(order))
            sym("Btn_" + key, w=340, h=460, shape=q("roundRect"), color=q("#8ECFF0"),
                text=q(""), frames=7, labels="{ " + labels + " }", stop="[1, 2, 3, 4, 5, 6, 7]",
                ticker="false", children="[ { name = \"txt\", symbol = " + q(p + "Tag") +
                ", x = -150, y = 150 }" + pictures + " ]")
            continue
        small = layout == "BigSmall" and key not in ("Free", "surprise")
        w, h = (280, 240) if small else (340, 460)
        tags = []
        if key == "Free":
            tags.append(("adDisplay", -150, -h / 2 + 10))
        if key == "surprise":
            tags.append(("surpriseDisplay", -150, -h / 2 + 20))
        if key in ACTIVITY_TAG:
            tags.append(("activityCountDisplay", -150, h / 2 - 60))
        elif key not in ("surprise", "rating"):
            tags.append(("storyCountDisplay", -150, h / 2 - 60))
        if key == "surprise":
            tags.append(("storyCountDisplay", -150, h / 2 - 60))
        kids = ", ".join(f'{{ name = {q(n)}, symbol = {q(p + "Tag")}, x = {tx}, y = {ty} }}'
                         for n, tx, ty in tags)
        colour, icon = BUTTON_ART.get(key, ("#8ECFF0", "star"))
        sym("Btn_" + key, w=w, h=h, shape=q("roundRect"), color=q(colour),
            text=q(titles.get(key, key)), size=30 if small else 34, text_color=q("#FFFFFF"),
            text_y=str(round(h * (0.16 if small else 0.12))), text_h="50",
            icon=q(icon), icon_size="0.5" if small else "0.5",
            icon_y=str(round(-h * (0.14 if small else 0.08))), children="[ " + kids + " ]")
    for lab in PROMO:
        colour, icon = PROMO_ART[lab]
        sym("Promo_" + lab, shape=q("circle"), w=200, h=200, color=q(colour), text=q(""),
            icon=q(icon), icon_size="0.55")
    sym("Tag", type=q("text"), text=q(""), w=300 if True else 260, h=48, size=24,
        align=q("center"))
    return "\n".join(lines)


def mode_movie(out, prefix, title, choices):
    p = prefix
    kids = ", ".join(f'{{ name = {q(c)}, symbol = {q(p + "Choice_" + c)}, x = {200 + 400 * i}, '
                     f"y = 420 }}" for i, c in enumerate(choices))
    lines = [f"[[movie]]", f"out = {q(out)}", "width = 1280", "height = 720", "frameRate = 24",
             f"root = {q(p + 'Root')}", "",
             f"[movie.symbols.{p}Root]", 'shape = "none"', 'text = ""',
             f'children = [ {{ name = "bg", symbol = {q(p + "Bg")}, x = 0, y = 0 }} ]', "",
             f"[movie.symbols.{p}Bg]", "w = 1280", "h = 720", "centered = false",
             'color = "#FDF6E3"', f"text = {q(title)}", f"children = [ {kids} ]", ""]
    for c in choices:
        lines += [f"[movie.symbols.{p}Choice_{c}]", "w = 320", "h = 200", 'shape = "roundRect"',
                  f"text = {q(c)}", ""]
    return "\n".join(lines)


def main():
    cats = catalogue()
    parts = ["# Generated by tools/make_home_selection_toml.py from the catalogue; edit that "
             "script, not this file.",
             "# The category selection boards (both remote layouts, every UI language) and the",
             "# movies the staged players open. Keys: tools/movies/README.md.", ""]
    for lang, word in LANGS.items():
        for layout in LAYOUTS:
            out = f"assets/AppSWFs/SelectionScreens/SelectionScreen_{layout}_{word}.json"
            parts.append(board_movie(out, lang, layout, cats.get(lang, [])))
    root = ET.parse(CATALOGUE).getroot()
    # The books' mode screens and book movies come from tools/make_rhymes_content.py, the game
    # movies from tools/make_games_toml.py, the narrated stories' mode screens from
    # tools/make_story_content.py.
    OUT.write_text("\n".join(parts) + "\n", encoding="utf-8")
    print(OUT)


if __name__ == "__main__":
    main()
