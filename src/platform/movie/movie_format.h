// Reading movie files (JSON; the format is described in docs/movie-format.md). Any bytes give
// either movie content or an error message naming the bad field: every count, size, nesting
// depth and symbol reference is checked, so a broken or hostile file cannot crash or hang.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace plat {

struct MovieData;

// Limits of what a movie file may hold.
struct MovieLimits {
  static constexpr std::size_t maxBytes = 32u << 20;       // file size
  static constexpr int maxJsonDepth = 64;                  // nesting of JSON arrays and objects
  static constexpr int maxSymbols = 20000;
  static constexpr int maxFrames = 100000;                 // frames of one timeline
  static constexpr int maxLayers = 1000;                   // layers of one timeline
  static constexpr int maxLayersTotal = 100000;            // layers in the whole movie
  static constexpr int maxKeyframes = 500000;              // keyframes in the whole movie
  static constexpr int maxShapeOps = 200000;               // drawing calls in the whole movie
  static constexpr int maxSymbolDepth = 32;                // clips inside clips
  static constexpr double maxInstances = 50000;            // objects one symbol builds at once
  static constexpr std::size_t maxNameLength = 256;
  static constexpr std::size_t maxTextLength = 1u << 20;   // bytes of one text
  static constexpr int maxBitmapSide = 4096;               // pixels
  static constexpr double maxBitmapPixels = 32.0 * 1024 * 1024;  // all bitmaps together
};

struct MovieParseOptions {
  // Folder that relative files (bitmaps, fonts, sounds) are resolved under. Empty: relative
  // files are not found.
  std::string baseDir;
  // For messages (normally the movie's path without extension).
  std::string name;
};

struct MovieParseResult {
  std::shared_ptr<MovieData> data;  // null on error
  std::string error;
};

MovieParseResult parseMovie(std::string_view bytes, const MovieParseOptions& options = {});

}  // namespace plat
