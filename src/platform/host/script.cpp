// Parsing of run scripts into commands; every bad line is reported with its line number.
#include "platform/host/script.h"

#include <algorithm>
#include <optional>

#include "platform/host/text_parse.h"
#include "platform/loop/clock.h"

namespace plat::host {
namespace {

using detail::parseNumber;
using detail::splitWords;
using detail::trim;

// Cuts a comment: "#" at the start of the line or after a blank.
std::string_view stripComment(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    // A "#" inside a word is kept: "tap a#b" is unchanged, while "wait 5 # pause" becomes "wait 5
    // " with a trailing blank, which the caller trims.
    if (line[i] == '#' && (i == 0 || detail::isBlank(line[i - 1]))) return line.substr(0, i);
  }
  return line;
}

// The rest of the line after the first n words (with inner blanks kept).
std::string_view restAfterWords(std::string_view s, int n) {
  // Each round skips blanks and then one word. For "until  two  words" and n = 1 the result is
  // "two  words"; with fewer than n words, i stops at the end and the result is empty.
  std::size_t i = 0;
  for (int k = 0; k < n; ++k) {
    while (i < s.size() && detail::isBlank(s[i])) ++i;
    while (i < s.size() && !detail::isBlank(s[i])) ++i;
  }
  return trim(s.substr(i));
}

// A snapshot name becomes a file name in the shots folder: plain characters only.
bool validShotName(std::string_view s) {
  // With no slash allowed and no dot in front, names such as "../a" or ".." are refused; "page.1"
  // passes.
  if (s.empty() || s.size() > 100 || s.front() == '.') return false;
  for (char c : s) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// An instance-name path: dotted names, no empty component.
bool validPath(std::string_view s) {
  // Only the placing of the dots is checked: "menu.play" passes, while ".menu", "menu." and
  // "menu..play" fail. Whether such an object exists is found out when the command runs.
  if (s.empty() || s.front() == '.' || s.back() == '.') return false;
  return s.find("..") == std::string_view::npos;
}

std::optional<double> fraction(std::string_view s) {
  auto v = parseNumber(s);
  if (!v || *v < 0 || *v > 1) return std::nullopt;
  return v;
}

std::optional<double> duration(std::string_view s) {
  auto v = parseNumber(s);
  // Up to a day of simulated time: enough for any flow, bounded against typos.
  if (!v || *v < 0 || *v > 86400000.0) return std::nullopt;
  return v;
}

// Parses one non-empty line; returns an error text or "".
std::string parseLine(std::string_view line, ScriptCommand& c) {
  // w[0] needs at least one word in the line; parseScript ensures this by trimming and by skipping
  // empty lines.
  auto w = splitWords(line);
  std::string_view verb = w[0];
  // n counts the words after the verb, so "wait MS" has n = 1 and needs two words in all. The
  // result is "" when the count fits.
  auto arity = [&](std::size_t n, const char* form) -> std::string {
    return w.size() == n + 1 ? std::string() : detail::cat({"expects '", form, "'"});
  };

  if (verb == "wait") {
    if (auto e = arity(1, "wait MS"); !e.empty()) return e;
    auto ms = duration(w[1]);
    if (!ms) return detail::cat({"wait: '", w[1], "' is not a duration in ms (0..86400000)"});
    c.kind = CommandKind::Wait;
    c.ms = *ms;
    return "";
  }
  if (verb == "until") {
    if (w.size() < 2) return "expects 'until TEXT [MS]'";
    c.kind = CommandKind::Until;
    c.ms = kDefaultUntilMs;
    std::string_view rest = restAfterWords(line, 1);
    if (w.size() >= 3) {
      // The last word is the time limit only if another text word stands before it and it reads as
      // a duration. "until loaded 5000" looks for "loaded" for 5000 ms, while "until 5000" looks
      // for the text "5000" with the default limit. A number above a day, as in "until id
      // 99999999", stays part of the text.
      if (auto ms = duration(w.back())) {
        c.ms = *ms;
        // The line was trimmed, so rest ends exactly with the last word and cutting by its length
        // removes just that. The trim then takes off the blank before it, which would otherwise be
        // part of the searched text.
        rest = trim(rest.substr(0, rest.size() - w.back().size()));
      }
    }
    c.text = std::string(rest);
    return "";
  }
  if (verb == "tap") {
    // A lone number is not taken as a path: "tap 0.5" falls through to the usage error, since it
    // is more likely a missing Y.
    if (w.size() == 2 && !parseNumber(w[1])) {
      if (!validPath(w[1])) return detail::cat({"tap: '", w[1], "' is not an instance-name path"});
      c.kind = CommandKind::TapPath;
      c.text = std::string(w[1]);
      return "";
    }
    if (w.size() == 3) {
      auto x = fraction(w[1]), y = fraction(w[2]);
      if (!x || !y) return "tap: X and Y are stage fractions from 0 to 1";
      c.kind = CommandKind::TapAt;
      c.x = *x;
      c.y = *y;
      return "";
    }
    return "expects 'tap PATH' or 'tap X Y'";
  }
  if (verb == "press" || verb == "move" || verb == "release") {
    c.kind = verb == "press"  ? CommandKind::Press
             : verb == "move" ? CommandKind::Move
                              : CommandKind::Release;
    if (w.size() == 2 && !parseNumber(w[1])) {
      // At the centre of the first visible object whose path ends with PATH, as tap PATH.
      if (!validPath(w[1]))
        return detail::cat({verb, ": '", w[1], "' is not an instance-name path"});
      // A non-empty text tells the driver to use the path; in the X Y form it stays empty and x
      // and y count.
      c.text = std::string(w[1]);
      return "";
    }
    // The text is held in a local because arity takes a bare character pointer, which must stay
    // valid during the call.
    std::string form = detail::cat({verb, " X Y"});
    if (auto e = arity(2, form.c_str()); !e.empty()) return e;
    auto x = fraction(w[1]), y = fraction(w[2]);
    if (!x || !y) return detail::cat({verb, ": X and Y are stage fractions from 0 to 1"});
    c.x = *x;
    c.y = *y;
    return "";
  }
  // A line with text to type is handled in parseScript before it gets here, because splitting and
  // trimming would lose its blanks. A bare "type" ends here.
  if (verb == "type") return "expects 'type TEXT'";
  if (verb == "key") {
    if (w.size() != 2 || w[1] != "back") return "expects 'key back'";
    c.kind = CommandKind::KeyBack;
    return "";
  }
  if (verb == "clock") {
    if (auto e = arity(1, "clock ISO-TIME"); !e.empty()) return e;
    std::int64_t ms = 0;
    // The parsed value is dropped; the driver hands the text to the wall clock when the command
    // runs.
    if (!WallClock::parseIso(w[1], ms))
      return detail::cat({"clock: '", w[1], "' is not YYYY-MM-DDTHH:MM[:SS]"});
    c.kind = CommandKind::SetClock;
    c.text = std::string(w[1]);
    return "";
  }
  if (verb == "deactivate" || verb == "activate" || verb == "quit") {
    if (w.size() != 1) return detail::cat({"'", verb, "' takes no argument"});
    c.kind = verb == "deactivate" ? CommandKind::Deactivate
             : verb == "activate" ? CommandKind::Activate
                                  : CommandKind::Quit;
    return "";
  }
  if (verb == "shot" || verb == "dump") {
    std::string form = detail::cat({verb, " NAME"});
    if (auto e = arity(1, form.c_str()); !e.empty()) return e;
    if (!validShotName(w[1]))
      return detail::cat(
          {verb, ": '", w[1], "' is not a plain file name (letters, digits, - _ .)"});
    c.kind = verb == "shot" ? CommandKind::Shot : CommandKind::Dump;
    c.text = std::string(w[1]);
    return "";
  }
  if (verb == "expect") {
    if (w.size() < 2) return "expects 'expect screen|trace|visible|exited|layout ...'";
    std::string_view what = w[1];
    if (what == "screen") {
      if (auto e = arity(2, "expect screen ID"); !e.empty()) return e;
      c.kind = CommandKind::ExpectScreen;
      c.text = std::string(w[2]);
      return "";
    }
    if (what == "trace") {
      if (w.size() < 3) return "expects 'expect trace TEXT'";
      c.kind = CommandKind::ExpectTrace;
      // Unlike a screen id, the text may hold several words, so it is cut from the line with its
      // inner blanks kept instead of being rebuilt from w.
      c.text = std::string(restAfterWords(line, 2));
      return "";
    }
    if (what == "visible") {
      if (auto e = arity(2, "expect visible PATH"); !e.empty()) return e;
      if (!validPath(w[2])) return detail::cat({"expect visible: '", w[2], "' is not a path"});
      c.kind = CommandKind::ExpectVisible;
      c.text = std::string(w[2]);
      return "";
    }
    if (what == "exited") {
      if (auto e = arity(1, "expect exited"); !e.empty()) return e;
      c.kind = CommandKind::ExpectExited;
      return "";
    }
    if (what == "layout") {
      if (auto e = arity(1, "expect layout"); !e.empty()) return e;
      c.kind = CommandKind::ExpectLayout;
      return "";
    }
    return detail::cat(
        {"unknown expectation '", what, "' (screen, trace, visible, exited, layout)"});
  }
  return detail::cat({"unknown command '", verb, "'"});
}

}  // namespace

// Turns the text into commands line by line and stops at the first bad line. An empty script, or
// one of comments only, is valid and gives no commands.
ScriptParseResult parseScript(std::string_view text) {
  ScriptParseResult r;
  int lineNo = 0;
  std::size_t pos = 0;
  // The test is <= so that a last line without a newline is read too. After "quit\n" one more,
  // empty line is read and skipped; setting pos to size + 1 then ends the loop.
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view raw =
        text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    // Blank and comment lines count as well, so the numbers in messages match those in an editor.
    ++lineNo;
    // Lines ending in CR LF would otherwise keep the CR, which "type" would pass on as text.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    // "type TEXT": the rest of the line as it is, blanks and "#" included.
    if (std::string_view t = raw.substr(std::min(raw.size(), raw.find_first_not_of(" \t")));
        t.size() > 5 && t.substr(0, 4) == "type" && detail::isBlank(t[4]) &&
        t.find('\0') == std::string_view::npos) {
      ScriptCommand c;
      c.line = lineNo;
      c.kind = CommandKind::Type;
      c.source = std::string(t);
      // Skips "type" and exactly one blank: "type  hi " yields " hi " with its second and its
      // trailing blank.
      c.text = std::string(t.substr(5));
      r.commands.push_back(std::move(c));
      continue;
    }
    // The comment goes first, since cutting it can leave blanks at the end for trim to remove.
    std::string_view line = trim(stripComment(raw));
    if (line.empty()) continue;
    if (line.find('\0') != std::string_view::npos) {
      r.errorLine = lineNo;
      r.error = detail::cat({"line ", std::to_string(lineNo), ": contains a NUL byte"});
      return r;
    }
    ScriptCommand c;
    c.line = lineNo;
    c.source = std::string(line);
    if (std::string err = parseLine(line, c); !err.empty()) {
      r.errorLine = lineNo;
      r.error = detail::cat({"line ", std::to_string(lineNo), ": ", err});
      r.commands.clear();
      return r;
    }
    r.commands.push_back(std::move(c));
  }
  r.ok = true;
  return r;
}

}  // namespace plat::host
