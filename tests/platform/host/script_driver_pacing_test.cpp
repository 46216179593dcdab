// The scripted driver's pacing: while a transfer or an unpacking worker is pending, waits let
// real time pass (the manual clock runs no faster than real time), so the work ends
// inside the wait; with nothing pending the frames run as fast as they can.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "platform/host/options.h"
#include "platform/host/script.h"
#include "platform/host/script_driver.h"
#include "platform/host/session.h"
#include "platform/io/http.h"
#include "platform/io/zip.h"
#include "platform/loop/runtime.h"
#include "platform/util/trace.h"
#include "support/http_test_server.h"
#include "support/trace_capture.h"

namespace plat::host {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class DriverPacing : public ::testing::Test {
 protected:
  DriverPacing() : runtime_(RuntimeOptions{true, 400, 300, 60}), session_(runtime_) {
    dir_ = fs::temp_directory_path() / ("storyapp-pacing-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "out");
  }
  ~DriverPacing() override { fs::remove_all(dir_); }

  // Runs the script; returns the real milliseconds it took and the manual ones it advanced.
  std::pair<double, double> timed(const char* script) {
    auto parsed = parseScript(script);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    const double manualStart = runtime_.clock().nowMs();
    const auto start = Clock::now();
    result_ = ScriptDriver(session_, {}).run(parsed.commands);
    const double real = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return {real, runtime_.clock().nowMs() - manualStart};
  }

  testing::TraceCapture capture_;
  Runtime runtime_;
  Session session_;
  fs::path dir_;
  DriverResult result_;
};

TEST_F(DriverPacing, PendingRequestLetsRealTimePassAndIdleFramesDoNot) {
  testing::HttpTestServer server;
  ASSERT_TRUE(server.ok());
  server.route("/hang", {200, "", {}, testing::HttpTestResponse::Mode::NoAnswer});
  Token request = http::get(server.url("/hang"), {});
  ASSERT_EQ(http::activeRequests(), 1);
  auto [busy, busyManual] = timed("wait 2000\n");
  EXPECT_EQ(result_.status, kExitOk) << result_.failure;
  EXPECT_EQ(http::activeRequests(), 1) << "the request still waits for its answer";
  EXPECT_GE(busy, busyManual - 1) << "no faster than real time";

  request.cancel();
  ASSERT_EQ(http::activeRequests(), 0);
  auto [idle, idleManual] = timed("wait 2000\n");
  EXPECT_NEAR(idleManual, busyManual, 0.01);
  EXPECT_LT(idle, busy / 2) << "nothing pending: no sleeping";
}

TEST_F(DriverPacing, ExtractionEndsInsideAnUntilNoFasterThanRealTime) {
  // Some megabytes of incompressible data, so the worker takes real time.
  const fs::path archive = dir_ / "pack.zip";
  std::string data(8u << 20, '\0');
  std::mt19937 rnd(3);
  for (auto& c : data) c = static_cast<char>(rnd());
  int err = 0;
  zip_t* z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_NE(z, nullptr);
  zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
  zip_int64_t idx = zip_file_add(z, "pack/blob.bin", src, ZIP_FL_ENC_UTF_8);
  ASSERT_GE(idx, 0);
  zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), ZIP_CM_STORE, 0);
  ASSERT_EQ(zip_close(z), 0);

  zip::Options options;
  options.allowedPrefix = "pack";
  zip::Callbacks cb;
  cb.onComplete = [](const zip::Result&) { trace("test: unpacked"); };
  cb.onError = [](const std::string& message) { trace("test: failed " + message); };
  Token work = zip::extract(archive.string(), (dir_ / "out").string(), options, std::move(cb));
  ASSERT_EQ(zip::activeExtractions(), 1);

  auto [real, manual] = timed("until test: unpacked 60000\n");
  EXPECT_EQ(result_.status, kExitOk) << result_.failure;
  EXPECT_EQ(zip::activeExtractions(), 0);
  EXPECT_EQ(fs::file_size(dir_ / "out/pack/blob.bin"), data.size());
  EXPECT_GE(real, manual - 20) << "the last frame ran after the worker had finished";
}

}  // namespace
}  // namespace plat::host
