// HTTP on libcurl's multi interface, polled from a timer on the current Runtime so that the
// frame never blocks and every callback runs on the main thread.
//
// Implemented:
//   [x] GET into memory or to a file (through "<file>.part", renamed only when complete), HEAD,
//       URL-encoded form POST
//   [x] progress (loaded, total or unknown), completion with the status, errors by kind
//   [x] connect and stall time-outs on the Runtime's clock; cancel with no report after it
//   [x] http/https only, also for redirects (a few); certificate and host checks always on
//   [x] each poll does at most a couple of milliseconds of transfer work
// Missing:
//   [ ] no request headers, cookies or authentication (nothing asks for them)
//   [ ] no compressed transfer encodings (Content-Length is checked against the bytes kept)
#include "platform/io/http.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/loop/runtime.h"
#include "platform/loop/timer.h"
#include "platform/util/trace.h"

namespace plat::http {

std::string_view errorKindName(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::BadRequest: return "bad request";
    case ErrorKind::Connect: return "connect";
    case ErrorKind::Timeout: return "timeout";
    case ErrorKind::Transfer: return "transfer";
    case ErrorKind::Status: return "status";
    case ErrorKind::TooLarge: return "too large";
    case ErrorKind::File: return "file";
  }
  return "unknown";
}

std::string formEncode(const std::vector<std::pair<std::string, std::string>>& form) {
  static const char* hex = "0123456789ABCDEF";
  auto escape = [](std::string& out, std::string_view s) {
    for (unsigned char c : s) {
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
          c == '-' || c == '.' || c == '_' || c == '~') {
        out.push_back(static_cast<char>(c));
      } else {
        out.push_back('%');
        out.push_back(hex[c >> 4]);
        out.push_back(hex[c & 15]);
      }
    }
  };
  std::string out;
  for (auto& [k, v] : form) {
    if (!out.empty()) out.push_back('&');
    escape(out, k);
    out.push_back('=');
    escape(out, v);
  }
  return out;
}

namespace {

class Transfer;

bool isHttpUrl(std::string_view url) {
  auto lower = [](std::string_view s, std::size_t n) {
    std::string r(s.substr(0, n));
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
  };
  return (url.size() > 7 && lower(url, 7) == "http://") ||
         (url.size() > 8 && lower(url, 8) == "https://");
}

// The multi handle and the set of transfers in flight. Main thread only.
class Engine {
 public:
  // Never destroyed: transfers still held at exit must find it alive.
  static Engine& get() {
    static Engine* e = new Engine;
    return *e;
  }
  CURLM* multi() const { return multi_; }
  void add(std::shared_ptr<Transfer> t);
  void remove(Transfer* t);
  int count() const { return static_cast<int>(active_.size()); }

 private:
  Engine() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
  }
  void arm();
  void stopPolling();
  void poll();

  CURLM* multi_ = nullptr;
  std::vector<std::shared_ptr<Transfer>> active_;
  Token pollToken_;
  Runtime* armedOn_ = nullptr;
};

// One request. Lives in Engine's list while in flight; the caller's token holds it too.
class Transfer final : public Cancelable, public std::enable_shared_from_this<Transfer> {
 public:
  Transfer(Request req, Callbacks cb) : req_(std::move(req)), cb_(std::move(cb)) {}
  ~Transfer() override { release(); }

