// Shared main for every test binary: strict mode is on unless a test turns it off, so a missing
// named part fails the test that caused it.
#include <gtest/gtest.h>

#include "platform/util/trace.h"

namespace {

class StrictListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    plat::setStrict(true);
    plat::resetStrictErrors();
  }
  void OnTestEnd(const ::testing::TestInfo& info) override {
    if (plat::strict() && plat::strictErrors() > 0) {
      ADD_FAILURE() << info.name() << ": " << plat::strictErrors()
                    << " missing-part trace(s) in strict mode (see the trace lines above); a test "
                       "that expects one names it with plat::testing::ExpectMissing (support/expect_missing.h)";
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new StrictListener);
  return RUN_ALL_TESTS();
}
