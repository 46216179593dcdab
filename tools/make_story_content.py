#!/usr/bin/env python3
"""Writes the narrated stories' sample content:
- tools/movies/stories.toml: the mode screens and story movies of the shipped story "aarbyday"
  in every language (art in tools/story_art.py); then run tools/make_movies.py;
- assets/OfflineStories/<lang>/aarbyday/DATA/storiesData.xml, its narration
  (MUSIC/snd_aarbyday_sc<k>.mp3, spoken with espeak-ng), the title and story music
  (OPTION_BG/OptMusic.mp3, mainbg.mp3) and, in English, the word sounds (WORDS/<word>.mp3);
- assets/CommonSounds/<folder>/<file>.mp3: the tap sounds the story movies' labels name;
- tools/packs/goosegoldeneggs/<lang>/: the data file and sounds of the pack story, which
  tools/make_content_packs.py puts into its archives.

The "lyrics" of each scene come from the audio made in the same run: in English each word is
spoken on its own and the clips are joined, so every word's start time is known; in the other
languages the sentence is spoken whole and the lyrics are its start and end.

    python3 tools/make_story_content.py && python3 tools/make_movies.py tools/movies/stories.toml

Needs espeak-ng, sox and lame (scripts/install-deps.sh). Standard library otherwise.
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import story_art  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
TOML_OUT = ROOT / "tools" / "movies" / "stories.toml"
PACKS = ROOT / "tools" / "packs"
LANGS = ["en", "fr", "es", "zh-CN"]
VOICE = {"en": "en", "fr": "fr", "es": "es", "zh-CN": "cmn"}
LEAD_IN = 0.4   # seconds of quiet before the first word
WORD_GAP = 0.1  # between English words
TAIL = 0.6      # after the last word

TEXT = 0x3B2F2F
LIT = 0xE4572E

# The farm story: per scene its layout (fractions of W and H) and its sentence per language.
# Scene 1 holds "@" before its closing mark; scene 2 in French a double blank and a no-break
# space; scene 3 is long enough to wrap; scene 4 starts too far right (the fit moves it);
# scene 5 starts above the stage and left of 0.12 W (both corrected).
FARM = [
    {"layout": dict(width=0.7, textsize=16, marginTop=0.31, marginLeft=0.15),
     "en": "The sun wakes up the sleepy farm@.",
     "fr": "Le soleil réveille la ferme endormie@.",
     "es": "El sol despierta a la granja dormida@.",
     "zh-CN": "太阳叫醒了沉睡的农场@。"},
    {"layout": dict(width=0.72, textsize=15, marginTop=0.31, marginLeft=0.14),
     "en": "Mother Duck takes her little duckling to the pond.",
     "fr": "Maman Cane emmène son caneton à la mare.  Coin,\u00a0coin\u00a0!",
     "es": "Mamá Pata lleva a su patito al estanque.",
     "zh-CN": "鸭妈妈带着小鸭子去池塘。"},
    {"layout": dict(width=0.5, textsize=14, marginTop=0.24, marginLeft=0.3),
     "en": "The hen, the cow and the pigs dance in the yard, and the happy little pigs roll in the warm brown mud.",
     "fr": "La poule, la vache et les cochons dansent dans la cour, et les petits cochons roulent dans la boue.",
     "es": "La gallina, la vaca y los cerditos bailan en el patio, y los cerditos ruedan en el barro.",
     "zh-CN": "母鸡、奶牛和小猪在院子里跳舞， 小猪在泥巴里打滚。"},
    {"layout": dict(width=0.8, textsize=15, marginTop=0.3, marginLeft=0.62),
     "en": "The wind turns the vane and lifts the red kite high.",
     "fr": "Le vent fait tourner la girouette et le cerf-volant rouge.",
     "es": "El viento mueve la veleta y la cometa roja.",
     "zh-CN": "风吹动了风向标和红风筝。"},
    {"layout": dict(width=0.7, textsize=15, marginTop=-0.02, marginLeft=0.05,
                    fontcolor=0xFFF6E0, fonthighlight=0xFFD23F),
     "en": "At night the owl says hoot and the farm goes to sleep.",
     "fr": "La nuit, le hibou chante et la ferme s'endort.",
     "es": "De noche, el búho canta y la granja se duerme.",
     "zh-CN": "夜里猫头鹰在唱歌， 农场睡着了。"},
]

# The sentence builder's blanks (English only): tokens as they stand, without "@".
FARM_WORDS = [["sun", "farm."], ["Duck", "duckling", "pond."], ["hen,", "cow", "pigs", "mud."],
              ["wind", "red", "kite"], ["owl", "hoot", "sleep."]]

GOOSE = [
    {"layout": dict(width=0.7, textsize=16, marginTop=0.25, marginLeft=0.15),
     "en": "A farmer had a goose that laid one golden egg each day@.",
     "fr": "Un fermier avait une oie qui pondait un œuf d'or chaque jour@.",
     "es": "Un granjero tenía una oca que ponía un huevo de oro cada día@.",
     "zh-CN": "农夫有一只每天下一个金蛋的鹅@。"},
    {"layout": dict(width=0.7, textsize=15, marginTop=0.28, marginLeft=0.15,
                    fontcolor=0xFFF6E0, fonthighlight=0xFFD23F),
     "en": "He waited each night and was happy with one egg.",
     "fr": "Il attendait chaque soir et il était content.",
     "es": "Esperaba cada noche y estaba contento.",
     "zh-CN": "他每天晚上耐心等待， 很开心。"},
]
GOOSE_WORDS = [["goose", "golden", "egg"], ["night", "happy", "egg."]]

# Tap sounds: folder, file, sox synthesis.
TAP_SOUNDS = [
    ("animals", "quack", "synth 0.25 square 420-300 vol 0.3"),
    ("animals", "ribbit", "synth 0.12 square 220 synth 0.12 square 260 : synth 0.14 square 200 vol 0.3"),
    ("animals", "peep", "synth 0.12 sine 2200-2600 vol 0.3"),
    ("animals", "baa", "synth 0.5 sawtooth 330 tremolo 18 60 vol 0.25"),
    ("animals", "honk", "synth 0.3 square 300-260 vol 0.3"),
    ("instruments", "bell", "synth 0.8 sine 1320 fade q 0.01 0.8 0.7 vol 0.35"),
    ("water", "splash", "synth 0.4 pinknoise fade q 0.01 0.4 0.35 vol 0.4"),
    ("whistle", "whee", "synth 0.5 sine 900-1800 vol 0.3"),
    ("birds", "hoot", "synth 0.35 sine 420 fade q 0.05 0.35 0.2 : synth 0.45 sine 380 fade q 0.05 0.45 0.3 vol 0.35"),
    ("emotions", "yawn", "synth 0.7 sine 500-300 tremolo 5 40 vol 0.3"),
    ("vocals", "hum", "synth 0.6 sine 260 tremolo 6 30 fade q 0.1 0.6 0.3 vol 0.2"),
    ("xtra", "ding", "synth 0.5 sine 1760 fade q 0.01 0.5 0.45 vol 0.3"),
]


def run(*cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def duration(wav):
    out = subprocess.run(["soxi", "-D", str(wav)], check=True, capture_output=True, text=True)
    return float(out.stdout.strip())


def mp3(wav, out):
    out.parent.mkdir(parents=True, exist_ok=True)
    run("lame", "--quiet", "-m", "m", "-b", "48", "--resample", "22.05", str(wav), str(out))


def speak(text, lang, wav, tmp):
    """Speaks text into wav (22.05 kHz mono), trimmed of silence at both ends."""
    raw = tmp / "raw.wav"
    run("espeak-ng", "-v", VOICE[lang], "-s", "135", "-w", str(raw), text)
    run("sox", str(raw), "-r", "22050", "-c", "1", "-b", "16", str(wav),
        "silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse")
    if duration(wav) <= 0.01:  # all silence (punctuation alone): a short pause instead
        run("sox", "-n", "-r", "22050", "-c", "1", "-b", "16", str(wav), "trim", "0", "0.15")


def silence(seconds, wav):
    run("sox", "-n", "-r", "22050", "-c", "1", "-b", "16", str(wav), "trim", "0", f"{seconds:.3f}")


def spoken_token(token):
    return token.replace("@", "").strip() or "."


def narrate(sentence, lang, out_mp3, tmp, words_dir=None):
    """Makes the scene's narration; returns the lyrics text. English: one start per token."""
    parts = [tmp / "lead.wav"]
    silence(LEAD_IN, parts[0])
    if lang == "en":
        times = []
        t = LEAD_IN
        for i, token in enumerate(sentence.split(" ")):
            clip = tmp / f"w{i}.wav"
            speak(spoken_token(token), lang, clip, tmp)
            times.append(t)
            parts.append(clip)
            gap = tmp / f"g{i}.wav"
            silence(WORD_GAP, gap)
            parts.append(gap)
            t += duration(clip) + WORD_GAP
            if words_dir is not None:
                name = word_file(token.replace("@", ""))
                if name:
                    mp3(clip, words_dir / (name + ".mp3"))
        lyrics = "#".join(f"{x:.2f}" for x in times)
    else:
        body = tmp / "body.wav"
        speak(sentence.replace("@", ""), lang, body, tmp)
        parts.append(body)
        lyrics = f"{LEAD_IN:.2f}#{LEAD_IN + duration(body):.2f}"
    tail = tmp / "tail.wav"
    silence(TAIL, tail)
    parts.append(tail)
    whole = tmp / "whole.wav"
    run("sox", *[str(p) for p in parts], str(whole))
    mp3(whole, out_mp3)
    return lyrics


