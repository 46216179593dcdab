// The local content server (tools/content_server.py) as a child process on 127.0.0.1, for the
// tests and benchmarks that download content packs: started in a fresh temporary folder that
// holds its packs, stopped (by its own pid) and the folder removed when the object goes.
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace plat::testing {

class ContentServerProcess {
 public:
  // Extra arguments go to the server (for example "--big-mb", "20"). Waits at most waitMs for
  // the server's "PORT <n>" line (it makes its packs first).
  explicit ContentServerProcess(std::vector<std::string> extraArgs = {}, int waitMs = 30000) {
    char tmpl[] = "/tmp/storyapp-packs-XXXXXX";
    if (!::mkdtemp(tmpl)) return;
    dir_ = tmpl;
    int fds[2];
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    std::vector<std::string> args = {"python3",
                                     std::string(STORYAPP_SOURCE_DIR) + "/tools/content_server.py",
                                     "--port",
                                     "0",
                                     "--packs",
                                     packs().string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "python3", &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
    ::close(fds[1]);
    std::string line;
    for (int waited = 0; waited < waitMs && pid_ > 0 && line.find('\n') == std::string::npos;
         waited += 100) {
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

  ~ContentServerProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  ContentServerProcess(const ContentServerProcess&) = delete;
  ContentServerProcess& operator=(const ContentServerProcess&) = delete;

  bool ok() const { return port_ > 0; }
  std::string host() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The temporary folder; the packs the server serves are in its "packs" folder.
  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path packs() const { return dir_ / "packs"; }

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace plat::testing
