// Zip extraction that cannot write outside its target: every entry name and type is checked,
// sizes are capped, the work runs on a worker thread, and the result replaces the target
// folder only when the whole archive extracted.
//
// Who calls what, and when:
// - Main-thread code calls zip::extract while a Runtime is current. A worker thread opens the
//   archive, checks every entry first, then extracts into a staging folder beside the target.
//   Progress, completion and failure are posted to that Runtime's main queue, so callbacks run
//   at the start of a later frame, on the main thread.
// - Exactly one of onComplete or onError runs, unless the token is cancelled (or destroyed)
//   first: then the worker stops, the staging folder is removed and nothing more is reported.
//   Cancelling waits briefly for the worker to notice. A cancel that comes after the new folder
//   was already swapped in (its report not yet delivered) keeps that folder and reports nothing.
//   The Runtime's teardown stops and joins the worker; nothing is reported after it.
// - What lands where: with allowedPrefix "pack", only entries "pack/..." are accepted, and
//   they become "<destDir>/pack/..." : the folder "<destDir>/pack" is the target that gets
//   replaced. With an empty prefix every (safe) entry is accepted and "<destDir>" itself is
//   the target.
// - On failure the previous target folder is left untouched and no staging folder remains.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/events/token.h"

namespace plat::zip {

struct Limits {
  std::uint64_t maxTotalBytes = 1024ull * 1024 * 1024;  // all entries, uncompressed
  std::uint64_t maxEntryBytes = 512ull * 1024 * 1024;   // one entry, uncompressed
  std::uint64_t maxEntries = 20000;
  // An entry that inflates more than this many times its stored size is refused (a zip bomb),
  // unless it is small (at most ratioFreeBytes uncompressed): small text compresses very well.
  std::uint64_t maxRatio = 200;
  std::uint64_t ratioFreeBytes = 1024 * 1024;
};

struct Options {
  std::string allowedPrefix;  // a relative folder path ("pack", "en/pack"); empty: any
  Limits limits;
  // Deletes the archive on the worker once the work ends (unpacked or not, cancelled too), so
  // the main thread never waits on it. A failure to delete is traced, the result stands.
  bool removeArchive = false;
};

struct Progress {
  std::uint64_t bytesDone = 0;   // uncompressed bytes written so far
  std::uint64_t bytesTotal = 0;  // as announced by the archive
  std::uint64_t entriesDone = 0;
  std::uint64_t entriesTotal = 0;
};

struct Result {
  std::string target;  // the folder now holding the archive's contents
  std::uint64_t files = 0;
  std::uint64_t bytes = 0;
};

struct Callbacks {
  std::function<void(const Progress&)> onProgress;
  std::function<void(const Result&)> onComplete;
  std::function<void(const std::string& message)> onError;
};

// Starts extracting archivePath (see above). destDir must exist.
Token extract(std::string archivePath, std::string destDir, Options options, Callbacks callbacks);

// Number of extractions started whose result has not been delivered yet (and not cancelled).
// Main thread only.
int activeExtractions();

// Why an entry name is refused, or nullopt when it is safe: relative, "/"-separated, no ".",
// ".." or empty segment, no backslash, no drive letter, no control character, and inside
// allowedPrefix when one is given (the prefix folder's own entry, "pack/", is allowed). A name
// ending in "/" names a folder. Pure function: no file system access.
std::optional<std::string> entryNameProblem(std::string_view name,
                                            std::string_view allowedPrefix = {});

}  // namespace plat::zip
