// HTTP on libcurl's multi interface, driven by events: a watcher thread waits on the sockets and
// the time-out curl asks for, and posts the work to the main queue when one of them is due, so
// the frame loop sleeps while nothing moves, no frame blocks, and every callback runs on the
// main thread.
//
// Implemented:
//   [x] GET into memory or to a file (through "<file>.part", renamed only when complete), HEAD,
//       URL-encoded form POST
//   [x] progress (loaded, total or unknown), completion with the status, errors by kind
//   [x] connect and stall time-outs on the Runtime's clock; cancel with no report after it
//   [x] http/https only, also for redirects (a few); certificate and host checks always on
//   [x] no per-frame polling: the main thread hears of a transfer only when a socket is ready,
//       curl's own timer is due, or one of our time-outs (on the Runtime's clock) is due
//   [x] a finished download is synced and renamed, and a discarded .part file deleted, on a
//       background worker: no frame waits on the disk
// Missing:
//   [ ] no request headers, cookies or authentication (nothing asks for them)
//   [ ] no compressed transfer encodings (Content-Length is checked against the bytes kept)
#include "platform/io/http.h"

#include <curl/curl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <condition_variable>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/loop/background.h"
#include "platform/loop/main_queue.h"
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

// Deletes a file off the main thread (a discarded .part file can be large); at once where no
// runtime takes background work.
void removeLater(const std::string& path) {
  if (path.empty()) return;
  if (Runtime::exists()) {
    if (Runtime::current().background().run([path](WorkerContext&) { std::remove(path.c_str()); }))
      return;
  }
  std::remove(path.c_str());
}

// Discards a file whose name a new transfer may use again at once: it is renamed out of the way
// (a quick metadata change, to a temporary name that folder listings leave out) and deleted on
// a worker, so a large file costs no frame and the deletion never hits a newer file.
void discardFile(const std::string& path, bool small) {
  if (path.empty()) return;
  if (small) {
    std::remove(path.c_str());
    return;
  }
  static std::atomic<unsigned> serial{0};
  std::string gone = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  if (std::rename(path.c_str(), gone.c_str()) == 0) removeLater(gone);
  else std::remove(path.c_str());
}

// The multi handle, the set of transfers in flight and the socket watcher. Main thread only,
// except for the watcher's shared state (under mutex_).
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
  // Re-arms the time-out timer after a transfer's deadline moved.
  void rearm();

 private:
  struct Ready {
    curl_socket_t fd;
    int mask;
  };

  Engine() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &Engine::onSocket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &Engine::onTimer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  }

  // curl tells which sockets to watch and when it wants a time-out call (main thread, inside
  // curl_multi_* calls).
  static int onSocket(CURL*, curl_socket_t fd, int what, void* self, void*);
  static int onTimer(CURLM*, long timeoutMs, void* self);

  void startWatcher();
  void stopWatcher();
  void wakeWatcher();
  void watch();  // the watcher thread
  // Main thread: the work the watcher found due.
  void service(const std::vector<Ready>& ready, bool timedOut);
  void readMessages();
  void dropStale();
  void onDeadline();

  CURLM* multi_ = nullptr;
  std::vector<std::shared_ptr<Transfer>> active_;
  std::shared_ptr<MainQueue> queue_;  // where the watcher posts (the current runtime's)
  Token deadlineToken_;
  double deadlineAt_ = 0;

  // Shared with the watcher.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<curl_socket_t, int> sockets_;  // fd -> CURL_POLL_IN/OUT/INOUT
  bool timerSet_ = false;
  std::chrono::steady_clock::time_point timerDue_;
  bool posted_ = false;  // a service call is queued and not yet run: wait for it
  bool stop_ = false;
  int wakeFd_ = -1;
  std::thread watcher_;
};

// One request. Lives in Engine's list while in flight; the caller's token holds it too.
class Transfer final : public Cancelable, public std::enable_shared_from_this<Transfer> {
 public:
  Transfer(Request req, Callbacks cb) : req_(std::move(req)), cb_(std::move(cb)) {}
  ~Transfer() override { release(); }

