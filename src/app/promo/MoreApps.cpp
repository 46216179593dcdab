// MoreApps, PremiumMoreApps, PreHomeScreen_MoreApps: one feed procedure for the three promotion
// lists (version file, list, icons, store), and the icon loader that fills each result list.
#include "app/promo/MoreApps.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Constants.h"
#include "app/core/Global.h"
#include "app/core/SharedObjectController.h"
#include "platform/display/bitmap.h"
#include "platform/display/container.h"
#include "platform/io/files.h"
#include "platform/io/http.h"
#include "platform/io/kv_store.h"
#include "platform/io/xml.h"
#include "platform/movie/movie_io.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

namespace {

// These caps apply to each response: 1 KiB for the version, 256 KiB for the list and 2 MiB for
// every single icon.
constexpr std::int64_t kMaxVersionBytes = 1024;
constexpr std::int64_t kMaxListBytes = 256 * 1024;
constexpr std::int64_t kMaxIconBytes = 2 * 1024 * 1024;
constexpr std::size_t kMaxRecords = 64;

constexpr const char* kVersionKey = "versionNumber";
constexpr const char* kDataKey = "Data";
constexpr const char* kSetsKey = "sets";
// storeList() writes one column per name and startLoader() reads them back by the same names, so
// renaming one loses that field from lists already stored on devices.
constexpr const char* kFields[] = {"downloadLink", "name", "type", "scale",
                                   "autoplay", "clickLink", "id", "appName"};

// Differs fetches on any change, even to a lower number; Greater only on a higher one.
enum class Rule { Differs, Greater };

// The store name serves twice: as the key-value store and as the storage folder for the list and
// icons. makeAppName decides whether records carry "appName".
struct FeedSpec {
  const char* store;
  Rule rule;
  bool clearBeforeDownload;
  bool deleteLegacy;
  bool makeAppName;
};

constexpr FeedSpec kHome{MoreApps::STORE, Rule::Greater, false, true, false};
constexpr FeedSpec kBundle{PremiumMoreApps::STORE, Rule::Greater, false, false, true};
constexpr FeedSpec kPreHome{PreHomeScreen_MoreApps::STORE, Rule::Differs, true, false, true};

// One feed: the procedure of this run and its result list.
class Feed {
 public:
  // The spec is held by reference, so it must outlive the feed; the three constants above do.
  explicit Feed(const FeedSpec& spec) : spec_(spec) {}

  // Starts a chain of callbacks: version file, list, icons one by one, store, loader. Any run
  // under way is ended first, so two runs never share the members.
  void start(const std::string& versionUrl, const std::string& listUrl) {
    destroy();
    if (spec_.deleteLegacy) deleteLegacyCache();
    store_ = SharedObjectController::openStore(spec_.store);
    // A first run counts as version 0, so under Greater any positive remote number is due.
    if (!store_->has(kVersionKey)) {
      store_->set(kVersionKey, 0.0);
      store_->flush();
    }
    stored_ = store_->getNumber(kVersionKey).value_or(0);
    if (versionUrl.empty() || listUrl.empty()) return;  // no feed on this setting
    listUrl_ = listUrl;
    // The callbacks hold a bare this. That works because the feeds are never deleted and destroy()
    // cancels the request.
    request_ = plat::http::get(
        versionUrl,
        {nullptr,
         [this](const plat::http::Response& r) {
           if (r.status < 200 || r.status > 299)
             fail("the version file answered " + std::to_string(r.status));
           else
             onVersion(r.body);
         },
         [this](const plat::http::Error& e) { fail(e.message); }},
        options(kMaxVersionBytes));
  }

  // Ends the run but leaves images_, ready_ and the open store alone, so icons already loaded stay
  // available.
  void destroy() {
    request_.cancel();
    records_.clear();
    sets_.clear();
    listUrl_.clear();
    remote_ = 0;
  }

  // Also drops the results in memory. The stored list and the files on the device are not touched.
  void reset() {
    destroy();
    images_.clear();
    ready_ = false;
    loaderStarted_ = false;
    store_.reset();
  }

  bool ready() const { return ready_; }
  const std::vector<PromoIcon>& images() const { return images_; }
  // Makes the list ready at once, without a download or the cache.
  void setImages(std::vector<PromoIcon> images) {
    images_ = std::move(images);
    ready_ = true;
  }

