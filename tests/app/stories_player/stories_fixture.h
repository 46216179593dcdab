// Test fixture for the narrated story player: a manual-clock runtime at a chosen stage size, the
// repository's application folder, a fresh storage folder (downloaded packs go there), a store,
// a simulated mixer and the embedded library; helpers that build clips from a small movie text
// and step frames.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "app/core/EmbeddedAssets.h"
#include "app/core/Global.h"
#include "app/core/LoadingScreen.h"
#include "app/core/Main.h"
#include "app/core/SharedObjectController.h"
#include "app/core/SoundManager.h"
#include "app/stories/StoriesController.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/io/files.h"
#include "platform/io/kv_store.h"
#include "platform/loop/runtime.h"
#include "platform/media/sound.h"
#include "platform/movie/movie.h"
#include "support/trace_capture.h"

namespace app::testing {

class StoriesTest : public ::testing::Test {
 protected:
  static constexpr double kFrameMs = 1000.0 / 24;

  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("stories_player_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_ / "storage");
    store_ = std::make_unique<plat::KvStore>(dir_ / plat::KvStore::kDefaultFileName);
    plat::KvStore::setCurrent(store_.get());
  }

  void TearDown() override {
    StoriesController::resetInstance();
    Main::resetInstance();
    SoundManager::resetInstance();
    LoadingScreen::reset();
    SharedObjectController::reset();
    Global::reset();
    mixer_.reset();
    runtime_.reset();
    plat::KvStore::setCurrent(nullptr);
    store_.reset();
    plat::Files::install({});
    std::filesystem::remove_all(dir_);
  }

  void start(double width = 1280, double height = 720, const std::string& language = "en") {
    plat::Roots roots;
    roots.app = std::string(STORYAPP_SOURCE_DIR) + "/assets";
    roots.storage = dir_ / "storage";
    plat::Files::install(roots);
    plat::RuntimeOptions ro;
    ro.manualClock = true;
    ro.stageWidth = width;
    ro.stageHeight = height;
    ro.frameRate = 24;
    runtime_ = std::make_unique<plat::Runtime>(ro);
    mixer_ = std::make_unique<plat::SoundMixer>("simulated", *runtime_);
    SharedObjectController::getIns().init();
    Global::setStageDimensions(runtime_->stagePtr());
    Global::currentLanguage = language;
    Global::platform = "ANDROID";
    ASSERT_TRUE(EmbeddedAssets::init());
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->advance(kFrameMs);
  }
  void waitMs(double ms) { runtime_->advance(ms); }
  plat::Stage& stage() { return runtime_->stage(); }

  // A movie from its text (docs/movie-format.md); fails the test when it does not build.
  std::shared_ptr<plat::Movie> movie(const std::string& text) {
    std::string error;
    auto m = plat::Movie::fromBytes(text, &error);
    EXPECT_TRUE(m) << error;
    return m;
  }

  // Writes a file under the storage folder's download folder of a language.
  void writePackFile(const std::string& lang, const std::string& rel, const std::string& bytes) {
    const auto path = dir_ / "storage" / "com.bramblecove.download" / lang / rel;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  void copyIntoPack(const std::string& lang, const std::string& rel, const std::string& assetRel) {
    const auto to = dir_ / "storage" / "com.bramblecove.download" / lang / rel;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(std::string(STORYAPP_SOURCE_DIR) + "/assets/" + assetRel, to,
                               std::filesystem::copy_options::overwrite_existing);
  }

  std::filesystem::path dir_;
  std::unique_ptr<plat::KvStore> store_;
  std::unique_ptr<plat::Runtime> runtime_;
  std::unique_ptr<plat::SoundMixer> mixer_;
  plat::testing::TraceCapture traces;
};

}  // namespace app::testing
