// MainButtons: loading the catalogue file into Global::appButtonsAndPanels, and its queries.
#include "app/home/MainButtons.h"

#include <memory>
#include <set>
#include <utility>

#include "app/core/Constants.h"
#include "app/core/FileLookup.h"
#include "platform/io/xml.h"
#include "platform/util/trace.h"

namespace app {
namespace {

// Turns the catalogue XML into Global::appButtonsAndPanels, a map from language name to an ordered
// list of one-entry category groups. init starts the load; its callback catalogueLoaded fills the
// map, sets the loaded flag and runs the callers queued by whenLoaded. The queries look up the
// current language on each call, so a language change needs no reload. The pending load, the flag
// and the waiters share one static LoadState, which reset empties along with the map.
constexpr const char* kRootName = "MainButtons";
constexpr const char* kItemName = "btn";

// One caller waiting for the load; cancelled through its token or once it has run.
struct LoadWaiter final : plat::Cancelable {
  // Empty once cancelled or run; active() reads its state from this alone.
  std::function<void()> fn;
  void cancel() override { fn = nullptr; }
  bool active() const override { return static_cast<bool>(fn); }
};

struct LoadState {
  plat::Token pending;  // the file load in flight
  bool loaded = false;
  std::vector<std::shared_ptr<LoadWaiter>> waiters;
};

LoadState& state() {
  static LoadState s;
  return s;
}

// Gives getCurrentCategoryGames something lasting to refer to when no category matches.
const std::vector<ContentRecordPtr>& emptyRecords() {
  static const std::vector<ContentRecordPtr> none;
  return none;
}

// Uses find rather than operator[], so asking for an unknown language does not add an empty entry
// to the map.
const std::vector<CategoryGroup>* currentGroups() {
  auto it = Global::appButtonsAndPanels.find(Global::currentLanguage);
  return it == Global::appButtonsAndPanels.end() ? nullptr : &it->second;
}

// Only getCurrentIconsArr and get_all_stories apply this filter; the queries by key do not, so
// "Free" can still be read by its key.
bool isOfferedCategory(const std::string& key) {
  return key != AppConstants::FREE_SECTION && !AppConstants::isAnimatedMoreApp(key);
}

// Writes all six keys even when a value is empty, which lets the queries use at() without a
// missing-key exception. BTN_SWF comes from the element's text, not from an attribute.
ContentRecordPtr readRecord(const plat::XmlElement& btn) {
  auto rec = std::make_shared<ContentRecord>();
  (*rec)[MainButtons::BTN_DOWN_NAME] = btn.attribute(MainButtons::BTN_DOWN_NAME);
  (*rec)[MainButtons::BTN_NAME] = btn.attribute(MainButtons::BTN_NAME);
  (*rec)[MainButtons::BTN_OPEN_FILE] = btn.attribute(MainButtons::BTN_OPEN_FILE);
  (*rec)[MainButtons::BTN_FREE] = btn.attribute(MainButtons::BTN_FREE);
  (*rec)[MainButtons::BTN_TYPE] = btn.attribute(MainButtons::BTN_TYPE);
  (*rec)[MainButtons::BTN_SWF] = btn.text;
  return rec;
}

// One group per category element keeps file order and lets a key occur twice. A category whose
// items were all skipped stays, with an empty list.
std::vector<CategoryGroup> readLanguage(const plat::XmlElement& lang) {
  std::vector<CategoryGroup> groups;
  for (const plat::XmlElement& cat : lang.children) {
    std::vector<ContentRecordPtr> records;
    for (const plat::XmlElement* btn : cat.childrenNamed(kItemName)) {
      // An item without a buttonName has no tile, no folder and no label: nothing could show
      // or start it, so it is left out rather than handed to the screens.
      if (btn->attribute(MainButtons::BTN_NAME).empty()) {
        plat::trace("MainButtons: skipped an item without buttonName in " + lang.name + "/" +
                    cat.name);
        continue;
      }
      records.push_back(readRecord(*btn));
    }
    CategoryGroup group;
    group.emplace(cat.name, std::move(records));
    groups.push_back(std::move(group));
  }
  return groups;
}

void catalogueLoaded(const plat::XmlElement& root) {
  LoadState& s = state();
  if (root.name != kRootName) {
    plat::trace("MainButtons: " + std::string(MainButtons::FILE_PATH) + " has root <" + root.name +
                ">, not <" + kRootName + ">: catalogue left empty");
    // The loaded flag stays unset and the waiters stay queued, so a later successful init can
    // still run them.
    return;
  }
  std::set<std::string> seen;
  for (const plat::XmlElement& lang : root.children) {
    if (!seen.insert(lang.name).second)
      plat::trace("MainButtons: language " + lang.name + " given again; the last one is kept");
    Global::appButtonsAndPanels[lang.name] = readLanguage(lang);
  }
  // A missing language is only traced: the load still counts as done, and queries for that
  // language give empty lists.
  for (const char* code : SupportedLanguages::AVAILABLE_LANGUAGES)
    if (!Global::appButtonsAndPanels.count(code))
      plat::trace(std::string("MainButtons: no catalogue for language ") + code);

  // Set before the waiters run, so a callback that itself calls whenLoaded is served at once.
  s.loaded = true;
  // The list is moved out first because a callback may call reset, which would otherwise clear the
  // vector being walked.
  auto waiters = std::move(s.waiters);
  s.waiters.clear();
  for (auto& w : waiters) {
    if (!w->fn) continue;
    // The function is taken out of the waiter before the call, so cancelling the token from inside
    // the callback cannot destroy the function while it runs.
    auto fn = std::move(w->fn);
    w->fn = nullptr;
    fn();
  }
}

}  // namespace

void MainButtons::init() {
  LoadState& s = state();
  // The loaded flag and the map are left as they are, so after an earlier success the old
  // catalogue keeps answering until the new one arrives.
  s.pending = plat::loadXmlFile(FILE_PATH, catalogueLoaded, [](const std::string& message) {
    plat::trace("MainButtons: catalogue not loaded (" + message + "); it stays empty");
  });
}

bool MainButtons::isLoaded() {
  return state().loaded;
}

plat::Token MainButtons::whenLoaded(std::function<void()> fn) {
  if (!fn) return {};
  if (state().loaded) {
    // Runs before whenLoaded returns, so the caller has no token yet while fn executes.
    fn();
    return {};
  }
  auto waiter = std::make_shared<LoadWaiter>();
  waiter->fn = std::move(fn);
  state().waiters.push_back(waiter);
  // The token and the list share the waiter: cancelling empties its function, and catalogueLoaded
  // then skips the entry.
  return plat::Token(waiter);
}

std::string MainButtons::groupKey(const CategoryGroup& group) {
  return group.empty() ? std::string() : group.begin()->first;
}

std::vector<std::string> MainButtons::getCurrentIconsArr() {
  std::vector<std::string> keys;
  if (const auto* groups = currentGroups())
    for (const CategoryGroup& g : *groups) {
      std::string key = groupKey(g);
      if (isOfferedCategory(key)) keys.push_back(std::move(key));
    }
  return keys;
}

// The reference points into the catalogue, so it must not be kept across reset or a reload; copy
// the record pointers instead.
const std::vector<ContentRecordPtr>& MainButtons::getCurrentCategoryGames(std::string_view key) {
  if (const auto* groups = currentGroups())
    for (const CategoryGroup& g : *groups)
      if (!g.empty() && g.begin()->first == key) return g.begin()->second;
  return emptyRecords();
}

std::vector<std::string> MainButtons::getStoryNames_of_category(std::string_view key) {
  std::vector<std::string> names;
  if (const auto* groups = currentGroups())
    for (const CategoryGroup& g : *groups)
      if (!g.empty() && g.begin()->first == key)
        for (const ContentRecordPtr& r : g.begin()->second) names.push_back(r->at(BTN_NAME));
  return names;
}

// Presence is tested afresh on each call, so a pack that has just arrived is counted without
// reloading the catalogue.
std::vector<ContentRecordPtr> MainButtons::getCurrentCategoryDownloadedGames(std::string_view key) {
  std::vector<ContentRecordPtr> present;
  if (const auto* groups = currentGroups())
    for (const CategoryGroup& g : *groups)
      if (!g.empty() && g.begin()->first == key)
        for (const ContentRecordPtr& r : g.begin()->second) {
          const std::string& pack = r->at(BTN_DOWN_NAME);
          if (pack.empty() || FileLookup::checkFileInDevice(pack)) present.push_back(r);
        }
  return present;
}

std::vector<ContentRecordPtr> MainButtons::get_all_stories() {
  std::vector<ContentRecordPtr> all;
  if (const auto* groups = currentGroups())
    for (const CategoryGroup& g : *groups)
      if (!g.empty() && isOfferedCategory(g.begin()->first))
        all.insert(all.end(), g.begin()->second.begin(), g.begin()->second.end());
  return all;
}

void MainButtons::reset() {
  LoadState& s = state();
  // Cancelled first, so the dropped load does not fill the catalogue again after it is cleared.
  s.pending.cancel();
  s.loaded = false;
  // Callers may still hold tokens to these waiters; cancelling makes those tokens inactive, which
  // clearing the list alone would not do.
  for (auto& w : s.waiters) w->cancel();
  s.waiters.clear();
  Global::appButtonsAndPanels.clear();
}

}  // namespace app
