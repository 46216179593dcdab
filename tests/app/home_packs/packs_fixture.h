// Test fixture for the content-pack downloads: the local content server (tools/content_server.py)
// started once per binary on 127.0.0.1 with its packs in a temporary folder, a manual-clock
// runtime at 1280x720 with the shipped application folder, a fresh storage folder per test, and
// the server's address as the primary and fallback story hosts.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "support/trace_capture.h"

extern char** environ;

namespace app::testing {

namespace fs = std::filesystem;

// The content server as a child process; stopped (by its own pid) when the binary ends.
class ContentServer {
 public:
  static ContentServer& get() {
    static ContentServer server;
    return server;
  }
  bool ok() const { return port_ > 0; }
  std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
  const fs::path& packs() const { return packs_; }

  ~ContentServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    std::error_code ec;
    if (!base_.empty()) fs::remove_all(base_, ec);
  }

 private:
  ContentServer() {
    char tmpl[] = "/tmp/storyapp-packs-XXXXXX";
    if (!::mkdtemp(tmpl)) return;
    base_ = tmpl;
    packs_ = base_ / "packs";
    int fds[2];
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    std::string script = std::string(STORYAPP_SOURCE_DIR) + "/tools/content_server.py";
    std::string packsArg = packs_.string();
    std::vector<char*> argv = {const_cast<char*>("python3"),
                               script.data(),
                               const_cast<char*>("--port"),
                               const_cast<char*>("0"),
                               const_cast<char*>("--packs"),
                               packsArg.data(),
                               nullptr};
    if (posix_spawnp(&pid_, "python3", &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
    ::close(fds[1]);
    std::string line;
    // Bounded wait for "PORT <n>".
    for (int i = 0; i < 300 && pid_ > 0 && line.find('\n') == std::string::npos; ++i) {
      pollfd p{fds[0], POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      char buf[64];
      ssize_t n = ::read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      line.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    if (line.rfind("PORT ", 0) == 0) port_ = std::atoi(line.c_str() + 5);
  }

  fs::path base_;
  fs::path packs_;
  pid_t pid_ = -1;
  int port_ = 0;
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
