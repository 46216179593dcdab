// Asset pack folder: availability and checked reads from the application folder.
#include "platform/services/asset_pack.h"

#include "platform/util/trace.h"

namespace plat {

// Decides whether the pack folder can be used, then serves entry reads from it. Until init has
// succeeded, open returns nothing without touching the disk. Each init starts by clearing the
// available state, so one that fails also shuts off a pack opened before.
bool AssetPack::init(const Files& files, const std::string& folder, bool enabled) {
  files_ = files;
  folder_ = folder;
  available_ = false;
  if (!enabled || folder.empty()) return false;
  if (!isSafeRelativePath(folder)) {
    trace("asset pack: the folder name in the settings is not a plain relative path");
    return false;
  }
  available_ = files_.isDirectory(Root::App, folder_);
  trace(std::string("asset pack: ") + (available_ ? "available" : "not installed"));
  return available_;
}

std::optional<std::vector<std::uint8_t>> AssetPack::open(const std::string& path) const {
  if (!available_) return std::nullopt;
  // The entry path is checked before it is joined to the folder, so ".." cannot lead out of the
  // pack.
  if (path.empty() || !isSafeRelativePath(path)) {
    trace("asset pack: refused a bad entry path");
    return std::nullopt;
  }
  return files_.readBytes(Root::App, folder_ + "/" + path);
}

}  // namespace plat
