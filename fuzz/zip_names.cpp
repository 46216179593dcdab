// Fuzz target: the zip entry-name check. Input: one byte giving the prefix length, the prefix,
// then the entry name. A name the check accepts must stay inside the folder it is joined to
// (and inside the prefix when one is given).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/io/zip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::size_t prefixLen = std::min<std::size_t>(data[0] % 32, size - 1);
  std::string_view prefix(reinterpret_cast<const char*>(data) + 1, prefixLen);
  std::string_view name(reinterpret_cast<const char*>(data) + 1 + prefixLen, size - 1 - prefixLen);

  bool plain = !plat::zip::entryNameProblem(name).has_value();
  bool inPrefix = !plat::zip::entryNameProblem(name, prefix).has_value();
  if (inPrefix && !prefix.empty() && !plain) __builtin_trap();  // a prefix only narrows
  if (!plain) return 0;

  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f || c == '\\') __builtin_trap();
  if (name.empty() || name.front() == '/') __builtin_trap();

  namespace fs = std::filesystem;
  const fs::path base = "/base/dest";
  fs::path joined = (base / fs::path(std::string(name))).lexically_normal();
  std::string j = joined.string();
  if (j.rfind("/base/dest/", 0) != 0) __builtin_trap();
  fs::path rel = joined.lexically_relative(base);
  if (rel.empty() || *rel.begin() == "..") __builtin_trap();

  if (inPrefix) {
    std::string p(prefix);
    while (!p.empty() && p.back() == '/') p.pop_back();
    if (!p.empty() && std::string_view(name).substr(0, p.size() + 1) != p + "/") __builtin_trap();
  }
  return 0;
}