 private:
  static plat::http::Options options(std::int64_t cap) {
    plat::http::Options o;
    o.maxBodyBytes = cap;
    return o;
  }

  std::string folderPath(const std::string& file) const {
    return std::string(spec_.store) + "/" + file;
  }

  // Ends the run without calling the loader, so after a failed request the result list stays as it
  // was.
  void fail(const std::string& why) {
    plat::trace("MoreApps :: " + why);
    destroy();
  }

  static void deleteLegacyCache() {
    auto legacy = SharedObjectController::openStore("MoreApps");
    if (!legacy->keys().empty()) {
      legacy->clear();
      legacy->flush();
    }
    plat::Files::current().remove(plat::Root::Storage, "MoreApps");
  }

  void onVersion(const std::string& text) {
    request_.cancel();
    remote_ = versionNumber(text);
    // With 5 stored, "5" is due under neither rule and "4" only under Differs. Text that is no
    // number becomes NaN, which equals nothing and is greater than nothing: due under Differs, not
    // under Greater.
    const bool due = spec_.rule == Rule::Differs ? !(remote_ == stored_) : remote_ > stored_;
    if (!due) {
      // Nothing new, so the loader works from the list stored by an earlier run.
      destroy();
      startLoader();
      return;
    }
    // The old list and its version go before the new one arrives. If the download then fails, no
    // cached list remains, and the next start begins again from version 0.
    if (spec_.clearBeforeDownload) {
      store_->clear();
      store_->flush();
      plat::Files::current().remove(plat::Root::Storage, spec_.store);
    }
    // Must follow the removal above, which takes the folder away as well.
    plat::Files::current().makeDirs(plat::Root::Storage, spec_.store);
    auto target = plat::Files::current().resolve(plat::Root::Storage, folderPath(PROMO_LIST_FILE));
    if (!target) {
      fail("no storage folder for the list");
      return;
    }
    request_ = plat::http::download(
        listUrl_, target->string(),
        {nullptr, [this](const plat::http::Response&) { onList(); },
         [this](const plat::http::Error& e) { fail(e.message); }},
        options(kMaxListBytes));
  }

  // Text to a number as the version file is read: blanks ignored, empty is 0, other text NaN.
  static double versionNumber(const std::string& text) {
    std::size_t a = text.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return 0;
    std::size_t b = text.find_last_not_of(" \t\r\n");
    // The blanks around the text are cut off first, so a file holding " 12" and a line break reads
    // as 12.
    auto n = plat::parseNumber(std::string_view(text).substr(a, b - a + 1));
    return n ? *n : std::numeric_limits<double>::quiet_NaN();
  }

  void onList() {
    request_.cancel();
    const auto text = plat::Files::current().readText(plat::Root::Storage,
                                                      folderPath(PROMO_LIST_FILE));
    const auto doc = text ? plat::parseXml(*text) : plat::XmlDocument{};
    // A file that cannot be read leaves an empty document, which is refused here too because it
    // has no list entries.
    if (!doc.ok || !buildRecords(doc.root)) {
      // The list cannot be read: nothing more is asked for or stored in this run.
      plat::trace(std::string("MoreApps: the list of ") + spec_.store + " is not used" +
                  (doc.ok ? "" : " (" + doc.error + ")"));
      destroy();
      return;
    }
    next_ = 0;
    downloadNextIcon();
  }

