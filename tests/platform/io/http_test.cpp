// HTTP client against a local scripted server: success, statuses, broken transfers, time-outs,
// cancel, form POST and redirects; every request reports exactly once.
#include "platform/io/http.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/loop/runtime.h"
#include "support/http_test_server.h"
#include "support/trace_capture.h"

// Drives the HTTP client against servers on the loopback address and checks what reaches its
// callbacks. A test scripts a route, starts a request with a Recorder's callbacks, then runs the
// Runtime's frames by hand until a report comes in; callbacks arrive only while frames run, so the
// test decides when. Frames are often run on for a while after that, to show that no second report
// follows. Downloads go to a folder of the test's own, where the target and its .part file are
// examined. The certificate test brings its own TLS server as a child process, and the last test
// swaps real time for a manual clock.
extern char** environ;

namespace plat {
namespace {

namespace fs = std::filesystem;
using testing::HttpTestResponse;
using testing::HttpTestServer;
using Mode = HttpTestResponse::Mode;

// Counts every callback of one request.
struct Recorder {
  int complete = 0;
  int error = 0;
  std::vector<http::Progress> progress;
  http::Response response;
  http::Error failure;
  // Runs after the progress entry is stored, so a test that cancels from here still finds that
  // entry in the list.
  std::function<void()> onProgressExtra;