  // Sets up the easy handle; on a problem, reports it on a later frame.
  void start() {
    runtime_ = &Runtime::current();
    startMs_ = runtime_->clock().nowMs();
    windowStartMs_ = startMs_;
    Engine::get().add(shared_from_this());
    if (!isHttpUrl(req_.url)) {
      failLater(ErrorKind::BadRequest, "only http and https addresses are used: " + req_.url);
      return;
    }
    if (!req_.saveTo.empty()) {
      partPath_ = req_.saveTo + ".part";
      part_ = std::fopen(partPath_.c_str(), "wb");
      if (!part_) {
        failLater(ErrorKind::File, "cannot write " + partPath_ + ": " + std::strerror(errno));
        return;
      }
    }
    easy_ = curl_easy_init();
    if (!easy_) {
      failLater(ErrorKind::BadRequest, "cannot start a transfer");
      return;
    }
    const Options& o = req_.options;
    curl_easy_setopt(easy_, CURLOPT_URL, req_.url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, o.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, o.maxRedirects)));
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::onWrite);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    if (req_.method == Method::Head) curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
    if (req_.method == Method::PostForm) {
      std::string body = formEncode(req_.form);
      curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
      curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }
    if (curl_multi_add_handle(Engine::get().multi(), easy_) != CURLM_OK) {
      curl_easy_cleanup(easy_);
      easy_ = nullptr;
      failLater(ErrorKind::BadRequest, "cannot start a transfer");
      return;
    }
    inMulti_ = true;
  }

  void cancel() override {
    if (done_) return;
    done_ = true;
    release();
    discardPart();
    Engine::get().remove(this);
  }
  bool active() const override { return !done_; }
  bool done() const { return done_; }

  Runtime* runtime() const { return runtime_; }

  // The transfer ended inside curl (success or failure).
  void curlDone(CURLcode code) {
    if (done_) return;
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    Response resp;
    resp.status = static_cast<int>(status);
    char* ct = nullptr;
    if (curl_easy_getinfo(easy_, CURLINFO_CONTENT_TYPE, &ct) == CURLE_OK && ct) resp.contentType = ct;
    char* eff = nullptr;
    if (curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &eff) == CURLE_OK && eff)
      resp.effectiveUrl = eff;
    curl_off_t announced = -1;
    curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);

    if (code != CURLE_OK) {
      fail(kindOf(code), static_cast<int>(status), message(code));
      return;
    }
    reportProgress();
    if (done_) return;  // cancelled from the progress callback
    if (!req_.saveTo.empty()) {
      if (status < 200 || status > 299) {
        fail(ErrorKind::Status, static_cast<int>(status),
             "status " + std::to_string(status) + " for " + req_.url);
        return;
      }
      if (announced >= 0 && announced != received_) {
        fail(ErrorKind::Transfer, static_cast<int>(status),
             "body of " + std::to_string(received_) + " bytes, " + std::to_string(announced) +
                 " announced");
        return;
      }
      if (!closePart()) {
        fail(ErrorKind::File, static_cast<int>(status), "cannot write " + partPath_);
        return;
      }
      if (std::rename(partPath_.c_str(), req_.saveTo.c_str()) != 0) {
        fail(ErrorKind::File, static_cast<int>(status),
             "cannot rename " + partPath_ + ": " + std::strerror(errno));
        return;
      }
      resp.file = req_.saveTo;
    } else {
      resp.body = std::move(body_);
    }
    auto keep = shared_from_this();
    finishQuietly();
    if (cb_.onComplete) cb_.onComplete(resp);
  }

  // Called on every poll: progress, then the time-outs.
  void tick(double nowMs) {
    if (done_ || !easy_) return;
    reportProgress();
    if (done_) return;  // the progress callback may cancel
    const Options& o = req_.options;
    if (!connected()) {
      if (nowMs - startMs_ >= o.connectTimeoutMs) {
        fail(ErrorKind::Timeout, 0, "no connection within " +
                                        std::to_string(static_cast<long>(o.connectTimeoutMs)) +
                                        " ms: " + req_.url);
      }
      return;
    }
    std::int64_t moved = received_ + headerBytes_;
    if (nowMs - windowStartMs_ >= o.stallTimeoutMs) {
      if (moved - windowBytes_ < o.lowSpeedBytes) {
        fail(ErrorKind::Timeout, 0, "transfer stalled for " +
                                        std::to_string(static_cast<long>(o.stallTimeoutMs)) +
                                        " ms: " + req_.url);
        return;
      }
      windowStartMs_ = nowMs;
      windowBytes_ = moved;
    }
  }

 private:
  static size_t onWrite(char* data, size_t size, size_t n, void* self) {
    auto* t = static_cast<Transfer*>(self);
    size_t len = size * n;
    const Options& o = t->req_.options;
    if (o.maxBodyBytes > 0 && t->received_ + static_cast<std::int64_t>(len) > o.maxBodyBytes) {
      t->tooLarge_ = true;
      return 0;
    }
    if (t->part_) {
      if (std::fwrite(data, 1, len, t->part_) != len) {
        t->fileError_ = true;
        return 0;
      }
    } else {
      t->body_.append(data, len);
    }
    t->received_ += static_cast<std::int64_t>(len);
    return len;
  }
  static size_t onHeader(char*, size_t size, size_t n, void* self) {
    auto* t = static_cast<Transfer*>(self);
    t->headerBytes_ += static_cast<std::int64_t>(size * n);
    return size * n;
  }

  bool connected() const {
    if (headerBytes_ > 0) return true;
    curl_off_t app = 0, conn = 0;
    curl_easy_getinfo(easy_, CURLINFO_CONNECT_TIME_T, &conn);
    curl_easy_getinfo(easy_, CURLINFO_APPCONNECT_TIME_T, &app);
    bool tls = req_.url.size() > 5 && (req_.url[4] == 's' || req_.url[4] == 'S');
    return tls ? app > 0 : conn > 0;
  }

  void reportProgress() {
    if (done_ || !easy_) return;
    curl_off_t total = -1;
    curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    Progress p;
    p.loaded = received_;
    p.totalKnown = total >= 0;
    p.total = total >= 0 ? static_cast<std::int64_t>(total) : 0;
    if (p.loaded == lastProgress_.loaded && p.totalKnown == lastProgress_.totalKnown &&
        p.total == lastProgress_.total)
      return;
    if (p.loaded == 0 && !p.totalKnown) return;
    lastProgress_ = p;
    auto keep = shared_from_this();
    if (cb_.onProgress) cb_.onProgress(p);
  }

  ErrorKind kindOf(CURLcode code) const {
    if (tooLarge_) return ErrorKind::TooLarge;
    if (fileError_) return ErrorKind::File;
    switch (code) {
      case CURLE_UNSUPPORTED_PROTOCOL:
      case CURLE_URL_MALFORMAT:
        return ErrorKind::BadRequest;
      case CURLE_COULDNT_RESOLVE_PROXY:
      case CURLE_COULDNT_RESOLVE_HOST:
      case CURLE_COULDNT_CONNECT:
      case CURLE_SSL_CONNECT_ERROR:
      case CURLE_PEER_FAILED_VERIFICATION:
      case CURLE_SSL_CERTPROBLEM:
      case CURLE_SSL_CACERT_BADFILE:
        return ErrorKind::Connect;
      case CURLE_OPERATION_TIMEDOUT:
        return ErrorKind::Timeout;
      default:
        return ErrorKind::Transfer;
    }
  }
  std::string message(CURLcode code) const {
    if (tooLarge_)
      return "body over " + std::to_string(req_.options.maxBodyBytes) + " bytes: " + req_.url;
    if (fileError_) return "cannot write " + partPath_;
    std::string m = errorBuffer_[0] ? std::string(errorBuffer_) : curl_easy_strerror(code);
    return m + ": " + req_.url;
  }

  void failLater(ErrorKind kind, std::string msg) {
    std::weak_ptr<Transfer> self = weak_from_this();
    pending_ = delayedCall(0, [self, kind, msg = std::move(msg)] {
      if (auto t = self.lock()) t->fail(kind, 0, msg);
    });
  }

  void fail(ErrorKind kind, int status, std::string msg) {
    if (done_) return;
    if (status == 0 && easy_) {
      long received = 0;
      curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &received);
      status = static_cast<int>(received);
    }
    auto keep = shared_from_this();
    finishQuietly();
    discardPart();
    Error e{kind, status, std::move(msg)};
    trace("http: " + std::string(errorKindName(kind)) + ": " + e.message);
    if (cb_.onError) cb_.onError(e);
  }

  // Ends the transfer without a report (the caller reports).
  void finishQuietly() {
    done_ = true;
    release();
    Engine::get().remove(this);
  }

  void release() {
    if (easy_) {
      if (inMulti_) curl_multi_remove_handle(Engine::get().multi(), easy_);
      curl_easy_cleanup(easy_);
      easy_ = nullptr;
      inMulti_ = false;
    }
    pending_.cancel();
  }
  bool closePart() {
    if (!part_) return true;
    bool ok = std::fflush(part_) == 0 && ::fsync(fileno(part_)) == 0;
    ok = (std::fclose(part_) == 0) && ok;
    part_ = nullptr;
    return ok;
  }
  void discardPart() {
    if (part_) {
      std::fclose(part_);
      part_ = nullptr;
    }
    if (!partPath_.empty()) {
      std::remove(partPath_.c_str());
      partPath_.clear();
    }
  }

  Request req_;
  Callbacks cb_;
  Runtime* runtime_ = nullptr;
  CURL* easy_ = nullptr;
  bool inMulti_ = false;
  bool done_ = false;
  bool tooLarge_ = false;
  bool fileError_ = false;
  std::FILE* part_ = nullptr;
  std::string partPath_;
  std::string body_;
  std::int64_t received_ = 0;
  std::int64_t headerBytes_ = 0;
  double startMs_ = 0;
  double windowStartMs_ = 0;
  std::int64_t windowBytes_ = 0;
  Progress lastProgress_;
  Token pending_;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
};

