// Link opener: the allow-list, the recording double, and the desktop opener run against a fake
// xdg-open on PATH that writes its arguments to a file.
#include "platform/services/link_opener.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/trace_capture.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

struct LinkCase {
  const char* url;
  bool allowed;
};

const LinkCase kLinks[] = {
    {"https://store.example/app?id=1&x=2", true},
    {"HTTPS://Example.test", true},
    {"mailto:help@example.test?subject=Hi%20there&body=a%26b", true},
    {"https://example.test/a;b$(touch${IFS}x)`id`|c", true},  // odd, but one argv entry
    {"http://example.test/", false},
    {"http://127.0.0.1:8080/privacypolicy.php", true},  // this machine only
    {"http://localhost/x", true},
    {"http://127.0.0.1.evil.test/", false},
    {"http://localhost@evil.test/", false},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"ftp://example.test/", false},
    {"market://details?id=x", false},
    {"https://", false},
    {"https:///path", false},
    {"https://user@evil.test/", false},
    {"mailto:", false},
    {"https://example.test/a b", false},
    {"https://example.test/\n--help", false},
    {"-e https://example.test", false},
    {"", false},
};

TEST(LinkOpener, OnlyHttpsMailtoAndThisMachinesHttpAreAllowed) {
  for (auto& c : kLinks) EXPECT_EQ(isAllowedLink(c.url), c.allowed) << c.url;
}

TEST(LinkOpener, RecordingDoubleKeepsOpenedAndRefusedLinks) {
  testing::TraceCapture traces;
  RecordingLinkOpener links;
  EXPECT_TRUE(links.open("https://store.example/app"));
  EXPECT_FALSE(links.open("file:///etc/passwd"));
  EXPECT_TRUE(links.open("mailto:help@example.test?subject=x"));
  EXPECT_EQ(links.opened(), (std::vector<std::string>{"https://store.example/app",
                                                      "mailto:help@example.test?subject=x"}));
  EXPECT_EQ(links.refused(), (std::vector<std::string>{"file:///etc/passwd"}));
  EXPECT_TRUE(traces.contains("links: refused a \"file:\" link"));
  EXPECT_FALSE(traces.contains("help@example.test")) << "mail addresses stay out of the trace";
  // A page of this machine's sample server is named by its host too, never by its path.
  EXPECT_TRUE(links.open("http://127.0.0.1:8080/privacypolicy.php?who=me"));
  EXPECT_TRUE(traces.contains("links: opening http://127.0.0.1:8080"));
  EXPECT_FALSE(traces.contains("privacypolicy"));
}

// A temporary folder with a fake xdg-open first on PATH; the fake writes its argument count and
// arguments, one per line, to `out`.
class FakeOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("links-test-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    out_ = dir_ / "argv.txt";
    marker_ = dir_ / "pwned";
    std::ofstream script(dir_ / "xdg-open");
    // The last line says whether descriptor 200 of the app reached the opener.
    script
        << "#!/bin/sh\n{ printf '%s\\n' \"$#\" \"$@\"; if [ -e /proc/$$/fd/200 ]; then echo leaked;"
           " else echo closed; fi; } > '"
        << out_.string() << "'\n";
    script.close();
    fs::permissions(dir_ / "xdg-open", fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    ::setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    fs::remove_all(dir_);
  }
  // Waits (real time) until the fake opener wrote its file; returns the lines.
  std::vector<std::string> waitForArgs(DesktopLinkOpener& opener) {
    for (int i = 0; i < 500 && (opener.reap() > 0 || !fs::exists(out_)); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> lines;
    std::ifstream in(out_);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  fs::path dir_, out_, marker_;
  std::string oldPath_;
};

TEST_F(FakeOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
  testing::TraceCapture traces;
  DesktopLinkOpener opener;
  // Shell syntax in the address would create the marker file if a shell ever saw it.
  std::string url = "https://example.test/a;touch${IFS}" + marker_.string() + ";$(touch${IFS}" +
                    marker_.string() + ")";
  ASSERT_TRUE(opener.open(url));
  auto args = waitForArgs(opener);
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(args[0], "1") << "exactly one argument";
  EXPECT_EQ(args[1], url) << "the address arrives unchanged";
  EXPECT_FALSE(fs::exists(marker_));
  EXPECT_TRUE(traces.contains("links: opening https://example.test"));
  EXPECT_EQ(args[2], "closed");
  EXPECT_FALSE(traces.contains("touch")) << "the path and query stay out of the trace";
}

TEST_F(FakeOpener, TheOpenerInheritsNoDescriptorOfTheApp) {
  int fd = ::open("/dev/null", O_RDONLY);  // no close-on-exec, as a library might leave it
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::dup2(fd, 200), 200);
  ::close(fd);
  DesktopLinkOpener opener;
  ASSERT_TRUE(opener.open("https://example.test/"));
  auto args = waitForArgs(opener);
  ::close(200);
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(args[2], "closed") << "the app's open descriptors must not reach the browser";
}

TEST_F(FakeOpener, RefusedAddressesNeverStartTheOpener) {
  testing::TraceCapture traces;
  DesktopLinkOpener opener;
  int refused = 0;
  for (auto& c : kLinks)
    if (!c.allowed) {
      EXPECT_FALSE(opener.open(c.url)) << c.url;
      ++refused;
    }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(opener.reap(), 0);
  EXPECT_FALSE(fs::exists(out_)) << "the opener ran for a refused address";
  EXPECT_EQ(traces.count("links: refused"), refused) << "each refusal is traced";
}

TEST_F(FakeOpener, AMissingOpenerProgramIsTracedNotFatal) {
  testing::TraceCapture traces;
  DesktopLinkOpener opener("no-such-opener-program");
  EXPECT_FALSE(opener.open("https://example.test/"));
  EXPECT_TRUE(traces.contains("cannot start no-such-opener-program"));
}

}  // namespace
}  // namespace plat
