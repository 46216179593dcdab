// Run scripts: one command a line, parsed into a list the scripted driver executes.
//
//   wait MS                  advance the manual clock by MS
//   until TEXT [MS]          advance until a new trace line contains TEXT; fail after MS (10000)
//   tap PATH                 press and release on the first visible object whose instance-name
//                            path ends with PATH
//   tap X Y                  press and release at stage fractions X, Y (0..1)
//   press X Y | move X Y | release X Y
//   press PATH | move PATH | release PATH   the same at the centre of the first visible object
//                            whose instance-name path ends with PATH
//   key back                 the device back key
//   type TEXT                type TEXT (the rest of the line after one blank, blanks and "#"
//                            kept) into the input field that has the focus; an error if none
//   clock ISO-TIME           set the wall clock
//   deactivate | activate
//   shot NAME                write the stage to SHOTS/NAME.png
//   dump NAME                write what is shown on the stage (paths, bounds, texts) to
//                            SHOTS/NAME.txt (without a shots folder: to the trace)
//   expect screen ID | expect trace TEXT | expect visible PATH | expect exited
//   expect layout            no shown text is cut by its box or the stage, overlaps another,
//                            is an internal id or draws a missing glyph (layout_check.h)
//   quit
//
// "#" at the start of a word starts a comment that runs to the end of the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat::host {

enum class CommandKind {
  Wait,
  Until,
  TapPath,
  TapAt,
  Press,
  Move,
  Release,
  KeyBack,
  Type,
  SetClock,
  Deactivate,
  Activate,
  Shot,
  Dump,
  ExpectScreen,
  ExpectTrace,
  ExpectVisible,
  ExpectExited,
  ExpectLayout,
  Quit,
};

struct ScriptCommand {
  CommandKind kind = CommandKind::Quit;
  int line = 0;          // 1-based line in the script
  std::string source;    // the command as written (comment and outer blanks removed)
  std::string text;      // PATH, TEXT, ID, NAME or ISO-TIME (press, move, release: PATH or "")
  double ms = 0;         // wait and until
  double x = 0, y = 0;   // stage fractions for tap X Y, press, move, release
};

inline constexpr double kDefaultUntilMs = 10000;

struct ScriptParseResult {
  bool ok = false;
  std::vector<ScriptCommand> commands;
  int errorLine = 0;   // when !ok: the first bad line
  std::string error;   // "line N: what is wrong"
};

ScriptParseResult parseScript(std::string_view text);

}  // namespace plat::host
