// FileLookup: the one lookup that turns a relative asset path into a file location (application
// folder, downloaded packs of the current language, built-in stories of the current language,
// story-rhyme books), the presence test built on it, and the path forms the install-time asset
// pack is asked for.
//
// Paths come from data (catalogue, story files, packs), so every candidate goes through the
// checks of plat::Files: an absolute path, "..", a backslash, NUL or an empty segment is never
// found, and such a location does not exist. The current language is Global::currentLanguage
// at the moment of the call.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/files.h"

namespace plat {
class AssetPack;
}

namespace app {

// Where a relative path was found: a root and the path inside it. `valid` is false for a path
// that no root may hold (a bad path); such a location never exists.
struct FileLocation {
  plat::Root root = plat::Root::App;
  std::string relative;
  bool valid = false;

  bool exists() const;
  // The native path, or nullopt for an invalid location or an unset root.
  std::optional<std::filesystem::path> native() const;
};

class FileLookup {
 public:
  FileLookup() = delete;

  // First existing candidate wins:
  //   1. application folder / location
  //   2. storage folder / DOWNLOAD_FOLDER / language / location
  //   3. application folder / LOCAL_FOLDER / language / location
  //   4. otherwise application folder / RHYMES_FOLDER / location, whether it exists or not.
  static FileLocation getFileFromString(std::string_view location);
  // Whether the location that getFileFromString gives exists (file or folder). The asset pack
  // is never consulted.
  static bool checkFileInDevice(std::string_view zipName);

  // The movie file of a movie path: movies are asked for without extension ("AppSWFs/AppLogo")
  // and stored as ".json"; a path that already ends in ".json" is kept, one ending in ".swf"
  // has it replaced.
  static std::string movieFile(std::string_view moviePath);
  // The folder part of a relative path ("a/b/c.json" -> "a/b"; "c.json" -> "").
  static std::string parentFolder(std::string_view path);

  // Pack entry for movies and XML files: "<language>/<path>".
  static std::string packPathForLanguage(std::string_view path);
  // Pack entry for one-shot sounds: the path without its first folder.
  static std::string packPathWithoutFirstFolder(std::string_view path);
  // A freshly initialised pack service (available only on the ANDROID setting with the pack
  // folder present); unavailable when no service registry exists.
  static plat::AssetPack openAssetPack();
};

}  // namespace app
