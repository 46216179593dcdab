// Background: one thread per job, joined when its handle or the runtime's teardown says so.
#include "platform/loop/background.h"

#include <algorithm>

#include "platform/loop/main_queue.h"

namespace plat {

bool WorkerContext::post(std::function<void()> fn) const { return queue_->post(std::move(fn)); }

BackgroundJob::~BackgroundJob() {
  stop_ = true;
  join();
}

void BackgroundJob::join() {
  std::lock_guard lock(joinMutex_);
  if (!thread_.joinable()) return;
  if (thread_.get_id() == std::this_thread::get_id()) {
    thread_.detach();
    return;
  }
  thread_.join();
}

Background::Background(std::shared_ptr<MainQueue> queue) : queue_(std::move(queue)) {}

Background::~Background() { shutdown(); }

std::shared_ptr<BackgroundJob> Background::run(std::function<void(WorkerContext&)> work) {
  if (down_ || !work) return nullptr;
  reap();
  auto job = std::make_shared<BackgroundJob>();
  BackgroundJob* j = job.get();
  // The thread reaches its job through a raw pointer: the job's destructor joins it first.
  job->thread_ = std::thread([j, queue = queue_, work = std::move(work)]() mutable {
    {
      WorkerContext ctx(queue, j->stop_);
      work(ctx);
      work = nullptr;  // captures die on the worker, before the job counts as finished
    }
    j->finished_ = true;
  });
  jobs_.push_back(std::move(job));
  return jobs_.back();
}

void Background::onShutdown(std::function<void()> fn) {
  if (fn) hooks_.push_back(std::move(fn));
}

void Background::shutdown() {
  if (down_) return;
  down_ = true;
  queue_->close();
  for (auto& j : jobs_) j->requestStop();
  for (auto& j : jobs_) j->join();
  jobs_.clear();
  auto hooks = std::move(hooks_);
  hooks_.clear();
  for (auto& h : hooks) h();
}

int Background::running() const {
  return static_cast<int>(std::count_if(jobs_.begin(), jobs_.end(),
                                        [](const auto& j) { return !j->finished(); }));
}

void Background::reap() {
  std::erase_if(jobs_, [](const std::shared_ptr<BackgroundJob>& j) {
    if (!j->finished()) return false;
    j->join();
    return true;
  });
}

}  // namespace plat
