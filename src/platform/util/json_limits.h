// JSON limits: a check made on outside JSON text (settings files, remote documents) before it
// is parsed, walked or copied. The JSON library's dump and copies recurse once per nesting
// level, so a document nested thousands deep would overflow the stack; such a document, or one
// beyond a sane size, is refused as a whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

struct JsonLimits {
  std::size_t maxDepth = 64;             // arrays and objects inside each other
  std::size_t maxBytes = 4 * 1024 * 1024;
};

// Empty when the text is within the limits, else why not ("nested deeper than 64 levels",
// "larger than 4194304 bytes"). Only nesting and size are checked; the parser judges the rest.
std::string checkJsonLimits(std::string_view text, const JsonLimits& limits = {});

}  // namespace plat
