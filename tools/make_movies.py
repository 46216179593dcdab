#!/usr/bin/env python3
"""Sample-content generator: writes movie files (docs/movie-format.md) from compact descriptions.

Each description file under tools/movies/ (one per subsystem, TOML) lists movies; each movie
lists symbols. A symbol is by default a clip showing a coloured panel in the app's picture-book
style (tools/art_style.py: soft gradient, darker rim, drawn icons); it can instead be a circle, a
text field or a bare shape, and clips can hold named children, several frames, labels and stop
actions. Test fixtures (movies written outside assets/) keep flat boxes captioned with the
symbol's name and the label in force, and a playhead ticker, so that snapshots show where each
clip stands; shipped movies draw none of those. See tools/movies/README.md for the keys.

    python3 tools/make_movies.py            # writes every movie
    python3 tools/make_movies.py --check    # fails (exit 1) when a committed movie is stale
    python3 tools/make_movies.py tools/movies/platform.toml   # only these descriptions

Standard library only.
"""
import argparse
import hashlib
import json
import pathlib
import sys
import tomllib

ROOT = pathlib.Path(__file__).resolve().parent.parent
DESCRIPTIONS = ROOT / "tools" / "movies"
sys.path.insert(0, str(ROOT / "tools"))
import art_style  # noqa: E402  (beside this script)

# A symbol without a colour gets one by its name: from the app's palette in shipped movies, from
# the fixtures' own flat colours in test fixtures.
PALETTE = [art_style.PALETTE[k] for k in art_style.CYCLE]
FIXTURE_PALETTE = ["#F4A261", "#E9C46A", "#8AB17D", "#2A9D8F", "#7FB3D5", "#C39BD3", "#F1948A",
                   "#F7DC6F", "#76D7C4", "#AEB6BF"]

CHILD_PROPS = ("x", "y", "scaleX", "scaleY", "rotation", "skewX", "skewY", "pivotX", "pivotY",
               "alpha", "visible")


class DescriptionError(Exception):
    pass


def colour_for(name, styled=True):
    digest = hashlib.sha1(name.encode("utf-8")).digest()
    palette = PALETTE if styled else FIXTURE_PALETTE
    return palette[digest[0] % len(palette)]


def props_of(entry, where):
    out = {}
    for key in CHILD_PROPS:
        if key in entry:
            out[key] = entry[key]
    if "scale" in entry:
        out["scaleX"] = out["scaleY"] = entry["scale"]
    unknown = set(entry) - set(CHILD_PROPS) - {
        "name", "symbol", "frames", "spans", "to", "keys", "scale", "frame", "tween", "mask"}
    if unknown:
        raise DescriptionError(f"{where}: unknown keys {sorted(unknown)}")
    return out


def span_range(value, total, where):
    if not (isinstance(value, list) and len(value) == 2 and all(isinstance(v, int) for v in value)):
        raise DescriptionError(f"{where}: a span is [first, last]")
    first, last = value
    if not 1 <= first <= last <= total:
        raise DescriptionError(f"{where}: span {value} outside frames 1..{total}")
    return first, last


def child_layer(child, total, where):
    """One child = one layer; returns the layer's JSON."""
    if "symbol" not in child:
        raise DescriptionError(f"{where}: a child needs 'symbol'")
    base = {"ref": child["symbol"]}
    if child.get("name"):
        base["name"] = child["name"]
    base.update(props_of(child, where))
    keyframes = []
    if "keys" in child:
        first, last = span_range(child.get("frames", [1, total]), total, where)
        keys = child["keys"]
        frames = [k.get("frame", first) for k in keys]
        if frames != sorted(set(frames)) or frames[0] != first or frames[-1] > last:
            raise DescriptionError(f"{where}: keys need rising frames starting at {first}")
        state = dict(base)
        for i, key in enumerate(keys):
            state = dict(state)
            state.update(props_of(key, f"{where}.keys[{i}]"))
            end = frames[i + 1] - 1 if i + 1 < len(keys) else last
            kf = dict(state, frame=frames[i], duration=end - frames[i] + 1)
            if key.get("tween") and i + 1 < len(keys):
                kf["tween"] = True
            keyframes.append(kf)
    else:
        spans = child.get("spans", [child.get("frames", [1, total])])
        previous_last = 0
        for i, span in enumerate(spans):
            first, last = span_range(span, total, f"{where}.spans[{i}]")
            if first <= previous_last + 1 and previous_last:
                raise DescriptionError(
                    f"{where}: spans must leave a gap (touching spans are one instance)")
            previous_last = last
            if "to" in child:
                if last == first:
                    raise DescriptionError(f"{where}: a tween needs a span of two frames or more")
                keyframes.append(dict(base, frame=first, duration=last - first, tween=True))
                end = dict(base)
                end.update(props_of(child["to"], f"{where}.to"))
                keyframes.append(dict(end, frame=last, duration=1))
            else:
                keyframes.append(dict(base, frame=first, duration=last - first + 1))
    layer = {"name": child.get("name") or child["symbol"], "keyframes": keyframes}
    if "mask" in child:
        layer["mask"] = child["mask"]
    return layer


