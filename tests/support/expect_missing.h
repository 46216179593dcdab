// Test helper: a scope in which one named missing part is expected. Missing-part lines that
// contain the text do not fail a strict test; any other missing part still does, and the scope
// fails the test if the expected one never came.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/util/trace.h"

namespace plat::testing {

class ExpectMissing {
 public:
  explicit ExpectMissing(std::string text) : text_(std::move(text)), id_(expectMissing(text_)) {}
  ~ExpectMissing() {
    const int seen = endExpectMissing(id_);
    EXPECT_GT(seen, 0) << "the expected missing part \"" << text_ << "\" was never traced";
  }
  ExpectMissing(const ExpectMissing&) = delete;
  ExpectMissing& operator=(const ExpectMissing&) = delete;

 private:
  std::string text_;
  int id_;
};

}  // namespace plat::testing
