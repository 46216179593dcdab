// Key-value store: named persistent objects (opened by name) whose properties hold a flag, a
// number, a text, a list of texts or a table (text -> list of texts), kept in one SQLite
// database file in the storage folder.
//
// - An object's properties are read into memory when it is opened; set() and remove() change
//   the memory copy; flush() writes the object's changes as one atomic commit and says whether
//   the commit is on disk. A crash before flush() loses only what was not flushed.
// - A database file that cannot be read (garbage, a broken page), a folder in its place, or the
//   database of another program (a foreign schema) is moved aside under a name with a
//   timestamp, with a trace line, and the store starts empty, so every caller sees its
//   defaults.
// - A store locked by another process is never waited for: a flush that meets the lock fails
//   at once and its changes stay pending; opened while locked, the store runs in memory.
// - Object names and keys are data, never SQL: they only ever reach SQLite as bound parameters.
// Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace plat {

using KvList = std::vector<std::string>;
using KvTable = std::map<std::string, KvList>;
// One property value: flag, number, text, list of texts, or table of lists.
using KvValue = std::variant<bool, double, std::string, KvList, KvTable>;

class KvStore;
struct KvConnection;  // the open database, shared by a store and its objects (opaque)

// A named object of the store; shared by everyone who opens the same name.
class KvObject {
 public:
  const std::string& name() const { return name_; }

  bool has(std::string_view key) const;
  // The stored value, or nullopt when the key is absent.
  std::optional<KvValue> get(std::string_view key) const;
  // Typed reads: nullopt when absent or of another type.
  std::optional<bool> getFlag(std::string_view key) const;
  std::optional<double> getNumber(std::string_view key) const;
  std::optional<std::string> getText(std::string_view key) const;
  std::optional<KvList> getList(std::string_view key) const;
  std::optional<KvTable> getTable(std::string_view key) const;
  std::vector<std::string> keys() const;

  void set(std::string_view key, KvValue value);
  void remove(std::string_view key);
  // Removes every property.
  void clear();

  // Writes the changes since the last flush in one transaction. True when they are committed
  // (or there was nothing to write); false, with a trace line, when the commit failed (the
  // changes stay pending and the next flush tries again).
  bool flush();
  bool dirty() const { return !changed_.empty() || cleared_; }

 private:
  friend class KvStore;
  KvObject(std::shared_ptr<KvConnection> store, std::string name);
  std::shared_ptr<KvConnection> store_;
  std::string name_;
  std::map<std::string, KvValue, std::less<>> values_;
  std::map<std::string, bool, std::less<>> changed_;  // key -> true: written, false: removed
  bool cleared_ = false;
};

// The database of all objects. Open one per storage folder.
class KvStore {
 public:
  // Opens (or makes) the database file; its folder is made if needed. A corrupt file is moved
  // aside and a fresh one made. If no database can be opened at all, the store still works in
  // memory and every flush() fails.
  explicit KvStore(std::filesystem::path databaseFile);
  ~KvStore();
  KvStore(const KvStore&) = delete;
  KvStore& operator=(const KvStore&) = delete;

  // The default database file name inside the storage folder.
  static constexpr const char* kDefaultFileName = "store.sqlite";

  // The store app code reaches (the host owns it and sets it after start-up); null when none is
  // set. A store that dies while current stops being current.
  static KvStore* current();
  static void setCurrent(KvStore* store);

  // The object with this name (loaded on first open; the same object afterwards).
  std::shared_ptr<KvObject> open(std::string_view name);
  // Flushes every open object; true when all commits succeeded.
  bool flushAll();

  // Whether a database is open (false: memory only).
  bool persistent() const;
  const std::filesystem::path& path() const { return path_; }
  // Where the last corrupt file was moved to (empty if none was).
  const std::filesystem::path& movedAside() const { return movedAside_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path movedAside_;
  std::shared_ptr<KvConnection> ref_;
  std::map<std::string, std::shared_ptr<KvObject>, std::less<>> objects_;
};

}  // namespace plat