def text_symbol(sym, text, own_field=False, font="DejaVu Sans"):
    """A text field; own_field: the description is of the field itself ("color" is its text's)."""
    colour = sym.get("text_color", sym.get("color") if own_field else None) or "#1B1B1B"
    fmt = {"font": sym.get("font", font), "size": sym.get("size", 20),
           "color": colour,
           "align": sym.get("align", "center")}
    if sym.get("bold", True):
        fmt["bold"] = True
    out = {"type": "text", "text": text, "width": sym.get("w", 200), "height": sym.get("h", 40),
           "format": fmt}
    for key in ("wordWrap", "multiline", "autoSize", "embedFonts", "selectable"):
        if key in sym:
            out[key] = sym[key]
    return out


def styled_draw(kind, w, h, colour, centred, flat=False, wide=None):
    """The picture-book drawing of a clip's or shape's box: rect, roundRect or circle; flat: one
    plain colour (dimming veils, hit areas), drawn `wide` across (centred) when given, so that
    it covers stages wider than the authored one."""
    x0, y0 = (-w / 2, -h / 2) if centred else (0, 0)
    if flat:
        dw = max(w, wide or w)
        return {"type": "shape", "draw": [{"fill": colour}, {"rect": [x0 - (dw - w) / 2, y0, dw, h]},
                                          {"endFill": True}]}
    small = min(w, h) < 40  # parts of a drawing (eyes, dots, petals): no rim, no shadow
    if kind == "circle":
        r = min(w, h) / 2
        return {"type": "shape", "draw": art_style.ball(x0 + w / 2, y0 + h / 2, r, colour,
                                                        rim=not small)}
    if kind == "rect" and (w >= 900 or h >= 600):  # a backdrop: square corners, no rim
        return {"type": "shape", "draw": art_style.backdrop(x0, y0, w, h, colour)}
    radius = min(min(w, h) / 4, 70) if kind == "roundRect" else min(min(w, h) / 8, 40)
    # Big cards (popups, the gate, pages) get no drop shadow: every fill of theirs is then at full
    # alpha, so they hide what lies under them, and the shadow hardly shows at that size.
    big = min(w, h) >= 300
    return {"type": "shape", "draw": art_style.panel(x0, y0, w, h, colour, radius=radius,
                                                     rim=not small, shade=not small,
                                                     drop=not big)}


def icon_draw(sym, w, h, centred, where):
    """The drawn icon a symbol asks for (key "icon"), centred on its box unless placed."""
    name = sym.get("icon")
    if not name:
        return []
    cx = sym.get("icon_x", 0 if centred else w / 2)
    cy = sym.get("icon_y", 0 if centred else h / 2)
    size = sym.get("icon_size", 0.62) * min(w, h)
    return drawn(where, art_style.icon, name, cx, cy, size, sym.get("icon_color", "#FFFFFF"))


def drawn(where, art, *args, **kwargs):
    """art(*args) of tools/art_style.py; an unknown name there is a description error."""
    try:
        return art(*args, **kwargs)
    except KeyError as e:
        raise DescriptionError(f"{where}: {e.args[0]}")


