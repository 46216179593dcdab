// PromoTables, MoreAppsLink, MoreAppsAppName: the promotion tables and their exact lookups.
#include "app/promo/PromoTables.h"

#include <memory>

#include "app/core/Global.h"
#include "platform/io/files.h"
#include "platform/services/settings.h"
#include "platform/util/trace.h"

namespace app {

namespace {

// Reads one JSON file of promotion data at the first lookup and answers later lookups from memory.
// Every accessor goes through tables(), which fills the slot before it reads, so a failed read
// leaves empty maps there and the file is not tried again until reset().
struct Tables {
  std::map<std::string, std::string> links;
  std::map<std::string, std::string> names;
  std::map<std::string, InstalledAppRow> installed;
  std::map<std::string, std::string> promotion;
};

std::unique_ptr<Tables>& slot() {
  static std::unique_ptr<Tables> t;
  return t;
}

// 262,144 bytes. A file of exactly that size is still accepted, and the check comes after the
// whole text has been read.
constexpr std::size_t kMaxFileBytes = 256 * 1024;

const Tables& tables() {
  auto& t = slot();
  if (t) return *t;
  t = std::make_unique<Tables>();
  const auto text = plat::Files::current().readText(plat::Root::App, PromoTables::FILE);
  if (!text || text->size() > kMaxFileBytes) {
    plat::trace(std::string("PromoTables: ") + PromoTables::FILE +
                (text ? " is too large" : " is missing") + "; no app is promoted");
    return *t;
  }
  plat::Settings file;
  if (!file.loadDefaultsText(*text, PromoTables::FILE)) return *t;
  t->links = file.getStringTable("MoreAppsLink");
  t->names = file.getStringTable("MoreAppsAppName");
  t->promotion = file.getStringTable("AnimatedMoreApps");
  plat::Settings rows;
  // The nested object is loaded again as settings of its own, so that its top-level keys are the
  // app keys and each value is a small string table.
  if (rows.loadDefaultsText(file.getJson("InstalledApps"), "InstalledApps")) {
    for (const auto& key : rows.keys()) {
      const auto row = rows.getStringTable(key);
      auto id = row.find("bundle_id");
      auto scheme = row.find("url_scheme");
      // A bad row is skipped and the others are kept. The bundle id must not be empty, while the
      // scheme only has to be present.
      if (id == row.end() || scheme == row.end() || id->second.empty()) {
        plat::trace("PromoTables: installed-app row " + key + " lacks its bundle id or scheme");
        continue;
      }
      t->installed[key] = {id->second, scheme->second + "://"};
    }
  }
  return *t;
}

std::string find(const std::map<std::string, std::string>& table, const std::string& key) {
  auto it = table.find(key);
  return it == table.end() ? std::string() : it->second;
}

}  // namespace

const std::map<std::string, std::string>& PromoTables::links() { return tables().links; }
const std::map<std::string, std::string>& PromoTables::appNames() { return tables().names; }
const std::map<std::string, InstalledAppRow>& PromoTables::installedApps() {
  return tables().installed;
}
const std::map<std::string, std::string>& PromoTables::promotionApps() {
  return tables().promotion;
}
// References handed out by the accessors dangle after this, so callers must not keep them across a
// reset. The next lookup reads the file again.
void PromoTables::reset() { slot().reset(); }

std::string MoreAppsLink::getLink(const std::string& appName) const {
  return find(PromoTables::links(), appName + "_" + Global::platform);
}

std::string MoreAppsAppName::getAppName(const std::string& appName) const {
  return find(PromoTables::appNames(), appName);
}

}  // namespace app
