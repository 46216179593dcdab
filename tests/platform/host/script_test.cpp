// Run-script parsing: every command form, comments, and bad lines reported by line number.
#include <gtest/gtest.h>

#include "platform/host/script.h"

namespace plat::host {
namespace {

// One row of the table of valid scripts. The fields a command does not use are expected at 0 or
// the empty string, so a value that lands in the wrong field fails the row too.
struct GoodLine {
  const char* line;
  CommandKind kind;
  const char* text;
  double ms, x, y;
};

class ScriptGoodLine : public ::testing::TestWithParam<GoodLine> {};

// Every field of the parsed command is compared, not just its kind, so each row also pins what the
// parser leaves at its default.
TEST_P(ScriptGoodLine, ParsesToItsCommand) {
  const GoodLine& g = GetParam();
  auto r = parseScript(g.line);
  ASSERT_TRUE(r.ok) << r.error;
  // This has to be an assertion that stops the test, because the next statement indexes the first
  // command.
  ASSERT_EQ(r.commands.size(), 1u);
  const ScriptCommand& c = r.commands[0];
  EXPECT_EQ(c.kind, g.kind);
  EXPECT_EQ(c.text, g.text);
  EXPECT_DOUBLE_EQ(c.ms, g.ms);
  EXPECT_DOUBLE_EQ(c.x, g.x);
  EXPECT_DOUBLE_EQ(c.y, g.y);
  // Lines are counted from 1, and every row is a single line.
  EXPECT_EQ(c.line, 1);
}

// The arguments decide between forms: "tap 0.5 1" gives TapAt with x and y, while "tap
// playMc.videoMc" gives TapPath with text. Press, move and release keep one kind for both forms,
// so there only a filled text tells a path from a point. "until" takes a trailing number as its
// time limit and otherwise gets kDefaultUntilMs. A '#' after a space starts a comment, but "a#b"
// stays whole, and "type" keeps everything after its one separating space, including further
// spaces and '#'.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptGoodLine,
    ::testing::Values(
        GoodLine{"wait 250", CommandKind::Wait, "", 250, 0, 0},
        GoodLine{"wait 0.5", CommandKind::Wait, "", 0.5, 0, 0},
        GoodLine{"until loaded", CommandKind::Until, "loaded", kDefaultUntilMs, 0, 0},
        GoodLine{"until screen HOMESCREEN 3000", CommandKind::Until, "screen HOMESCREEN", 3000, 0,
                 0},
        GoodLine{"tap playMc.videoMc", CommandKind::TapPath, "playMc.videoMc", 0, 0, 0},
        GoodLine{"tap 0.5 1", CommandKind::TapAt, "", 0, 0.5, 1},
        GoodLine{"press 0 0.25", CommandKind::Press, "", 0, 0, 0.25},
        GoodLine{"move 0.3 0.3", CommandKind::Move, "", 0, 0.3, 0.3},
        GoodLine{"release 1 1", CommandKind::Release, "", 0, 1, 1},
        GoodLine{"press mainAct.btn1", CommandKind::Press, "mainAct.btn1", 0, 0, 0},
        GoodLine{"move btn2", CommandKind::Move, "btn2", 0, 0, 0},
        GoodLine{"release next", CommandKind::Release, "next", 0, 0, 0},
        GoodLine{"key back", CommandKind::KeyBack, "", 0, 0, 0},
        GoodLine{"clock 2027-01-01T08:30", CommandKind::SetClock, "2027-01-01T08:30", 0, 0, 0},
        GoodLine{"deactivate", CommandKind::Deactivate, "", 0, 0, 0},
        GoodLine{"activate", CommandKind::Activate, "", 0, 0, 0},
        GoodLine{"shot home-1", CommandKind::Shot, "home-1", 0, 0, 0},
        GoodLine{"dump home-1", CommandKind::Dump, "home-1", 0, 0, 0},
        GoodLine{"expect layout", CommandKind::ExpectLayout, "", 0, 0, 0},
        GoodLine{"expect screen HOMESCREEN", CommandKind::ExpectScreen, "HOMESCREEN", 0, 0, 0},
        GoodLine{"expect trace movie loaded: demo", CommandKind::ExpectTrace, "movie loaded: demo",
                 0, 0, 0},
        GoodLine{"expect visible playBtn", CommandKind::ExpectVisible, "playBtn", 0, 0, 0},
        GoodLine{"expect exited", CommandKind::ExpectExited, "", 0, 0, 0},
        GoodLine{"  quit   # done", CommandKind::Quit, "", 0, 0, 0},
        GoodLine{"expect trace a#b", CommandKind::ExpectTrace, "a#b", 0, 0, 0},
        GoodLine{"type hello", CommandKind::Type, "hello", 0, 0, 0},
        GoodLine{"  type  a & b = c # d %2B ", CommandKind::Type, " a & b = c # d %2B ", 0, 0, 0}));

TEST(Script, CommentsAndBlankLinesKeepLineNumbers) {
  auto r = parseScript("# demo\n\n   \nwait 100 # settle\r\n# tap\ntap playBtn\n");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.commands.size(), 2u);
  EXPECT_EQ(r.commands[0].line, 4);
  // The source kept for messages has lost the comment, the space before it and the carriage
  // return.
  EXPECT_EQ(r.commands[0].source, "wait 100");
  EXPECT_EQ(r.commands[1].line, 6);
  EXPECT_EQ(r.commands[1].text, "playBtn");
}

