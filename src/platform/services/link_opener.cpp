// The link check, the desktop opener (posix_spawnp of xdg-open with an argv) and the recording
// double.
#include "platform/services/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/util/trace.h"

extern char** environ;

namespace plat {

namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// What a trace may say about an address: the scheme and host of a web link, never the path or
// query (they can hold personal data), and never a mail address.
std::string describe(std::string_view url) {
  if (startsWithNoCase(url, "mailto:")) return "a mailto link";
  for (std::string_view scheme : {"https://", "http://"}) {
    if (!startsWithNoCase(url, scheme)) continue;
    std::string_view rest = url.substr(scheme.size());
    return std::string(scheme) + std::string(rest.substr(0, rest.find_first_of("/?#")));
  }
  auto colon = url.find(':');
  if (colon != std::string_view::npos && colon < 16)
    return "a \"" + std::string(url.substr(0, colon)) + ":\" link";
  return "an address without an allowed scheme";
}

}  // namespace

bool isAllowedLink(std::string_view url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;  // blanks and control characters
  if (startsWithNoCase(url, "https://")) {
    std::string_view rest = url.substr(8);
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    // A user-info part ("https://evil@host") is refused: it hides the real host from a reader.
    return !host.empty() && host.find('@') == std::string_view::npos && host.front() != ':';
  }
  if (startsWithNoCase(url, "mailto:")) return url.size() > 7;
  // Plain http only to this machine (the sample content server's pages): nothing leaves it.
  for (std::string_view host : {"http://127.0.0.1", "http://localhost"}) {
    if (startsWithNoCase(url, host)) {
      if (url.size() == host.size()) return true;
      const char next = url[host.size()];
      return next == ':' || next == '/';
    }
  }
  return false;
}

DesktopLinkOpener::DesktopLinkOpener(std::string program) : program_(std::move(program)) {}

DesktopLinkOpener::~DesktopLinkOpener() {
  reap();
}

bool DesktopLinkOpener::open(const std::string& url, LinkTarget) {
  reap();
  if (!isAllowedLink(url)) {
    trace("links: refused " + describe(url));
    return false;
  }
  // argv: the program and the address as one argument; no shell ever sees the address.
  std::vector<char> prog(program_.begin(), program_.end());
  prog.push_back('\0');
  std::vector<char> arg(url.begin(), url.end());
  arg.push_back('\0');
  char* argv[] = {prog.data(), arg.data(), nullptr};
  // The opener (and the browser it starts) gets no descriptor of ours beyond the standard three:
  // it must not hold the app's store, sockets or files open.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, prog.data(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    trace("links: cannot start " + program_ + ": " + std::strerror(rc));
    return false;
  }
  running_.push_back(pid);
  trace("links: opening " + describe(url));
  return true;
}

int DesktopLinkOpener::reap() {
  std::erase_if(running_, [this](int pid) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == 0) return false;  // still running
    if (r == pid && WIFEXITED(status) && WEXITSTATUS(status) != 0)
      trace("links: " + program_ + " ended with status " + std::to_string(WEXITSTATUS(status)));
    return true;
  });
  return static_cast<int>(running_.size());
}

bool RecordingLinkOpener::open(const std::string& url, LinkTarget) {
  if (!isAllowedLink(url)) {
    refused_.push_back(url);
    trace("links: refused " + describe(url));
    return false;
  }
  opened_.push_back(url);
  trace("links: opening " + describe(url));
  return true;
}

}  // namespace plat
