// The committed sample movies match their descriptions (tools/movies/*.toml): the generator's
// --check mode fails when someone edited a description without regenerating, or the reverse.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(GeneratedMovies, CommittedOutputIsUpToDate) {
  if (std::system("python3 -c 'import tomllib' >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "python3 (3.11 or later) is not available";
  }
  std::string cmd = std::string("python3 '") + STORYAPP_SOURCE_DIR + "/tools/make_movies.py' --check";
  EXPECT_EQ(std::system(cmd.c_str()), 0)
      << "the movies are stale: run python3 tools/make_movies.py and commit the result";
}

}  // namespace
