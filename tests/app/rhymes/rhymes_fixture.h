// Test fixture of the story-rhyme player's parts: a manual-clock runtime with its stage, a
// simulated mixer, and an application folder in a fresh temporary directory (with
// writeSound/writeText to fill it) or the repository's own assets.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/core/Global.h"
#include "platform/display/stage.h"
#include "platform/io/files.h"
#include "platform/loop/runtime.h"
#include "platform/media/sound.h"
#include "support/trace_capture.h"

namespace app::testing {

class RhymesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("rhymes_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    mixer_.reset();
    runtime_.reset();
    Global::reset();
    plat::Files::install({});
    std::filesystem::remove_all(dir_);
  }

  // Starts the runtime; the app folder is the temporary one, or the repository's assets.
  void start(bool shippedAssets = false, double width = 1280, double height = 720) {
    plat::Roots roots;
    roots.app = shippedAssets ? std::filesystem::path(STORYAPP_SOURCE_DIR) / "assets" : dir_;
    roots.storage = dir_ / "storage";
    plat::Files::install(roots);
    plat::RuntimeOptions ro;
    ro.manualClock = true;
    ro.stageWidth = width;
    ro.stageHeight = height;
    ro.frameRate = 24;
    runtime_ = std::make_unique<plat::Runtime>(ro);
    mixer_ = std::make_unique<plat::SoundMixer>("simulated", *runtime_);
    Global::setStageDimensions(runtime_->stagePtr());
  }

  // A mono 16-bit WAV of that length under the app folder (the player reads it by content).
  void writeSound(const std::string& relative, double ms) {
    const int rate = 8000;
    const auto samples = static_cast<std::uint32_t>(rate * ms / 1000);
    std::vector<std::uint8_t> b;
    auto u32 = [&](std::uint32_t v) {
      for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
      b.push_back(static_cast<std::uint8_t>(v));
      b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    u32(36 + samples * 2);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(samples * 2);
    b.resize(b.size() + samples * 2, 0);
    writeFile(relative, std::string(b.begin(), b.end()));
  }
  void writeFile(const std::string& relative, const std::string& bytes) {
    auto p = dir_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }

  void advance(double ms) { runtime_->advance(ms); }
  plat::Stage& stage() { return runtime_->stage(); }
  std::shared_ptr<plat::Stage> stagePtr() { return runtime_->stagePtr(); }

  plat::testing::TraceCapture traces;
  std::filesystem::path dir_;
  std::unique_ptr<plat::Runtime> runtime_;
  std::unique_ptr<plat::SoundMixer> mixer_;
};

}  // namespace app::testing
