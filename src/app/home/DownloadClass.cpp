// DownloadClass: one content-pack download (see DownloadClass.h).
#include "app/home/DownloadClass.h"

#include <cmath>

#include "app/core/AppEvents.h"
#include "app/core/Constants.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "app/core/NoInternetPopup.h"
#include "app/home/DownloadManager.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/events/event.h"
#include "platform/io/files.h"
#include "platform/io/http.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

namespace {

// Reads a server's base address from the settings and drops its trailing slashes, because the
// callers append a path that starts with one. Without a service registry the result is empty.
std::string host(const char* key) {
  if (!plat::ServiceRegistry::exists()) return "";
  std::string h = plat::ServiceRegistry::current().settings().getString(key);
  while (!h.empty() && h.back() == '/') h.pop_back();
  return h;
}

// The server folder of a language: English and any unknown code use the top folder.
std::string languagePath(std::string_view language) {
  if (language == SupportedLanguages::SPANISH || language == SupportedLanguages::FRENCH ||
      language == SupportedLanguages::CHINESE)
    return std::string(language) + "/";
  return "";
}

// The bar's children are optional: a part that is missing is skipped and the download goes on.
plat::DisplayObjectPtr part(const std::shared_ptr<plat::MovieClip>& bar, std::string_view name) {
  return bar ? bar->getChildByName(name) : nullptr;
}

// A missing part or one that is not a text field fails the cast and is skipped, so callers can
// pass the result of part() unchecked. Without a font loader the text is set plainly.
void setText(const plat::DisplayObjectPtr& field, const TextEntry& entry) {
  auto t = std::dynamic_pointer_cast<plat::TextField>(field);
  if (!t) return;
  if (Global::fontLoader)
    Global::fontLoader->initFont(t, entry, "", "", "", true);
  else
    t->setText(entry.text);
}

}  // namespace

// Gives the folder address only, ending in a slash; request() appends the archive name to it. The
// fallback server below has the same layout without the "cradlezip" level.
std::string DownloadClass::FILEZILLA_STORIES(std::string_view language) {
  return host(PRIMARY_HOST_KEY) + "/cradlezip/StoryFiles/" + languagePath(language);
}

std::string DownloadClass::AMAZON_STORIES(std::string_view language) {
  return host(FALLBACK_HOST_KEY) + "/StoryFiles/" + languagePath(language);
}

std::string DownloadClass::archiveName(const ContentRecord& record) {
  return recordField(record, "downName") + ".zip";
}

// Relative to the storage root. Unlike the server path, English has a folder of its own here.
std::string DownloadClass::languageFolder(std::string_view language) {
  return std::string(AppConstants::DOWNLOAD_FOLDER) + "/" + std::string(language);
}

// Rounds to the nearest whole percent: 1 of 3 gives 33, 2 of 3 gives 67, and 995 of 1000 already
// gives 100. An unknown total (zero or less) gives 0, and more bytes than announced stay at 100.
// The product is taken in double, so large byte counts cannot overflow.
int DownloadClass::percentOf(std::int64_t loaded, std::int64_t total) {
  if (total <= 0 || loaded <= 0) return 0;
  double p = std::floor(static_cast<double>(loaded) * 100.0 / static_cast<double>(total) + 0.5);
  return p >= 100 ? 100 : static_cast<int>(p);
}

// Starts a job on this object, which can be used again: destroy() first cancels the previous
// transfer and cancel tap. The record must not be null, as its archive name is read at once; the
// bar may be. The object must be owned by a shared_ptr, since the callbacks find it through
// weak_from_this.
void DownloadClass::downloadFile(const ContentRecordPtr& record,
                                 const std::shared_ptr<plat::MovieClip>& bar) {
  destroy();
  m_record = record;
  m_bar = bar;
  m_percentage = 0;
  m_archiveName = archiveName(*record);
  // Fixed for the whole job, so a language change during the transfer cannot send the fallback
  // attempt to another folder.
  m_language = Global::currentLanguage.empty() ? std::string(SupportedLanguages::ENGLISH)
                                               : Global::currentLanguage;
  m_onFallback = false;
  m_base = FILEZILLA_STORIES(m_language);
  if (m_bar) {
    m_bar->gotoAndStop(1);
    if (auto btn = part(m_bar, "cancelBtn")) {
      std::weak_ptr<DownloadClass> weak = weak_from_this();
      m_cancelTap = btn->addEventListener(plat::ev::CLICK, [weak](plat::Event&) {
        if (auto self = weak.lock()) self->onCancelTap();
      });
    }
  }
  setUpBar();
  // Comes last because it can end the job at once, when the storage cannot be written.
  request();
}

