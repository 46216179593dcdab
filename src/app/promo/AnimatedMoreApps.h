// AnimatedMoreApps: the animated promotion popup that a promotion tile of the selection board or
// a promotion icon of the category strip opens: a full-screen animation played once, with a
// close button; a tap on the animation asks the parental gate, then opens the app's store page.
//
// [x] show(key): the movie "AppSWFs/AnimatedMoreApps/<key>" ("clip" and "closeBtn"); a show
//     while another popup loads or is open closes that one first
// [x] "clip" at 1.01 of the stage height, centred, stepped once to its last-but-one frame;
//     "closeBtn" at 0.075 of the stage height near the right edge
// [x] store flow: the gate at every tap; IOS the in-app store page for "<app>_ID", else (a second
//     gate) "<app>_PremiumLandingPage" in the browser; ANDROID and AMAZON "<app>_ID" in the
//     browser; a key or link the tables lack opens nothing (traced)
// [x] destroy: the close button and the device back key; a movie that fails to load shows nothing
#pragma once

#include <memory>
#include <string>

namespace plat {
class Sprite;
}

namespace app {

// Static only.
class AnimatedMoreApps {
 public:
  AnimatedMoreApps() = delete;
  static constexpr const char* MOVIE_FOLDER = "AppSWFs/AnimatedMoreApps/";

  static void show(const std::string& key);
  // The open popup, or null when none is open (null again once destroy has closed it).
  static const std::shared_ptr<plat::Sprite>& container() { return s_container; }
  // Closes the popup (also one still loading). Does nothing when none is open.
  static void destroy();
  // The popup's promotion key ("" when none is open or loading).
  static const std::string& key();

  static std::shared_ptr<plat::Sprite> s_container;
};

}  // namespace app
