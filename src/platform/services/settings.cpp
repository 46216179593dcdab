// Settings loader and typed getters over one JSON object (nlohmann-json).
#include "platform/services/settings.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/util/json_limits.h"
#include "platform/util/trace.h"

namespace plat {

using nlohmann::json;

// Holds one JSON object that loading and the setters write and the getters read. Loading defaults
// replaces the whole object, while an override replaces single top-level keys, so defaults must be
// loaded first. A document is parsed in full before anything is changed, so a bad one leaves the
// values as they were. A getter returns its fallback for a missing or null key, and for a wrong
// type it also warns, once per key until that key is written again.
struct Settings::Impl {
  json values = json::object();
  // Keys whose wrong type was already traced (a getter in a frame loop must not flood the trace).
  mutable std::set<std::string> typeTraced;

  // The pointer leads into the stored object, so use it before the next write. Keys are flat:
  // "ads.standIn" is one top-level name, not a path into a nested "ads" object.
  const json* find(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
  }
  void wrongType(const std::string& key, const char* wanted) const {
    // The insert reports true only for a key not yet in the set, which limits the warning to one.
    // The set is mutable because the getters are const.
    if (typeTraced.insert(key).second)
      traceWarning("settings: key \"" + key + "\" is not " + wanted + "; using the default");
  }
};

namespace {

// Parses a settings document; only an object is accepted. On failure `why` says what is wrong.
bool parseObject(std::string_view text, json& out, std::string& why) {
  // Refused before parsing: values are copied and dumped, which recurses per nesting level.
  why = checkJsonLimits(text);
  if (!why.empty()) {
    why = "is refused (" + why + ")";
    return false;
  }
  // Exceptions are off, so a syntax error gives a discarded value to test instead of a throw.
  out = json::parse(text.begin(), text.end(), nullptr, false);
  if (out.is_discarded()) {
    why = "not valid JSON";
    return false;
  }
  if (!out.is_object()) {
    why = "not a JSON object";
    return false;
  }
  return true;
}

// An empty file counts as read and yields an empty text, which parseObject then turns down.
bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  out = ss.str();
  return true;
}

}  // namespace

Settings::Settings() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl type.
Settings::~Settings() = default;
// Copies the whole Impl, so later changes to one Settings object do not show in the other.
Settings::Settings(const Settings& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
Settings& Settings::operator=(const Settings& other) {
  if (this != &other) *impl_ = *other.impl_;
  return *this;
}

bool Settings::loadDefaultsText(std::string_view text, std::string_view origin) {
  json doc;
  std::string why;
  if (!parseObject(text, doc, why)) {
    traceWarning("settings: defaults " + std::string(origin) + " " + why + "; keeping the current values");
    return false;
  }
  // Nothing is merged: overrides and single values set earlier are lost here.
  impl_->values = std::move(doc);
  impl_->typeTraced.clear();
  return true;
}

bool Settings::applyOverrideText(std::string_view text, std::string_view origin) {
  json doc;
  std::string why;
  if (!parseObject(text, doc, why)) {
    traceWarning("settings: override " + std::string(origin) + " " + why + "; keeping the defaults");
    return false;
  }
  for (auto& [k, v] : doc.items()) {
    // The merge is one level deep. With defaults {"a":{"x":1,"y":2}} and an override
    // {"a":{"x":5}}, "a" becomes {"x":5} and "y" is gone. Overriding with null makes the getters
    // use their fallbacks again.
    impl_->values[k] = v;
    impl_->typeTraced.erase(k);
  }
  return true;
}

bool Settings::loadDefaults(const std::string& path) {
  std::string text;
  if (!readFile(path, text)) {
    traceWarning("settings: cannot read defaults file " + path);
    return false;
  }
  return loadDefaultsText(text, path);
}

bool Settings::applyOverride(const std::string& path) {
  std::string text;
  if (!readFile(path, text)) {
    traceWarning("settings: cannot read override file " + path + "; keeping the defaults");
    return false;
  }
  return applyOverrideText(text, path);
}

bool Settings::loadForApp(const std::string& appDir, const std::string& overridePath) {
  bool ok = loadDefaults(appDir + "/settings.json");
  // The override is applied even when the defaults failed to load; with the operands swapped, a
  // failed load would skip it. An empty path means no override and is not a failure.
  if (!overridePath.empty()) ok = applyOverride(overridePath) && ok;
  return ok;
}

// Accepts any JSON value, not just an object, so a text must come with its quotes.
bool Settings::setJson(const std::string& key, std::string_view text) {
  if (std::string why = checkJsonLimits(text); !why.empty()) {
    traceWarning("settings: value for \"" + key + "\" is refused (" + why + ")");
    return false;
  }
  json v = json::parse(text.begin(), text.end(), nullptr, false);
  if (v.is_discarded()) {
    traceWarning("settings: value for \"" + key + "\" is not valid JSON");
    return false;
  }
  impl_->values[key] = std::move(v);
  impl_->typeTraced.erase(key);
  return true;
}

void Settings::setString(const std::string& key, const std::string& value) {
  impl_->values[key] = value;
  impl_->typeTraced.erase(key);
}
void Settings::setNumber(const std::string& key, double value) {
  // Stored as a floating value: 5 reads back as 5 through getInt, but getJson gives 5.0.
  impl_->values[key] = value;
  impl_->typeTraced.erase(key);
}
void Settings::setBool(const std::string& key, bool value) {
  impl_->values[key] = value;
  impl_->typeTraced.erase(key);
}

// True for a key holding null as well, although the getters treat that as missing.
bool Settings::has(const std::string& key) const {
  return impl_->find(key) != nullptr;
}

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
  const json* v = impl_->find(key);
  if (!v || v->is_null()) return fallback;
  if (!v->is_string()) {
    impl_->wrongType(key, "a text");
    return fallback;
  }
  return v->get<std::string>();
}

