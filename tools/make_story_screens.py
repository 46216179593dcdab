#!/usr/bin/env python3
"""Writes the screens that follow a narrated story, and their sounds:
- tools/movies/story_screens.toml: the after-story popups "AppSWFs/PopupsAfterStoryEnded"
  (up next with its countdown, the choice of stories, home or replay) and the quiz
  "AppSWFs/Quiz"; then run tools/make_movies.py tools/movies/story_screens.toml;
- assets/QuizSounds/<story>/<question number>/<text>.mp3: every question (without "?") and
  answer of assets/AppXMLs/Quiz.xml, spoken with espeak-ng;
- assets/CommonSounds/y_activities/4_RightAnswerSound.mp3 and
  assets/CommonSounds/extra/wrong.mp3 (the quiz's right answer, the sentence builder's wrong
  drop), made with sox.

    python3 tools/make_story_screens.py && python3 tools/make_movies.py tools/movies/story_screens.toml

The art uses the palette and helpers of tools/story_art.py. Needs espeak-ng, sox and lame.
"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import story_art as sa  # noqa: E402
from make_story_content import toml_movie, mp3, run  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
TOML_OUT = ROOT / "tools" / "movies" / "story_screens.toml"

PH = 742          # authored popup height (scaled to 1.03 H by the code)
DIM_W = 2400      # the dim backdrop reaches past the sides of a 2:1 stage
FONT = "Andika Compact"


def text(a, key, w, h, size, color="#FFFFFF", wrap=False, align="center"):
    sym = a.name(f"t_{key}")
    d = {"type": "text", "text": "", "w": w, "h": h, "size": size, "text_color": color,
         "font": FONT, "bold": True, "align": align, "embedFonts": True}
    if wrap:
        d.update(wordWrap=True, multiline=True)
    a.symbols[sym] = d
    return sym


def panel(a, key, w, h, face=sa.CREAM, rim=sa.ORANGE):
    return [a.box(f"{key}Rim", w + 24, h + 24, rim), a.box(f"{key}Face", w, h, face)]


def dim(a, key):
    return a.box(f"{key}Dim", DIM_W, PH, "#1B2340", round_=False, alpha=0.55)


def round_button(a, key, icon, color=sa.ORANGE, r=58):
    base = [a.circle(f"{key}Shadow", r, sa.DARK, 0, 6, alpha=0.25), a.circle(f"{key}Ring", r, color),
            a.circle(f"{key}Face", r - 10, sa.CREAM)]
    return a.clip(f"{key}Btn", base + icon)


def icon_grid(a, k):
    return [a.box(f"{k}G{i}", 26, 26, [sa.PINK, sa.YELLOW, "#A9DFBF", sa.SKY_DEEP][i],
                  -16 + 32 * (i % 2), -16 + 32 * (i // 2)) for i in range(4)]


def icon_replay(a, k):
    return drawn_icon(a, k, "refresh", 76, sa.PURPLE)


def icon_quiz(a, k):
    return [a.box(f"{k}Bubble", 64, 52, sa.SKY_DEEP, 0, -6), a.box(f"{k}Tail", 18, 18, sa.SKY_DEEP, -16, 20, rotation=45),
            a.circle(f"{k}Dot1", 6, sa.WHITE, -18, -6), a.circle(f"{k}Dot2", 6, sa.WHITE, 0, -6),
            a.circle(f"{k}Dot3", 6, sa.WHITE, 18, -6)]


def drawn_icon(a, k, name, size, color):
    """A drawn icon of the app's style (tools/art_style.py) as one unnamed child."""
    sym = a.name(f"{k}Icon")
    a.symbols[sym] = {"type": "shape", "shape": "none", "w": size, "h": size, "icon": name,
                      "icon_size": 1, "icon_color": color}
    return [dict(symbol=sym, x=0, y=0)]


def icon_speaker(a, k, color=sa.PURPLE):
    return drawn_icon(a, k, "speaker", 52, color)


def placeholder(a, key, w, h):
    return a.clip(key, [a.box(f"{key}Box", w, h, "#FCE8C8"), a.box(f"{key}Inner", w - 20, h - 20, "#F8D9A8")])


