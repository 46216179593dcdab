// DownloadClass: fetches one content pack's archive for the download queue, shows its progress
// on the shared bar, saves it in the download folder and announces it with FILE_DOWNLOADED.
//
// One per queued job. The language is fixed when the job starts (downloadFile) and is used for
// the address, the saved archive's folder and the unpacking, so a language change during the
// transfer cannot mix two languages. The archive counts as arrived only when the transfer says
// so (2xx and as many bytes as announced); the rounded percentage is for the bar alone. The
// archive is written under "<name>.part" and renamed into place only when whole. A failed
// transfer from the primary server is retried once from the fallback server; when that fails too
// the no-connection popup is shown and the job ends. A write failure ends the job at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/core/Constants.h"
#include "app/core/Global.h"
#include "platform/events/token.h"
#include "platform/io/http.h"

namespace plat {
class MovieClip;
}

namespace app {

class DownloadClass : public std::enable_shared_from_this<DownloadClass> {
 public:
  // Settings naming the two story servers ("http://127.0.0.1:8701"); no host is built in.
  static constexpr const char* PRIMARY_HOST_KEY = "content.primaryHost";
  static constexpr const char* FALLBACK_HOST_KEY = "content.fallbackHost";
  // Transfer limits: the largest archive accepted, and the low-speed rule (fewer bytes than this
  // in a stall window ends the transfer as stalled).
  static constexpr const char* MAX_PACK_BYTES_KEY = "content.maxPackBytes";
  static constexpr const char* LOW_SPEED_BYTES_KEY = "content.lowSpeedBytes";
  static constexpr const char* STALL_TIMEOUT_KEY = "content.stallTimeoutMs";
  static constexpr std::int64_t DEFAULT_MAX_PACK_BYTES = 256ll * 1024 * 1024;
  static constexpr std::int64_t DEFAULT_LOW_SPEED_BYTES = 4096;
  static constexpr double DEFAULT_STALL_TIMEOUT_MS = 15000;

  // The base addresses per language: the archive's address is base + archive name. Without a
  // language (or for English and any other code) the top folder.
  static std::string FILEZILLA_STORIES(std::string_view language = "en");  // primary
  static std::string AMAZON_STORIES(std::string_view language = "en");     // fallback
  // The same bases by name, one per language with a folder of its own.
  static std::string FILEZILLA_STORIES_SPANISH() {
    return FILEZILLA_STORIES(SupportedLanguages::SPANISH);
  }
  static std::string FILEZILLA_STORIES_FRENCH() {
    return FILEZILLA_STORIES(SupportedLanguages::FRENCH);
  }
  static std::string FILEZILLA_STORIES_CHINESE() {
    return FILEZILLA_STORIES(SupportedLanguages::CHINESE);
  }
  static std::string AMAZON_STORIES_SPANISH() {
    return AMAZON_STORIES(SupportedLanguages::SPANISH);
  }
  static std::string AMAZON_STORIES_FRENCH() { return AMAZON_STORIES(SupportedLanguages::FRENCH); }
  static std::string AMAZON_STORIES_CHINESE() {
    return AMAZON_STORIES(SupportedLanguages::CHINESE);
  }
  // "<downName>.zip" ("$NX" kept).
  static std::string archiveName(const ContentRecord& record);
  // The download folder of a language, relative to the storage folder.
  static std::string languageFolder(std::string_view language);
  // loaded / total x 100, rounded half up, kept within 0..100; 0 when the total is unknown.
  static int percentOf(std::int64_t loaded, std::int64_t total);

  // Sets a bar up as a download of `record` in `language` first shows it: its reach at the
  // start, the file name, the wait line, "0%", the cancel label (also for a bar made ahead of a
  // tap, DownloadManager::prepareProgressBar).
  static void setUpBar(const std::shared_ptr<plat::MovieClip>& bar, const ContentRecord& record,
                       std::string_view language);

  // The transfer options of a pack download, from the settings.
  static plat::http::Options transferOptions();

  // Starts the job (see the file comment); a downloader cleared by destroy() starts afresh.
  void downloadFile(const ContentRecordPtr& record, const std::shared_ptr<plat::MovieClip>& bar);
  // Drops the request in flight (its archive is never written) and forgets the record, the bar
  // and the state, the cancel handler included.
  void destroy();

  const ContentRecordPtr& record() const { return m_record; }
  const std::string& language() const { return m_language; }
  int percentage() const { return m_percentage; }
  bool onFallback() const { return m_onFallback; }
  bool active() const { return m_request.active(); }

 private:
  friend class DownloadManager;

  void setUpBar();
  void showProgress();
  void request();
  void onComplete();
  void onError(const std::string& why, bool retryable);
  void giveUp();
  void onCancelTap();

  std::uint64_t m_jobId = 0;  // set by the manager before downloadFile
  ContentRecordPtr m_record;
  std::shared_ptr<plat::MovieClip> m_bar;
  std::string m_archiveName;
  std::string m_language;
  std::string m_base;
  bool m_onFallback = false;
  int m_percentage = 0;
  plat::Token m_request;
  plat::Token m_cancelTap;
};

}  // namespace app
