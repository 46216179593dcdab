// FileLookup: the four-candidate lookup, the presence test and the pack path forms.
#include "app/core/FileLookup.h"

#include "app/core/Constants.h"
#include "app/core/Global.h"
#include "platform/services/asset_pack.h"
#include "platform/services/service_registry.h"

namespace app {
namespace {

// Joins path parts with "/", leaving out empty ones ("" names the root itself).
std::string join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (auto p : parts) {
    if (p.empty()) continue;
    if (!out.empty()) out += '/';
    out += p;
  }
  return out;
}

FileLocation candidate(plat::Root root, std::string relative) {
  FileLocation loc;
  loc.root = root;
  // The check has to come before the move below, which leaves `relative` with unspecified content.
  loc.valid = plat::isSafeRelativePath(relative);
  loc.relative = std::move(relative);
  return loc;
}

bool endsWith(std::string_view s, std::string_view tail) {
  // The size test comes first because the subtraction is unsigned: for an `s` shorter than `tail`
  // it would wrap to a huge offset and substr would throw.
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

bool FileLocation::exists() const {
  return valid && plat::Files::current().exists(root, relative);
}

std::optional<std::filesystem::path> FileLocation::native() const {
  if (!valid) return std::nullopt;
  return plat::Files::current().resolve(root, relative);
}

FileLocation FileLookup::getFileFromString(std::string_view location) {
  const std::string& lang = Global::currentLanguage;
  // A path that no root may hold is not looked for at all (and not traced per candidate).
  if (!plat::isSafeRelativePath(location)) {
    // `valid` keeps its default of false, so exists() gives false and native() gives nullopt,
    // while `relative` still shows the caller which path was refused.
    FileLocation bad;
    bad.relative = std::string(location);
    return bad;
  }
  FileLocation c1 = candidate(plat::Root::App, std::string(location));
  if (c1.exists()) return c1;
  // join() drops empty parts, so with no language set these two candidates would shrink to the
  // download or local folder plus the location, outside any language's folder. They are skipped
  // instead.
  if (!lang.empty()) {
    FileLocation c2 =
        candidate(plat::Root::Storage, join({AppConstants::DOWNLOAD_FOLDER, lang, location}));
    if (c2.exists()) return c2;
    FileLocation c3 =
        candidate(plat::Root::App, join({AppConstants::LOCAL_FOLDER, lang, location}));
    if (c3.exists()) return c3;
  }
  // This last candidate goes back untested, so a caller that needs the file must still ask
  // exists().
  return candidate(plat::Root::App, join({AppConstants::RHYMES_FOLDER, location}));
}

bool FileLookup::checkFileInDevice(std::string_view zipName) {
  // The second exists() matters for the fallback candidate; the three before it are returned only
  // once found.
  return getFileFromString(zipName).exists();
}

std::string FileLookup::movieFile(std::string_view moviePath) {
  if (endsWith(moviePath, ".json")) return std::string(moviePath);
  // "a/b.swf" has 7 characters, so the first 3 are kept and the result is "a/b.json". The match is
  // case-sensitive: "a/b.SWF" becomes "a/b.SWF.json".
  if (endsWith(moviePath, ".swf"))
    return std::string(moviePath.substr(0, moviePath.size() - 4)) + ".json";
  return std::string(moviePath) + ".json";
}

std::string FileLookup::parentFolder(std::string_view path) {
  auto slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::string FileLookup::packPathForLanguage(std::string_view path) {
  return Global::currentLanguage + "/" + std::string(path);
}

std::string FileLookup::packPathWithoutFirstFolder(std::string_view path) {
  // Cuts at the first slash, where parentFolder() cuts at the last: "a/b/c.mp3" gives "b/c.mp3". A
  // path without a slash comes back whole.
  auto slash = path.find('/');
  return slash == std::string_view::npos ? std::string(path) : std::string(path.substr(slash + 1));
}

plat::AssetPack FileLookup::openAssetPack() {
  plat::AssetPack pack;
  // The settings and options are read from the registry, so without one the pack is returned
  // before init() is called on it.
  if (!plat::ServiceRegistry::exists()) return pack;
  auto& reg = plat::ServiceRegistry::current();
  pack.init(plat::Files::current(), reg.settings().getString("assetPack.folder"),
            reg.options().platform == "ANDROID");
  return pack;
}

}  // namespace app
