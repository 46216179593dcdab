// AssetLoader: loads one packaged or downloaded movie by its relative path (without extension)
// through the file lookup, falling back to the install-time asset pack ("<language>/<path>"),
// and unloads it. One instance per load.
//
// Calling order: make a loader, call load once, keep the loader for as long as the movie is
// shown, call unloadLoader when the screen that shows it is destroyed (dropping the loader
// unloads too). Both outcomes arrive on a later frame, never inside load(); after
// unloadLoader nothing is reported. Movies hold data only: their exported symbols become
// findable by name while they stay loaded, and never replace the app's packaged symbols.
#pragma once

#include <any>
#include <memory>
#include <string>

#include "app/core/Utilities.h"
#include "platform/events/token.h"

namespace plat {
class Movie;
class MovieClip;
}  // namespace plat

namespace app {

// What a successful load hands over: the movie and its root clip (the loaded content).
struct AssetLoadResult {
  std::shared_ptr<plat::Movie> movie;
  std::shared_ptr<plat::MovieClip> content;
};

class AssetLoader {
 public:
  using SuccessFn = DataCallback<const AssetLoadResult&>;
  using FailureFn = std::function<void(const std::string& error)>;

  AssetLoader();
  ~AssetLoader();
  AssetLoader(const AssetLoader&) = delete;
  AssetLoader& operator=(const AssetLoader&) = delete;

  // successFn gets the result, and callBackData when it is set; failureFn the error text.
  void load(const std::string& fileLocation, SuccessFn successFn = {}, FailureFn failureFn = {},
            std::any callBackData = {});
  // Unloads the movie (its timelines and sounds stop), drops the callbacks; the loader is spent.
  void unloadLoader();

  // The movie once loaded (null before, after a failure and after unloadLoader).
  std::shared_ptr<plat::Movie> movie() const;

 private:
  void fail(const std::string& error);
  SuccessFn m_successFn;
  FailureFn m_failureFn;
  std::any m_callBackData;
  std::shared_ptr<plat::Movie> m_movie;
  plat::Token m_pendingFailure;
  bool m_spent = false;
};

}  // namespace app