def scene_draw(sym, w, h, centred, where):
    """A simple illustrated background (key "scene") filling the symbol's box."""
    kind = sym.get("scene")
    if not kind:
        return []
    x0, y0 = (-w / 2, -h / 2) if centred else (0, 0)
    sw = sym.get("scene_w", w)  # a scene wider than the box, centred on it
    x0 -= (sw - w) / 2
    return drawn(where, art_style.scene, kind, x0, y0, sw, h, inner_w=w)


def face_draw(sym, w, h, centred, where):
    """A drawn animal face (key "face"), centred on the box, of radius a share of it."""
    out = []
    # "faces": more animals, each [kind, x, y, radius] in the symbol's own space
    for kind, x, y, r in ([[sym["face"], None, None, None]] if sym.get("face") else []) + \
            sym.get("faces", []):
        if kind not in art_style.ANIMALS:
            raise DescriptionError(f"{where}: unknown face {kind!r}")
        if x is None:
            x = sym.get("icon_x", 0 if centred else w / 2)
            y = sym.get("icon_y", 0 if centred else h / 2)
            r = sym.get("icon_size", 0.3) * min(w, h)
        out += art_style.face(kind, x, y, r)
    return out


def shape_draw(kind, w, h, colour, centred, styled=False, flat=False, wide=None):
    if styled:
        return styled_draw(kind, w, h, colour, centred, flat, wide)
    x0, y0 = (-w / 2, -h / 2) if centred else (0, 0)
    draw = [{"fill": colour}, {"line": 2, "color": "#333333"}]
    if kind == "circle":
        r = min(w, h) / 2
        draw.append({"circle": [x0 + w / 2, y0 + h / 2, r]})
    elif kind == "roundRect":
        draw.append({"roundRect": [x0, y0, w, h, min(w, h) / 4]})
    else:
        draw.append({"rect": [x0, y0, w, h]})
    draw.append({"endFill": True})
    return {"type": "shape", "draw": draw}


def label_height(sym, h, captions):
    """A clip label's box height: 40 for fixtures; in shipped movies tall enough for its size."""
    if "text_h" in sym:
        return min(h, sym["text_h"])
    return min(h, 40 if captions else max(40, sym.get("size", 20) * 1.5))