// Lets go of the bar but does not take it off the stage. The language is kept until the next
// downloadFile replaces it.
void DownloadClass::destroy() {
  m_request.cancel();
  m_cancelTap.cancel();
  m_record.reset();
  m_bar.reset();
  m_archiveName.clear();
  m_base.clear();
  m_onFallback = false;
  m_percentage = 0;
}

void DownloadClass::setUpBar() {
  if (m_bar && m_record) setUpBar(m_bar, *m_record, m_language);
}

// Puts a bar into its starting state from the arguments alone, without reading the job's fields.
void DownloadClass::setUpBar(const std::shared_ptr<plat::MovieClip>& bar,
                             const ContentRecord& record, std::string_view language) {
  if (!bar) return;
  auto procBar = part(bar, "procBar");
  auto star = part(bar, "star");
  if (procBar) {
    procBar->setWidth(1);
    if (star) star->setX(procBar->x());
    // The fill shows only where procBar covers it, so progress is drawn by widening procBar, and
    // the star rides on its right end.
    if (auto fill = part(bar, "mainProcBar")) fill->setMask(procBar);
  }
  TextEntry name = Language::hasText(Language::DOWNLOADINGBAR_PAGE, "fileName")
                       ? Language::getText(Language::DOWNLOADINGBAR_PAGE, "fileName")
                       : TextEntry{};
  // Only English puts the item's name in the text; for other languages, or a record without
  // "buttonName", the label stays empty and the marker is simply removed.
  std::string label;
  if (language == SupportedLanguages::ENGLISH) {
    auto it = record.find("buttonName");
    if (it != record.end()) label = it->second;
  }
  // Replaces every marker; 6 is the length of "@file@". With the label "Cat", "Get @file@ now"
  // becomes "Get Cat now".
  for (std::size_t at; (at = name.text.find("@file@")) != std::string::npos;)
    name.text.replace(at, 6, label);
  setText(part(bar, "downloadingText1"), name);
  if (Language::hasText(Language::DOWNLOADINGBAR_PAGE, "wait"))
    setText(part(bar, "downloadingText2"),
            Language::getText(Language::DOWNLOADINGBAR_PAGE, "wait"));
  setText(part(bar, "pertext"), TextEntry::of("0%", 35));
  if (auto btn =
          std::dynamic_pointer_cast<plat::DisplayObjectContainer>(part(bar, "cancelBtn"))) {
    if (Language::hasText(Language::DOWNLOADINGBAR_PAGE, "cancel"))
      setText(btn->getChildByName("txt"),
              Language::getText(Language::DOWNLOADINGBAR_PAGE, "cancel"));
  }
}

void DownloadClass::showProgress() {
  if (!m_bar) return;
  // A screen change empties the stage; the bar and its cancel button come back on top.
  if (!m_bar->onStage() && Global::_stage) Global::_stage->addChild(m_bar);
  auto procBar = part(m_bar, "procBar");
  auto procBg = part(m_bar, "procBg");
  auto star = part(m_bar, "star");
  if (procBar) {
    procBar->setVisible(true);
    // The width is the percentage's share of the background: 40 percent of a 300 wide procBg gives
    // 120, and with procBar at x 10 the star lands at 130. It never goes below 1, the starting
    // width.
    if (procBg) procBar->setWidth(std::max(1.0, m_percentage * procBg->width() / 100.0));
    if (star) {
      star->setVisible(true);
      star->setX(procBar->x() + procBar->width());
    }
  }
  setText(part(m_bar, "pertext"), TextEntry::of(std::to_string(m_percentage) + "%", 35));
}

// Without a service registry the transfer runs with the default options of the http library.
plat::http::Options DownloadClass::transferOptions() {
  plat::http::Options o;
  if (!plat::ServiceRegistry::exists()) return o;
  const auto& settings = plat::ServiceRegistry::current().settings();
  // An archive announced beyond the cap is refused before any of it is read, and a server that
  // sends less than the low-speed amount in a stall window (a trickle) is given up.
  o.maxBodyBytes = static_cast<std::int64_t>(
      settings.getNumber(MAX_PACK_BYTES_KEY, static_cast<double>(DEFAULT_MAX_PACK_BYTES)));
  o.lowSpeedBytes = static_cast<std::int64_t>(
      settings.getNumber(LOW_SPEED_BYTES_KEY, static_cast<double>(DEFAULT_LOW_SPEED_BYTES)));
  o.stallTimeoutMs = settings.getNumber(STALL_TIMEOUT_KEY, DEFAULT_STALL_TIMEOUT_MS);
  return o;
}