def countdown(a, frames=120):
    """The clip "a": a ring of five dots going out one per second, and a play mark."""
    kids = [a.circle("cdFace", 70, sa.WHITE), a.box("cdPlayA", 36, 10, sa.ORANGE, 8, -11, rotation=30),
            a.box("cdPlayB", 36, 10, sa.ORANGE, 8, 11, rotation=-30), a.box("cdPlayC", 10, 34, sa.ORANGE, -8, 0)]
    per = frames // 5
    import math
    for i in range(5):
        ang = -math.pi / 2 + i * 2 * math.pi / 5
        dot = a.circle(f"cdDot{i}", 11, [sa.BARN, sa.ORANGE, sa.SUN, sa.GRASS, sa.SKY_DEEP][i],
                       round(52 * math.cos(ang)), round(52 * math.sin(ang)))
        dot["frames"] = [1, frames - per * i]
        kids.append(dot)
    return a.clip("Countdown", kids, frames=frames)


def popups():
    a = sa.Art("ASP_")
    # Frame 1: up next.
    timer = a.clip("Timer", [a.circle("tmRing", 84, sa.ORANGE), {"name": "a", "symbol": countdown(a)}])
    up = a.clip("UpNext", [
        dim(a, "up"), *panel(a, "up", 900, 560),
        a.box("upBanner", 520, 84, sa.PURPLE, 0, -270),
        {"name": "title_upNext", "symbol": text(a, "upTitle", 500, 60, 36), "x": -250, "y": -300},
        {"name": "frame", "symbol": placeholder(a, "Frame", 360, 264), "x": -170, "y": -20},
        {"name": "timer", "symbol": timer, "x": 230, "y": -20},
        {"name": "moreStories", "symbol": round_button(a, "upMore", icon_grid(a, "upm")), "x": -200, "y": 215},
        {"name": "replay", "symbol": round_button(a, "upReplay", icon_replay(a, "upr")), "x": 0, "y": 215},
        {"name": "quizBtn", "symbol": round_button(a, "upQuiz", icon_quiz(a, "upq")), "x": 200, "y": 215},
    ])
    # Frame 2: you may also like, with 1 to 4 places.
    pw, ph = 196, 144  # four fit a 4:3 stage
    frames = []
    for k in range(1, 5):
        xs = [(-(k - 1) / 2 + i) * (pw + 20) for i in range(k)]
        for i, x in enumerate(xs):
            frames.append({"name": f"f_{i}", "symbol": placeholder(a, f"Place{k}{i}", pw, ph),
                           "x": round(x), "y": 10, "frames": [k, k]})
    photos = a.clip("AllPhotos", frames, frames=4, stop=[1, 2, 3, 4])
    like = a.clip("YouMayLike", [
        dim(a, "yl"), *panel(a, "yl", 900, 420),
        a.box("ylBanner", 640, 84, sa.PURPLE, 0, -200),
        {"name": "title_youMayLike", "symbol": text(a, "ylTitle", 620, 60, 36), "x": -310, "y": -230},
        {"name": "allPhotos", "symbol": photos, "x": 0, "y": 20},
    ])
    # Frame 3: home or replay.
    home = a.clip("HomeReplay", [
        dim(a, "hr"), *panel(a, "hr", 700, 320),
        a.circle("hrStarA", 26, sa.SUN, -300, -150), a.circle("hrStarB", 18, sa.SUN, 300, -150),
        {"name": "moreStories", "symbol": round_button(a, "hrMore", icon_grid(a, "hrm"), r=78), "x": -210, "y": 0},
        {"name": "replay", "symbol": round_button(a, "hrReplay", icon_replay(a, "hrr"), r=78), "x": 0, "y": 0},
        {"name": "quizBtn", "symbol": round_button(a, "hrQuiz", icon_quiz(a, "hrq"), r=78), "x": 210, "y": 0},
    ])
    root = a.clip("Root", [
        {"name": "upNext", "symbol": up, "frames": [1, 1]},
        {"name": "youMayLike", "symbol": like, "frames": [2, 2]},
        {"name": "homeReplay", "symbol": home, "frames": [3, 3]},
    ], frames=3, stop=[1, 2, 3])
    return {"width": 1280, "height": PH, "frameRate": 24, "root": root, "symbols": a.symbols}


