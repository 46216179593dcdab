// TextEntry helpers: literal records and locale-free number text.
#include "app/core/TextEntry.h"

#include <charconv>
#include <cmath>

namespace app {

// Turns doubles into display text and builds literal records whose size goes through the same
// conversion, so that initFont can read it back as a number.
std::string numberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // The 1e15 bound keeps the cast within long long; 40.0 gives "40".
  if (value == std::trunc(value) && std::fabs(value) < 1e15) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value));
    return std::string(buf, r.ptr);
  }
  char buf[64];
  // Fifteen digits hide binary rounding: 0.1 + 0.2 gives "0.3".
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  return std::string(buf, r.ptr);
}

TextEntry TextEntry::ofNumber(double value, double size) {
  return TextEntry{numberText(value), numberText(size), {}};
}

TextEntry TextEntry::of(std::string text, double size) {
  return TextEntry{std::move(text), numberText(size), {}};
}

}  // namespace app