  // The lambdas hold this, so the Recorder must stay at the same address for as long as the
  // request can still report.
  http::Callbacks callbacks() {
    return {[this](const http::Progress& p) {
              progress.push_back(p);
              if (onProgressExtra) onProgressExtra();
            },
            [this](const http::Response& r) {
              ++complete;
              response = r;
            },
            [this](const http::Error& e) {
              ++error;
              failure = e;
            }};
  }
  // Counts both outcomes, so a wait on it ends whether the request succeeds or fails, and a
  // request that reported both ways would show as 2.
  int reports() const { return complete + error; }
};

// A file that is missing or cannot be opened reads as an empty string, the same as an empty file.
std::string readFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The fixed seed gives the same bytes on every run. All byte values can occur, NUL and line ends
// included, so a transfer that treated the body as text would show up as a difference.
std::string randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng() & 0xff);
  return s;
}

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.ok());
    // The process id and test name keep test processes that run side by side out of each other's
    // folders.
    dir = fs::temp_directory_path() /
          ("http_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown may have left a folder behind under a reused process id.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs frames on the real clock until pred holds or timeoutMs of real time passed.
  bool pumpUntil(const std::function<bool()>& pred, int timeoutMs = 10000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The condition is tested before the first frame, so one that already holds returns true
    // without running the loop at all.
    while (!pred()) {
      if (std::chrono::steady_clock::now() > end) return false;
      rt.frames().pump();
      // The pause gives the server time to act and keeps the wait from using a whole core.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Keeps running frames for a while, so that a second report would show.
  void settle(int ms = 150) {
    // A condition that never holds makes pumpUntil use its full time; the false it returns is
    // expected here.
    pumpUntil([] { return false; }, ms);
  }

  // Members are destroyed in reverse order: the server stops before the Runtime goes, and the
  // trace capture outlives both, so it also sees lines written while they shut down.
  testing::TraceCapture traces;
  Runtime rt{RuntimeOptions{}};
  HttpTestServer server;
  fs::path dir;
};

TEST_F(HttpTest, TextGetCompletesOnceWithBodyStatusAndProgress) {
  // The accented letters take two bytes each in UTF-8, so a count of characters instead of bytes
  // would fail the loaded and total checks below.
  std::string text = "Il \xc3\xa9tait une fois, une oie aux \xc5\x93ufs d'or.";
  server.route("/story.txt", {200, text, {{"Content-Type", "text/plain; charset=utf-8"}}});
  Recorder r;
  Token t = http::get(server.url("/story.txt"), r.callbacks());
  EXPECT_EQ(r.reports(), 0) << "nothing may be reported from inside the call";
  ASSERT_TRUE(pumpUntil([&] { return r.reports() > 0; }));
  settle();
  ASSERT_EQ(r.complete, 1);
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(r.response.status, 200);
  EXPECT_EQ(r.response.body, text);
  EXPECT_EQ(r.response.contentType, "text/plain; charset=utf-8");
  ASSERT_FALSE(r.progress.empty());
  EXPECT_EQ(r.progress.back().loaded, static_cast<std::int64_t>(text.size()));
  EXPECT_TRUE(r.progress.back().totalKnown);
  EXPECT_EQ(r.progress.back().total, static_cast<std::int64_t>(text.size()));
  // The token turns inactive by itself once the request has reported; nobody cancelled it.
  EXPECT_FALSE(t.active());
  EXPECT_EQ(http::activeRequests(), 0);
}

TEST_F(HttpTest, ErrorStatusesCompleteInMemoryWithTheirStatus) {
  server.route("/boom", {500, "server broke"});
  // No route exists for /missing, so the 404 is the server's own answer, while the 500 is
  // scripted. In memory both count as completed; the same statuses are errors for a file download,
  // as the table of broken transfers shows.
  for (auto [path, status] : {std::pair{"/missing", 404}, std::pair{"/boom", 500}}) {
    SCOPED_TRACE(path);
    Recorder r;
    Token t = http::get(server.url(path), r.callbacks());
    ASSERT_TRUE(pumpUntil([&] { return r.reports() > 0; }));
    settle(50);
    EXPECT_EQ(r.complete, 1);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.response.status, status);
  }
}

TEST_F(HttpTest, FileDownloadRenamesThePartFileWhenComplete) {
  std::string data = randomBytes(300 * 1024, 7);
  server.route("/pack.zip", {200, data});
  fs::path target = dir / "pack.zip";
  // The target already exists, so the finished download has to replace a file and not just create
  // one. The temporary stream closes at the end of this statement, before the request starts.
  std::ofstream(target) << "previous";
  Recorder r;
  Token t = http::download(server.url("/pack.zip"), target.string(), r.callbacks());
  ASSERT_TRUE(pumpUntil([&] { return r.reports() > 0; }));
  settle();
  ASSERT_EQ(r.complete, 1) << r.failure.message;
  EXPECT_EQ(r.response.file, target.string());
  EXPECT_EQ(readFile(target), data);
  EXPECT_FALSE(fs::exists(dir / "pack.zip.part"));
  // Starts at 1 to compare each entry with the one before it; equal values are allowed, falling
  // ones are not.
  for (std::size_t i = 1; i < r.progress.size(); ++i)
    EXPECT_GE(r.progress[i].loaded, r.progress[i - 1].loaded);
}

TEST_F(HttpTest, UnknownLengthIsReportedAsUnknownAndTheFileStillCompletes) {
  std::string data = randomBytes(150 * 1024, 11);
  server.route("/nolength", {200, data, {}, Mode::NoLength});
  fs::path target = dir / "nolength.bin";
  Recorder r;
  Token t = http::download(server.url("/nolength"), target.string(), r.callbacks());
  ASSERT_TRUE(pumpUntil([&] { return r.reports() > 0; }));
  ASSERT_EQ(r.complete, 1) << r.failure.message;
  EXPECT_EQ(readFile(target), data);
  ASSERT_FALSE(r.progress.empty());
  for (const http::Progress& p : r.progress) {
    EXPECT_FALSE(p.totalKnown);
    // The total stays 0 while the length is unknown, so a caller has to look at totalKnown before
    // dividing by it.
    EXPECT_EQ(p.total, 0);
  }
  EXPECT_EQ(r.progress.back().loaded, static_cast<std::int64_t>(data.size()));
}

// Every way a transfer can go wrong, in memory and to a file: one error of the right kind, and
// a file download never leaves a .part file or touches the previous complete file.
TEST_F(HttpTest, BrokenTransfersReportOneErrorAndNeverCompleteAFile) {
  // At 204800 bytes the body is longer than every cut-off point in the table (5000 and 30000) and
  // than the 1000-byte limit of the too-large row.
  std::string big = randomBytes(200 * 1024, 3);
  struct Case {
    const char* name;
    HttpTestResponse response;
    bool refused;
    bool memoryToo;  // also run as a memory request (statuses complete there instead)
    http::ErrorKind kind;
    // The status the error must carry: 200 where the headers arrived before the transfer broke, 0
    // where no answer came at all.
    int status;
    http::Options options;
  };
  // Short limits for the two rows that must time out, so they cost about 300 ms per request
  // instead of seconds.
  http::Options quick;
  quick.stallTimeoutMs = 300;
  quick.connectTimeoutMs = 2000;
  http::Options patient;  // rows that do not test a time-out must not hit one on a busy machine
  patient.stallTimeoutMs = 5000;
  // Copied from patient, so the size limit is the only thing that can end this row early.
  http::Options small = patient;
  small.maxBodyBytes = 1000;
  const Case cases[] = {
      {"404", {404, "no such pack"}, false, false, http::ErrorKind::Status, 404, patient},
      {"500", {500, "server broke"}, false, false, http::ErrorKind::Status, 500, patient},
      {"reset", {200, big, {}, Mode::ResetMid, 30000}, false, true, http::ErrorKind::Transfer,
       200, patient},
      {"short", {200, big, {}, Mode::ShortBody, 5000}, false, true, http::ErrorKind::Transfer,
       200, patient},
      {"stall", {200, big, {}, Mode::StallMid, 5000}, false, true, http::ErrorKind::Timeout, 200,
       quick},
      {"no-answer", {200, "", {}, Mode::NoAnswer, 0}, false, true, http::ErrorKind::Timeout, 0,
       quick},
      {"refused", {}, true, true, http::ErrorKind::Connect, 0, patient},
      {"too-large", {200, big}, false, true, http::ErrorKind::TooLarge, 200, small},
  };
  // Nothing listens on this port, so the connection itself is refused. The route set for that row
  // is never asked for.
  int port = HttpTestServer::closedPort();
  for (const Case& c : cases) {
    std::string path = std::string("/") + c.name;
    server.route(path, c.response);
    std::string url = c.refused ? "http://127.0.0.1:" + std::to_string(port) + path
                                : server.url(path);
    for (bool toFile : {true, false}) {
      // The 404 and 500 rows run only as downloads, because in memory they would complete instead
      // of failing.
      if (!toFile && !c.memoryToo) continue;
      SCOPED_TRACE(std::string(c.name) + (toFile ? " (file)" : " (memory)"));
      fs::path target = dir / (std::string(c.name) + ".zip");
      // Text that must survive the failure. It also tells an untouched file from a deleted one,
      // which would read as empty.
      if (toFile) std::ofstream(target) << "previous";
      Recorder r;
      http::Request req;
      req.url = url;
      // An empty saveTo keeps the body in memory.
      req.saveTo = toFile ? target.string() : "";
      req.options = c.options;
      Token t = http::request(req, r.callbacks());
      ASSERT_TRUE(pumpUntil([&] { return r.reports() > 0; }));
      settle(60);
      EXPECT_EQ(r.error, 1);
      EXPECT_EQ(r.complete, 0);
      EXPECT_EQ(r.failure.kind, c.kind) << http::errorKindName(r.failure.kind) << ": "
                                        << r.failure.message;
      EXPECT_EQ(r.failure.status, c.status);
      EXPECT_FALSE(r.failure.message.empty());
      if (toFile) {
        EXPECT_EQ(readFile(target), "previous");
        EXPECT_FALSE(fs::exists(target.string() + ".part"));
      }
      EXPECT_EQ(http::activeRequests(), 0);
    }
  }
  EXPECT_TRUE(traces.contains("http: timeout"));
}

TEST_F(HttpTest, CancelEndsTheRequestWithNoReportAndNoPartFile) {
  // The server stops after 4000 of 102400 bytes, so the request hangs in mid-transfer and cannot
  // finish before the cancel.
  server.route("/slow", {200, randomBytes(100 * 1024, 5), {}, Mode::StallMid, 4000});
  fs::path target = dir / "slow.zip";

  {
    SCOPED_TRACE("cancel from outside, after progress");
    Recorder r;
    Token t = http::download(server.url("/slow"), target.string(), r.callbacks());
    ASSERT_TRUE(pumpUntil([&] { return !r.progress.empty(); }));
    // Seeing the .part file here is what gives its absence after the cancel a meaning.
    EXPECT_TRUE(fs::exists(target.string() + ".part"));
    t.cancel();
    t.cancel();  // twice is harmless
    settle();
    EXPECT_EQ(r.reports(), 0);
    EXPECT_FALSE(fs::exists(target.string() + ".part"));
    EXPECT_FALSE(fs::exists(target));
  }
  {
    SCOPED_TRACE("cancel from inside the progress callback");
    Recorder r;
    // Declared before the request so that the callback can refer to it. This works because no
    // callback runs inside download(); one that did would cancel a token not yet assigned.
    Token t;
    r.onProgressExtra = [&] { t.cancel(); };
    t = http::download(server.url("/slow"), target.string(), r.callbacks());
    ASSERT_TRUE(pumpUntil([&] { return !r.progress.empty(); }));
    settle();
    // One entry only: the cancel takes effect from within the callback, and no further progress is
    // delivered.
    EXPECT_EQ(r.progress.size(), 1u);
    EXPECT_EQ(r.reports(), 0);
    EXPECT_FALSE(fs::exists(target.string() + ".part"));
  }
  {
    SCOPED_TRACE("a pending error is cancelled too");
    Recorder r;
    // The unsupported scheme fails the request without any network traffic, but the error waits
    // for a later frame, which leaves time to cancel it.
    Token t = http::get("ftp://127.0.0.1/x", r.callbacks());
    t.cancel();
    settle(50);
    EXPECT_EQ(r.reports(), 0);
  }
  EXPECT_EQ(http::activeRequests(), 0);
}

TEST_F(HttpTest, PostSendsAnEscapedUrlEncodedForm) {
  server.route("/feedback", {200, "thanks"});
  Recorder r;
  Token t = http::postForm(server.url("/feedback"),
                           {{"email", "ana+test@example.org"},
                            {"message", "Hola & adi\xc3\xb3s = 100%\nbye"},
                            {"empty", ""}},
                           r.callbacks());
  ASSERT_TRUE(pumpUntil([&] { return r.reports() > 0; }));
  ASSERT_EQ(r.complete, 1) << r.failure.message;
  EXPECT_EQ(r.response.body, "thanks");
  auto reqs = server.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].method, "POST");
  EXPECT_EQ(reqs[0].headers["content-type"], "application/x-www-form-urlencoded");
  // Traced from the input: + becomes %2B, @ becomes %40, a space %20 and not +, the two bytes of
  // the accented o %C3%B3, and the line end %0A. The dot stays as it is, and an empty value still
  // sends its name with the equals sign.
  EXPECT_EQ(reqs[0].body,
            "email=ana%2Btest%40example.org&message=Hola%20%26%20adi%C3%B3s%20%3D%20100%25%0Abye"
            "&empty=");
}

