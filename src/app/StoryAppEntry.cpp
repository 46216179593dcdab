// StoryAppEntry: start-up and teardown of the story app inside the host.
#include "app/StoryAppEntry.h"

#include <filesystem>

#include "app/AppSingletons.h"
#include "app/core/DataIds.h"
#include "app/core/EmbeddedAssets.h"
#include "app/core/Global.h"
#include "app/core/Main.h"
#include "app/core/SharedObjectController.h"
#include "platform/host/session.h"
#include "platform/io/files.h"
#include "platform/io/kv_store.h"
#include "platform/loop/runtime.h"
#include "platform/util/trace.h"

namespace app {

namespace {

// Ties the host's start and stop calls to the app's own start-up and teardown. Start makes the
// store current and hands the session its providers before the app runs. Stop goes the other way:
// app first, store last. The store is the only state the entry holds.
class StoryAppEntry final : public plat::host::AppEntry {
 public:
  void start(plat::host::AppContext& ctx) override {
    const std::filesystem::path storage = plat::Files::current().rootPath(plat::Root::Storage);
    if (storage.empty()) {
      plat::trace("StoryApp: no storage folder; settings and progress are kept in memory only");
    } else {
      m_store = std::make_unique<plat::KvStore>(storage / plat::KvStore::kDefaultFileName);
      plat::KvStore::setCurrent(m_store.get());
    }
    ctx.session.setScreenIdProvider([] { return Global::currentScreen; });
    ctx.session.setDataWordsProvider([] {
      return plat::host::Session::DataWords{dataIds(), currentTexts()};
    });
    startApp(ctx.runtime.stagePtr());
  }

  void stop() override {
    // Comes first so that the store is still current while the singletons go down, and the flush
    // below follows any last writes.
    resetApp();
    if (m_store) {
      // A failed flush is only traced; teardown carries on.
      if (!m_store->flushAll()) plat::trace("StoryApp: the store could not be written at exit");
      SharedObjectController::reset();
      // Cleared before the store is freed, so the current pointer never dangles.
      plat::KvStore::setCurrent(nullptr);
      m_store.reset();
    }
  }

 private:
  // Null without a storage folder and after stop, which then skips the store steps.
  std::unique_ptr<plat::KvStore> m_store;
};

}  // namespace

void startApp(std::shared_ptr<plat::Stage> stage) {
  // Packaged libraries are built before start-up, so their symbols exist from the first frame.
  EmbeddedAssets::init();
  EmbeddedAssetsParticles::init();
  AppSingletons::createAll();
  Main::getInstance().init(std::move(stage));
}

void resetApp() {
  AppSingletons::destroyAll();
}

std::unique_ptr<plat::host::AppEntry> makeStoryApp() {
  return std::make_unique<StoryAppEntry>();
}

}  // namespace app
