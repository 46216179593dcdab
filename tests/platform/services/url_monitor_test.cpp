// URL monitor against loopback servers: available, refused, silent (time-out), one report only,
// and cancel.
#include "platform/services/url_monitor.h"

#include <gtest/gtest.h>

#include "loopback_server.h"
#include "platform/io/http.h"
#include "service_test_support.h"
#include "support/trace_capture.h"

namespace plat {
namespace {

using testing::LoopbackServer;
using testing::ReportLog;

// Runs an HttpUrlMonitor against small servers on this machine and checks the single STATUS report
// that a probe yields. The tests attach their listener before calling start(), since the report is
// an event that comes later from the loop. pumpUntil lets the real network exchange go on until a
// condition holds, while rt.advance moves the manual clock, so long time-outs pass without real
// waiting. Most tests then advance well beyond the time-out to show that nothing more arrives.
class UrlMonitorTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the runtime, declared first, outlives the trace
  // capture and the report log.
  Runtime rt{testing::manualRuntime()};
  testing::TraceCapture traces;
  ReportLog reports;
};

TEST_F(UrlMonitorTest, ReportsAvailabilityOnceFromTheAnswer) {
  struct Case {
    int status;
    bool available;
  };
  for (Case c : {Case{200, true}, Case{204, true}, Case{404, false}, Case{503, false}}) {
    LoopbackServer server(LoopbackServer::Mode::Answer, c.status);
    HttpUrlMonitor monitor(server.url("/probe"), 60000);
    // A fresh log for each case keeps the entries of one status out of the next comparison.
    ReportLog log;
    log.listen(monitor, {svc::STATUS});
    monitor.start();
    EXPECT_TRUE(log.entries.empty()) << "the report never comes inside start()";
    ASSERT_TRUE(testing::pumpUntil(rt, [&] { return monitor.reported(); })) << c.status;
    EXPECT_EQ(monitor.available(), c.available) << c.status;
    rt.advance(70000);  // past the time-out: still the one report
    // An available address logs "status:1", any other plain "status". Comparing the whole list
    // also shows that no second report came.
    EXPECT_EQ(log.entries, std::vector<std::string>{c.available ? "status:1" : "status"})
        << c.status;
  }
}

TEST_F(UrlMonitorTest, RefusedConnectionIsNotAvailable) {
  HttpUrlMonitor monitor("http://127.0.0.1:" + std::to_string(LoopbackServer::refusedPort()) + "/",
                         60000);
  reports.listen(monitor, {svc::STATUS});
  monitor.start();
  ASSERT_TRUE(testing::pumpUntil(rt, [&] { return monitor.reported(); }));
  EXPECT_FALSE(monitor.available());
  EXPECT_LT(rt.clock().nowMs(), 60000) << "a refusal is reported without waiting for the time-out";
  rt.advance(70000);
  EXPECT_EQ(reports.entries, std::vector<std::string>{"status"});
}

TEST_F(UrlMonitorTest, SilentServerIsNotAvailableAfterTheTimeOut) {
  LoopbackServer server(LoopbackServer::Mode::Silent);
  HttpUrlMonitor monitor(server.url(), 3000);
  reports.listen(monitor, {svc::STATUS});
  monitor.start();
  // Waits until the request has reached the server, so that what times out is the answer and not
  // the connection.
  ASSERT_TRUE(testing::pumpUntil(rt, [&] { return server.requests() > 0; }));
  // Brings the clock to 2990 however much of it the pumping used: at 40, this advances by 2950.
  // The 100 that follow end at 3090, past the time-out of 3000.
  rt.advance(2990 - rt.clock().nowMs());
  EXPECT_FALSE(monitor.reported()) << "no report before the time-out";
  rt.advance(100);
  ASSERT_TRUE(monitor.reported());
  EXPECT_FALSE(monitor.available());
  ASSERT_EQ(reports.times.size(), 1u);
  EXPECT_NEAR(reports.times[0], 3000, 20);
  // The request may wind down shortly after the report. The result is ignored because the next
  // line checks the same count with a message.
  testing::pumpUntil(rt, [] { return http::activeRequests() == 0; });
  EXPECT_EQ(http::activeRequests(), 0) << "the probe's request ends with its report";
  rt.advance(20000);
  EXPECT_EQ(reports.entries, std::vector<std::string>{"status"});
}

TEST_F(UrlMonitorTest, StopAndDestroyEndTheProbeWithoutAReport) {
  LoopbackServer server(LoopbackServer::Mode::Answer, 200);
  {
    HttpUrlMonitor monitor(server.url(), 1000);
    reports.listen(monitor, {svc::STATUS});
    monitor.start();
    monitor.stop();
    monitor.stop();  // twice is harmless
    // Goes past the 1000 ms time-out, so neither the server's answer nor the timer may still
    // produce a report.
    rt.advance(2000);
    EXPECT_FALSE(monitor.reported());
    monitor.start();  // a stopped monitor can probe again
    ASSERT_TRUE(testing::pumpUntil(rt, [&] { return monitor.reported(); }));
    EXPECT_TRUE(monitor.available());
    // The log outlives this block's monitor, so it stops listening while the monitor still exists.
    reports.stop();
  }
  ReportLog late;
  {
    auto monitor = std::make_unique<HttpUrlMonitor>(server.url(), 1000);
    late.listen(*monitor, {svc::STATUS});
    monitor->start();
    monitor.reset();  // destroyed while the probe runs
  }
  rt.advance(3000);
  EXPECT_TRUE(late.entries.empty());
}

TEST_F(UrlMonitorTest, ListenerMayDestroyTheMonitorInsideTheReport) {
  LoopbackServer server(LoopbackServer::Mode::Answer, 200);
  auto monitor = std::make_unique<HttpUrlMonitor>(server.url(), 5000);
  bool got = false;
  Token t = monitor->addEventListener(svc::STATUS, [&](Event&) {
    got = true;
    // This destroys the monitor while it is still dispatching, so the monitor must not touch its
    // own members after sending the event.
    monitor.reset();
  });
  // Detaching the token leaves the listener connected; the wait below depends on the report
  // reaching it.
  t.detach();
  monitor->start();
  ASSERT_TRUE(testing::pumpUntil(rt, [&] { return got; }));
  // Passes the 5000 ms time-out, when a timer left behind by the destroyed monitor would fire.
  rt.advance(6000);
  EXPECT_EQ(monitor, nullptr);
}

}  // namespace
}  // namespace plat