TEST_F(HttpTest, RedirectsAreFollowedOnlyToHttpAndOnlyAFewTimes) {
  server.route("/new", {200, "moved here"});
  // The Location is relative, so the client has to resolve it against the server's address;
  // effectiveUrl below shows the result.
  server.route("/old", {302, "", {{"Location", "/new"}}});
  server.route("/to-file", {302, "", {{"Location", "file:///etc/hostname"}}});
  server.route("/loop", {302, "", {{"Location", "/loop"}}});

  Recorder ok;
  Token t1 = http::get(server.url("/old"), ok.callbacks());
  ASSERT_TRUE(pumpUntil([&] { return ok.reports() > 0; }));
  ASSERT_EQ(ok.complete, 1) << ok.failure.message;
  EXPECT_EQ(ok.response.status, 200);
  EXPECT_EQ(ok.response.body, "moved here");
  EXPECT_EQ(ok.response.effectiveUrl, server.url("/new"));

  // The first path fails on the scheme it is sent to, the second because it redirects to itself
  // without end. Both must end in one error.
  for (const char* path : {"/to-file", "/loop"}) {
    SCOPED_TRACE(path);
    Recorder bad;
    Token t = http::get(server.url(path), bad.callbacks());
    ASSERT_TRUE(pumpUntil([&] { return bad.reports() > 0; }));
    settle(50);
    EXPECT_EQ(bad.error, 1);
    EXPECT_EQ(bad.complete, 0);
    EXPECT_TRUE(bad.response.body.empty());
  }

  Recorder scheme;
  // Here the file scheme is in the request itself and not in a redirect, which is reported as
  // BadRequest.
  Token t2 = http::get("file:///etc/hostname", scheme.callbacks());
  EXPECT_EQ(scheme.reports(), 0) << "reported on a later frame, not from inside the call";
  ASSERT_TRUE(pumpUntil([&] { return scheme.reports() > 0; }));
  EXPECT_EQ(scheme.error, 1);
  EXPECT_EQ(scheme.failure.kind, http::ErrorKind::BadRequest);
}

