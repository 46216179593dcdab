// NoInternetPopup: the single no-connection popup on a dimmed stage, with an ok and a cancel
// button that both close it. show() takes no arguments, so that it serves directly as the
// failure callback of the connectivity probe.
//
// States: closed; loading (cover up, movie "AppSWFs/LoadingScreenPurchase" on its way; further
// show() calls do nothing); shown; closed again by either button. A popup that a screen change
// took off the stage counts as closed: the next show() builds a new one. A movie that fails to
// load (or lacks "loadingPurchase") takes the cover down again, so the screen never stays
// dimmed without a button. Static only; main thread only.
#pragma once

#include <memory>

namespace plat {
class Event;
class Sprite;
class DisplayObjectContainer;
}  // namespace plat

namespace app {

class NoInternetPopup {
 public:
  NoInternetPopup() = delete;

  static constexpr const char* MOVIE = "AppSWFs/LoadingScreenPurchase";
  static constexpr const char* PANEL = "loadingPurchase";

  // Shows the popup unless it is shown or on its way.
  static void show();
  // Takes the popup down (either button's tap handler). Safe when nothing is shown.
  static void close(const plat::Event* = nullptr);

  // Whether a popup is shown or loading.
  static bool isOpen();
  static std::shared_ptr<plat::Sprite> container();
  // The panel once the movie has arrived, else null.
  static std::shared_ptr<plat::DisplayObjectContainer> panel();
};

}  // namespace app
