// Install-time asset pack stand-in: on the ANDROID platform setting, an optional folder inside
// the application folder (its name is the setting "assetPack.folder") plays the pack that the
// store would have installed with the app.
//
//   [x] init answers whether the pack folder is there (always false on other platform settings
//       or when no folder is named)
//   [x] open(path) gives an entry's bytes, or nothing for a missing entry or a bad path
//       (checked like every data path: no absolute path, "..", backslash, NUL, empty segment)
//   [ ] no asynchronous open: entries are read at once (the app reads small files)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/files.h"

namespace plat {

class AssetPack {
 public:
  // `files`: the roots to read from (the application folder). `folder`: the pack's folder name,
  // relative to the application folder. `enabled`: the platform setting is ANDROID.
  bool init(const Files& files, const std::string& folder, bool enabled);
  bool available() const { return available_; }
  std::optional<std::vector<std::uint8_t>> open(const std::string& path) const;

 private:
  Files files_;
  std::string folder_;
  bool available_ = false;
};

}  // namespace plat
