// libFuzzer target: any bytes given to the movie reader give movie content or an error message;
// content that reads is also instantiated (root and every symbol) and its root played a little.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/display/movie_clip.h"
#include "platform/movie/movie.h"
#include "platform/util/trace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    plat::setTraceToStderr(false);
    return true;
  }();
  (void)quiet;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto movie = plat::Movie::fromBytes(bytes, &error);
  if (!movie) {
    if (error.empty()) __builtin_trap();  // a failure must say why
    return 0;
  }
  for (const auto& name : movie->symbolNames()) {
    auto obj = movie->createSymbol(name);
    if (auto clip = std::dynamic_pointer_cast<plat::MovieClip>(obj)) {
      clip->gotoAndStop(clip->totalFrames());
      clip->gotoAndPlay(1);
    }
  }
  if (auto root = movie->root()) {
    for (int i = 0; i < 8; ++i) plat::advancePlayheads();
  }
  movie->unload();
  return 0;
}
