// Test fixture for the content-pack downloads: the local content server (tools/content_server.py)
// started once per binary on 127.0.0.1 with its packs in a temporary folder, a manual-clock
// runtime at 1280x720 with the shipped application folder, a fresh storage folder per test, and
// the server's address as the primary and fallback story hosts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/core/AppEvents.h"
#include "app/core/Constants.h"
#include "app/core/EmbeddedAssets.h"
#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "app/core/NoInternetPopup.h"
#include "app/core/Utilities.h"
#include "app/home/DownloadManager.h"
#include "app/home/PackDownload.h"
#include "app/home/ZipManager.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/input/input_router.h"
#include "platform/io/files.h"
#include "platform/io/http.h"
#include "platform/loop/runtime.h"
#include "platform/services/service_registry.h"
#include "support/content_server_process.h"
#include "support/trace_capture.h"

namespace app::testing {

namespace fs = std::filesystem;

// The content server, started once per binary and stopped when the binary ends.
struct ContentServer {
  static plat::testing::ContentServerProcess& get() {
    static plat::testing::ContentServerProcess server;
    return server;
  }
};

inline ContentRecordPtr packRecord(const std::string& downName, const std::string& buttonName) {
  return std::make_shared<ContentRecord>(
      ContentRecord{{"downName", downName}, {"buttonName", buttonName}, {"type", "stories"}});
}

class PacksTest : public ::testing::Test {
 protected:
  static constexpr double kFrameMs = 1000.0 / 60;

  void SetUp() override {
    ASSERT_TRUE(ContentServer::get().ok()) << "the content server did not start";
    char tmpl[] = "/tmp/storyapp-storage-XXXXXX";
    ASSERT_TRUE(::mkdtemp(tmpl));
    storage_ = tmpl;
    Global::reset();
    plat::Roots roots;
    roots.app = std::string(STORYAPP_SOURCE_DIR) + "/assets";
    roots.storage = storage_;
    plat::Files::install(roots);
    plat::RuntimeOptions ro;
    ro.manualClock = true;
    runtime_ = std::make_unique<plat::Runtime>(ro);
    setHosts(ContentServer::get().host(), ContentServer::get().host());
    Global::setStageDimensions(runtime_->stagePtr());
    Global::currentLanguage = "en";
    ASSERT_TRUE(EmbeddedAssets::init());
    Language::init();
    Global::fontLoader = std::make_shared<LoadFont>();
    Global::fontLoader->init();
    frames(2);
    unzipped_ = stage().addEventListener(AppEvents::FILE_UNZIPPED,
                                         [this](plat::Event&) { ++unzippedCount_; });
  }

  void TearDown() override {
    unzipped_.cancel();
    cancelPackWait();
    DownloadManager::resetInstance();
    ZipManager::resetInstance();
    NoInternetPopup::close();
    Language::reset();
    Global::reset();
    registry_.reset();
    runtime_.reset();
    plat::Files::install({});
    std::error_code ec;
    fs::remove_all(storage_, ec);
  }

  // A dead host is a closed port on loopback.
  static std::string deadHost() { return "http://127.0.0.1:1"; }

  void setHosts(const std::string& primary, const std::string& fallback) {
    plat::Settings settings;
    settings.setString(DownloadClass::PRIMARY_HOST_KEY, primary);
    settings.setString(DownloadClass::FALLBACK_HOST_KEY, fallback);
    registry_.reset();
    plat::ServiceOptions so;
    so.files = plat::Files::current();
    registry_ = std::make_unique<plat::ServiceRegistry>(settings, so);
  }

  plat::Stage& stage() { return runtime_->stage(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->advance(kFrameMs);
  }
  // Runs frames (with real time for the server and the workers) until `done` holds; bounded, so
  // a fault fails the test instead of hanging it. The manual clock runs about three times faster
  // than real time here, which keeps the transfer time-outs well above a slow machine's delays.
  bool pumpUntil(const std::function<bool()>& done, int maxFrames = 1500) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      runtime_->advance(kFrameMs);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  bool idle() const {
    return DownloadManager::getInstance().runningCount() == 0 &&
           !ZipManager::getInstance().busy() && plat::http::activeRequests() == 0;
  }
  bool pumpUntilIdle() {
    return pumpUntil([this] { return idle(); });
  }

  // A tap on the visible object at that instance-name path.
  bool tap(const std::string& path) {
    auto found = plat::findVisibleByPath(stage(), path);
    if (!found) return false;
    runtime_->input().pointerDown(found->stageCenter.x, found->stageCenter.y);
    runtime_->input().pointerUp(found->stageCenter.x, found->stageCenter.y);
    return true;
  }

  fs::path languageFolder(const std::string& lang) const {
    return storage_ / AppConstants::DOWNLOAD_FOLDER / lang;
  }
  // Every file, folder and link under the storage folder, relative to it.
  std::vector<std::string> storageTree() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(storage_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      out.push_back(fs::relative(it->path(), storage_).string());
    std::sort(out.begin(), out.end());
    return out;
  }

  int noInternetPopups() {
    int n = 0;
    for (int i = 0; i < stage().numChildren(); ++i)
      if (stage().getChildAt(i)->name() == "NoInternetPopup") ++n;
    return n;
  }

  fs::path storage_;
  std::unique_ptr<plat::Runtime> runtime_;
  std::unique_ptr<plat::ServiceRegistry> registry_;
  plat::Token unzipped_;
  int unzippedCount_ = 0;
  plat::testing::TraceCapture traces;
};

}  // namespace app::testing
