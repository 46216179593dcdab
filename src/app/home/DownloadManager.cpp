// DownloadManager: the content-pack download queue and its shared progress bar (see
// DownloadManager.h).
#include "app/home/DownloadManager.h"

#include <any>

#include "app/core/AppEvents.h"
#include "app/core/Constants.h"
#include "app/core/EmbeddedAssets.h"
#include "app/core/Utilities.h"
#include "app/home/PackCheck.h"
#include "app/home/ZipManager.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/io/files.h"
#include "platform/render/renderer.h"
#include "platform/util/trace.h"

namespace app {

namespace {

// The function-local static is made on first use. It holds a pointer, not the manager itself, so
// resetInstance() can destroy the manager and a later getInstance() builds a new one.
std::unique_ptr<DownloadManager>& slot() {
  static std::unique_ptr<DownloadManager> instance;
  return instance;
}

// The pack's folder name is also the only folder its archive may write: one plain segment.
bool usableDownName(std::string_view name) {
  // "a/b" is refused by the slash test whatever the path check says of it, and an empty name is
  // refused before either test runs.
  return !name.empty() && name.find('/') == std::string_view::npos &&
         plat::isSafeRelativePath(name);
}

void putOnTop(const std::shared_ptr<plat::MovieClip>& bar) {
  if (!bar || !Global::_stage) return;
  Global::_stage->addChild(bar);  // re-adding moves it to the top
}

}  // namespace

DownloadManager& DownloadManager::getInstance() {
  auto& s = slot();
  if (!s) s.reset(new DownloadManager());
  return *s;
}

// Unlike Forceful_stop(), this reports no job end to the listener. The running and waiting
// downloaders are torn down while the manager still exists, and the bar leaves the stage before
// the pointer is reset.
void DownloadManager::resetInstance() {
  auto& s = slot();
  if (!s) return;
  if (s->m_running && s->m_running->downloader) s->m_running->downloader->destroy();
  for (auto& job : s->m_waiting) job.downloader->destroy();
  s->destroy_ProgressBar();
  s.reset();
}

void DownloadManager::addToQueue(const ContentRecordPtr& record) {
  if (!record || !usableDownName(recordField(*record, "downName"))) {
    plat::trace("DownloadManager: a record without a usable pack name (\"" +
                (record ? recordField(*record, "downName") : std::string()) + "\") is not queued");
    return;
  }
  // Registered with the first queued job and cancelled when the queue runs dry or is stopped, so
  // the next job registers it again. The pointer form of any_cast yields null for another payload
  // type, so an event that carries something else is ignored without throwing.
  if (!m_downloadedListener.active() && Global::_stage) {
    m_downloadedListener =
        Global::_stage->addEventListener(AppEvents::FILE_DOWNLOADED, [this](plat::Event& e) {
          auto* app = dynamic_cast<AppEvents*>(&e);
          const ContentRecordPtr* rec =
              app ? std::any_cast<ContentRecordPtr>(&app->data()) : nullptr;
          if (rec && *rec) onFileDownloaded(*rec);
        });
  }
  // All queued jobs share this bar. It is made only when there is none, and endJob() keeps it for
  // as long as another job waits.
  if (!m_progressBar) {
    m_progressBar = EmbeddedAssets::DownloadProgessBar();
    if (m_progressBar) {
      m_progressBar->setName("DownloadProgessBar");
      putOnTop(m_progressBar);
      Utilities::scalingHeight(m_progressBar, 1.01);
      Utilities::placing(m_progressBar, Global::stageCenterX, Global::stageCenterY);
    }
  }
  DownloadJob job;
  job.progressBar = m_progressBar;
  job.data = record;
  job.downloader = std::make_shared<DownloadClass>();
  job.id = m_nextId++;
  // The map takes a copy that shares the job's downloader, so this must come before the move
  // below. Queueing a name twice leaves two jobs in m_waiting, but the entry then names the later
  // one.
  m_byName[recordField(*record, "downName")] = job;
  m_waiting.push_back(std::move(job));
  startNext();
}

void DownloadManager::downloadAll(const std::vector<ContentRecordPtr>& records) {
  for (const auto& r : records) {
    if (!r) continue;
    const std::string name = recordField(*r, "downName");
    // Records without a pack name are passed over silently here; addToQueue() would trace each of
    // them.
    if (name.empty() || PackCheck::isInstalled(*r)) continue;
    addToQueue(r);
  }
}

void DownloadManager::DeleteAll() {
  auto& files = plat::Files::current();
  if (files.exists(plat::Root::Storage, AppConstants::DOWNLOAD_FOLDER) &&
      !files.remove(plat::Root::Storage, AppConstants::DOWNLOAD_FOLDER))
    plat::trace("DownloadManager: the download folder could not be deleted");
}

void DownloadManager::Forceful_stop() {
  if (m_running || !m_waiting.empty())
    plat::trace("DownloadManager: every download is stopped (running and waiting: " +
                std::to_string(runningCount() + m_waiting.size()) + ")");
  // All state goes into locals and is cleared before any listener is told. A listener that queues
  // a new pack from its callback then finds an idle manager, and its job, bar and event listener
  // are not wiped by the rest of this method.
  std::optional<DownloadJob> running = std::move(m_running);
  // A moved-from optional still counts as holding a value, so without this reset runningCount()
  // would stay at 1 and no later job would start.
  m_running.reset();
  auto waiting = std::move(m_waiting);
  m_waiting.clear();
  m_byName.clear();
  destroy_ProgressBar();
  m_downloadedListener.cancel();
  if (running) {
    running->downloader->destroy();
    notify(running->data, JobEnd::Cancelled);
  }
  for (auto& job : waiting) notify(job.data, JobEnd::Cancelled);
}

void DownloadManager::cleanUp_and_continueNext(const ContentRecordPtr& record) {
  // The match is by record object, not by pack name: another record of the same pack does not end
  // the job.
  if (m_running && m_running->data == record) endJob(m_running->id, JobEnd::Failed);
}

void DownloadManager::prepareProgressBar(const ContentRecordPtr& record) {
  if (m_progressBar || !record || !Global::_stage || !EmbeddedAssets::loaded()) return;
  auto bar = EmbeddedAssets::DownloadProgessBar();
  if (!bar) return;
  // Placed and set up as addToQueue and the download's start do it.
  bar->gotoAndStop(1);
  Utilities::scalingHeight(bar, 1.01);
  Utilities::placing(bar, Global::stageCenterX, Global::stageCenterY);
  const std::string language = Global::currentLanguage.empty()
                                   ? std::string(SupportedLanguages::ENGLISH)
                                   : Global::currentLanguage;
  DownloadClass::setUpBar(bar, *record, language);
  plat::prepareAhead({bar});
}

void DownloadManager::destroy_ProgressBar() {
  if (m_progressBar) m_progressBar->removeFromParent();
  m_progressBar.reset();
}

void DownloadManager::startNext() {
  if (runningCount() >= DOWNLOADS_AT_A_TIME || m_waiting.empty()) return;
  m_running = std::move(m_waiting.front());
  m_waiting.pop_front();
  // A screen change clears the stage; the bar and its cancel button must stay reachable.
  putOnTop(m_progressBar);
  m_running->progressBar = m_progressBar;
  // This local reference keeps the downloader alive when its job ends inside downloadFile() and
  // m_running is reset there. For the same reason nothing reads m_running after that call.
  auto downloader = m_running->downloader;
  downloader->m_jobId = m_running->id;
  downloader->downloadFile(m_running->data, m_progressBar);  // may end the job at once
}

void DownloadManager::endJob(std::uint64_t id, JobEnd how) {
  if (!m_running || m_running->id != id) return;  // a job that a cancel cleared away
  // The job is moved out and m_running emptied first, so a second report with the same id stops at
  // the check above.
  DownloadJob ended = std::move(*m_running);
  m_running.reset();
  if (m_waiting.empty()) destroy_ProgressBar();
  const std::string name = recordField(*ended.data, "downName");
  // Say pack "a" is queued as jobs 1 and 2: the entry names job 2. The end of job 1 erases it and
  // resets job 2's downloader, and the end of job 2 finds no entry.
  if (auto it = m_byName.find(name); it != m_byName.end()) {
    auto other = it->second.downloader;
    m_byName.erase(it);
    // The entry may name a later job of the same pack that still waits: it starts afresh.
    if (other != ended.downloader) other->destroy();
  }
  ended.downloader->destroy();
  const char* end = how == JobEnd::Installed ? "installed"
                    : how == JobEnd::Failed  ? "failed"
                                             : "cancelled";
  plat::trace("DownloadManager: the job for \"" + name + "\" ended (" + end + ")");
  notify(ended.data, how);
  // If the listener just told has queued a pack, addToQueue() has already started the job at the
  // front, and this call finds one running and returns.
  startNext();
  if (runningCount() == 0) {
    m_downloadedListener.cancel();
    plat::trace("DownloadManager: every queued download has ended");
  }
}

void DownloadManager::onFileDownloaded(const ContentRecordPtr& record) {
  if (!m_running || m_running->data != record) {
    plat::trace("DownloadManager: an archive arrived for no running job; ignored");
    return;
  }
  // Id and language are copied now because the job may be gone when the unpacking ends. The
  // callback keeps only the id and looks the manager up again, so it holds no pointer to this
  // instance.
  const std::uint64_t id = m_running->id;
  const std::string language = m_running->downloader->language();
  ZipManager::getInstance().addToQueue(
      record,
      [id](const ContentRecordPtr&, bool unpacked) {
        getInstance().endJob(id, unpacked ? JobEnd::Installed : JobEnd::Failed);
      },
      language);
}

void DownloadManager::notify(const ContentRecordPtr& record, JobEnd how) {
  if (m_jobEnd) {
    auto listener = m_jobEnd;  // it may replace itself
    listener(record, how);
  }
}

}  // namespace app
