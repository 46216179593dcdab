// Test helper: a tiny HTTP/1.1 server on 127.0.0.1 (ephemeral port) with scripted answers,
// including broken ones (reset, stall, short body, no answer). Header-only so that any test
// binary can include it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace plat::testing {

struct HttpTestResponse {
  enum class Mode {
    Normal,     // headers and the whole body, then close
    ResetMid,   // Content-Length of the whole body, `cut` bytes, then a TCP reset
    StallMid,   // Content-Length of the whole body, `cut` bytes, then silence until the server stops
    ShortBody,  // Content-Length of the whole body, `cut` bytes, then an orderly close
    NoAnswer,   // accepts the connection and never answers
    NoLength,   // no Content-Length: the whole body, then close (the length is unknown)
  };
  int status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  Mode mode = Mode::Normal;
  std::size_t cut = 0;
};

struct HttpTestRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

class HttpTestServer {
 public:
  HttpTestServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(listen_, 64) != 0) {
      ::close(listen_);
      listen_ = -1;
      return;
    }
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
  }
  ~HttpTestServer() { stop(); }
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  bool ok() const { return listen_ >= 0; }
  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Answers requests for path (query string included) with r; unknown paths get 404.
  void route(const std::string& path, HttpTestResponse r) {
    std::lock_guard<std::mutex> l(mutex_);
    routes_[path] = std::move(r);
  }
  std::vector<HttpTestRequest> requests() const {
    std::lock_guard<std::mutex> l(mutex_);
    return requests_;
  }

  void stop() {
    if (stopping_.exchange(true)) return;
    if (acceptor_.joinable()) acceptor_.join();
    std::vector<std::thread> conns;
    {
      std::lock_guard<std::mutex> l(mutex_);
      conns = std::move(conns_);
    }
    for (auto& t : conns) t.join();
    if (listen_ >= 0) ::close(listen_);
  }

  // A loopback port with nothing listening (bound, then closed): connections are refused.
  static int closedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
  }

 private:
  void acceptLoop() {
    while (!stopping_) {
      pollfd p{listen_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      int c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      std::lock_guard<std::mutex> l(mutex_);
      conns_.emplace_back([this, c] { serve(c); });
    }
  }

  // Waits (up to the server's stop) for readable data; false when stopping.
  bool waitReadable(int c) {
    while (!stopping_) {
      pollfd p{c, POLLIN, 0};
      int r = ::poll(&p, 1, 20);
      if (r > 0) return true;
    }
    return false;
  }

  void idleUntilStop() {
    while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  static void sendAll(int c, std::string_view data) {
    while (!data.empty()) {
      ssize_t n = ::send(c, data.data(), data.size(), MSG_NOSIGNAL);
      if (n <= 0) return;
      data.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  void serve(int c) {
    std::string in;
    char buf[8192];
    std::size_t headerEnd = std::string::npos;
    while (headerEnd == std::string::npos) {
      if (!waitReadable(c)) return finish(c);
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) return finish(c);
      in.append(buf, static_cast<std::size_t>(n));
      headerEnd = in.find("\r\n\r\n");
    }
    HttpTestRequest req;
    std::size_t lineEnd = in.find("\r\n");
    std::string first = in.substr(0, lineEnd);
    std::size_t sp1 = first.find(' '), sp2 = first.rfind(' ');
    req.method = first.substr(0, sp1);
    req.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
    std::size_t pos = lineEnd + 2;
    while (pos < headerEnd) {
      std::size_t e = in.find("\r\n", pos);
      std::string line = in.substr(pos, e - pos);
      std::size_t colon = line.find(':');
      if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        std::size_t v = line.find_first_not_of(' ', colon + 1);
        req.headers[name] = v == std::string::npos ? "" : line.substr(v);
      }
      pos = e + 2;
    }
    std::size_t want = 0;
    if (auto it = req.headers.find("content-length"); it != req.headers.end())
      want = std::stoul(it->second);
    req.body = in.substr(headerEnd + 4);
    while (req.body.size() < want) {
      if (!waitReadable(c)) return finish(c);
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      req.body.append(buf, static_cast<std::size_t>(n));
    }

    HttpTestResponse r;
    {
      std::lock_guard<std::mutex> l(mutex_);
      requests_.push_back(req);
      auto it = routes_.find(req.path);
      if (it != routes_.end()) {
        r = it->second;
      } else {
        r.status = 404;
        r.body = "not found";
      }
    }
    using Mode = HttpTestResponse::Mode;
    if (r.mode == Mode::NoAnswer) {
      idleUntilStop();
      return finish(c);
    }
    std::string head = "HTTP/1.1 " + std::to_string(r.status) + " Scripted\r\n";
    if (r.mode != Mode::NoLength)
      head += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
    head += "Connection: close\r\n";
    for (auto& [k, v] : r.headers) head += k + ": " + v + "\r\n";
    head += "\r\n";
    sendAll(c, head);
    if (req.method == "HEAD") return finish(c);
    if (r.mode == Mode::Normal || r.mode == Mode::NoLength) {
      sendAll(c, r.body);
      return finish(c);
    }
    sendAll(c, std::string_view(r.body).substr(0, std::min(r.cut, r.body.size())));
    if (r.mode == Mode::ResetMid) {
      linger lg{1, 0};  // close with RST instead of FIN
      ::setsockopt(c, SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
      ::close(c);
      return;
    }
    if (r.mode == Mode::StallMid) idleUntilStop();
    finish(c);
  }

  static void finish(int c) {
    ::shutdown(c, SHUT_WR);
    ::close(c);
  }

  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::vector<std::thread> conns_;
  std::map<std::string, HttpTestResponse> routes_;
  std::vector<HttpTestRequest> requests_;
};

}  // namespace plat::testing