def clip_symbol(name, sym, symbols, where, captions=True, font="DejaVu Sans"):
    total = sym.get("frames", 1)
    if not isinstance(total, int) or total < 1:
        raise DescriptionError(f"{where}: frames must be a whole number >= 1")
    w, h = sym.get("w", 200), sym.get("h", 100)
    centred = sym.get("centered", True)
    layers = []
    shape = sym.get("shape", "rect")
    if shape != "none" or any(sym.get(k) for k in ("draw", "icon", "face", "faces", "scene")):
        drawing = (shape_draw(shape, w, h, sym.get("color", colour_for(name, not captions)), centred,
                              styled=not captions, flat=sym.get("flat", False),
                              wide=sym.get("scene_w"))
                   if shape != "none" else {"type": "shape", "draw": []})
        drawing["draw"] = (scene_draw(sym, w, h, centred, where) + drawing["draw"]
                           + sym.get("draw", []) + face_draw(sym, w, h, centred, where)
                           + icon_draw(sym, w, h, centred, where))
        symbols[f"{name}.bg"] = drawing
        layers.append({"name": "_bg", "keyframes": [
            {"ref": f"{name}.bg", "name": "_bg", "frame": 1, "duration": total}]})
    labels = sym.get("labels", {})
    text = sym.get("text", name if captions else "")
    if not captions:
        labels_shown = {}
    else:
        labels_shown = labels
    frame_texts = sym.get("texts")
    if frame_texts is not None:
        # One text per frame (a wordmark per language, say): each frame shows its own.
        if not (isinstance(frame_texts, list) and len(frame_texts) == total):
            raise DescriptionError(f"{where}: 'texts' needs one text per frame ({total})")
        tw, th = max(w - 8, 10), label_height(sym, h, captions)
        tx = 0 if centred else w / 2
        ty = (0 if centred else h / 2) + sym.get("text_y", 0)
        keyframes = []
        for i, shown in enumerate(frame_texts):
            label_name = f"{name}.text{i + 1}"
            symbols[label_name] = text_symbol(dict(sym, w=tw, h=th), shown, font=font)
            keyframes.append({"ref": label_name, "name": "_label", "frame": i + 1, "duration": 1,
                              "x": tx - tw / 2, "y": ty - th / 2})
        layers.append({"name": "_label", "keyframes": keyframes})
        text = ""
    if text:
        # The label shows the symbol's text, and the frame label in force when there are any.
        tx = 0 if centred else w / 2
        ty = (0 if centred else h / 2) + sym.get("text_y", 0)
        tw, th = max(w - 8, 10), label_height(sym, h, captions)
        starts = sorted(set([1] + list(labels_shown.values())))
        keyframes = []
        for i, first in enumerate(starts):
            last = starts[i + 1] - 1 if i + 1 < len(starts) else total
            in_force = [k for k, v in labels_shown.items() if v <= first]
            shown = (text if not in_force
                     else f"{text}: {max(in_force, key=lambda k: labels_shown[k])}")
            label_name = f"{name}.label{i + 1}" if len(starts) > 1 else f"{name}.label"
            symbols[label_name] = text_symbol(dict(sym, w=tw, h=th), shown, font=font)
            # Keyframes of different texts are separate spans: each section shows its own text.
            keyframes.append({"ref": label_name, "name": "_label", "frame": first,
                              "duration": last - first + 1, "x": tx - tw / 2, "y": ty - th / 2})
        layers.append({"name": "_label", "keyframes": keyframes})
    if total > 1 and captions and sym.get("ticker", True) and shape != "none":
        # A small dot that crosses the clip while it plays, so that playing clips are visible.
        symbols["_ticker"] = {"type": "shape", "draw": [
            {"fill": "#222222"}, {"circle": [0, 0, 5]}, {"endFill": True}]}
        left = (-w / 2 if centred else 0) + 8
        bottom = (h / 2 if centred else h) - 8
        kfs = [{"ref": "_ticker", "name": "_ticker", "frame": 1, "duration": total - 1,
                "x": left, "y": bottom, "tween": True},
               {"ref": "_ticker", "name": "_ticker", "frame": total, "x": left + w - 16,
                "y": bottom}]
        layers.append({"name": "_ticker", "keyframes": kfs})
    for i, child in enumerate(sym.get("children", [])):
        layers.append(child_layer(child, total, f"{where}.children[{i}]"))
    out = {"type": "clip", "frames": total, "layers": layers}
    if labels:
        out["labels"] = labels
    actions = [{"frame": f, "do": "stop"} for f in sym.get("stop", [])]
    actions += sym.get("actions", [])
    if actions:
        out["actions"] = sorted(actions, key=lambda a: a["frame"])
    return out


SYMBOL_KEYS = {"type", "shape", "w", "h", "color", "text", "text_color", "size", "font", "bold",
               "align", "centered", "frames", "labels", "stop", "actions", "children", "ticker",
               "wordWrap", "multiline", "autoSize", "embedFonts", "selectable", "draw", "icon",
               "icon_color", "icon_size", "icon_x", "icon_y", "face", "faces", "scene", "scene_w", "flat", "texts", "text_h",
               "text_y"}


