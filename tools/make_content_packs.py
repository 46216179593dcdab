#!/usr/bin/env python3
"""Makes the content-pack trees the local content server serves: good packs per language, a pack
found only on the fallback tree, and hostile packs (traversal, absolute path, symlink, entries
outside the pack's folder, truncated archive, and valid archives without the mode screen: empty,
only the folder, every other file). Every pack holds a mode-screen movie
(OPTION_BG/<key>_OPTIONBG.json, written with make_movies.py) whose instance "pack_<key>" names
the pack; the goose pack is a whole story (its art from story_art.py, its data file and sounds
from tools/packs/, made by make_story_content.py). Python standard library only.

Usage: make_content_packs.py OUT_DIR [--big-mb N]
Layout written under OUT_DIR:
  cradlezip/StoryFiles/[<lang>/]<name>.zip   primary tree ("en" has no language folder)
  StoryFiles/[<lang>/]<name>.zip             fallback tree
  repaired/[<lang>/]<name>.zip               a good pack under each hostile pack's name, for
                                             tests that replace a hostile pack on the server
"""
import argparse
import io
import os
import random
import stat
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_movies  # noqa: E402
import story_art  # noqa: E402

PACK_SOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "packs")

LANGS = ["en", "fr", "es", "zh-CN"]
GOOD = "goosegoldeneggs$NX"     # on both trees, every language
SECOND = "owlnight$NX"          # on both trees, every language (two packs in a row)
FALLBACK_ONLY = "fallbackonly$NX"
# Served specially by content_server.py whatever the file holds.
CUT_SHORT = "cutshort$NX"       # announces the whole length, sends half, closes
STATUS_500 = "status500$NX"     # answers 500
OVERSIZE = "oversize$NX"        # announces 8 GiB, sends nothing
TRICKLE = "trickle$NX"          # announces its length, sends a byte every half second
BIG = "bigpack$NX"              # only with --big-mb


def option_movie(key, lang):
    """The pack's mode screen as a movie: the story's picture with the three mode choices and a
    small golden badge, the instance "pack_<key>", that names the pack, so a scripted run can
    see which pack opened."""
    p = "Pack_" + key.replace("$", "") + "_" + lang.replace("-", "") + "_"
    symbols, root = story_art.mode_screen(p, "goose" if key == "goosegoldeneggs" else "farm")
    badge = p + "Badge"
    symbols[badge] = {"shape": "circle", "w": 90, "h": 90, "color": story_art.SUN, "text": ""}
    symbols[root]["children"].append({"name": "pack_" + key, "symbol": badge, "x": 1180, "y": 90})
    return make_movies.render(make_movies.build_movie(story_art.movie_desc(symbols, root),
                                                      f"pack {key} ({lang})"))


def story_movie(key, lang):
    """The goose story's pictures, one frame per scene, with its next and previous buttons."""
    symbols, root = story_art.goose_story("PackStory_" + key + "_" + lang.replace("-", "") + "_")
    desc = story_art.movie_desc(symbols, root, ["stnextbutton", "stprevbutton"])
    return make_movies.render(make_movies.build_movie(desc, f"pack story {key} ({lang})"))


def story_files(down_name, lang):
    """The generated data file and sounds of a pack story (tools/packs/<key>/<lang>/, made by
    make_story_content.py), keyed by their path in the archive; empty when there are none."""
    n = down_name.replace("$NX", "")
    base = os.path.join(PACK_SOURCES, n, lang)
    files = {}
    for folder, _, names in os.walk(base):
        for name in names:
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, base).replace(os.sep, "/")
            with open(path, "rb") as f:
                files[f"{down_name}/{rel}"] = f.read()
    return files


