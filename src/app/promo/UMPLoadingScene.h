// UMPLoadingScene: the consent waiting scene shown over the stage while the consent step runs on
// the Android start flow. Its removal tells start-up to go on (PROCEED_ANDROID_FLOW).
//
// [x] the background UMPBg and the spinner CircularLoading, each at 1.01 of the stage height,
//     centred, on top; the spinner plays from its first frame
// [x] a form already loaded is offered 2,000 ms after the scene is up; a consent step that
//     already failed removes the scene 2,000 ms after
// [x] the wait is bounded ("consent.waitLimitMs", default 15000): a consent step that has not
//     ended by then (and shows no form) fails, and start-up goes on
// [x] every removal dispatches PROCEED_ANDROID_FLOW; its callers are guarded by
//     checkForLoadingActive, so one start sees the event once
#pragma once

#include <memory>

namespace plat {
class DisplayObject;
class MovieClip;
}  // namespace plat

namespace app {

// Static only.
class UMPLoadingScene {
 public:
  UMPLoadingScene() = delete;

  static constexpr double LATE_MS = 2000;
  static constexpr const char* WAIT_LIMIT_KEY = "consent.waitLimitMs";

  static void addLoadingScene();
  static void removeLoadingScene();
  // True while the scene's background is on the stage.
  static bool checkForLoadingActive();

  // Tests: the scene is up / was up and has gone.
  static bool isShown() { return checkForLoadingActive(); }
  static bool isRemoved();
  static void reset();

  static std::shared_ptr<plat::DisplayObject> m_bg;
  static std::shared_ptr<plat::MovieClip> m_loading;
};

}  // namespace app
