// Test fixture for the selection board and the launcher: a manual-clock runtime at a chosen
// stage size, the repository's application folder (shipped catalogue, texts, fonts, boards and
// staged player movies), a store in a fresh temporary folder, a simulated mixer, the analytics
// and remote configuration doubles, and hooks that record what the board asks of the screen
// switcher.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/core/EmbeddedAssets.h"
#include "app/core/FirebaseHandler.h"
#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "app/core/LoadingScreen.h"
#include "app/core/ParticleEffect.h"
#include "app/core/RemoteConfigFirebase.h"
#include "app/core/SharedObjectController.h"
#include "app/core/SoundManager.h"
#include "app/games/GamesController.h"
#include "app/home/ContentManager.h"
#include "app/core/Main.h"
#include "app/home/MainButtons.h"
#include "app/home/SelectionHooks.h"
#include "app/home/SelectionScene.h"
#include "app/home/SurpriseSection.h"
#include "app/rhymes/StoryRhymeController.h"
#include "app/stories/StoriesController.h"
#include "platform/display/stage.h"
#include "platform/input/input_router.h"
#include "platform/io/files.h"
#include "platform/io/kv_store.h"
#include "platform/loop/runtime.h"
#include "platform/media/sound.h"
#include "platform/services/service_registry.h"
#include "support/trace_capture.h"

namespace app::testing {

// Drives the selection board in-process, with time that moves only when a test advances it.
// SetUp() makes the store and clears the app's static state; start() then builds runtime, mixer
// and service registry and initialises the app classes, and openSelection() puts a scene on the
// stage. Tests act through tap() or tapOnBoard() and look at the calls list, which the hooks fill,
// or at sent(). stage(), frames() and sent() dereference what start() creates, so start() has to
// come first.
class SelectionTest : public ::testing::Test {
 protected:
  // One frame at the 60 frames a second that start() sets, about 16.67 ms, so frames(3) moves the
  // clock by 50 ms.
  static constexpr double kFrameMs = 1000.0 / 60;

