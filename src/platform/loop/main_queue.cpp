// MainQueue: the pending list is swapped out under the lock and run with the lock released, so
// a posted function may post again (it runs next frame) and workers never wait on app code.
#include "platform/loop/main_queue.h"

namespace plat {

bool MainQueue::post(std::function<void()> fn) {
  if (!fn) return false;
  std::function<void()> wake;
  {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    pending_.push_back(std::move(fn));
    wake = wake_;
  }
  if (wake) wake();
  return true;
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

void MainQueue::close() {
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    dropped.swap(pending_);
    wake_ = nullptr;
  }
}

bool MainQueue::closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

void MainQueue::setWakeup(std::function<void()> wake) {
  std::lock_guard lock(mutex_);
  wake_ = std::move(wake);
}

}  // namespace plat
