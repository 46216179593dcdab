// Test fixture for the catalogue: a manual-clock runtime, an application folder (the shipped
// assets or a fresh temporary one) and a temporary storage folder, and the catalogue's state
// reset around each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "app/core/Global.h"
#include "app/home/MainButtons.h"
#include "platform/io/files.h"
#include "platform/loop/runtime.h"

namespace app::testing {

class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("home_catalogue_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_ / "app");
    std::filesystem::create_directories(dir_ / "storage");
    Global::reset();
    MainButtons::reset();
    Global::currentLanguage = "en";
    useApp(dir_ / "app");
    plat::RuntimeOptions ro;
    ro.manualClock = true;
    ro.frameRate = 10;
    runtime_ = std::make_unique<plat::Runtime>(ro);
  }
  void TearDown() override {
    MainButtons::reset();
    Global::reset();
    runtime_.reset();
    plat::Files::install({});
    std::filesystem::remove_all(dir_);
  }

  void useApp(const std::filesystem::path& app) {
    plat::Roots roots;
    roots.app = app;
    roots.storage = dir_ / "storage";
    plat::Files::install(roots);
  }
  void useShippedAssets() { useApp(std::filesystem::path(STORYAPP_SOURCE_DIR) / "assets"); }

  // Writes the catalogue file into the temporary application folder.
  void writeCatalogue(const std::string& text) {
    std::filesystem::create_directories(dir_ / "app" / "AppXMLs");
    std::ofstream(dir_ / "app" / MainButtons::FILE_PATH, std::ios::binary) << text;
  }
  // Makes a folder in the storage's download area, as an unpacked pack leaves it.
  void unpackedPack(const std::string& lang, const std::string& downName) {
    std::filesystem::create_directories(dir_ / "storage" / "com.bramblecove.download" / lang /
                                        downName);
  }

  // Starts the load and runs frames until the loader has answered.
  void load() {
    MainButtons::init();
    frames(3);
  }
  void frames(int n) { runtime_->advance(n * 100.0); }

  std::filesystem::path dir_;
  std::unique_ptr<plat::Runtime> runtime_;
};

}  // namespace app::testing
