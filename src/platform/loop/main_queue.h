// The main-thread queue: workers post results here; the frame loop runs them as the first step
// of the next frame, on the main thread.
//
// Workers hold the queue by shared pointer, so it outlives the runtime that made it. The
// runtime's teardown closes it: what is pending is dropped and later posts are refused, so a
// worker that finishes late reaches nothing that is gone.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace plat {

class MainQueue {
 public:
  // Thread-safe. The function runs on the main thread at the start of the next frame. False
  // (and the function dropped) once the queue is closed.
  bool post(std::function<void()> fn);
  // Runs everything posted before this call; work posted while running waits for the next call.
  // Returns the number of functions run. Main thread only.
  int runPending();
  bool empty() const;

  // Main thread only: refuses every later post and drops what is pending (on this thread, so
  // the captures die where they were made). Safe to call twice.
  void close();
  bool closed() const;

  // Called (on the posting thread, outside the lock) after each accepted post, so a host that
  // sleeps can wake for it. Set by the host before any worker runs; thread-safe to call.
  void setWakeup(std::function<void()> wake);

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::function<void()> wake_;
  bool closed_ = false;
};

}  // namespace plat