  // The name is joined to the storage folder, so it must not lead elsewhere or overwrite the list
  // file. "icon.v2.png" passes; "a/b.png" and "a..b.png" do not.
  static bool plainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name == PROMO_LIST_FILE) return false;
    // The length 4 is given because the set ends in a NUL character, which a plain C string would
    // lose.
    return name.find_first_of(std::string("/\\:\0", 4)) == std::string::npos &&
           name.find("..") == std::string::npos;
  }

  // Works on local lists and moves them into the members only at the end, so a refused list
  // changes neither records_ nor sets_.
  bool buildRecords(const plat::XmlElement& root) {
    std::vector<const plat::XmlElement*> lists, imgs;
    for (const auto* d : root.childrenNamed("download"))
      for (const auto* l : d->childrenNamed("list")) lists.push_back(l);
    for (const auto* f : root.childrenNamed("functions"))
      for (const auto* i : f->childrenNamed("Img")) imgs.push_back(i);
    // The i-th list entry belongs to the i-th Img, counted across all parents. Three entries with
    // two images are refused; surplus images are ignored.
    if (lists.empty() || imgs.size() < lists.size() || lists.size() > kMaxRecords) return false;
    std::vector<PromoAppRecord> records;
    for (std::size_t i = 0; i < lists.size(); ++i) {
      const plat::XmlElement& img = *imgs[i];
      PromoAppRecord r;
      auto trim = [](std::string s) {
        // On blank text the first erase removes everything, and the second then has position 0 of
        // an empty string, which is allowed.
        s.erase(0, s.find_first_not_of(" \t\r\n"));
        s.erase(s.find_last_not_of(" \t\r\n") + 1);
        return s;
      };
      r.fields["downloadLink"] = trim(lists[i]->text);
      r.fields["name"] = img.attribute("Image");
      r.fields["type"] = img.attribute("type");
      r.fields["scale"] = img.attribute("scale");
      r.fields["autoplay"] = img.attribute("autoplay");
      r.fields["clickLink"] = img.attribute("ImageClicklink");
      r.fields["id"] = img.attribute("id");
      if (spec_.makeAppName) r.fields["appName"] = img.attribute("Name");
      if (!plainFileName(r.get("name"))) {
        plat::trace("MoreApps: an icon of the list is not one plain file name; the list is refused");
        return false;
      }
      if (!isAllowedFeedAddress(r.get("downloadLink"))) {
        plat::trace("MoreApps: an icon address is neither https nor loopback; the list is refused");
        return false;
      }
      records.push_back(std::move(r));
    }
    std::vector<std::vector<std::string>> sets;
    for (const auto* section : root.childrenNamed("section")) {
      for (const auto* set : section->childrenNamed("set")) {
        std::vector<std::string> parts;
        const auto* subset = set->child("subset");
        std::string text = subset ? subset->text : std::string();
        std::size_t start = 0;
        // The <= lets an empty last part through: "3,7" gives "3" and "7", "3," gives "3" and an
        // empty part, and empty text gives one empty part.
        while (start <= text.size()) {
          std::size_t comma = text.find(',', start);
          if (comma == std::string::npos) comma = text.size();
          parts.push_back(text.substr(start, comma - start));
          start = comma + 1;
        }
        sets.push_back(std::move(parts));
      }
    }
    records_ = std::move(records);
    sets_ = std::move(sets);
    return true;
  }

  // Icons load strictly one after another: each success advances next_ and calls this again, and
  // the first error ends the run before anything is stored.
  void downloadNextIcon() {
    if (next_ >= records_.size()) {
      storeList();
      return;
    }
    const PromoAppRecord& r = records_[next_];
    auto target = plat::Files::current().resolve(plat::Root::Storage, folderPath(r.get("name")));
    if (!target) {
      fail("no place for an icon");
      return;
    }
    request_ = plat::http::download(
        r.get("downloadLink"), target->string(),
        {nullptr,
         [this](const plat::http::Response&) {
           // The finished request is released before the next call puts a new one into request_.
           request_.cancel();
           ++next_;
           downloadNextIcon();
         },
         [this](const plat::http::Error& e) { fail(e.message); }},
        options(kMaxIconBytes));
  }

  // Records are turned into columns: row i of every column belongs to record i, so each record
  // must add a value to each column, even an empty one.
  void storeList() {
    plat::KvTable data;
    for (const char* f : kFields) {
      plat::KvList column;
      for (const auto& r : records_) column.push_back(r.get(f));
      data[f] = std::move(column);
    }
    plat::KvTable sets;
    for (std::size_t i = 0; i < sets_.size(); ++i) {
      std::string key = std::to_string(i);
      // Pads to four digits, so that 7 becomes "0007" and sorts before "0012".
      key.insert(0, key.size() < 4 ? 4 - key.size() : 0, '0');  // kept in list order
      sets[key] = sets_[i];
    }
    store_->set(kDataKey, std::move(data));
    // The version is written only once every icon is saved. An interrupted run keeps the old
    // number, so the next start finds the list due again.
    store_->set(kVersionKey, remote_);
    store_->set(kSetsKey, std::move(sets));
    store_->flush();
    plat::trace(std::string("MoreApps: the list of ") + spec_.store + " is stored (" +
                std::to_string(records_.size()) + " apps)");
    // This clears the records, which the loader does not need: it reads the store just written.
    destroy();
    startLoader();
  }

  // The icon loader: the cached list's icons, one at a time, into the result list.
  void startLoader() {
    loaderStarted_ = true;
    images_.clear();
    const auto data = store_->getTable(kDataKey);
    if (!data || data->empty()) return;  // no list was ever stored: never ready
    // The choice yields a copy, not a reference into the table, and binding it to a const
    // reference keeps it alive to the end of the function.
    const auto& names = data->count("name") ? data->at("name") : plat::KvList{};
    for (std::size_t i = 0; i < names.size(); ++i) {
      PromoAppRecord r;
      for (const char* f : kFields) {
        auto it = data->find(f);
        // A column shorter than the names, or absent, leaves that field unset instead of reading
        // past its end.
        if (it != data->end() && i < it->second.size()) r.fields[f] = it->second[i];
      }
      if (!spec_.makeAppName) r.fields.erase("appName");
      const auto bytes = plat::Files::current().readBytes(plat::Root::Storage, folderPath(names[i]));
      std::string why;
      auto picture = bytes ? plat::decodePng(std::string_view(
                                                 reinterpret_cast<const char*>(bytes->data()),
                                                 bytes->size()),
                                             why)
                           : nullptr;
      // One missing or undecodable icon stops the loader before ready_ is set, so callers should
      // go by the ready flag, not by whether images_ is empty.
      if (!picture) {
        plat::trace(std::string("MoreApps: an icon of ") + spec_.store +
                    " cannot be loaded; the list is not shown in this run");
        return;
      }
      auto container = std::make_shared<plat::Sprite>();
      container->setName(iconName(names[i]));
      container->addChild(std::make_shared<plat::Bitmap>(picture));
      // The click handler starts empty; the panel fills it in its own copy of the entry.
      images_.push_back(PromoIcon{container, std::move(r), nullptr});
    }
    ready_ = true;
    plat::trace(std::string("MoreApps: ") + spec_.store + " ready (" +
                std::to_string(images_.size()) + " icons)");
  }

  // An icon container is named after its file name up to the first ".".
  static std::string iconName(const std::string& file) { return file.substr(0, file.find('.')); }

  const FeedSpec& spec_;
  std::shared_ptr<plat::KvObject> store_;
  double stored_ = 0;
  double remote_ = 0;
  std::string listUrl_;
  std::vector<PromoAppRecord> records_;
  std::vector<std::vector<std::string>> sets_;
  std::size_t next_ = 0;
  plat::Token request_;
  std::vector<PromoIcon> images_;
  bool ready_ = false;
  bool loaderStarted_ = false;
};

