// ZipManager and ZipClass: the serial queue that unpacks saved content-pack archives into their
// language's download folder, deletes each archive afterwards, ends its download job and, on
// success, announces FILE_UNZIPPED (its data: the record).
//
// Extraction runs on plat::zip: only entries under the pack's own folder ("<downName>/...") are
// accepted, every entry name and type is checked, and the files go to a staging folder that
// replaces "<downName>/" only when the whole archive extracted. A traversal, an absolute path, a
// link, an entry outside the pack's folder or a broken archive fails the archive: the previous
// pack folder stays as it was and nothing else is left behind. Main thread only.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "app/core/Global.h"
#include "platform/events/token.h"

namespace app {

// Receives the record when its unpacking has ended, and whether the pack is now installed.
using UnzipCallback = std::function<void(const ContentRecordPtr&, bool unpacked)>;

struct UnzipJob {
  ContentRecordPtr record;
  UnzipCallback callback;
  std::string language;  // the download folder's language, fixed when the download started
};

class ZipManager {
 public:
  static ZipManager& getInstance();
  static void resetInstance();

  // Appends the job and starts it when nothing is being unpacked. An empty language means the
  // current one.
  void addToQueue(const ContentRecordPtr& record, UnzipCallback callback,
                  std::string language = "");
  // Called by ZipClass when an unpacking has ended either way: hands the record to the job's
  // callback and starts the next job.
  void unZipDone(const std::string& zipName, bool unpacked);

  bool busy() const { return m_current.has_value(); }

 private:
  void tryStart();
  std::deque<UnzipJob> m_list;
  std::optional<UnzipJob> m_current;
};

class ZipClass {
 public:
  ZipClass() = delete;
  // Unpacks "<download folder>/<language>/<downName>.zip" into "<download folder>/<language>/".
  static void unZip(const ContentRecordPtr& record, const std::string& language);
  // Stops an unpacking under way without reporting it (tests, a second start).
  static void reset();
};

}  // namespace app
