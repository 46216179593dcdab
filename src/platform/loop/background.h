// Background work: jobs that run off the main thread (unpacking, syncing and deleting files)
// and post their results back through the runtime's main queue.
//
// Who calls what, and when:
// - Main-thread code calls Runtime::background().run(work). The work runs on its own worker
//   thread; it may post to the main queue (progress, the result) through its WorkerContext and
//   should look at stopRequested() between steps. It never touches display objects.
// - The job's handle asks it to stop and waits for it (join); both are safe to call twice.
// - Teardown (Runtime's, first of all): the main queue is closed, so what a worker posts from
//   then on is dropped; every running job is asked to stop and joined; then each shutdown hook
//   runs on the main thread, so modules can forget the jobs whose result will never come.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace plat {

class MainQueue;

// What a worker sees of its job.
class WorkerContext {
 public:
  WorkerContext(std::shared_ptr<MainQueue> queue, const std::atomic<bool>& stop)
      : queue_(std::move(queue)), stop_(stop) {}
  bool stopRequested() const { return stop_.load(std::memory_order_relaxed); }
  const std::atomic<bool>& stopFlag() const { return stop_; }
  // Runs fn on the main thread at the start of a later frame; false (fn dropped) once the
  // runtime is tearing down.
  bool post(std::function<void()> fn) const;

 private:
  std::shared_ptr<MainQueue> queue_;
  const std::atomic<bool>& stop_;
};

// One job's thread. Held by whoever started it and by the Background that runs it.
class BackgroundJob {
 public:
  BackgroundJob() = default;
  ~BackgroundJob();
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;

  void requestStop() { stop_ = true; }
  // Waits for the work to return. From the worker itself (a handle dropped inside its own
  // work) it returns at once and the thread is left to end on its own.
  void join();
  bool finished() const { return finished_.load(); }

 private:
  friend class Background;
  std::atomic<bool> stop_{false};
  std::atomic<bool> finished_{false};
  std::mutex joinMutex_;
  std::thread thread_;
};

class Background {
 public:
  explicit Background(std::shared_ptr<MainQueue> queue);
  ~Background();  // shutdown()
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

  // Starts work on a worker thread. After shutdown the work does not run (a null handle).
  std::shared_ptr<BackgroundJob> run(std::function<void(WorkerContext&)> work);

  // Registers fn to run once, on the main thread, at the end of shutdown().
  void onShutdown(std::function<void()> fn);

  // Closes the main queue, stops and joins every job, then runs the shutdown hooks. Main
  // thread only; safe to call twice.
  void shutdown();

  // Jobs started whose work has not returned yet.
  int running() const;

 private:
  void reap();  // joins finished jobs (main thread)

  std::shared_ptr<MainQueue> queue_;
  std::vector<std::shared_ptr<BackgroundJob>> jobs_;
  std::vector<std::function<void()>> hooks_;
  bool down_ = false;
};

}  // namespace plat
