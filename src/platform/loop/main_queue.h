// The main-thread queue: workers post results here; the frame loop runs them as the first step
// of the next frame, on the main thread.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace plat {

class MainQueue {
 public:
  // Thread-safe. The function runs on the main thread at the start of the next frame.
  void post(std::function<void()> fn);
  // Runs everything posted before this call; work posted while running waits for the next call.
  // Returns the number of functions run. Main thread only.
  int runPending();
  bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace plat
