// Test fixture for the loaders, sounds and texts: temporary application and storage folders, a
// manual-clock runtime, a service registry (platform setting and asset pack folder chosen per
// test) and, on demand, a simulated sound mixer.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/SoundManager.h"
#include "platform/io/files.h"
#include "platform/loop/runtime.h"
#include "platform/media/sound.h"
#include "platform/services/service_registry.h"
#include "platform/services/settings.h"

namespace app::testing {

namespace fs = std::filesystem;

class CoreAssetsTest : public ::testing::Test {
 protected:
  fs::path tmp, appDir, storageDir;
  std::unique_ptr<plat::Runtime> rt;
  std::unique_ptr<plat::ServiceRegistry> registry;
  std::unique_ptr<plat::SoundMixer> mixer;

  void SetUp() override {
    tmp = fs::temp_directory_path() /
          ("core_assets_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(tmp);
    appDir = tmp / "app";
    storageDir = tmp / "storage";
    fs::create_directories(appDir);
    fs::create_directories(storageDir);
    useAppDir(appDir);
    plat::RuntimeOptions o;
    o.manualClock = true;
    rt = std::make_unique<plat::Runtime>(o);
    Global::reset();
    Global::currentLanguage = "en";
    makeRegistry("ANDROID", "pack");
  }

  void TearDown() override {
    SoundManager::resetInstance();
    Language::reset();
    mixer.reset();
    registry.reset();
    rt.reset();
    Global::reset();
    plat::Files::install(plat::Roots{});
    std::error_code ec;
    fs::remove_all(tmp, ec);
  }

  // Points the application folder somewhere else (the shipped assets, for content tests).
  void useAppDir(const fs::path& dir) {
    plat::Roots roots;
    roots.app = dir;
    roots.storage = storageDir;
    plat::Files::install(roots);
  }

  void makeRegistry(const std::string& platform, const std::string& packFolder) {
    registry.reset();
    plat::Settings settings;
    settings.setString("assetPack.folder", packFolder);
    plat::ServiceOptions options;
    options.platform = platform;
    options.files = plat::Files::current();
    registry = std::make_unique<plat::ServiceRegistry>(std::move(settings), options);
  }

  void makeMixer() { mixer = std::make_unique<plat::SoundMixer>("simulated", *rt); }

  // Writes a file under a root folder (parents made).
  static void put(const fs::path& root, const std::string& relative, const std::string& bytes) {
    fs::path p = root / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  static void put(const fs::path& root, const std::string& relative,
                  const std::vector<std::uint8_t>& bytes) {
    put(root, relative, std::string(bytes.begin(), bytes.end()));
  }

  // Runs frames on the manual clock.
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) rt->advance(1000.0 / 60);
  }
  void advance(double ms) { rt->advance(ms); }
};

}  // namespace app::testing
