// Layout check and stage dump for scripted runs: what a person sees of the stage's texts, and
// the faults a child's screen must not show (a text cut by its box or the stage edge, two texts
// on top of each other, an internal id shown as text, a glyph no font has).
//
// Who calls what: the scripted driver calls dumpStage() for "dump NAME" and layoutFaults() for
// "expect layout"; unit tests call both on small stages.
//
// What counts as shown: an object whose own visible flag and every ancestor's are on, whose
// alpha (times its ancestors') is above kShownAlpha, that is no mask, and that lies (at least in
// part) inside the stage and every scroll window and mask above it. A text that a later opaque
// drawing (a fully opaque filled shape or a bitmap) covers wholly is not shown either, nor is
// the part of an overlap that such a drawing covers. A text drawn over some of another's words
// (a phrase's highlight, a shadow) does not count as overlapping it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/display/geom.h"

namespace plat {
class Stage;
}

namespace plat::host {

inline constexpr double kShownAlpha = 0.05;
// Slack in stage pixels before a text counts as cut or two texts as overlapping.
inline constexpr double kLayoutSlack = 1.0;

// A shown text is an internal id when it equals an instance name on the stage, one of `ids`
// or a symbol name, and is not one of `texts`.
struct LayoutWords {
  // Ids of the app's data (record keys, text keys, language codes).
  std::vector<std::string> ids;
  // Texts the app gives people in the current language: an English "Tracing" is a text, though
  // "Tracing" is also a key and a button's instance name.
  std::vector<std::string> texts;
  // Whether a text names a symbol of a movie; null: no symbol check.
  std::function<bool(const std::string&)> isSymbol;
};

// One line per shown object, in drawing order: its instance-name path from the stage (an
// unnamed object appears as its kind in brackets, "[shape]"), its kind, its stage bounds
// "x,y wxh", and for a text field its box, its text (quoted, newlines as \n) and the number of
// glyphs drawn from the missing-glyph box when there are any.
std::vector<std::string> dumpStage(const Stage& stage);

// One line per fault, naming the text's path, its text and what is wrong; empty when the
// stage is fine.
std::vector<std::string> layoutFaults(const Stage& stage, const LayoutWords& words);

}  // namespace plat::host