  void SetUp() override {
    // The random suffix gives each test its own folder, so a store file left by another run is not
    // picked up.
    dir_ = std::filesystem::temp_directory_path() /
           ("home_selection_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_ / "storage");
    store_ = std::make_unique<plat::KvStore>(dir_ / plat::KvStore::kDefaultFileName);
    // Only a raw pointer is handed over: store_ keeps the ownership, and TearDown() clears the
    // pointer before it frees the store.
    plat::KvStore::setCurrent(store_.get());
    // The app classes hold static state that outlives a test, so leftovers from an earlier test in
    // the same process are cleared here too.
    resetAll();
  }

  void TearDown() override {
    // The scene goes first, while runtime, mixer and registry still exist. It may already be null,
    // because the killSelectionScreen hook drops it.
    if (scene) scene->destroy();
    scene.reset();
    resetAll();
    // Released in the reverse of the order in start(): the mixer was built on the runtime, so it
    // has to go before it.
    registry_.reset();
    mixer_.reset();
    runtime_.reset();
    plat::KvStore::setCurrent(nullptr);
    store_.reset();
    plat::Files::install({});
    // The folder is deleted last, once the store inside it has been released.
    std::filesystem::remove_all(dir_);
  }

  // Runs in SetUp() before start() has built a runtime, and again after the test, so each reset
  // added here must also work on a class that was never initialised.
  static void resetAll() {
    GamesController::getInstance().destroy();
    StoryRhymeController::getInstance().destroy();
    StoriesController::resetInstance();
    Main::resetInstance();
    ContentManager::getInstance().reset();
    SurpriseSection::reset();
    SelectionHooks::reset();
    MainButtons::reset();
    LoadingScreen::reset();
    SoundManager::resetInstance();
    Language::reset();
    RemoteConfigFirebase::reset();
    FirebaseHandler::reset();
    SharedObjectController::reset();
    Global::reset();
  }

  // Start-up as far as the board needs it, in `language`, with `layout` cached as the remote
  // layout ("" leaves the default).
  void start(const std::string& language = "en", double width = 1280, double height = 720,
             const std::string& layout = "") {
    plat::Roots roots;
    roots.app = std::string(STORYAPP_SOURCE_DIR) + "/assets";
    // Storage points into the temporary folder made by SetUp(), which keeps it apart from the
    // repository's assets.
    roots.storage = dir_ / "storage";
    plat::Files::install(roots);
    plat::RuntimeOptions ro;
    ro.manualClock = true;
    ro.stageWidth = width;
    ro.stageHeight = height;
    ro.frameRate = 60;
    runtime_ = std::make_unique<plat::Runtime>(ro);
    mixer_ = std::make_unique<plat::SoundMixer>("simulated", *runtime_);
    plat::ServiceOptions so;
    so.platform = "ANDROID";
    so.screenWidth = width;
    so.screenHeight = height;
    so.doubles = {"analytics", "remoteConfig"};
    registry_ = std::make_unique<plat::ServiceRegistry>(settings, so);
    // The layout is put in the cache before the app classes below are initialised, so it is
    // already there when start-up runs. An empty string writes nothing.
    if (!layout.empty()) {
      store_->open(RemoteConfigFirebase::CACHE_STORE)
          ->set(RemoteConfigFirebase::CACHE_SELECTION_SCREEN, layout);
    }
    SharedObjectController::getIns().init();
    Global::setStageDimensions(runtime_->stagePtr());
    Global::init();
    // Set after Global::init(), so the chosen language stands whatever init sets, and before
    // Language::init(), which follows with the language in place.
    Global::currentLanguage = language;
    FirebaseHandler::init();
    ASSERT_TRUE(EmbeddedAssets::init());
    Language::init();
    Global::fontLoader = std::make_shared<LoadFont>();
    Global::fontLoader->init();
    LoadingScreen::init();
    MainButtons::init();
    frames(3);
    // Failing here shows that buttons or texts are missing at start-up, rather than as a puzzling
    // failed tap later in a test.
    ASSERT_TRUE(MainButtons::isLoaded());
    ASSERT_TRUE(Language::hasText(Language::SELECTION_SCREEN, "GamesTag"));
    recordHooks();
  }

  void recordHooks() {
    // The one hook here that acts as well as records: it detaches, destroys and drops the scene. A
    // tap that reaches it leaves scene null, so tests must check before using scene again.
    SelectionHooks::killSelectionScreen = [this] {
      calls.push_back("killSelectionScreen");
      if (scene) {
        if (auto* p = scene->parent()) p->removeChild(scene.get());
        scene->destroy();
        scene.reset();
      }
    };
    // The icon is read when the hook runs, so the entry keeps the choice of that moment, for
    // example "addcontentScreen:fables".
    SelectionHooks::addcontentScreen = [this] { calls.push_back("addcontentScreen:" + Global::CurrentIcon); };
    SelectionHooks::destroyWholeSelectionScreen = [this] { calls.push_back("destroyWhole"); };
    SelectionHooks::addBackButton = [this] { calls.push_back("addBackButton"); };
    SelectionHooks::killBackButton = [this] { calls.push_back("killBackButton"); };
    SelectionHooks::onBack = [this] { calls.push_back("onBack"); };
    SelectionHooks::showAnimatedMoreApps = [this](const std::string& l) {
      calls.push_back("moreApps:" + l);
    };
    SelectionHooks::showRateBox = [this] { calls.push_back("rateBox"); };
  }

  // What Main does for the play tap: the screen id, then the screen on the stage.
  void openSelection() {
    // The id is set before the scene is constructed, so code run by the constructor already sees
    // this screen as the current one.
    Global::currentScreen = "SELECTION_SCREEN";
    scene = std::make_shared<SelectionScene>();
    stage().addChild(scene);
    frames(3);
  }

  plat::Stage& stage() { return runtime_->stage(); }
  void frames(int n) {
    // Steps one frame at a time instead of one jump of n frames, so per-frame work gets its turn n
    // times.
    for (int i = 0; i < n; ++i) runtime_->advance(kFrameMs);
  }

  // Taps the visible object at that instance-name path; false when none is visible.
  bool tap(const std::string& path) {
    auto found = plat::findVisibleByPath(stage(), path);
    if (!found) return false;
    // Press and release land on the same point with no time between them. A true result says the
    // press was sent, not that the object reacted; effects that need a frame show only after
    // frames().
    runtime_->input().pointerDown(found->stageCenter.x, found->stageCenter.y);
    runtime_->input().pointerUp(found->stageCenter.x, found->stageCenter.y);
    return true;
  }

  // Scrolls the board so that the named button is on the stage, then taps it.
  bool tapOnBoard(const std::string& name) {
    for (const auto& b : scene->buttons()) {
      if (b->name() != name) continue;
      const auto r = b->getBounds(&stage());
      // Scrolls only if the button sticks out on the left or right; one that is wholly in view is
      // tapped where it is.
      if (r.x < 0 || r.x + r.width > Global::_width) {
        auto p = scene->scroller()->scrollPosition();
        // The furthest the board can scroll: content 3000 wide on a 1280 stage gives 1720, and
        // content narrower than the stage gives 0.
        const double room = std::max(0.0, scene->scroller()->contentExtent().width - Global::_width);
        // Aims to leave the button 40 from the left edge, within the range 0 to room. From
        // position 0 with room 1720, a button at 1500 scrolls to 1460; one at 2000 would need
        // 1960, is held at 1720 and ends up at 280.
        scene->scroller()->scrollTo({std::min(room, std::max(0.0, p.x + r.x - 40)), p.y});
        frames(30);  // any spring-back settles before the press
      }
      // Returns at once because the tap can run killSelectionScreen, which destroys the scene
      // whose buttons this loop walks.
      return tap(name);
    }
    return false;
  }

  std::vector<std::string> buttonNames() const {
    std::vector<std::string> out;
    for (const auto& b : scene->buttons()) out.push_back(b->name());
    return out;
  }

  // Name and parameter pairs, newest last. The reference points into the registry's double, so it
  // must not be kept past TearDown().
  const std::vector<std::pair<std::string, plat::AnalyticsParams>>& sent() {
    return registry_->analyticsDouble()->events();
  }

  // Declared before registry_, which is built from it, so it is also destroyed after it.
  plat::Settings settings;
  std::filesystem::path dir_;
  std::unique_ptr<plat::KvStore> store_;
  std::unique_ptr<plat::Runtime> runtime_;
  std::unique_ptr<plat::SoundMixer> mixer_;
  std::unique_ptr<plat::ServiceRegistry> registry_;
  // Null until openSelection(), and again once killSelectionScreen has run.
  std::shared_ptr<SelectionScene> scene;
  std::vector<std::string> calls;
  plat::testing::TraceCapture traces;
};

}  // namespace app::testing
