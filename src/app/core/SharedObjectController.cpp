// SharedObjectController: the app-data store and the store opener of the app core.
#include "app/core/SharedObjectController.h"

#include <set>
#include <utility>

#include "platform/util/trace.h"

namespace app {

namespace {

std::unique_ptr<SharedObjectController>& instance() {
  static std::unique_ptr<SharedObjectController> ins;
  return ins;
}

// The stand-in database when no key-value store is current.
plat::KvStore& memoryStore() {
  static plat::KvStore store(":memory:");
  return store;
}

}  // namespace

std::shared_ptr<plat::KvObject> SharedObjectController::openStore(std::string_view name) {
  if (auto* store = plat::KvStore::current()) return store->open(name);
  static std::set<std::string, std::less<>> traced;  // one line per store, not per read
  if (traced.insert(std::string(name)).second)
    plat::trace("SharedObjectController: no key-value store is set; \"" + std::string(name) +
                "\" is kept in memory for this run");
  return memoryStore().open(name);
}

SharedObjectController::SharedObjectController() : store_(openStore(STORE_NAME)) {}

SharedObjectController& SharedObjectController::getIns() {
  auto& ins = instance();
  if (!ins) ins.reset(new SharedObjectController());
  return *ins;
}

void SharedObjectController::reset() {
  instance().reset();
}

void SharedObjectController::init() {
  const std::pair<const char*, plat::KvValue> defaults[] = {
      {IS_SETTINGS_FEEDBACK_DONE, false},     {BG_MUSIC, true},        {BABY_MODE, false},
      {ACHIEVEMENTS, plat::KvList{}},         {STORIES_PROGRESS, 0.0}, {RATING_DONE, false},
      {RATE_PROMPT_AFTER_GAME_COMPLETE, 0.0},
  };
  for (const auto& [key, value] : defaults)
    if (!store_->has(key)) store_->set(key, value);
  store_->flush();  // a failed commit is traced by the store and retried on the next flush
}

void SharedObjectController::saveData(std::string_view key, plat::KvValue value) {
  store_->set(key, std::move(value));
  store_->flush();
}

std::optional<plat::KvValue> SharedObjectController::getData(std::string_view key) const {
  return store_->get(key);
}

bool SharedObjectController::getFlag(std::string_view key) const {
  return store_->getFlag(key).value_or(false);
}

}  // namespace app