struct BadLine {
  const char* script;
  int line;
  // A fragment of the message rather than the whole of it, so the wording around it can change
  // without breaking the row.
  const char* mentions;
};

class ScriptBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptBadLine, FailsNamingTheLine) {
  auto r = parseScript(GetParam().script);
  EXPECT_FALSE(r.ok);
  // A failure yields no commands at all: in "wait 10\njump 3\n" the valid first line is dropped
  // along with the bad second one.
  EXPECT_TRUE(r.commands.empty());
  EXPECT_EQ(r.errorLine, GetParam().line);
  // Searching backwards from position 0 can match only at the start, so this is a test for the
  // prefix "line N:".
  EXPECT_EQ(r.error.rfind("line " + std::to_string(GetParam().line) + ":", 0), 0u) << r.error;
  EXPECT_NE(r.error.find(GetParam().mentions), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptBadLine,
    ::testing::Values(BadLine{"wait 10\njump 3\n", 2, "unknown command 'jump'"},
                      BadLine{"wait\n", 1, "wait MS"},
                      BadLine{"wait -5", 1, "not a duration"},
                      BadLine{"wait 1e9", 1, "not a duration"},
                      BadLine{"wait 1,5", 1, "not a duration"},
                      BadLine{"# c\ntap 0.5\n", 2, "tap PATH"},
                      BadLine{"tap 1.5 0.5", 1, "stage fractions"},
                      BadLine{"tap a..b", 1, "instance-name path"},
                      BadLine{"press 0.5", 1, "press X Y"},
                      BadLine{"move a..b", 1, "instance-name path"},
                      BadLine{"key home", 1, "key back"},
                      BadLine{"clock tomorrow", 1, "YYYY-MM-DD"},
                      BadLine{"quit now", 1, "takes no argument"},
                      BadLine{"shot ../../etc/x", 1, "plain file name"},
                      BadLine{"shot a/b", 1, "plain file name"},
                      BadLine{"shot .hidden", 1, "plain file name"},
                      BadLine{"dump ../x", 1, "dump: '../x' is not a plain file name"},
                      BadLine{"expect layout now", 1, "expect layout"},
                      BadLine{"expect", 1, "expect screen"},
                      BadLine{"expect screen", 1, "expect screen ID"},
                      BadLine{"expect trace", 1, "expect trace TEXT"},
                      BadLine{"expect exited now", 1, "expect exited"},
                      BadLine{"expect colour red", 1, "unknown expectation 'colour'"},
                      BadLine{"until", 1, "until TEXT"}));

}  // namespace
}  // namespace plat::host
