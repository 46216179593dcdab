// Trace sinks and strict-mode counting.
#include <gtest/gtest.h>

#include "platform/util/trace.h"
#include "support/trace_capture.h"

// Checks that strict-mode errors are counted by which trace function is called, not by the text,
// while a capture receives the lines of both.
TEST(Trace, SinksReceiveEveryLineAndStrictModeCountsMissingParts) {
  plat::testing::TraceCapture capture;
  plat::trace("hello");
  plat::setStrict(true);
  plat::resetStrictErrors();
  plat::traceMissing("missing part: a.b");
  EXPECT_EQ(plat::strictErrors(), 1) << "a missing part in strict mode is an error";
  plat::trace("a line that merely says missing");
  plat::traceMissing("no symbol c");
  EXPECT_EQ(plat::strictErrors(), 2);
  EXPECT_EQ(plat::firstStrictError(), "missing part: a.b");
  EXPECT_EQ(plat::lastStrictError(), "no symbol c") << "named by its call, not by its wording";
  // The shared main fails a strict test that ends with errors counted, so the two made here must
  // be cleared.
  plat::resetStrictErrors();
  EXPECT_EQ(plat::firstStrictError(), "");
  EXPECT_TRUE(capture.contains("hello"));
  EXPECT_TRUE(capture.contains("missing part: a.b"));
}