def word_file(entry):
    """A word sound's file name: the entry without . , ; ? : and double quotes, lower case."""
    return re.sub(r'[.,;?:"]', "", entry).lower()


def music(out_dir, tmp):
    """The title jingle and the story's calm music loop."""
    notes = []
    for i, n in enumerate(["C5", "E5", "G5", "C6"]):
        f = tmp / f"t{i}.wav"
        run("sox", "-n", "-r", "22050", "-c", "1", "-b", "16", str(f), "synth", "0.35", "pluck", n,
            "fade", "q", "0.01", "0.35", "0.1", "vol", "0.35")
        notes.append(str(f))
    title = tmp / "title.wav"
    run("sox", *notes, str(title))
    mp3(title, out_dir / "OPTION_BG" / "OptMusic.mp3")
    notes = []
    for i, n in enumerate(["C4", "G4", "A4", "F4", "C4", "E4", "F4", "G4"]):
        f = tmp / f"m{i}.wav"
        run("sox", "-n", "-r", "22050", "-c", "1", "-b", "16", str(f), "synth", "0.9", "sine", n,
            "fade", "q", "0.05", "0.9", "0.3", "vol", "0.12")
        notes.append(str(f))
    loop = tmp / "loop.wav"
    run("sox", *notes, str(loop))
    mp3(loop, out_dir / "mainbg.mp3")