  // Sets up the easy handle; on a problem, reports it on a later frame.
  void start() {
    runtime_ = &Runtime::current();
    queue_ = runtime_->mainQueuePtr();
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
    // A body announced beyond the limit is refused from its headers, before any of it is read;
    // one that does not announce its length is stopped in onWrite.
    if (o.maxBodyBytes > 0)
      curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes));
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

  // Whether this transfer belongs to the runtime whose queue is given (and that one is alive).
  bool belongsTo(const MainQueue* q) const { return queue_.get() == q && !queue_->closed(); }

  // When tick() must next look at the time-outs (Runtime clock); infinity when nothing waits.
  double nextDeadlineMs() const {
    if (done_ || !easy_) return std::numeric_limits<double>::infinity();
    const Options& o = req_.options;
    if (!connected()) return startMs_ + o.connectTimeoutMs;
    return windowStartMs_ + o.stallTimeoutMs;
  }

  void progressNow() { reportProgress(); }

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
      resp.file = req_.saveTo;
      finishFileLater(std::move(resp));
      return;
    } else {
      resp.body = std::move(body_);
    }
    auto keep = shared_from_this();
    finishQuietly();
    if (cb_.onComplete) cb_.onComplete(resp);
  }

  // Called when a deadline is due: progress, then the time-outs.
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
  // The body is all there: flushing it to disk (fsync) and renaming the .part file over the
  // target run on a background worker, as they can take tens of milliseconds; the transfer
  // stays in flight until the result is back, then completes or fails on the main thread. A
  // cancel meanwhile reports nothing and deletes what the worker wrote.
  void finishFileLater(Response resp) {
    release();  // the curl side is over
    std::FILE* part = part_;
    part_ = nullptr;
    std::string partPath = partPath_, saveTo = req_.saveTo;
    partPath_.clear();  // the worker owns the .part file now
    std::weak_ptr<Transfer> self = weak_from_this();
    int status = resp.status;
    auto sync = [part, partPath, saveTo]() -> std::string {
      bool ok = part && std::fflush(part) == 0 && ::fsync(fileno(part)) == 0;
      ok = (part ? std::fclose(part) == 0 : false) && ok;
      if (!ok) return "cannot write " + partPath;
      if (std::rename(partPath.c_str(), saveTo.c_str()) != 0)
        return "cannot rename " + partPath + ": " + std::strerror(errno);
      return {};
    };
    auto deliver = [self, resp = std::move(resp), status](const std::string& problem) {
      auto t = self.lock();
      if (!t || t->done_) {
        // Cancelled while syncing: what was written goes.
        discardFile(problem.empty() ? resp.file : resp.file + ".part", false);
        return;
      }
      if (!problem.empty()) {
        t->partPath_ = resp.file + ".part";
        t->fail(ErrorKind::File, status, problem);
        return;
      }
      t->partPath_.clear();
      t->finishQuietly();
      if (t->cb_.onComplete) t->cb_.onComplete(resp);
    };
    auto job = runtime_->background().run(
        [sync, deliver](WorkerContext& ctx) {
          std::string problem = sync();
          ctx.post([deliver, problem] { deliver(problem); });
        });
    if (!job) deliver(sync());  // no background work during teardown: do it here
  }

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
    if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) return ErrorKind::TooLarge;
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
    if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED)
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
    traceWarning("http: " + std::string(errorKindName(kind)) + ": " + e.message);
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
  void discardPart() {
    if (part_) {
      std::fclose(part_);
      part_ = nullptr;
    }
    if (!partPath_.empty()) {
      discardFile(partPath_, received_ <= 256 * 1024);
      partPath_.clear();
    }
  }

  Request req_;
  Callbacks cb_;
  Runtime* runtime_ = nullptr;
  std::shared_ptr<MainQueue> queue_;  // the runtime's, to tell whether it is still alive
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
  auto q = Runtime::current().mainQueuePtr();
  if (queue_ != q) {
    // A new runtime: transfers of one that is gone are dropped, the watcher posts here now.
    {
      std::lock_guard lock(mutex_);
      queue_ = q;
      posted_ = false;
    }
    wakeWatcher();
  }
  active_.push_back(std::move(t));
  dropStale();
  startWatcher();
  rearm();
}

void Engine::remove(Transfer* t) {
  std::erase_if(active_, [t](const std::shared_ptr<Transfer>& p) { return p.get() == t; });
  if (active_.empty()) {
    deadlineToken_.cancel();
    stopWatcher();
  }
}

int Engine::onSocket(CURL*, curl_socket_t fd, int what, void* self, void*) {
  auto* e = static_cast<Engine*>(self);
  {
    std::lock_guard lock(e->mutex_);
    if (what == CURL_POLL_REMOVE) e->sockets_.erase(fd);
    else e->sockets_[fd] = what;
  }
  e->wakeWatcher();
  return 0;
}

int Engine::onTimer(CURLM*, long timeoutMs, void* self) {
  auto* e = static_cast<Engine*>(self);
  {
    std::lock_guard lock(e->mutex_);
    e->timerSet_ = timeoutMs >= 0;
    e->timerDue_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0L, timeoutMs));
  }
  e->wakeWatcher();
  return 0;
}

void Engine::wakeWatcher() {
  changed_.notify_all();
  if (wakeFd_ >= 0) {
    std::uint64_t one = 1;
    [[maybe_unused]] auto n = ::write(wakeFd_, &one, sizeof one);
  }
}

