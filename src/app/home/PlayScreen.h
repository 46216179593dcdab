// PlayScreen: the home screen: the logo intro in the current language, then a tap on the intro
// opens the category selection; a rate-us button beside it, and on the IOS setting in English
// the bundle-apps button behind the parental gate.
//
// Static only: one home screen at a time, built anew by every show(). Callers: the start flow
// when no pre-home list is ready, the back action from the selection screen, and the pre-home
// grid's play area. show() sets the screen id "HOMESCREEN" at once, so the device back key
// leaves the app for the whole life of the screen, loading included.
//
// Movie: "AppSWFs/HomeScreen_iphone" on a phone-shaped stage (Global::isIPhone), else
// "AppSWFs/HomeScreen_ipad". Parts: "playMc" > "videoMc" > "logo" > "logo1" (one frame per
// language code), "rateUs", and "upgradeTD_IOS" (IOS and English only).
#pragma once

#include <functional>
#include <memory>

namespace plat {
class DisplayObjectContainer;
class MovieClip;
}  // namespace plat

namespace app {

class PlayScreen {
 public:
  PlayScreen() = delete;

  // Starts the app music (or stops it when music is off), sets the screen id, adds a new empty
  // container on top of the stage and starts loading the movie of the stage's shape. A home
  // screen already up is destroyed first. A movie that fails to load leaves the container empty.
  static void show();
  // Unloads the movie, detaches every handler, empties the container and takes it off the
  // stage; the side panel, when one was made, is destroyed. Safe to call twice.
  static void destroy();

  // The screen's container (null when no home screen is up).
  static const std::shared_ptr<plat::DisplayObjectContainer>& container();
  // True once the intro has run to its end and the play tap is live.
  static bool introEnded();
};

}  // namespace app