def quiz():
    a = sa.Art("QZ_")
    speaker = lambda k: a.clip(f"{k}Snd", [a.circle(f"{k}SndFace", 30, sa.WHITE)] + icon_speaker(a, k))
    question = a.clip("Question", [
        a.box("qBanner", 800, 130, sa.PURPLE),
        {"name": "txt", "symbol": text(a, "qTxt", 660, 100, 34, wrap=True), "x": -370, "y": -30},
        {"name": "snd", "symbol": speaker("q"), "x": 340, "y": 0},
    ])
    answers = []
    for i in range(1, 5):
        faces = [a.box(f"a{i}F1", 370, 120, sa.YELLOW), a.box(f"a{i}F2", 370, 120, "#8FD694"),
                 a.box(f"a{i}F3", 370, 120, "#F4978E")]
        for n, f in enumerate(faces, 1):
            f["frames"] = [n, n]
        holder = a.clip(f"Holder{i}", [a.box(f"a{i}Hit", 280, 110, "#FFFFFF", alpha=0.01),
                                       {"name": "txt", "symbol": text(a, f"aTxt{i}", 270, 90, 30, color=sa.DARK),
                                        "x": -135, "y": -22}])
        btn = a.clip(f"Answer{i}", [
            a.box(f"a{i}Rim", 386, 136, sa.ORANGE), *faces,
            {"name": "txtHolder", "symbol": holder, "x": -35, "y": 0},
            {"name": "snd", "symbol": speaker(f"a{i}"), "x": 145, "y": 0},
        ], frames=3, stop=[1, 2, 3])
        answers.append({"name": f"ans_{i}", "symbol": btn, "x": -200 + 400 * ((i - 1) % 2),
                        "y": 40 + 160 * ((i - 1) // 2)})
    close = a.clip("Close", [a.circle("xRing", 40, sa.BARN), a.circle("xFace", 32, sa.WHITE),
                             a.box("xA", 44, 10, sa.BARN, rotation=45), a.box("xB", 44, 10, sa.BARN, rotation=-45)])
    screen = a.clip("QuizScreen", [
        a.box("qzDim", DIM_W, PH, "#1B2340", round_=False, alpha=0.55),
        *panel(a, "qz", 880, 640, face="#E8F6FD", rim=sa.SKY_DEEP),  # fits a 4:3 stage
        a.circle("qzSunA", 36, sa.SUN, -400, -300), a.oval("qzCloud", 180, 54, sa.WHITE, 200, -330),
        {"name": "queTxtMc", "symbol": question, "x": 0, "y": -180},
        *answers,
        {"name": "closeMe", "symbol": close, "x": 410, "y": -290},
    ])
    root = a.clip("Root", [{"name": "quizScreen", "symbol": screen}])
    return {"width": 1280, "height": PH, "frameRate": 24, "root": root, "symbols": a.symbols}


def write_toml():
    parts = ["# Generated by tools/make_story_screens.py; edit that, not this file.",
             "# The after-story popups and the quiz.", "",
             toml_movie("assets/AppSWFs/PopupsAfterStoryEnded.json", popups()),
             toml_movie("assets/AppSWFs/Quiz.json", quiz())]
    TOML_OUT.write_text("\n".join(parts) + "\n", encoding="utf-8")
    print(TOML_OUT)


def quiz_sounds(tmp):
    root = ET.parse(ASSETS / "AppXMLs" / "Quiz.xml").getroot()
    out = ASSETS / "QuizSounds"
    shutil.rmtree(out, ignore_errors=True)
    for qset in root.findall("QUESTION"):
        story = qset.get("title", "")
        for n, que in enumerate(qset.findall("QUE"), 1):
            texts = [que.get("qText", "").replace("?", "")] + [(ans.text or "") for ans in que.findall("ANS")]
            for t in texts:
                if not t or "/" in t:
                    continue
                wav = tmp / "q.wav"
                run("espeak-ng", "-v", "en", "-s", "140", "-w", str(wav), t)
                mp3(wav, out / story / str(n) / f"{t}.mp3")


def effects(tmp):
    wav = tmp / "fx.wav"
    run("sox", "-R", "-n", "-r", "22050", "-c", "1", "-b", "16", str(wav),
        "synth", "0.12", "sine", "880", ":", "synth", "0.12", "sine", "1175", ":",
        "synth", "0.3", "sine", "1568", "fade", "q", "0.01", "0.3", "0.25", "vol", "0.35")
    mp3(wav, ASSETS / "CommonSounds" / "y_activities" / "4_RightAnswerSound.mp3")
    run("sox", "-R", "-n", "-r", "22050", "-c", "1", "-b", "16", str(wav),
        "synth", "0.18", "square", "220", ":", "synth", "0.25", "square", "160", "vol", "0.25")
    mp3(wav, ASSETS / "CommonSounds" / "extra" / "wrong.mp3")


def main():
    write_toml()
    tmp = pathlib.Path(tempfile.mkdtemp())
    try:
        effects(tmp)
        quiz_sounds(tmp)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
