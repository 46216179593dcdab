#!/usr/bin/env python3
"""Writes the parents' questionnaire file assets/AppXMLs/Settings_FeedBack_Data.xml: six
questions, asked in file order and shown as they are in every language; "chkBoxBtn" questions
take several answers, "radioBtn" ones exactly one.

    python3 tools/make_parents_data.py [--check]
"""
import sys
from pathlib import Path
from xml.sax.saxutils import quoteattr, escape

OUT = Path(__file__).resolve().parent.parent / "assets/AppXMLs/Settings_FeedBack_Data.xml"

QUESTIONS = [
    ("Which stories does your child like best?", "chkBoxBtn",
     ["Animal stories", "Fairy tales", "Bedtime stories", "Fables", "Space stories"]),
    ("How often does your child use the app?", "radioBtn",
     ["Every day", "A few times a week", "Once a week", "Now and then", "This is our first time"]),
    ("Does your child listen to the stories on their own?", "radioBtn", ["Yes", "No"]),
    ("What does your child enjoy most?", "chkBoxBtn",
     ["Listening to the stories", "Reading along", "The songs", "The games", "The pictures"]),
    ("What would you like to see more of?", "chkBoxBtn",
     ["Longer stories", "More songs", "More games", "More languages", "Stories to colour"]),
    ("When does your child use the app?", "chkBoxBtn", ["In the morning", "After school", "At bedtime"]),
]


def render():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             "<!-- Made by tools/make_parents_data.py: the parents' questionnaire. -->",
             "<feedback_page>"]
    for question, kind, options in QUESTIONS:
        lines.append(f"  <fileman question={quoteattr(question)} chooseOpt={quoteattr(kind)} "
                     f"optNum=\"{len(options)}\">")
        lines += [f"    <optionText>{escape(o)}</optionText>" for o in options]
        lines.append("  </fileman>")
    lines.append("</feedback_page>")
    return "\n".join(lines) + "\n"


def main():
    text = render()
    if "--check" in sys.argv[1:]:
        if not OUT.exists() or OUT.read_text(encoding="utf-8") != text:
            print(f"make_parents_data: {OUT} differs from its description", file=sys.stderr)
            return 1
        print("make_parents_data: up to date")
        return 0
    OUT.write_text(text, encoding="utf-8")
    print(f"make_parents_data: wrote {OUT}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
