// AssetLoader: movie bytes from the lookup or the asset pack, built by the runtime's loader.
#include "app/core/AssetLoader.h"

#include "app/core/FileLookup.h"
#include "platform/io/files.h"
#include "platform/loop/timer.h"
#include "platform/movie/movie.h"
#include "platform/services/asset_pack.h"
#include "platform/util/trace.h"

namespace app {

// Finds a movie's bytes through the file lookup or, failing that, in the asset pack, and has
// plat::loadMovie build the movie. load stores the callbacks in members, and the later outcome,
// from the movie or from fail(), takes them from there. Each outcome moves its own callback out
// and clears the other, so one load never reports both. unloadLoader clears both and marks the
// loader spent.
AssetLoader::AssetLoader() = default;

AssetLoader::~AssetLoader() {
  unloadLoader();
}

void AssetLoader::load(const std::string& fileLocation, SuccessFn successFn, FailureFn failureFn,
                       std::any callBackData) {
  // m_movie covers a load that is under way or done, m_pendingFailure a failure not yet reported.
  // A refused call runs neither of its callbacks.
  if (m_spent || m_movie || m_pendingFailure.active()) {
    plat::trace("AssetLoader: load(" + fileLocation +
                ") on a loader that was used already; make one loader per movie");
    return;
  }
  m_successFn = std::move(successFn);
  m_failureFn = std::move(failureFn);
  m_callBackData = std::move(callBackData);

  const std::string file = FileLookup::movieFile(fileLocation);
  FileLocation loc = FileLookup::getFileFromString(file);
  std::optional<std::vector<std::uint8_t>> bytes;
  std::string baseDir;
  if (loc.exists()) {
    bytes = plat::Files::current().readBytes(loc.root, loc.relative);
    if (auto dir = plat::Files::current().resolve(loc.root, FileLookup::parentFolder(loc.relative)))
      baseDir = dir->string();
  } else {
    const std::string packPath = FileLookup::packPathForLanguage(file);
    plat::AssetPack pack = FileLookup::openAssetPack();
    if (pack.available()) bytes = pack.open(packPath);
    if (!bytes) {
      plat::traceWarning("AssetLoader: " + fileLocation + " not found (nor in the asset pack as " +
                  packPath + ")");
      fail("File not found: " + fileLocation);
      return;
    }
    // Files beside a movie from the pack are not reachable: such a movie has no folder.
  }
  // Reached when the lookup found the file but reading it failed; the asset pack is not tried
  // then.
  if (!bytes) {
    fail("File cannot be read: " + fileLocation);
    return;
  }
  plat::MovieOptions options;
  options.name = fileLocation;
  options.baseDir = baseDir;
  m_movie = plat::loadMovie(
      std::string(bytes->begin(), bytes->end()),
      [this](const plat::MoviePtr& movie, const std::string& error) {
        if (!error.empty()) {
          plat::trace("Error Loading " + error);
          plat::MoviePtr keep = std::move(m_movie);  // lives until this call returns
          auto failure = std::move(m_failureFn);
          m_successFn = {};
          if (failure) failure(error);
          return;
        }
        AssetLoadResult result{movie, movie->root()};
        // Keep the callback alive through the call even if it unloads this loader.
        SuccessFn success = std::move(m_successFn);
        // Copied because unloadLoader, if the callback calls it, resets the member while the
        // callback may still be reading the data.
        std::any data = m_callBackData;
        m_failureFn = nullptr;
        if (success) success(result, data);
      },
      options);
}

// The delayed call captures this, which holds because the destructor goes through unloadLoader and
// that cancels the token.
void AssetLoader::fail(const std::string& error) {
  // Reported on a later frame, like every load outcome.
  m_pendingFailure = plat::delayedCall(0, [this, error] {
    auto failure = std::move(m_failureFn);
    m_successFn = {};
    if (failure) failure(error);
  });
}

// Moving m_movie out before unload() leaves the member null, so a repeated call finds nothing to
// unload.
void AssetLoader::unloadLoader() {
  m_spent = true;
  m_pendingFailure.cancel();
  m_successFn = {};
  m_failureFn = nullptr;
  m_callBackData.reset();
  if (auto movie = std::move(m_movie)) movie->unload();
}

// m_movie is set as soon as the build starts, hence the loaded() test to hide an unfinished movie.
std::shared_ptr<plat::Movie> AssetLoader::movie() const {
  return m_movie && m_movie->loaded() ? m_movie : nullptr;
}

}  // namespace app
