// LyricTable: the timed lines of a sung book's song, read from the book's data file
// (StoryRhymes/<book key>/DATA/lyrics.txt), in one of two forms:
//
// - Text table (duckling, three pigs): one string of entries separated by "%", each entry three
//   fields: start time in seconds, end time in seconds, line text ("8.988353%13.118137%Line%...").
//   A stanza closes with an entry whose text is a single blank.
// - Tick table (riding hood): one row per line, four fields separated by tabs: the show tick (a
//   song clock value, whole half-seconds), the start and the end in seconds, the line text
//   (empty for a stanza's closing row).
//
// Numbers are read independently of the locale. A bad entry or row is traced with its number
// ("lyrics: FILE: entry K: problem") and left out; the others are kept, so one broken line never
// silences the whole song.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

struct LyricLine {
  double start = 0;   // seconds into the song
  double end = 0;     // seconds; the white sweep runs over end - start
  std::string text;
  int tick = -1;      // tick tables: the stored show tick; text tables: -1
};

struct LyricTable {
  enum class Kind { Text, Tick };
  Kind kind = Kind::Text;
  std::vector<LyricLine> lines;

  // `source` names the file in trace lines.
  static LyricTable parseTextTable(std::string_view text, const std::string& source);
  static LyricTable parseTickTable(std::string_view text, const std::string& source);
  // Reads the file from the application folder; a missing file gives an empty table (traced).
  static LyricTable load(const std::string& relativePath, Kind kind);
};

}  // namespace app
