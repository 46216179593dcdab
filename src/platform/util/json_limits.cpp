// JSON limits: one pass over the text counting the nesting of brackets outside strings.
#include "platform/util/json_limits.h"

namespace plat {

// Scans the text byte by byte with two flags for the string state, so brackets inside string
// literals never change the depth, and returns at the first limit exceeded.
std::string checkJsonLimits(std::string_view text, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes)
    return "larger than " + std::to_string(limits.maxBytes) + " bytes";
  std::size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Counts before comparing: with maxDepth 2, [[1]] passes and a third opening bracket is
      // refused.
      if (++depth > limits.maxDepth)
        return "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The test for depth > 0 keeps a stray closer from wrapping the unsigned count.
      --depth;
    }
  }
  return "";
}

}  // namespace plat