def attr(v):
    return f"0x{v:06x}" if isinstance(v, int) and not isinstance(v, bool) and v > 255 else str(v)


def data_file(key, scenes, lyrics, words, lang):
    """The story data file in the forms shipped files use: scene 4 single-quoted with no blank
    between attributes, blanks around "=" in scene 2, an older text kept in a comment."""
    lines = ['<?xml version="1.0" encoding="utf-8"?>', f'<STORIES lang="{lang}">',
             f'  <STORY title="{key}">']
    for k, scene in enumerate(scenes, start=1):
        lay = scene["layout"]
        a = [("name", f"scene{k}"), ("width", lay["width"]), ("scaling", "1"), ("height", "0.4"),
             ("textsize", lay["textsize"]), ("position", "topleft"), ("font", "Linotte-Bold"),
             ("marginTop", lay["marginTop"]), ("marginLeft", lay["marginLeft"]),
             ("fontcolor", attr(lay.get("fontcolor", TEXT))),
             ("fonthighlight", attr(lay.get("fonthighlight", LIT))),
             ("boldFontsize", "14"), ("lyrics", lyrics[k - 1])]
        if lang == "en" and words:
            a.append(("words", "~".join(words[k - 1])))
        text = scene[lang].replace("&", "&amp;").replace("<", "&lt;")
        if k == 2:
            lines.append(f"    <!-- an older text of this scene: <SCENE name=\"scene{k}\" "
                         f"lyrics=\"0.1#0.2\">Old words.</SCENE> -->")
            attrs = " ".join(f'{n} = "{v}"' for n, v in a)
            lines.append(f"    <SCENE {attrs} >\n      {text}\n    </SCENE>")
        elif k == 4:
            attrs = "".join(f"{n}='{v}'" for n, v in a)
            lines.append(f"    <SCENE {attrs}>{text}</SCENE>")
        else:
            attrs = " ".join(f'{n}="{v}"' for n, v in a)
            lines.append(f"    <SCENE {attrs}>{text}</SCENE>")
    lines += ["  </STORY>", "</STORIES>", ""]
    return "\n".join(lines)