// Serves both attempts: the caller sets m_base to the server wanted, and the archive goes to the
// same storage path either way.
void DownloadClass::request() {
  const std::string folder = languageFolder(m_language);
  const std::string relative = folder + "/" + m_archiveName;
  auto& files = plat::Files::current();
  auto path = files.resolve(plat::Root::Storage, relative);
  // This ends the job without trying the fallback server, which would write to the same place.
  if (!path || !files.makeDirs(plat::Root::Storage, folder)) {
    plat::trace("DownloadClass: cannot write the archive \"" + relative + "\"; the job ends");
    giveUp();
    return;
  }
  plat::trace("DownloadClass: downloading \"" + m_base + m_archiveName + "\" from the " +
              (m_onFallback ? "fallback" : "primary") + " server");
  // The callbacks hold the object weakly, so a running transfer does not keep it alive, and an
  // event that arrives after it is gone does nothing.
  std::weak_ptr<DownloadClass> weak = weak_from_this();
  plat::http::Callbacks cb;
  cb.onProgress = [weak](const plat::http::Progress& p) {
    auto self = weak.lock();
    // Without a known total there is no percentage to work out, so the bar stays where it is until
    // onComplete sets 100.
    if (!self || !p.totalKnown) return;
    self->m_percentage = percentOf(p.loaded, p.total);
    self->showProgress();
  };
  cb.onComplete = [weak](const plat::http::Response&) {
    if (auto self = weak.lock()) self->onComplete();
  };
  cb.onError = [weak](const plat::http::Error& e) {
    auto self = weak.lock();
    if (!self) return;
    std::string why = std::string(plat::http::errorKindName(e.kind));
    if (e.status) why += " " + std::to_string(e.status);
    if (!e.message.empty()) why += ": " + e.message;
    // A file that cannot be written will not be written from the other server either.
    self->onError(why, e.kind != plat::http::ErrorKind::File);
  };
  m_request = plat::http::download(m_base + m_archiveName, path->string(), std::move(cb),
                                   transferOptions());
}

void DownloadClass::onComplete() {
  // The transfer ended with a 2xx status and the whole announced body: the archive is whole.
  auto self = shared_from_this();
  // Copied because destroy() clears m_record, and a listener of the event may lead there; self
  // likewise keeps the object alive until the send returns.
  auto record = m_record;
  m_request.cancel();
  plat::trace("DownloadClass: the archive \"" + m_archiveName + "\" arrived whole");
  m_percentage = 100;
  showProgress();
  AppEvents::send(AppEvents::FILE_DOWNLOADED, record);
}

// Each job gets at most one second attempt. A retryable failure on the primary server switches
// m_base and requests again from zero; the same failure on the fallback shows the popup and ends
// the job. A file error ends it on either server.
void DownloadClass::onError(const std::string& why, bool retryable) {
  auto self = shared_from_this();
  m_request.cancel();
  if (retryable && !m_onFallback) {
    plat::trace("DownloadClass: \"" + m_base + m_archiveName + "\" failed (" + why +
                "); trying the fallback server");
    m_percentage = 0;
    m_onFallback = true;
    m_base = AMAZON_STORIES(m_language);
    request();
    return;
  }
  plat::trace("DownloadClass: \"" + m_base + m_archiveName + "\" failed (" + why + "); giving up");
  // The no-connection popup is for the servers; a storage that cannot be written is traced only.
  if (retryable) NoInternetPopup::show();
  giveUp();
}

// Hands the end of the job to the manager; self keeps this object alive through the call even if
// the manager lets go of it.
void DownloadClass::giveUp() {
  auto self = shared_from_this();
  DownloadManager::getInstance().endJob(m_jobId, DownloadManager::JobEnd::Failed);
}

// The transfer is cancelled before the manager is told to stop. destroy() also cancels the tap
// listener that is running this call, so self holds the object until the end.
void DownloadClass::onCancelTap() {
  auto self = shared_from_this();
  destroy();
  DownloadManager::getInstance().Forceful_stop();
}

}  // namespace app
