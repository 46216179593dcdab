// Link opener: sends an address outside the app (browser, mail client, store page).
//
// Only "https:" (with a host), "mailto:" (with an address) and plain http to this machine
// (127.0.0.1, localhost: the sample content server) are opened; anything else is refused with a
// trace line. Addresses never pass through a shell.
//
// DesktopLinkOpener:
//   [x] runs `xdg-open ADDRESS` with an argument vector (posix_spawnp, found on PATH)
//   [x] reaps finished openers without blocking the frame
//   [ ] no "same window" target on the desktop: every link opens in the desktop's handler
// RecordingLinkOpener (test double, chosen explicitly): keeps every accepted and refused address.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class LinkTarget { Browser, SameWindow };

// Whether the opener accepts this address: "https://host...", "mailto:something" or
// "http://127.0.0.1..." / "http://localhost...", without blanks or control characters. The
// scheme is matched without regard to case.
bool isAllowedLink(std::string_view url);

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Opens the address; false when it was refused or the opener could not start. The app treats
  // opening as fire-and-forget, so the result is for tests and traces.
  virtual bool open(const std::string& url, LinkTarget target = LinkTarget::Browser) = 0;
};

class DesktopLinkOpener final : public LinkOpener {
 public:
  // `program` is looked up on PATH (tests put a fake one first on PATH).
  explicit DesktopLinkOpener(std::string program = "xdg-open");
  ~DesktopLinkOpener() override;
  bool open(const std::string& url, LinkTarget target = LinkTarget::Browser) override;
  // Collects openers that have finished; returns how many still run.
  int reap();

 private:
  std::string program_;
  std::vector<int> running_;  // process ids
};

class RecordingLinkOpener final : public LinkOpener {
 public:
  bool open(const std::string& url, LinkTarget target = LinkTarget::Browser) override;
  // Addresses that passed the check, in order.
  const std::vector<std::string>& opened() const { return opened_; }
  const std::vector<std::string>& refused() const { return refused_; }
  void clear() {
    opened_.clear();
    refused_.clear();
  }

 private:
  std::vector<std::string> opened_;
  std::vector<std::string> refused_;
};

}  // namespace plat
