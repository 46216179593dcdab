// PromoAppRecord and PromoIcon: one app of a downloaded cross-promotion feed, and that record
// paired with its loaded icon. Only the fields the pre-home grid reads are named here.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace plat {
class DisplayObject;
}

namespace app {

// The feed's fields by name; the grid reads "type" ("appstore" or "html"), "scale" (icon height
// as a fraction of the stage height, as text), "id" (store id, may be empty) and "clickLink".
struct PromoAppRecord {
  std::map<std::string, std::string> fields;
  std::string get(const std::string& key) const {
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
  }
};

struct PromoIcon {
  std::shared_ptr<plat::DisplayObject> icon;
  PromoAppRecord record;
};

}  // namespace app
