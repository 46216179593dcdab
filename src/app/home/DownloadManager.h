// DownloadManager: the first-in, first-out queue of content-pack downloads, run one job at a time
// behind one shared full-screen progress bar with a cancel button.
//
// A job runs from the start of its transfer until its archive has been unpacked (ZipManager), so
// the limit of one covers both. Every job carries a serial id; only the end of the running job
// counts, so the late end of a job that a cancel cleared away (an unpacking that finishes after
// the cancel) changes nothing. Whoever waits for a pack learns how each job ended through the
// job-end listener. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Global.h"
#include "app/home/DownloadClass.h"
#include "platform/events/token.h"

namespace plat {
class MovieClip;
}

namespace app {

struct DownloadJob {
  std::shared_ptr<plat::MovieClip> progressBar;
  ContentRecordPtr data;
  std::shared_ptr<DownloadClass> downloader;
  std::uint64_t id = 0;
};

class DownloadManager {
 public:
  static constexpr int DOWNLOADS_AT_A_TIME = 1;

  enum class JobEnd { Installed, Failed, Cancelled };
  using JobEndListener = std::function<void(const ContentRecordPtr&, JobEnd)>;

  static DownloadManager& getInstance();
  // Drops the instance with everything it runs (tests, a second start in one process).
  static void resetInstance();

  // Queues the record's pack and returns at once. A record without a usable "downName" (empty,
  // or not a single safe folder name) is traced and not queued.
  void addToQueue(const ContentRecordPtr& record);
  // Queues, in order, every record whose pack is not on the device (empty "downName": found).
  void downloadAll(const std::vector<ContentRecordPtr>& records);
  // Deletes the download folder with every language's packs. Running jobs are not touched.
  void DeleteAll();
  // The cancel: drops the running job's request, removes the bar, empties the queue.
  void Forceful_stop();
  // The end of the running job, when it holds that record (the unpacking's completion, a job
  // that gave up). Anything else is ignored.
  void cleanUp_and_continueNext(const ContentRecordPtr& record);
  void destroy_ProgressBar();
  // Makes a bar as a download of `record` would first show it and hands it to the renderer to
  // prepare, so that the tap that starts the download does not rasterise the bar's art or load
  // its fonts on its own frame. For screens that show items whose packs are missing; nothing
  // while a bar is on show.
  void prepareProgressBar(const ContentRecordPtr& record);

  // One listener (the thumbnails' wait for a pack); replaced by the next call.
  void setJobEndListener(JobEndListener listener) { m_jobEnd = std::move(listener); }

  std::shared_ptr<plat::MovieClip> progressBar() const { return m_progressBar; }
  int runningCount() const { return m_running ? 1 : 0; }
  std::size_t waitingCount() const { return m_waiting.size(); }
  const std::optional<DownloadJob>& runningJob() const { return m_running; }

 private:
  friend class DownloadClass;

  void startNext();
  void endJob(std::uint64_t id, JobEnd how);
  void onFileDownloaded(const ContentRecordPtr& record);
  void notify(const ContentRecordPtr& record, JobEnd how);

  std::deque<DownloadJob> m_waiting;
  std::map<std::string, DownloadJob> m_byName;
  std::optional<DownloadJob> m_running;
  std::shared_ptr<plat::MovieClip> m_progressBar;
  plat::Token m_downloadedListener;
  std::uint64_t m_nextId = 1;
  JobEndListener m_jobEnd;
};

}  // namespace app
