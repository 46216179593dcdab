// LoadingScreen: the two full-screen loading overlays. The plain one (with the localised word
// for loading) covers the stage while a screen or a story loads its movie; the star one covers
// it while the parents' help form sends its message. Static only; callers add and remove.
//
// Each overlay keeps a count of adds not yet matched by a remove. An add puts the overlay on top
// of the stage when it is not there; a remove at a count of 1 or more lowers the count and takes
// the overlay off at once (so two adds need only one remove to clear it); a remove at 0 does
// nothing. A screen change that clears the stage takes an overlay off without changing its
// count; the next add puts it back.
//
// Start-up calls init() once, after the UI texts (Language::init). Until the overlay movie has
// arrived, or when it failed, adds and removes change the counts and show nothing.
#pragma once

#include <memory>

namespace plat {
class MovieClip;
}

namespace app {

class LoadingScreen {
 public:
  LoadingScreen() = delete;

  static constexpr const char* MOVIE = "AppSWFs/LoadingScreen";
  static constexpr double HEIGHT_FRACTION = 1.01;  // of the stage height

  // Both counts to 0; starts loading the overlay movie (a second call loads it again).
  static void init();

  static void addLoadingScreen();
  static void removeLoadingScreen();
  static void addStarLoadingScreen();
  static void removeStarLoadingScreen();

  static int loadingCount();
  static int starLoadingCount();
  // The overlay clips (null until the movie has arrived).
  static std::shared_ptr<plat::MovieClip> loadingScreen();
  static std::shared_ptr<plat::MovieClip> starLoadingScreen();

  // Forgets the overlays and the counts and drops a pending load (tests; a host that starts the
  // app twice in one process).
  static void reset();
};

}  // namespace app
