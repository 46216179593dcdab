// LyricTable: reading the two lyric table forms, entry by entry, with the bad ones traced.
#include "app/rhymes/LyricTable.h"

#include <charconv>
#include <cmath>

#include "platform/io/files.h"
#include "platform/util/trace.h"

namespace app {
namespace {

// Turns a lyric data file into timed lines. load reads the text and hands it to one of two
// parsers, which cut it with split, convert numbers with parseNumber and test each line with
// checkTimes against the last line kept. What fails is reported through bad and skipped, so the
// kept lines have strictly rising starts. The fields are views into the caller's text, which must
// outlive the parse; the line text is copied out.
bool parseNumber(std::string_view s, double& out) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\r' || s.front() == '\n')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  // Requiring p == end rejects a number with something after it, such as "8.9x". from_chars also
  // accepts "inf" and "nan", which isfinite turns away.
  return ec == std::errc() && p == end && std::isfinite(out);
}

// Keeps empty fields, so n separators give n + 1 pieces: "a%%b" gives "a", "" and "b". The parsers
// count on this to hold columns in place.
std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  std::size_t from = 0;
  while (true) {
    std::size_t at = text.find(sep, from);
    if (at == std::string_view::npos) {
      out.push_back(text.substr(from));
      return out;
    }
    out.push_back(text.substr(from, at - from));
    from = at + 1;
  }
}

void bad(const std::string& source, const char* what, std::size_t n, const std::string& problem) {
  plat::trace("lyrics: " + source + ": " + what + " " + std::to_string(n) + ": " + problem);
}

// The checks both forms share; false (traced) when the line cannot be kept after `previous`.
bool checkTimes(const LyricLine& line, const LyricLine* previous, const std::string& source,
                const char* what, std::size_t n) {
  if (line.start < 0 || line.end < line.start) {
    bad(source, what, n, "its end comes before its start");
    return false;
  }
  // Equal starts are refused too. Since previous is the last line kept, a rejected line has no say
  // over the ones after it.
  if (previous && line.start <= previous->start) {
    bad(source, what, n, "it does not start after the line before it");
    return false;
  }
  return true;
}

}  // namespace

LyricTable LyricTable::parseTextTable(std::string_view text, const std::string& source) {
  LyricTable table;
  table.kind = Kind::Text;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  if (!text.empty() && text.back() == '%') text.remove_suffix(1);  // a closing separator
  if (text.empty()) return table;
  auto fields = split(text, '%');
  // With 7 fields the trace names entry 2, the partial one, and the loop below still reads entries
  // 0 and 1.
  if (fields.size() % 3 != 0) {
    bad(source, "entry", fields.size() / 3, "incomplete (the table ends inside it)");
  }
  for (std::size_t k = 0; k + 2 < fields.size(); k += 3) {
    LyricLine line;
    if (!parseNumber(fields[k], line.start) || !parseNumber(fields[k + 1], line.end)) {
      bad(source, "entry", k / 3, "its times are not numbers");
      continue;
    }
    line.text = std::string(fields[k + 2]);
    if (!checkTimes(line, table.lines.empty() ? nullptr : &table.lines.back(), source, "entry",
                    k / 3)) {
      continue;
    }
    table.lines.push_back(std::move(line));
  }
  return table;
}

LyricTable LyricTable::parseTickTable(std::string_view text, const std::string& source) {
  LyricTable table;
  table.kind = Kind::Tick;
  auto rows = split(text, '\n');
  std::size_t n = 0;
  for (auto row : rows) {
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    if (row.empty()) continue;
    // Counts from 0 over the rows that are not blank, rejected ones included, so the traced number
    // still matches the file's order.
    const std::size_t index = n++;
    auto fields = split(row, '\t');
    if (fields.size() != 4) {
      bad(source, "row", index, "it has " + std::to_string(fields.size()) + " fields, not 4");
      continue;
    }
    LyricLine line;
    double tick = 0;
    // The tick is read as a double so that a fraction is noticed: 12 passes, 12.5 is traced and
    // dropped.
    if (!parseNumber(fields[0], tick) || tick < 0 || tick != std::floor(tick) ||
        !parseNumber(fields[1], line.start) || !parseNumber(fields[2], line.end)) {
      bad(source, "row", index, "its tick or times are not numbers");
      continue;
    }
    line.tick = static_cast<int>(tick);
    line.text = std::string(fields[3]);
    const LyricLine* previous = table.lines.empty() ? nullptr : &table.lines.back();
    if (!checkTimes(line, previous, source, "row", index)) continue;
    // Unlike starts, equal ticks are allowed; only a step backwards is refused.
    if (previous && line.tick < previous->tick) {
      bad(source, "row", index, "its tick comes before the row above");
      continue;
    }
    table.lines.push_back(std::move(line));
  }
  return table;
}

LyricTable LyricTable::load(const std::string& relativePath, Kind kind) {
  auto text = plat::Files::current().readText(plat::Root::App, relativePath);
  if (!text) {
    plat::trace("lyrics: " + relativePath + " not found; the song plays without lines");
    LyricTable empty;
    empty.kind = kind;
    return empty;
  }
  return kind == Kind::Text ? parseTextTable(*text, relativePath)
                            : parseTickTable(*text, relativePath);
}

}  // namespace app
