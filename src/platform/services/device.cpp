// Device facts from uname and the locale environment; app control requests forwarded to the
// host's hooks.
#include "platform/services/device.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>

#include "platform/util/trace.h"

namespace plat {

namespace {

// Builds the device facts the app reads and keeps the state of its control requests. Locale text
// from the environment is split, checked and re-cased into language tags, then gathered in order
// of preference without repeats. The control methods record each request in a flag before they
// call a hook or trace, so the getters answer the same with or without a host.
bool isAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isAlnum(char c) {
  return isAlpha(c) || (c >= '0' && c <= '9');
}
char lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

void DeviceFacts::setScreen(double width, double height) {
  screenWidth = width;
  screenHeight = height;
  // Replaces an earlier safe area, so a caller wanting insets must set them after this call.
  safeArea = {0, 0, width, height};
}

DeviceFacts DeviceFacts::fromSystem(double width, double height) {
  DeviceFacts f;
  f.setScreen(width, height);
  struct utsname u {};
  // If uname fails, cpuArchitecture stays empty.
  if (uname(&u) == 0) f.cpuArchitecture = u.machine;
  f.languages = languagesFromEnvironment([](const char* name) { return std::getenv(name); });
  return f;
}

std::string languageTagFromLocale(std::string_view locale) {
  // Drop the encoding (".UTF-8") and the modifier ("@euro").
  auto cut = locale.find_first_of(".@");
  // With no cut found, npos as the length keeps the whole text.
  std::string_view base = locale.substr(0, cut);
  if (base.empty() || base == "C" || base == "POSIX") return "";
  auto sep = base.find_first_of("_-");
  std::string_view lang = base.substr(0, sep);
  std::string_view region =
      sep == std::string_view::npos ? std::string_view() : base.substr(sep + 1);
  if (lang.size() < 2 || lang.size() > 3 || !std::all_of(lang.begin(), lang.end(), isAlpha))
    return "";
  // A separator demands a region: "fr" passes, but "fr_" gives "".
  if (sep != std::string_view::npos && (region.size() < 2 || region.size() > 8 ||
                                        !std::all_of(region.begin(), region.end(), isAlnum)))
    return "";
  std::string tag;
  for (char c : lang) tag += lower(c);
  if (!region.empty()) {
    tag += '-';
    // Only two-character regions are uppercased: "EN_us" becomes "en-US", while "zh_Hant" keeps
    // its case as "zh-Hant".
    for (char c : region) tag += region.size() == 2 ? upper(c) : c;
  }
  return tag;
}

std::vector<std::string> languagesFromEnvironment(
    const std::function<const char*(const char*)>& getenvFn) {
  std::vector<std::string> out;
  auto add = [&out](std::string_view locale) {
    std::string tag = languageTagFromLocale(locale);
    if (!tag.empty() && std::find(out.begin(), out.end(), tag) == out.end()) out.push_back(tag);
  };
  if (const char* list = getenvFn("LANGUAGE"); list && *list) {
    std::string_view rest(list);
    while (!rest.empty()) {
      auto colon = rest.find(':');
      add(rest.substr(0, colon));
      // Must stop here: npos + 1 wraps to 0, so nothing would be removed and the loop would never
      // end.
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = getenvFn(name);
    if (v && *v) {
      add(v);
      // The first non-empty variable decides even when it yields no tag: LC_ALL=C hides
      // LANG=fr_FR.
      break;
    }
  }
  return out;
}

void AppControl::exit() {
  if (exitRequested_) return;
  // Set before the hook runs, so a hook that calls exit() again returns at once.
  exitRequested_ = true;
  trace("app: exit requested");
  if (exitHook_)
    exitHook_();
  else
    trace("app: no exit hook set; the request is only remembered");
}

void AppControl::keepAwake(bool on) {
  keepAwake_ = on;
  if (keepAwakeHook_)
    keepAwakeHook_(on);
  else
    trace(std::string("app: keep awake ") + (on ? "on" : "off") + " (no window to keep awake)");
}

void AppControl::runInBackground(bool on) {
  background_ = on;
  trace(std::string("app: run in background ") + (on ? "on" : "off") +
        " (a desktop app always runs on)");
}

void AppControl::setFullScreen(bool on) {
  fullScreen_ = on;
  trace(std::string("app: full screen ") + (on ? "on" : "off") + " ignored on the desktop");
}

}  // namespace plat
