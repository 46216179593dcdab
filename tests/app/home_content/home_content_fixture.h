// Test fixture for the content screen, its category strip and the thumbnails panel: a
// manual-clock runtime (1280x720 by default, 60 frames a second), the repository's application
// folder with the shipped catalogue, texts, fonts and movies, a temporary storage folder and
// store, a simulated mixer, an analytics double, and recording hooks for the launcher, the
// surprise pick, the rate box, the back button and the pack download path.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/core/AnimController.h"
#include "app/core/Constants.h"
#include "app/core/EmbeddedAssets.h"
#include "app/core/FirebaseHandler.h"
#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "app/core/LoadingScreen.h"
#include "app/core/RemoteConfigFirebase.h"
#include "app/core/ScrollRegistry.h"
#include "app/core/SharedObjectController.h"
#include "app/core/SoundManager.h"
#include "app/core/Utilities.h"
#include "app/home/CategoriesVO.h"
#include "app/home/CategoryTopPanel.h"
#include "app/home/ContentHooks.h"
#include "app/home/ContentManager.h"
#include "app/home/ContentScene.h"
#include "app/home/GamesPanel.h"
#include "app/home/DownloadManager.h"
#include "app/home/MainButtons.h"
#include "app/home/PackDownload.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/input/input_router.h"
#include "platform/io/files.h"
#include "platform/io/kv_store.h"
#include "platform/loop/runtime.h"
#include "platform/media/sound.h"
#include "platform/services/analytics.h"
#include "platform/services/service_registry.h"
#include "support/trace_capture.h"

namespace app::testing {

struct Shape {
  double width = 1280, height = 720;
  bool phone = false;
};

class HomeContent : public ::testing::Test {
 protected:
  static constexpr double kFrameMs = 1000.0 / 60;

  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("home_content_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_ / "storage");
    store_ = std::make_unique<plat::KvStore>(dir_ / plat::KvStore::kDefaultFileName);
    plat::KvStore::setCurrent(store_.get());
  }

  void TearDown() override {
    if (scene_) scene_->destroy();
    scene_.reset();
    ContentHooks::reset();
    GamesPanel::resetKeptMovie();
    cancelPackWait();
    DownloadManager::resetInstance();
    ScrollRegistry::removeScroll(ScrollName::MAIN_PANEL_SCROLL);
    ScrollRegistry::removeScroll(ScrollName::GAME_SELECTION_SCROLL);
    AnimController::getInstance().reset();
    SoundManager::resetInstance();
    LoadingScreen::reset();
    MainButtons::reset();
    CategoriesVO::reset();
    Language::reset();
    FirebaseHandler::reset();
    SharedObjectController::reset();
    Global::reset();
    registry_.reset();
    mixer_.reset();
    runtime_.reset();
    plat::Files::install({});
    plat::KvStore::setCurrent(nullptr);
    store_.reset();
    std::filesystem::remove_all(dir_);
  }

  // Starts the app's parts these screens need, in the given shape and language, with the remote
  // switches cached as given. Stops before any screen is made.
  void start(Shape shape = {}, const std::string& language = "en", bool strip = true,
             const std::string& colour = "red") {
    plat::Roots roots;
    roots.app = std::string(STORYAPP_SOURCE_DIR) + "/assets";
    roots.storage = dir_ / "storage";
    plat::Files::install(roots);
    plat::RuntimeOptions ro;
    ro.manualClock = true;
    ro.stageWidth = shape.width;
    ro.stageHeight = shape.height;
    runtime_ = std::make_unique<plat::Runtime>(ro);
    mixer_ = std::make_unique<plat::SoundMixer>("simulated", *runtime_);
    plat::ServiceOptions so;
    so.files = plat::Files::current();
    so.doubles = {"analytics"};
    registry_ = std::make_unique<plat::ServiceRegistry>(settings_, so);
    Global::setStageDimensions(runtime_->stagePtr());
    Global::isIPhone = shape.phone;
    Global::platform = "ANDROID";
    Global::currentLanguage = language;
    auto cache = SharedObjectController::openStore(RemoteConfigFirebase::CACHE_STORE);
    cache->set(RemoteConfigFirebase::CACHE_TOP_PANEL, strip);
    cache->set(RemoteConfigFirebase::CACHE_STORY_SELECTION, colour);
    FirebaseHandler::init();
    ASSERT_TRUE(EmbeddedAssets::init());
    Language::init();
    Global::fontLoader = std::make_shared<LoadFont>();
    Global::fontLoader->init();
    LoadingScreen::init();
    MainButtons::init();
    CategoriesVO::initialize();
    frames(2);
    ASSERT_TRUE(MainButtons::isLoaded());
    ContentHooks::handleContent = [this](const ContentRecordPtr& r, plat::Event*) {
      launched.push_back((*r)[MainButtons::BTN_NAME]);
    };
    ContentHooks::addBackButton = [this] { ++backButtons; };
    ContentHooks::showSurprise = [this] { ++surprises; };
    ContentHooks::showRateBox = [this] { ++rateBoxes; };
    ContentHooks::downloadPack = [this](const ContentRecordPtr& r,
                                        std::function<void(const ContentRecordPtr&)> open) {
      queued.push_back((*r)[MainButtons::BTN_DOWN_NAME]);
      openWhenReady = std::move(open);
    };
  }

  // The content screen as the switcher shows it: the stage cleared, the screen on it.
  void openContentScreen() {
    if (scene_) scene_->destroy();
    ContentHooks::hostKillThumbnails();
    stage().removeChildren();
    scene_ = std::make_shared<ContentScene>();
    stage().addChild(scene_);
    frames(3);
  }

  plat::Stage& stage() { return runtime_->stage(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->advance(kFrameMs);
  }
  void wait(double ms) { runtime_->advance(ms); }
  void tapAt(plat::Point p) {
    runtime_->input().pointerDown(p.x, p.y);
    runtime_->input().pointerUp(p.x, p.y);
  }
  // Taps the middle of an object's on-stage bounds.
  void tapObject(const plat::DisplayObjectPtr& obj) {
    ASSERT_TRUE(obj);
    auto b = obj->getGlobalBounds();
    tapAt({b.x + b.width / 2, b.y + b.height / 2});
  }

  const std::shared_ptr<GamesPanel>& panel() { return ContentHooks::hostedPanel(); }
  std::shared_ptr<CategoryTopPanel> strip() { return scene_ ? scene_->topPanel() : nullptr; }
  std::vector<std::string> tileNames() {
    std::vector<std::string> out;
    if (panel())
      for (const auto& t : panel()->tiles()) out.push_back(t->name());
    return out;
  }
  std::vector<std::pair<std::string, plat::AnalyticsParams>> analytics() {
    return registry_->analyticsDouble()->events();
  }
  // Puts a pack's folder where the presence test finds it.
  void installPack(const std::string& downName) {
    std::filesystem::create_directories(dir_ / "storage" / "com.bramblecove.download" /
                                        Global::currentLanguage / downName);
  }

  std::vector<std::string> launched, queued;
  std::function<void(const ContentRecordPtr&)> openWhenReady;  // from the last queued pack
  int backButtons = 0, surprises = 0, rateBoxes = 0;
  std::shared_ptr<ContentScene> scene_;
  std::filesystem::path dir_;
  plat::Settings settings_;
  std::unique_ptr<plat::KvStore> store_;
  std::unique_ptr<plat::Runtime> runtime_;
  std::unique_ptr<plat::SoundMixer> mixer_;
  std::unique_ptr<plat::ServiceRegistry> registry_;
  plat::testing::TraceCapture traces;
};

}  // namespace app::testing