def story_sounds(key, scenes, words, lang, folder, tmp):
    """Narration, music and (English) word sounds into folder; returns the lyrics per scene."""
    lyrics = []
    words_dir = folder / "WORDS" if lang == "en" and words else None
    for k, scene in enumerate(scenes, start=1):
        lyrics.append(narrate(scene[lang], lang, folder / "MUSIC" / f"snd_{key}_sc{k}.mp3", tmp,
                              words_dir))
    if words_dir is not None:
        # Every entry has a sound, also when its token is spoken with other punctuation.
        for entries in words:
            for e in entries:
                name = word_file(e)
                target = words_dir / (name + ".mp3")
                if not target.exists():
                    clip = tmp / "entry.wav"
                    speak(e, lang, clip, tmp)
                    mp3(clip, target)
    music(folder, tmp)
    return lyrics


# --- TOML -------------------------------------------------------------------------------------

def tq(s):
    return '"' + str(s).replace("\\", "\\\\").replace('"', '\\"') + '"'


def tv(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, (int, float)):
        return repr(round(v, 4)) if isinstance(v, float) else str(v)
    if isinstance(v, str):
        return tq(v)
    if isinstance(v, list):
        return "[" + ", ".join(tv(x) for x in v) + "]"
    if isinstance(v, dict):
        return "{ " + ", ".join(f"{k if re.fullmatch(r'[A-Za-z0-9_-]+', k) else tq(k)} = {tv(x)}"
                                for k, x in v.items()) + " }"
    raise TypeError(v)


def toml_movie(out, desc):
    lines = ["[[movie]]", f"out = {tq(out)}"]
    for k in ("width", "height", "frameRate", "root", "exports"):
        if k in desc:
            lines.append(f"{k} = {tv(desc[k])}")
    lines.append("")
    for name, sym in desc["symbols"].items():
        lines.append(f"[movie.symbols.{name}]")
        for k, v in sym.items():
            if k == "children":
                lines.append("children = [")
                lines += [f"  {tv(c)}," for c in v]
                lines.append("]")
            else:
                lines.append(f"{k} = {tv(v)}")
        lines.append("")
    return "\n".join(lines)


def write_toml():
    parts = ["# Generated by tools/make_story_content.py (art in tools/story_art.py); edit those,",
             "# not this file. The narrated stories' mode screens and story movies.", ""]
    for lang in LANGS:
        tag = lang.replace("-", "")
        base = f"assets/OfflineStories/{lang}/aarbyday"
        syms, root = story_art.mode_screen(f"FarmMode_{tag}_")
        parts.append(toml_movie(f"{base}/OPTION_BG/aarbyday_OPTIONBG.json",
                                story_art.movie_desc(syms, root)))
        syms, root = story_art.farm_story(f"Farm_{tag}_")
        parts.append(toml_movie(f"{base}/SWF/aarbyday_SWF.json",
                                story_art.movie_desc(syms, root, ["stnextbutton", "stprevbutton"])))
    TOML_OUT.write_text("\n".join(parts) + "\n", encoding="utf-8")
    print(TOML_OUT)


def main():
    write_toml()
    tmp = pathlib.Path(tempfile.mkdtemp())
    try:
        for folder, name, synth in TAP_SOUNDS:
            wav = tmp / "tap.wav"
            run("sox", "-R", "-n", "-r", "22050", "-c", "1", "-b", "16", str(wav), *synth.split())
            mp3(wav, ASSETS / "CommonSounds" / folder / f"{name}.mp3")
        for lang in LANGS:
            folder = ASSETS / "OfflineStories" / lang / "aarbyday"
            for sub in ("MUSIC", "WORDS"):
                shutil.rmtree(folder / sub, ignore_errors=True)
            lyrics = story_sounds("aarbyday", FARM, FARM_WORDS, lang, folder, tmp)
            (folder / "DATA").mkdir(parents=True, exist_ok=True)
            (folder / "DATA" / "storiesData.xml").write_text(
                data_file("aarbyday", FARM, lyrics, FARM_WORDS, lang), encoding="utf-8")
            pack = PACKS / "goosegoldeneggs" / lang
            shutil.rmtree(pack, ignore_errors=True)
            lyrics = story_sounds("goosegoldeneggs", GOOSE, GOOSE_WORDS, lang, pack, tmp)
            (pack / "DATA").mkdir(parents=True, exist_ok=True)
            (pack / "DATA" / "storiesData.xml").write_text(
                data_file("goosegoldeneggs", GOOSE, lyrics, GOOSE_WORDS, lang), encoding="utf-8")
            print(folder, pack)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
