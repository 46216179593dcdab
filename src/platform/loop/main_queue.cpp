// MainQueue: the pending list is swapped out under the lock and run with the lock released, so
// a posted function may post again (it runs next frame) and workers never wait on app code.
#include "platform/loop/main_queue.h"

namespace plat {

void MainQueue::post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(fn));
}

int MainQueue::runPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(pending_);
  }
  for (auto& fn : batch) fn();
  return static_cast<int>(batch.size());
}

bool MainQueue::empty() const {
  std::lock_guard lock(mutex_);
  return pending_.empty();
}

}  // namespace plat