// Created at first use and deliberately never deleted, so the this held by request callbacks stays
// valid until the process ends.
Feed& homeFeed() {
  static Feed* f = new Feed(kHome);
  return *f;
}
Feed& bundleFeed() {
  static Feed* f = new Feed(kBundle);
  return *f;
}
Feed& preHomeFeed() {
  static Feed* f = new Feed(kPreHome);
  return *f;
}

std::string serverBase() {
  if (!plat::ServiceRegistry::exists()) return "";
  std::string base = plat::ServiceRegistry::current().settings().getString("promo.serverBase");
  if (base.empty()) return "";
  if (!isAllowedFeedAddress(base)) {
    plat::trace("MoreApps: the promotion server (setting promo.serverBase) is neither https nor "
                "loopback; no feed is fetched");
    return "";
  }
  // The folder names are appended directly, so the base must end in a slash.
  if (base.back() != '/') base += '/';
  return base;
}

// An empty base or feed name gives an empty address, which start() takes as no feed.
std::string versionUrl(const std::string& base, const std::string& feed) {
  return base.empty() || feed.empty() ? "" : base + "versionInfo/" + feed + ".txt";
}
std::string listUrl(const std::string& base, const std::string& feed) {
  return base.empty() || feed.empty() ? "" : base + "xmlForThumbs/" + feed + ".xml";
}

}  // namespace