def pack_files(down_name, lang, scenes=2):
    """The files of a well-formed pack, as the players expect them. The goose story is a real
    story; the other packs carry a real mode screen and placeholders behind it."""
    n = down_name.replace("$NX", "")
    files = {f"{down_name}/OPTION_BG/{n}_OPTIONBG.json": option_movie(n, lang)}
    real = story_files(down_name, lang) if down_name == GOOD else {}
    if real:
        files.update(real)
        files[f"{down_name}/SWF/{n}_SWF.json"] = story_movie(n, lang)
        return files
    files.update({
        f"{down_name}/DATA/storiesData.xml":
            f'<story name="{n}" lang="{lang}" scenes="{scenes}"/>\n',
        f"{down_name}/SWF/{n}_SWF.json": '{"frames": 1}\n',
        f"{down_name}/OPTION_BG/OptMusic.mp3": "mp3-placeholder",
        f"{down_name}/mainbg.mp3": "mp3-placeholder",
    })
    for s in range(1, scenes + 1):
        files[f"{down_name}/MUSIC/snd_{n}_sc{s}.mp3"] = f"scene {s} {lang}"
    return files


def zip_bytes(entries):
    """entries: list of (name, data, unix_mode or None)."""
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data, mode in entries:
            info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            if mode is not None:
                info.create_system = 3  # Unix attributes
                info.external_attr = mode << 16
            z.writestr(info, data)
    return buf.getvalue()


def good_pack(down_name, lang):
    return zip_bytes([(k, v, None) for k, v in pack_files(down_name, lang).items()])


def hostile_packs(lang):
    """name -> archive bytes; each holds a valid pack plus one bad entry."""
    out = {}
    def with_extra(name, extra):
        entries = [(k, v, None) for k, v in pack_files(name, lang).items()]
        entries.append(extra)
        out[name] = zip_bytes(entries)
    with_extra("traversal$NX", ("traversal$NX/../../escaped.txt", "out", None))
    with_extra("absolute$NX", ("/tmp/storyapp-absolute-escape.txt", "out", None))
    with_extra("symlink$NX", ("symlink$NX/link", "/etc/passwd", stat.S_IFLNK | 0o777))
    with_extra("outside$NX", ("otherstory/DATA/storiesData.xml", "<story shadow='1'/>", None))
    whole = good_pack("truncated$NX", lang)
    out["truncated$NX"] = whole[: len(whole) // 2]
    # Valid archives that hold nothing the item opens: none, only the pack's folder, or every
    # file but the mode screen.
    out["emptyzip$NX"] = zip_bytes([])
    out["folderonly$NX"] = zip_bytes([("folderonly$NX/", "", None)])
    out["nomodemovie$NX"] = zip_bytes(
        [(k, v, None) for k, v in pack_files("nomodemovie$NX", lang).items()
         if "/OPTION_BG/" not in k])
    return out


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def make(out_dir, big_mb=0):
    for tree in ("cradlezip/StoryFiles", "StoryFiles"):
        for lang in LANGS:
            folder = os.path.join(out_dir, tree, "" if lang == "en" else lang)
            packs = {GOOD: good_pack(GOOD, lang), SECOND: good_pack(SECOND, lang),
                     CUT_SHORT: good_pack(CUT_SHORT, lang), STATUS_500: good_pack(STATUS_500, lang),
                     TRICKLE: good_pack(TRICKLE, lang)}
            packs.update(hostile_packs(lang))
            if tree == "StoryFiles":
                packs[FALLBACK_ONLY] = good_pack(FALLBACK_ONLY, lang)
            if big_mb and lang == "en":
                rnd = random.Random(7)
                files = [(k, v, None) for k, v in pack_files(BIG, lang).items()]
                # Incompressible data, so the archive really is about big_mb megabytes.
                for i in range(big_mb):
                    files.append((f"{BIG}/DATA/blob{i}.bin", rnd.randbytes(1 << 20), None))
                packs[BIG] = zip_bytes(files)
            for name, data in packs.items():
                write(os.path.join(folder, name + ".zip"), data)
    for lang in LANGS:
        folder = os.path.join(out_dir, "repaired", "" if lang == "en" else lang)
        for name in hostile_packs(lang):
            write(os.path.join(folder, name + ".zip"), good_pack(name, lang))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("out_dir")
    ap.add_argument("--big-mb", type=int, default=0)
    a = ap.parse_args()
    make(a.out_dir, a.big_mb)


if __name__ == "__main__":
    main()
