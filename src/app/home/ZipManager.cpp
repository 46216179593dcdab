// ZipManager and ZipClass: unpacking of saved content-pack archives (see ZipManager.h).
#include "app/home/ZipManager.h"

#include <filesystem>

#include "app/core/AppEvents.h"
#include "app/core/FileLookup.h"
#include "app/home/DownloadClass.h"
#include "app/home/PackCheck.h"
#include "platform/io/files.h"
#include "platform/io/zip.h"
#include "platform/loop/runtime.h"
#include "platform/util/trace.h"

namespace app {

namespace {

std::unique_ptr<ZipManager>& slot() {
  static std::unique_ptr<ZipManager> instance;
  return instance;
}

// The one unpacking under way.
struct ZipState {
  std::string zipName;
  std::string archive;      // relative to the storage folder
  std::string destination;  // relative to the storage folder
  ContentRecordPtr record;
  plat::Token work;
};

ZipState& zipState() {
  static ZipState* s = new ZipState;  // never destroyed: may hold a worker's token at exit
  return *s;
}

// Forgets the job and ends it; the state is clear before anyone hears. The unpacking worker has
// deleted the archive already (zip::Options::removeArchive), so no frame waits on the disk.
void finish(bool unpacked) {
  ZipState& s = zipState();
  auto record = std::move(s.record);
  const std::string zipName = s.zipName;
  s = ZipState{};
  ZipManager::getInstance().unZipDone(zipName, unpacked);
  if (unpacked) AppEvents::send(AppEvents::FILE_UNZIPPED, record);
}

}  // namespace

ZipManager& ZipManager::getInstance() {
  auto& s = slot();
  if (!s) s.reset(new ZipManager());
  return *s;
}

void ZipManager::resetInstance() {
  ZipClass::reset();
  slot().reset();
}

void ZipManager::addToQueue(const ContentRecordPtr& record, UnzipCallback callback,
                            std::string language) {
  if (language.empty()) language = Global::currentLanguage;
  m_list.push_back(UnzipJob{record, std::move(callback), std::move(language)});
  tryStart();
}

void ZipManager::unZipDone(const std::string&, bool unpacked) {
  std::optional<UnzipJob> done = std::move(m_current);
  m_current.reset();
  if (done && done->callback) done->callback(done->record, unpacked);
  tryStart();
}

void ZipManager::tryStart() {
  if (m_current || m_list.empty()) return;
  m_current = std::move(m_list.front());
  m_list.pop_front();
  ZipClass::unZip(m_current->record, m_current->language);  // may end at once
}

void ZipClass::unZip(const ContentRecordPtr& record, const std::string& language) {
  ZipState& s = zipState();
  s.work.cancel();
  s.record = record;
  s.zipName = DownloadClass::archiveName(*record);
  s.destination = DownloadClass::languageFolder(language);
  s.archive = s.destination + "/" + s.zipName;
  const std::string pack = recordField(*record, "downName");
  auto& files = plat::Files::current();
  auto archive = files.resolve(plat::Root::Storage, s.archive);
  auto dest = files.resolve(plat::Root::Storage, s.destination);
  // An empty or nested name would let the archive write beside other packs.
  if (pack.empty() || pack.find('/') != std::string::npos || !archive || !dest ||
      !files.exists(plat::Root::Storage, s.archive)) {
    plat::trace("ZipClass: no archive to unpack for \"" + pack + "\"");
    // An archive that cannot be unpacked is deleted all the same, on a worker.
    if (archive && files.exists(plat::Root::Storage, s.archive)) {
      plat::Runtime::current().background().run([path = archive->string()](plat::WorkerContext&) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
      });
    }
    finish(false);
    return;
  }
  plat::zip::Options options;
  options.allowedPrefix = pack;  // only "<downName>/..." is written
  options.removeArchive = true;
  plat::zip::Callbacks cb;
  const std::string entry = PackCheck::entryMovie(*record);
  cb.onComplete = [pack, entry](const plat::zip::Result& r) {
    // A pack counts as installed only when it holds what its item opens: an empty archive, one
    // with only its folder, or one without the item's first movie would block the item for good.
    ZipState& st = zipState();
    auto& files = plat::Files::current();
    if (!entry.empty() &&
        !files.exists(plat::Root::Storage, st.destination + "/" + FileLookup::movieFile(entry))) {
      plat::trace("ZipClass: the pack \"" + pack + "\" was not installed: it holds no \"" +
                  entry + "\" (" + std::to_string(r.files) + " files)");
      if (!files.remove(plat::Root::Storage, st.destination + "/" + pack))
        plat::trace("ZipClass: the pack folder \"" + pack + "\" could not be removed");
      finish(false);
      return;
    }
    plat::trace("ZipClass: the pack \"" + pack + "\" was installed (" + std::to_string(r.files) +
                " files)");
    finish(true);
  };
  cb.onError = [pack](const std::string& message) {
    plat::trace("ZipClass: the pack \"" + pack + "\" was not installed: " + message);
    finish(false);
  };
  s.work = plat::zip::extract(archive->string(), dest->string(), options, std::move(cb));
}

void ZipClass::reset() {
  ZipState& s = zipState();
  s.work.cancel();
  // The archive of an unpacking cut short goes too: the pack is either whole already or will
  // be fetched again, and the archive would otherwise stay in the storage for good.
  if (!s.archive.empty() && !plat::Files::current().remove(plat::Root::Storage, s.archive))
    plat::trace("ZipClass: the archive \"" + s.archive + "\" could not be deleted");
  s = ZipState{};
}

}  // namespace app