void Engine::add(std::shared_ptr<Transfer> t) {
  active_.push_back(std::move(t));
  arm();
}

void Engine::remove(Transfer* t) {
  std::erase_if(active_, [t](const std::shared_ptr<Transfer>& p) { return p.get() == t; });
  if (active_.empty()) stopPolling();
}

void Engine::arm() {
  if (pollToken_.active() && armedOn_ == &Runtime::current()) return;
  stopPolling();
  armedOn_ = &Runtime::current();
  pollToken_ = armedOn_->timers().schedule(0, [this] {
    pollToken_.detach();  // fired: the entry is spent
    poll();
    if (!active_.empty() && Runtime::exists()) arm();
  });
}

void Engine::stopPolling() {
  // Safe even when the Runtime it was armed on is gone: its queue let go of the entry.
  pollToken_.cancel();
  armedOn_ = nullptr;
}

void Engine::poll() {
  Runtime* rt = &Runtime::current();
  // Transfers started under another Runtime (a test fixture that is gone) are dropped.
  auto snapshot = active_;
  for (auto& t : snapshot) {
    if (!t->done() && t->runtime() != rt) {
      trace("http: a transfer outlived its runtime and was cancelled");
      t->cancel();
    }
  }
  // Transfer work, bounded so a frame never waits long on it.
  auto began = std::chrono::steady_clock::now();
  int running = 0;
  for (int round = 0; round < 64; ++round) {
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      void* priv = nullptr;
      curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &priv);
      auto* t = static_cast<Transfer*>(priv);
      CURLcode code = m->data.result;
      // Find the owning pointer so the transfer survives its own callback.
      for (auto& p : active_) {
        if (p.get() == t) {
          auto keep = p;
          keep->curlDone(code);
          break;
        }
      }
    }
    if (running == 0) break;
    if (std::chrono::steady_clock::now() - began > std::chrono::milliseconds(2)) break;
    int ready = 0;
    curl_multi_wait(multi_, nullptr, 0, 0, &ready);
    if (ready == 0) break;
  }
  double now = rt->clock().nowMs();
  snapshot = active_;
  for (auto& t : snapshot) t->tick(now);
}

}  // namespace

Token request(Request req, Callbacks callbacks) {
  auto t = std::make_shared<Transfer>(std::move(req), std::move(callbacks));
  t->start();
  return Token(t);
}

Token get(std::string url, Callbacks callbacks, Options options) {
  Request r;
  r.url = std::move(url);
  r.options = options;
  return request(std::move(r), std::move(callbacks));
}

Token download(std::string url, std::string saveTo, Callbacks callbacks, Options options) {
  Request r;
  r.url = std::move(url);
  r.saveTo = std::move(saveTo);
  r.options = options;
  return request(std::move(r), std::move(callbacks));
}

Token postForm(std::string url, std::vector<std::pair<std::string, std::string>> form,
               Callbacks callbacks, Options options) {
  Request r;
  r.url = std::move(url);
  r.method = Method::PostForm;
  r.form = std::move(form);
  r.options = options;
  return request(std::move(r), std::move(callbacks));
}

int activeRequests() { return Engine::get().count(); }

}  // namespace plat::http
