// Settings: the one JSON file of addresses, ids, store links, advert unit ids, gate bounds,
// server hosts and time-outs. Defaults ship in the application folder (settings.json); an
// override file (--settings FILE) replaces the defaults key by key. Unknown keys are kept and
// readable, so modules add their own keys without touching this loader.
//
// Keys are flat names with dots for grouping ("probe.timeoutMs"). A getter whose key is missing
// or holds a value of another type answers the caller's default (a wrong type is traced once per
// key). No secret or key is built into the code: whatever a service needs comes from here.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Settings {
 public:
  Settings();
  ~Settings();
  Settings(const Settings& other);
  Settings& operator=(const Settings& other);

  // Reads the shipped defaults. A missing or broken file is traced and leaves the values as they
  // were (empty at first): getters then answer their defaults. Returns false on failure.
  bool loadDefaults(const std::string& path);
  // Reads an override file; each of its top-level keys replaces the value of that key. A broken
  // file is traced and changes nothing. Returns false on failure.
  bool applyOverride(const std::string& path);
  // What the host does at start-up: the defaults from <appDir>/settings.json, then the override
  // file when one is given (--settings FILE). Either may fail (traced); the result is still
  // usable. Returns false when either failed.
  bool loadForApp(const std::string& appDir, const std::string& overridePath = "");
  // Same as the two above, from text (tests, scripts). `origin` names the text in trace lines.
  bool loadDefaultsText(std::string_view json, std::string_view origin = "settings text");
  bool applyOverrideText(std::string_view json, std::string_view origin = "settings text");
  // Sets one key from JSON text ("42", "\"text\"", "[1,2]"); false (traced) on bad JSON.
  bool setJson(const std::string& key, std::string_view json);
  void setString(const std::string& key, const std::string& value);
  void setNumber(const std::string& key, double value);
  void setBool(const std::string& key, bool value);

  bool has(const std::string& key) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  double getNumber(const std::string& key, double fallback = 0) const;
  int getInt(const std::string& key, int fallback = 0) const;
  bool getBool(const std::string& key, bool fallback = false) const;
  std::vector<std::string> getStringList(const std::string& key,
                                         const std::vector<std::string>& fallback = {}) const;
  // A table of texts (an object whose values are texts); entries of another type are skipped.
  std::map<std::string, std::string> getStringTable(const std::string& key) const;
  // The value as JSON text ("" when missing), for keys whose shape only their reader knows.
  std::string getJson(const std::string& key) const;
  // Every key, sorted.
  std::vector<std::string> keys() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