def build_movie(desc, where):
    """desc["captions"]: draw names, labels in force and tickers (default: only for movies
    written outside assets/, which are test fixtures)."""
    symbols = {}
    captions = desc.get("captions", not str(desc.get("out", "")).startswith("assets/"))
    font = "DejaVu Sans" if captions else desc.get("font", "Andika Compact")
    for name, sym in desc.get("symbols", {}).items():
        swhere = f"{where}.symbols.{name}"
        unknown = set(sym) - SYMBOL_KEYS
        if unknown:
            raise DescriptionError(f"{swhere}: unknown keys {sorted(unknown)}")
        kind = sym.get("type", "clip")
        if kind == "clip":
            symbols[name] = clip_symbol(name, sym, symbols, swhere, captions, font)
        elif kind == "text":
            symbols[name] = text_symbol(dict(sym, bold=sym.get("bold", False)),
                                        sym.get("text", name if captions else ""), own_field=True,
                                        font=font)
        elif kind == "shape":
            w, h, centred = sym.get("w", 200), sym.get("h", 100), sym.get("centered", True)
            if sym.get("shape", "rect") == "none":
                symbols[name] = {"type": "shape", "draw": list(sym.get("draw", []))}
            else:
                symbols[name] = shape_draw(sym.get("shape", "rect"), w, h,
                                           sym.get("color", colour_for(name, not captions)),
                                           centred, styled=not captions,
                                           flat=sym.get("flat", False), wide=sym.get("scene_w"))
                symbols[name]["draw"] += sym.get("draw", [])
            symbols[name]["draw"] = scene_draw(sym, w, h, centred, swhere) + symbols[name]["draw"]
            symbols[name]["draw"] += (face_draw(sym, w, h, centred, swhere)
                                      + icon_draw(sym, w, h, centred, swhere))
        else:
            raise DescriptionError(f"{swhere}: unknown type {kind!r}")
    for name, sym in symbols.items():
        for layer in sym.get("layers", []):
            for kf in layer["keyframes"]:
                if kf["ref"] not in symbols:
                    raise DescriptionError(f"{where}.symbols.{name}: unknown symbol {kf['ref']!r}")
    movie = {"format": "storyapp-movie", "version": 1, "symbols": symbols}
    for key in ("width", "height", "frameRate", "root"):
        if key in desc:
            movie[key] = desc[key]
    if "exports" in desc:
        movie["exports"] = desc["exports"]
    if "fonts" in desc:
        movie["fonts"] = desc["fonts"]
    if "sounds" in desc:
        movie["sounds"] = desc["sounds"]
    return movie


LANGUAGE_CODES = {"en", "fr", "es", "zh-CN", "zh", "english", "French", "Spanish", "Chinese"}


def id_texts(movie, words=()):
    """Texts of a shipped movie that a person would read as an internal id: a symbol name, an
    instance name, a frame label or a language code drawn as text, or a playhead ticker. words:
    texts that are a person's words although a key is spelt the same (an English category title
    equal to its catalogue key)."""
    symbols = movie["symbols"]
    names = set(symbols) | LANGUAGE_CODES
    for sym in symbols.values():
        names.update(sym.get("labels", {}))
        for layer in sym.get("layers", []):
            for kf in layer["keyframes"]:
                if kf.get("name"):
                    names.add(kf["name"])
    found = []
    for name, sym in symbols.items():
        text = sym.get("text", "").strip()
        # Numbers and single letters are content (dots to join, letters to trace).
        if (sym.get("type") == "text" and text in names and text not in words
                and not (text.isdigit() or len(text) == 1)):
            found.append(f"{name} draws {text!r}")
    if "_ticker" in symbols:
        found.append("a playhead ticker")
    return found


def render(movie):
    return json.dumps(movie, indent=1, sort_keys=True, ensure_ascii=False) + "\n"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("descriptions", nargs="*", type=pathlib.Path)
    parser.add_argument("--check", action="store_true",
                        help="compare with the files on disk instead of writing them")
    args = parser.parse_args(argv)
    files = args.descriptions or sorted(DESCRIPTIONS.glob("*.toml"))
    stale, written = [], 0
    for path in files:
        try:
            desc = tomllib.loads(path.read_text(encoding="utf-8"))
            for i, movie_desc in enumerate(desc.get("movie", [])):
                where = f"{path.name}: movie[{i}]"
                if "out" not in movie_desc:
                    raise DescriptionError(f"{where}: needs 'out'")
                out = ROOT / movie_desc["out"]
                movie = build_movie(movie_desc, where)
                if str(movie_desc["out"]).startswith("assets/"):
                    ids = id_texts(movie, movie_desc.get("words", ()))
                    if ids:
                        raise DescriptionError(f"{where}: shows ids as text: " + "; ".join(ids))
                text = render(movie)
                if args.check:
                    if not out.exists() or out.read_text(encoding="utf-8") != text:
                        stale.append(movie_desc["out"])
                else:
                    out.parent.mkdir(parents=True, exist_ok=True)
                    out.write_text(text, encoding="utf-8")
                    written += 1
        except (DescriptionError, tomllib.TOMLDecodeError, OSError) as e:
            print(f"make_movies: {path}: {e}", file=sys.stderr)
            return 2
    if args.check:
        if stale:
            print("make_movies: stale (run python3 tools/make_movies.py): " + ", ".join(stale),
                  file=sys.stderr)
            return 1
        print("make_movies: all movies up to date")
        return 0
    print(f"make_movies: wrote {written} movie(s)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
