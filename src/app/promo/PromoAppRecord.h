// PromoAppRecord and PromoIcon: one app of a downloaded promotion list, and that record paired
// with its loaded icon.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace plat {
class DisplayObject;
class Event;
}  // namespace plat

namespace app {

// The record's fields by name, every one text ("" when the list left it out): "downloadLink"
// (the icon's address), "name" (the icon's file name in the feed's folder), "type" ("appstore"
// or "html"), "scale" (icon height as a fraction of the stage height), "autoplay", "clickLink"
// (what a tap opens), "id" (store id, may be empty) and "appName" (the app-name table's key;
// the pre-home and bundle feeds only).
struct PromoAppRecord {
  std::map<std::string, std::string> fields;
  std::string get(const std::string& key) const {
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
  }
};

// One loaded icon: a container whose only child is the picture. The containers are shared by
// every screen that shows the list; a screen keeps the tap handler it attached in clickFunction.
struct PromoIcon {
  std::shared_ptr<plat::DisplayObject> icon;
  PromoAppRecord record;
  std::function<void(plat::Event&)> clickFunction;
};

}  // namespace app
