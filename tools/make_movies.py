#!/usr/bin/env python3
"""Sample-content generator: writes movie files (docs/movie-format.md) from compact descriptions.

Each description file under tools/movies/ (one per subsystem, TOML) lists movies; each movie
lists symbols. A symbol is by default a clip showing a labelled coloured rectangle; it can
instead be a circle, a text field or a bare shape, and clips can hold named children, several
frames, labels and stop actions. See tools/movies/README.md for the description keys.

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

# Soft colours that read well under black text; a symbol without a colour gets one by name.
PALETTE = ["#F4A261", "#E9C46A", "#8AB17D", "#2A9D8F", "#7FB3D5", "#C39BD3", "#F1948A",
           "#F7DC6F", "#76D7C4", "#AEB6BF"]

CHILD_PROPS = ("x", "y", "scaleX", "scaleY", "rotation", "skewX", "skewY", "pivotX", "pivotY",
               "alpha", "visible")


class DescriptionError(Exception):
    pass


def colour_for(name):
    digest = hashlib.sha1(name.encode("utf-8")).digest()
    return PALETTE[digest[0] % len(PALETTE)]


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


def text_symbol(sym, text, own_field=False):
    """A text field; own_field: the description is of the field itself ("color" is its text's)."""
    colour = sym.get("text_color", sym.get("color") if own_field else None) or "#1B1B1B"
    fmt = {"font": sym.get("font", "DejaVu Sans"), "size": sym.get("size", 20),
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


def shape_draw(kind, w, h, colour, centred):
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


def clip_symbol(name, sym, symbols, where):
    total = sym.get("frames", 1)
    if not isinstance(total, int) or total < 1:
        raise DescriptionError(f"{where}: frames must be a whole number >= 1")
    w, h = sym.get("w", 200), sym.get("h", 100)
    centred = sym.get("centered", True)
    layers = []
    shape = sym.get("shape", "rect")
    if shape != "none" or sym.get("draw"):
        drawing = (shape_draw(shape, w, h, sym.get("color", colour_for(name)), centred)
                   if shape != "none" else {"type": "shape", "draw": []})
        drawing["draw"] = drawing["draw"] + sym.get("draw", [])
        symbols[f"{name}.bg"] = drawing
        layers.append({"name": "_bg", "keyframes": [
            {"ref": f"{name}.bg", "name": "_bg", "frame": 1, "duration": total}]})
    labels = sym.get("labels", {})
    text = sym.get("text", name)
    if text:
        # The label shows the symbol's text, and the frame label in force when there are any.
        tx = 0 if centred else w / 2
        ty = 0 if centred else h / 2
        starts = sorted(set([1] + list(labels.values())))
        keyframes = []
        for i, first in enumerate(starts):
            last = starts[i + 1] - 1 if i + 1 < len(starts) else total
            in_force = [k for k, v in labels.items() if v <= first]
            shown = text if not in_force else f"{text}: {max(in_force, key=lambda k: labels[k])}"
            label_name = f"{name}.label{i + 1}" if len(starts) > 1 else f"{name}.label"
            symbols[label_name] = text_symbol(dict(sym, w=max(w - 8, 10), h=min(h, 40)), shown)
            # Keyframes of different texts are separate spans: each section shows its own text.
            keyframes.append({"ref": label_name, "name": "_label", "frame": first,
                              "duration": last - first + 1, "x": tx - max(w - 8, 10) / 2,
                              "y": ty - min(h, 40) / 2})
        layers.append({"name": "_label", "keyframes": keyframes})
    if total > 1 and sym.get("ticker", True) and shape != "none":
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
               "wordWrap", "multiline", "autoSize", "embedFonts", "selectable", "draw"}


def build_movie(desc, where):
    symbols = {}
    for name, sym in desc.get("symbols", {}).items():
        swhere = f"{where}.symbols.{name}"
        unknown = set(sym) - SYMBOL_KEYS
        if unknown:
            raise DescriptionError(f"{swhere}: unknown keys {sorted(unknown)}")
        kind = sym.get("type", "clip")
        if kind == "clip":
            symbols[name] = clip_symbol(name, sym, symbols, swhere)
        elif kind == "text":
            symbols[name] = text_symbol(dict(sym, bold=sym.get("bold", False)),
                                        sym.get("text", name), own_field=True)
        elif kind == "shape":
            if sym.get("shape", "rect") == "none":
                symbols[name] = {"type": "shape", "draw": list(sym.get("draw", []))}
            else:
                symbols[name] = shape_draw(sym.get("shape", "rect"), sym.get("w", 200),
                                           sym.get("h", 100), sym.get("color", colour_for(name)),
                                           sym.get("centered", True))
                symbols[name]["draw"] += sym.get("draw", [])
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
                text = render(build_movie(movie_desc, where))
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