// A one-connection-at-a-time HTTPS server with a self-signed certificate (openssl makes the
// certificate, python3's ssl module serves), run as a child process for the test.
class SelfSignedHttpsServer {
 public:
  // Returns early when a step fails, which leaves port_ at 0; the test reads that as a reason to
  // skip. The key and certificate are written to dir, which must exist.
  explicit SelfSignedHttpsServer(const fs::path& dir) {
    std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
    // The -nodes option leaves the key without a passphrase, so python can load it unattended.
    if (run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out",
             cert, "-days", "1", "-subj", "/CN=127.0.0.1"}) != 0)
      return;
    // Binding to port 0 lets the system choose a free port. It is printed only after listen(), so
    // a client that knows the port can connect at once, and flushed because output to a pipe is
    // buffered. A failed handshake is caught, so the loop goes on serving after a client hangs up.
    const char* script =
        "import socket, ssl, sys\n"
        "ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)\n"
        "ctx.load_cert_chain(sys.argv[1], sys.argv[2])\n"
        "s = socket.socket(); s.bind(('127.0.0.1', 0)); s.listen(8)\n"
        "print(s.getsockname()[1], flush=True)\n"
        "while True:\n"
        "    c, _ = s.accept()\n"
        "    try:\n"
        "        t = ctx.wrap_socket(c, server_side=True); t.recv(65536)\n"
        "        t.sendall(b'HTTP/1.1 200 OK\\r\\nContent-Length: 2\\r\\n\\r\\nok'); t.close()\n"
        "    except Exception:\n"
        "        c.close()\n";
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // The actions run in the child in the order they are added: its standard output becomes the
    // pipe's write end, then its copy of the read end is closed.
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {"python3", "-c", script, cert, key};
    // These pointers point into the strings of args, so args must not change from here until the
    // spawn.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The call returns an error number and leaves the pid unspecified on failure; resetting it to
    // -1 keeps the destructor from signalling some other process.
    if (posix_spawnp(&pid_, "python3", &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
    ::close(out[1]);
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    // The port may arrive in pieces, so reading goes on until the line end. Each wait lasts at
    // most 10 seconds, which bounds the wait on a child that says nothing.
    while (pid_ > 0 && line.find('\n') == std::string::npos && ::poll(&p, 1, 10000) > 0) {
      char buf[64];
      ssize_t n = ::read(out[0], buf, sizeof buf);
      // Zero means the child has exited: the parent closed its own write end above, so the pipe
      // reaches its end when the child's copies are gone.
      if (n <= 0) break;
      line.append(buf, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    // Only a whole line counts; a cut-off number could name a wrong port.
    if (line.find('\n') != std::string::npos) port_ = std::atoi(line.c_str());
  }
  // The server loop never ends on its own, so it is told to stop and then waited for, which also
  // leaves no zombie behind.
  ~SelfSignedHttpsServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  int port() const { return port_; }

 private:
  // Runs a command to its end with its output discarded. Returns the exit code, or -1 if it could
  // not be started or was ended by a signal, so 0 means success alone.
  static int run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  pid_t pid_ = -1;
  int port_ = 0;
};

TEST_F(HttpTest, HttpsRefusesAServerWhoseCertificateDoesNotVerify) {
  SelfSignedHttpsServer tls(dir);
  if (tls.port() == 0) GTEST_SKIP() << "needs openssl and python3 to run a local TLS server";
  Recorder r;
  Token t = http::get("https://127.0.0.1:" + std::to_string(tls.port()) + "/", r.callbacks());
  ASSERT_TRUE(pumpUntil([&] { return r.reports() > 0; }));
  settle(50);
  EXPECT_EQ(r.complete, 0);
  ASSERT_EQ(r.error, 1);
  // The TCP connection succeeds and the TLS handshake fails, yet the kind is still Connect; the
  // message is what names the certificate.
  EXPECT_EQ(r.failure.kind, http::ErrorKind::Connect);
  EXPECT_NE(r.failure.message.find("certificate"), std::string::npos) << r.failure.message;
}

// No per-frame polling: while a server keeps a transfer waiting, nothing is due on the loop
// before the transfer's own time-out, so a host sleeps until a frame or a socket needs it.
TEST_F(HttpTest, AWaitingTransferLeavesNothingDueUntilItsTimeOut) {
  server.route("/silent", {200, "", {}, Mode::NoAnswer, 0});
  http::Options opts;
  opts.stallTimeoutMs = 4000;
  opts.connectTimeoutMs = 4000;
  Recorder r;
  Token t = http::get(server.url("/silent"), r.callbacks(), opts);
  settle(500);  // connected (curl's own connect timer is spent); the server says nothing
  EXPECT_EQ(r.reports(), 0);
  const double now = rt.clock().nowMs();
  // About 500 of the 4000 ms have passed, so some 3500 remain; the bound of 1000 leaves room for a
  // slow machine and still catches a short polling timer.
  EXPECT_GT(rt.timers().nextDueMs() - now, 1000) << "a timer would wake the loop before the time-out";
  EXPECT_TRUE(rt.mainQueue().empty());
  t.cancel();
  EXPECT_EQ(http::activeRequests(), 0);
}

// Time-outs are measured on the Runtime's clock: on a manual clock, a server that never answers
// times out when the clock has moved past the limit.
TEST(HttpManualClockTest, TimeOutFollowsTheRuntimeClock) {
  testing::TraceCapture traces;
  RuntimeOptions o;
  // Time now moves only through advance(), so real delays cannot cause the time-out.
  o.manualClock = true;
  Runtime rt(o);
  HttpTestServer server;
  ASSERT_TRUE(server.ok());
  server.route("/silent", {200, "", {}, Mode::NoAnswer, 0});
  http::Options opts;
  opts.stallTimeoutMs = 5000;
  Recorder r;
  Token t = http::get(server.url("/silent"), r.callbacks(), opts);
  // A real-time deadline, so that a time-out that never fires fails the test instead of hanging
  // it.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (r.reports() == 0 && std::chrono::steady_clock::now() < end) {
    // Steps of 20 ms need about 250 rounds to reach the 5000 ms limit, while the real pauses add
    // up to far less than 5 seconds.
    rt.advance(20);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(r.error, 1);
  EXPECT_EQ(r.failure.kind, http::ErrorKind::Timeout);
  EXPECT_GE(rt.clock().nowMs(), 5000);
}

}  // namespace
}  // namespace plat
