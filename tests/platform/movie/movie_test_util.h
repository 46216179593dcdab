// Helpers for the movie tests: reading fixture movies and building movies from inline JSON.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/display/movie_clip.h"
#include "platform/movie/movie.h"

namespace plat::testing {

// Reads fixture files as raw bytes and builds movies from them, or from JSON written in a test, by
// calling Movie::fromBytes directly. Problems are recorded with EXPECT, which does not end the
// test, so the helpers return even after a failure and a caller must assert on the movie before
// using it.
inline std::string readFixture(const std::string& name) {
  // Binary mode keeps the bytes as stored, with no newline translation on any platform.
  std::ifstream in(std::string(STORYAPP_FIXTURES) + "/movies/" + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing fixture movies/" << name
                  << " (regenerate with python3 tools/make_movies.py)";
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline MoviePtr fixtureMovie(const std::string& file) {
  std::string error;
  auto movie = Movie::fromBytes(readFixture(file), &error, MovieOptions{"", file});
  EXPECT_TRUE(movie) << file << ": " << error;
  return movie;
}

inline MoviePtr inlineMovie(const std::string& json) {
  std::string error;
  auto movie = Movie::fromBytes(json, &error, MovieOptions{"", "inline"});
  EXPECT_TRUE(movie) << error;
  return movie;
}

// Names of a container's children, bottom first.
inline std::vector<std::string> childNames(const DisplayObjectContainer& c) {
  std::vector<std::string> names;
  for (const auto& ch : c.children()) names.push_back(ch->name());
  return names;
}

}  // namespace plat::testing
