// Files: the app's root folders (application, storage, documents, pictures), checked relative
// paths inside them, and the file operations the app needs (read, list, atomic write, rename,
// delete, make folders).
//
// Every path handed to these functions is relative to a root and comes from data (catalogue,
// story files, feeds, packs), so it is checked before it touches the file system: no absolute
// path, no "." or "..", no backslash, no NUL, no empty segment ("a//b", "a/"). A bad path is
// "not found" and gives a trace line. The empty path "" names the root itself.
//
// The application folder is read-only: writes, renames, deletes and new folders there fail.
// Operations that change the file system never follow a symlink out of the root.
// Main thread or workers: the functions keep no shared mutable state beyond the installed roots,
// which the host sets once at start-up (Files::install) before any worker runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class Root { App, Storage, Documents, Pictures };

// Where each root lives on this machine. An empty path means "not set": every operation on that
// root fails with a trace line.
struct Roots {
  std::filesystem::path app;        // read-only packaged content (--app-dir)
  std::filesystem::path storage;    // the app's own writable folder (--storage)
  std::filesystem::path documents;  // the user's documents folder
  std::filesystem::path pictures;   // the user's pictures folder

  // Defaults from the environment: storage is $XDG_DATA_HOME/<appName> (else
  // ~/.local/share/<appName>); documents and pictures come from XDG_DOCUMENTS_DIR and
  // XDG_PICTURES_DIR, else from $XDG_CONFIG_HOME/user-dirs.dirs (else ~/.config/user-dirs.dirs),
  // else ~/Documents and ~/Pictures. The caller replaces any field it has an override for.
  static Roots fromEnvironment(std::string_view appName, std::filesystem::path appDir);
};

// Whether a relative path passes the checks above (no trace).
bool isSafeRelativePath(std::string_view relative);

// One set of roots and the operations on them. Cheap to copy.
class Files {
 public:
  Files() = default;
  explicit Files(Roots roots) : roots_(std::move(roots)) {}

  // The process-wide instance that app code and modules use. Empty roots until the host (or a
  // test) installs them.
  static Files& current();
  static void install(Roots roots);

  const Roots& roots() const { return roots_; }
  const std::filesystem::path& rootPath(Root root) const;

  // The native path of a checked relative path; nullopt (with a trace line) for a bad path or an
  // unset root. Says nothing about whether the file exists.
  std::optional<std::filesystem::path> resolve(Root root, std::string_view relative) const;

  // A file or a folder is there.
  bool exists(Root root, std::string_view relative) const;
  bool isDirectory(Root root, std::string_view relative) const;

  // The whole file; nullopt when it is missing, unreadable or the path is bad.
  std::optional<std::vector<std::uint8_t>> readBytes(Root root, std::string_view relative) const;
  // The whole file as UTF-8 text: a leading byte-order mark is dropped and invalid sequences
  // become U+FFFD (with a trace line).
  std::optional<std::string> readText(Root root, std::string_view relative) const;

  // Names of the entries of a folder (files and folders), sorted; nullopt when it is not a
  // folder. Temporary files of interrupted writes are left out.
  std::optional<std::vector<std::string>> list(Root root, std::string_view relative) const;

  // Writes the whole file atomically: a temporary file in the same folder, flushed to disk, then
  // renamed over the target, so a reader sees the old or the new content, never a part. Parent
  // folders are made. False (with a trace line) when anything fails; nothing half-written stays.
  bool write(Root root, std::string_view relative, const std::vector<std::uint8_t>& bytes) const;
  bool writeText(Root root, std::string_view relative, std::string_view text) const;

  // Renames a file or folder within one root (replacing a file, or an empty folder, at `to`).
  // Parent folders of `to` are made.
  bool rename(Root root, std::string_view from, std::string_view to) const;

  // Deletes a file, a symlink (the link, not its target) or a whole folder tree. Deleting what is
  // not there succeeds. The root itself cannot be deleted.
  bool remove(Root root, std::string_view relative) const;

  // Makes a folder and its parents; true when the folder is there afterwards.
  bool makeDirs(Root root, std::string_view relative) const;

 private:
  std::optional<std::filesystem::path> resolveWritable(Root root, std::string_view relative,
                                                       const char* what) const;
  Roots roots_;
};

// Writes bytes atomically to a native path (temporary file in the same folder, fsync, rename,
// fsync of the folder); parent folders are made. Used by Files::write and by modules that own a
// native path (settings, analytics). False with a trace line on any failure.
bool writeFileAtomic(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// Reads a whole native file; nullopt when missing or unreadable.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path);

}  // namespace plat