void Engine::startWatcher() {
  if (watcher_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = false;
    posted_ = false;
  }
  watcher_ = std::thread([this] { watch(); });
}

void Engine::stopWatcher() {
  if (!watcher_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wakeWatcher();
  watcher_.join();
}

// The watcher: waits until a socket curl watches is ready or curl's timer is due, posts one
// service call for it, and waits until the main thread has run it before looking again (the
// sockets stay ready until curl reads them).
void Engine::watch() {
  std::vector<pollfd> fds;
  for (;;) {
    int timeoutMs = -1;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stop_ || !posted_; });
      if (stop_) return;
      fds.clear();
      fds.push_back({wakeFd_, POLLIN, 0});
      for (auto& [fd, what] : sockets_) {
        short ev = 0;
        if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) ev |= POLLIN;
        if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) ev |= POLLOUT;
        fds.push_back({fd, ev, 0});
      }
      if (timerSet_) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        timerDue_ - std::chrono::steady_clock::now())
                        .count();
        timeoutMs = static_cast<int>(std::clamp<long long>(left, 0, 60000));
      }
    }
    int n = ::poll(fds.data(), fds.size(), timeoutMs);
    if (n < 0 && errno != EINTR) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (fds[0].revents & POLLIN) {
      std::uint64_t v = 0;
      [[maybe_unused]] auto r = ::read(wakeFd_, &v, sizeof v);
    }
    std::vector<Ready> ready;
    for (std::size_t i = 1; i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      int mask = 0;
      if (fds[i].revents & (POLLIN | POLLHUP)) mask |= CURL_CSELECT_IN;
      if (fds[i].revents & POLLOUT) mask |= CURL_CSELECT_OUT;
      if (fds[i].revents & (POLLERR | POLLNVAL)) mask |= CURL_CSELECT_ERR;
      ready.push_back({fds[i].fd, mask});
    }
    std::unique_lock lock(mutex_);
    if (stop_) return;
    bool timedOut = timerSet_ && std::chrono::steady_clock::now() >= timerDue_;
    if (ready.empty() && !timedOut) continue;  // woken to look again (sockets or timer changed)
    if (timedOut) timerSet_ = false;  // curl sets a new one from inside the call
    auto q = queue_;
    posted_ = true;
    lock.unlock();
    bool ok = q && q->post([this, ready = std::move(ready), timedOut] { service(ready, timedOut); });
    if (!ok) {
      // That runtime is gone: wait for a transfer under a new one.
      lock.lock();
      if (queue_ == q) {
        changed_.wait(lock, [this, q] { return stop_ || queue_ != q; });
      }
      posted_ = false;
      if (stop_) return;
    }
  }
}

void Engine::service(const std::vector<Ready>& ready, bool timedOut) {
  {
    std::lock_guard lock(mutex_);
    posted_ = false;
  }
  wakeWatcher();
  dropStale();
  int running = 0;
  for (auto& r : ready) {
    curl_multi_socket_action(multi_, r.fd, r.mask, &running);
    readMessages();
  }
  if (timedOut) {
    curl_multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
    readMessages();
  }
  auto snapshot = active_;
  for (auto& t : snapshot) t->progressNow();
  rearm();
}

void Engine::readMessages() {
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
}

void Engine::dropStale() {
  // Transfers started under another Runtime (a test fixture that is gone) are dropped.
  const MainQueue* q = queue_.get();
  auto snapshot = active_;
  for (auto& t : snapshot) {
    if (!t->done() && !t->belongsTo(q)) {
      trace("http: a transfer outlived its runtime and was cancelled");
      t->cancel();
    }
  }
}

// One timer on the Runtime's clock at the earliest connect or stall deadline of the transfers
// in flight (a manual clock in tests moves it).
void Engine::rearm() {
  if (!Runtime::exists() || active_.empty()) {
    deadlineToken_.cancel();
    return;
  }
  double due = std::numeric_limits<double>::infinity();
  for (auto& t : active_) due = std::min(due, t->nextDeadlineMs());
  if (!std::isfinite(due)) {
    deadlineToken_.cancel();
    return;
  }
  if (deadlineToken_.active() && due == deadlineAt_) return;
  deadlineToken_.cancel();
  deadlineAt_ = due;
  Runtime& rt = Runtime::current();
  const double delay = std::max(0.0, due - rt.clock().nowMs());
  deadlineToken_ = rt.timers().schedule(delay, [this] {
    deadlineToken_.detach();  // fired: the entry is spent
    onDeadline();
  });
}

void Engine::onDeadline() {
  dropStale();
  double now = Runtime::current().clock().nowMs();
  auto snapshot = active_;
  for (auto& t : snapshot) t->tick(now);
  rearm();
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
