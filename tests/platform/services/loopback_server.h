// Test helper: a tiny HTTP server on 127.0.0.1 (ephemeral port) that answers every request with
// one fixed response, or accepts and never answers. Runs on its own thread until destroyed.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace plat::testing {

class LoopbackServer {
 public:
  enum class Mode { Answer, Silent };

  LoopbackServer(Mode mode, int status = 200, std::string body = "",
                 std::string contentType = "text/plain")
      : mode_(mode), status_(status), body_(std::move(body)), type_(std::move(contentType)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 16);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { run(); });
  }
  ~LoopbackServer() {
    stop_ = true;
    thread_.join();
    for (int c : clients_) ::close(c);
    ::close(fd_);
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int requests() const { return requests_.load(); }

  // A port on loopback where nothing listens (bound, then closed).
  static int refusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
  }

 private:
  void run() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      // Read the request head (it is small: one read after it is there is enough here).
      pollfd pc{c, POLLIN, 0};
      char buf[4096];
      if (::poll(&pc, 1, 2000) > 0) (void)::read(c, buf, sizeof buf);
      ++requests_;
      if (mode_ == Mode::Silent) {
        clients_.push_back(c);  // held open, never answered
        continue;
      }
      std::string head = "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Type: " + type_ +
                         "\r\nContent-Length: " + std::to_string(body_.size()) +
                         "\r\nConnection: close\r\n\r\n";
      std::string out = head + body_;
      (void)::write(c, out.data(), out.size());
      ::close(c);
    }
  }

  Mode mode_;
  int status_;
  std::string body_;
  std::string type_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::vector<int> clients_;
  std::thread thread_;
};

}  // namespace plat::testing
