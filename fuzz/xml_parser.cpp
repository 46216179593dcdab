// Fuzz target: the lenient XML reader (pre-pass and parse) on arbitrary bytes. Beyond not
// crashing, the pre-pass must only add blanks, and running it twice must change nothing more.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::size_t> inserted;
  std::string once = plat::xmlSeparateAttributes(text, &inserted);
  if (once.size() != text.size() + inserted.size()) __builtin_trap();
  std::string removed;
  removed.reserve(text.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < once.size(); ++i) {
    if (k < inserted.size() && i == inserted[k] + k) {
      if (once[i] != ' ') __builtin_trap();
      ++k;
      continue;
    }
    removed.push_back(once[i]);
  }
  if (removed != text) __builtin_trap();
  if (plat::xmlSeparateAttributes(once) != once) __builtin_trap();

  plat::XmlDocument d = plat::parseXml(text);
  if (!d.ok && (d.error.empty() || d.errorOffset > size)) __builtin_trap();
  if (d.ok && d.root.name.empty()) __builtin_trap();
  (void)plat::parseNumber(text.substr(0, 64));
  return 0;
}