// Judges the server base, each icon address and the store link rebuilt from the web page. Plain
// http is accepted for this device's own loopback names only.
bool isAllowedFeedAddress(const std::string& url) {
  if (url.find_first_of(" \t\r\n") != std::string::npos) return false;
  // The scheme alone is 8 characters, so at least one more must follow.
  if (url.rfind("https://", 0) == 0) return url.size() > 8;
  if (url.rfind("http://", 0) != 0) return false;
  const std::string rest = url.substr(7);
  for (const char* host : {"127.0.0.1", "localhost", "[::1]"}) {
    const std::string h = host;
    // The character after the host must end it: "localhost:8080" and "localhost/a" match,
    // "localhostx" does not.
    if (rest.compare(0, h.size(), h) == 0 &&
        (rest.size() == h.size() || rest[h.size()] == ':' || rest[h.size()] == '/'))
      return true;
  }
  return false;
}

// --- MoreApps (home list) ---------------------------------------------------------------------

void MoreApps::init() {
  const std::string base = serverBase();
  std::string version, list;
  if (Global::platform == SupportedPlatforms::IOS) {
    version = list = "nightglade-bottombar-native-iOS";
  } else if (Global::platform == SupportedPlatforms::AMAZON) {
    // The feed name comes from a setting; when that is empty, no request is made.
    if (plat::ServiceRegistry::exists())
      version = list = plat::ServiceRegistry::current().settings().getString("promo.amazonHomeFeed");
  } else {
    // Version file and list have different names here, which is why two variables are kept.
    version = "nightglade-NewMoreapps_Android";
    list = "nightglade-bottombar_Android";
  }
  homeFeed().start(versionUrl(base, version), listUrl(base, list));
}
bool MoreApps::isLoadingDone() { return homeFeed().ready(); }
const std::vector<PromoIcon>& MoreApps::getLoadedImages() { return homeFeed().images(); }
void MoreApps::setLoadedImages(std::vector<PromoIcon> images) {
  homeFeed().setImages(std::move(images));
}
void MoreApps::destroy() { homeFeed().destroy(); }
void MoreApps::reset() { homeFeed().reset(); }

// --- PremiumMoreApps (bundle list) ------------------------------------------------------------

void PremiumMoreApps::init() {
  // On other settings the feed never starts, so this list stays empty and not ready.
  if (Global::platform != SupportedPlatforms::IOS) return;
  const std::string base = serverBase();
  bundleFeed().start(versionUrl(base, "nightglade-TDapps_iOS"), listUrl(base, "nightglade-TDapps_iOS"));
}
bool PremiumMoreApps::isTdPlusMoreAppsLoadingDone() { return bundleFeed().ready(); }
const std::vector<PromoIcon>& PremiumMoreApps::getPremiumLoadedImages() {
  return bundleFeed().images();
}
void PremiumMoreApps::destroy() { bundleFeed().destroy(); }
void PremiumMoreApps::reset() { bundleFeed().reset(); }

// --- PreHomeScreen_MoreApps (pre-home list) ---------------------------------------------------

void PreHomeScreen_MoreApps::init() {
  const std::string base = serverBase();
  std::string feed;
  if (Global::platform == SupportedPlatforms::IOS)
    feed = "Nightglade-pipwagonstyle_iOS";
  else if (Global::platform == SupportedPlatforms::ANDROID)
    feed = "Nightglade-pipwagonstyle_Android";
  // On AMAZON the feed name is empty: start() opens the store and stops there, so only
  // setLoadedImages() can make this list ready.
  preHomeFeed().start(versionUrl(base, feed), listUrl(base, feed));
}
bool PreHomeScreen_MoreApps::isLoadingDone() { return preHomeFeed().ready(); }
const std::vector<PromoIcon>& PreHomeScreen_MoreApps::getLoadedImages() {
  return preHomeFeed().images();
}
void PreHomeScreen_MoreApps::setLoadedImages(std::vector<PromoIcon> images) {
  preHomeFeed().setImages(std::move(images));
}
void PreHomeScreen_MoreApps::destroy() { preHomeFeed().destroy(); }
void PreHomeScreen_MoreApps::reset() { preHomeFeed().reset(); }

}  // namespace app
