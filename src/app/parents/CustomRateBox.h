// CustomRateBox: the app's own rate-us box, with "Give Feedback" (the feedback mail) and
// "Rate Us" (this app's page in the store of the platform setting), on top of the stage.
//
// Both actions ask the parental gate first (they leave the app), except on the settings page,
// which is behind the gate already; a gate closed without an answer opens and stores nothing.
// The box stays open after either action; only its cross closes it (RATING_CANCELLED follows).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/events/token.h"

namespace plat {
class MovieClip;
class Sprite;
}

namespace app {

// Static only.
class CustomRateBox {
 public:
  CustomRateBox() = delete;
  static constexpr const char* BUTTON_SOUND = "AppSounds/ButtonSound.mp3";

  // Opens the box (TwoButtonPopup at 1.01 of the stage height, centred). A second call while a
  // box is open is ignored.
  static void show();
  // The cross: dispatches RATING_CANCELLED, plays the button sound, closes the box. Does
  // nothing when no box is open.
  static void destroy();
  // The open box's container, or null. The device back key does nothing while it is open.
  static const std::shared_ptr<plat::Sprite>& popup() { return s_popup; }

  // The store link of a platform setting, from the settings: ANDROID "rating.storeUrl", IOS
  // "rating.iosStoreUrl" opened on its write-a-review action, AMAZON "rating.amazonStoreUrl".
  static std::string storeLink(const std::string& platform);

  // Closes a box without the event (a host that starts the app again, tests).
  static void reset();

 private:
  static void onRateUs();
  static void onGiveFeedback();
  static void behindGate(void (*action)());
  static std::shared_ptr<plat::Sprite> s_popup;  // the container on the stage
  static std::shared_ptr<plat::MovieClip> s_box;
  static std::map<std::string, std::string> m_appLinks;
  static plat::Scope s_scope;
};

}  // namespace app