double Settings::getNumber(const std::string& key, double fallback) const {
  const json* v = impl_->find(key);
  if (!v || v->is_null()) return fallback;
  if (!v->is_number()) {
    impl_->wrongType(key, "a number");
    return fallback;
  }
  return v->get<double>();
}

int Settings::getInt(const std::string& key, int fallback) const {
  const json* v = impl_->find(key);
  if (!v || v->is_null()) return fallback;
  // A value that is not a number becomes NAN, so the finite check below rejects it along with the
  // rest. 3.0 is accepted as 3, while 2.5 and 2147483648 give the fallback.
  double d = v->is_number() ? v->get<double>() : NAN;
  // Out-of-range or fractional values would silently change meaning when truncated.
  if (!std::isfinite(d) || d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0) {
    impl_->wrongType(key, "a whole number");
    return fallback;
  }
  // The range check comes first because converting a double outside the range of int is undefined.
  return static_cast<int>(d);
}

bool Settings::getBool(const std::string& key, bool fallback) const {
  const json* v = impl_->find(key);
  if (!v || v->is_null()) return fallback;
  if (!v->is_boolean()) {
    impl_->wrongType(key, "true or false");
    return fallback;
  }
  return v->get<bool>();
}

std::vector<std::string> Settings::getStringList(const std::string& key,
                                                 const std::vector<std::string>& fallback) const {
  const json* v = impl_->find(key);
  if (!v || v->is_null()) return fallback;
  if (!v->is_array()) {
    impl_->wrongType(key, "a list of texts");
    return fallback;
  }
  std::vector<std::string> out;
  for (auto& e : *v) {
    // One wrong element rejects the whole list: ["a", 3] gives the fallback, not ["a"]. An empty
    // list is valid and is returned empty.
    if (!e.is_string()) {
      impl_->wrongType(key, "a list of texts");
      return fallback;
    }
    out.push_back(e.get<std::string>());
  }
  return out;
}

std::map<std::string, std::string> Settings::getStringTable(const std::string& key) const {
  std::map<std::string, std::string> out;
  const json* v = impl_->find(key);
  if (!v || v->is_null()) return out;
  if (!v->is_object()) {
    impl_->wrongType(key, "a table of texts");
    return out;
  }
  // Unlike the list getter, this skips entries of another type without a warning: {"a":"x","b":2}
  // gives just "a".
  for (auto& [k, e] : v->items())
    if (e.is_string()) out[k] = e.get<std::string>();
  return out;
}

std::string Settings::getJson(const std::string& key) const {
  const json* v = impl_->find(key);
  // An empty result means the key is missing; a stored null gives the text null, and a stored
  // empty text gives two quotes.
  return v ? v->dump() : std::string();
}

std::vector<std::string> Settings::keys() const {
  std::vector<std::string> out;
  // The default nlohmann object is a sorted map, so keys come out in sorted order, not in file
  // order.
  for (auto& [k, v] : impl_->values.items()) out.push_back(k);
  return out;
}

}  // namespace plat
