// StoryAppEntry: start-up and teardown of the story app inside the host.
#include "app/StoryAppEntry.h"

#include <filesystem>

#include "app/core/AndroidHandler.h"
#include "app/core/AnimController.h"
#include "app/core/AppLogo.h"
#include "app/core/EmbeddedAssets.h"
#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/LoadingScreen.h"
#include "app/core/Main.h"
#include "app/core/ParticleEffect.h"
#include "app/core/RemoteConfigFirebase.h"
#include "app/core/SharedObjectController.h"
#include "app/core/SoundManager.h"
#include "app/home/CategoriesVO.h"
#include "app/home/DownloadManager.h"
#include "app/home/HomeHooks.h"
#include "app/home/MainButtons.h"
#include "app/home/PackDownload.h"
#include "app/home/PlayScreen.h"
#include "app/home/PreHomeScreen.h"
#include "app/home/ZipManager.h"
#include "app/parents/AchievementBoard.h"
#include "app/parents/SettingsScreen.h"
#include "app/parents/CustomRateBox.h"
#include "app/parents/NativeRateUs.h"
#include "app/parents/RatingManager.h"
#include "app/parents/TrophyHandler.h"
#include "app/promo/AdsHandler.h"
#include "app/promo/InstalledApps.h"
#include "app/promo/MoreApps.h"
#include "app/promo/UMPLoadingScene.h"
#include "app/promo/UMPConsent.h"
#include "app/promo/AppViewInApp.h"
#include "app/promo/PromoTables.h"
#include "app/stories/QuizXML.h"
#include "platform/host/session.h"
#include "platform/io/files.h"
#include "platform/io/kv_store.h"
#include "platform/loop/runtime.h"
#include "platform/util/trace.h"

namespace app {

namespace {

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
    startApp(ctx.runtime.stagePtr());
  }

  void stop() override {
    resetApp();
    if (m_store) {
      if (!m_store->flushAll()) plat::trace("StoryApp: the store could not be written at exit");
      SharedObjectController::reset();
      plat::KvStore::setCurrent(nullptr);
      m_store.reset();
    }
  }

 private:
  std::unique_ptr<plat::KvStore> m_store;
};

}  // namespace

void startApp(std::shared_ptr<plat::Stage> stage) {
  // Packaged libraries are built before start-up, so their symbols exist from the first frame.
  EmbeddedAssets::init();
  EmbeddedAssetsParticles::init();
  Main::getInstance().init(std::move(stage));
}

void resetApp() {
  // Transfers and unpacking first: an unpacking worker must be stopped while the runtime whose
  // queue it reports to still exists.
  cancelPackWait();
  DownloadManager::resetInstance();
  ZipManager::resetInstance();
  AppLogo::destroy();
  PlayScreen::destroy();
  PreHomeScreen::resetInstance();
  SettingsScreen::destroy();
  AchievementBoard::destroy();
  TrophyHandler::reset();
  CustomRateBox::reset();
  NativeRateUs::reset();
  RatingManager::reset();
  AdsHandler::reset();
  UMPLoadingScene::reset();
  UMPConsent::reset();
  AppViewInApp::reset();
  AndroidHandler::reset();
  Main::resetInstance();
  HomeHooks::reset();
  ParticleEffect::getInstance().stopSystem();
  AnimController::getInstance().reset();
  SoundManager::resetInstance();
  LoadingScreen::reset();
  RemoteConfigFirebase::reset();
  MainButtons::reset();
  QuizXML::reset();
  CategoriesVO::reset();
  MoreApps::reset();
  PremiumMoreApps::reset();
  PreHomeScreen_MoreApps::reset();
  InstalledApps::reset();
  PromoTables::reset();
  Language::reset();
}

std::unique_ptr<plat::host::AppEntry> makeStoryApp() {
  return std::make_unique<StoryAppEntry>();
}

}  // namespace app
