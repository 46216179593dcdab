// UMPLoadingScene: the consent waiting scene shown over the stage while the consent step runs on
// the Android start flow. Its removal tells start-up to go on (PROCEED_ANDROID_FLOW).
//
// [x] a dark background and a turning loader at 1.01 of the stage height, centred, on top
// [x] a form that loaded before the scene is shown 2,000 ms after the scene; a consent step that
//     ended before the scene removes it 2,000 ms after
// [x] removed once however the consent step ends; the removal dispatches PROCEED_ANDROID_FLOW
// [ ] FIXME(consent-scene): drawn in code, not from the consent scene's movie
#pragma once

#include <functional>

namespace app {

// Static only.
class UMPLoadingScene {
 public:
  UMPLoadingScene() = delete;

  static void addLoadingScene();
  // Ends the wait: takes the scene off the stage and dispatches PROCEED_ANDROID_FLOW, once per
  // run. Called before the scene is shown, the scene goes 2,000 ms after it is shown.
  static void removeLoadingScene();
  // The consent form has loaded; showForm opens it (at once while the scene is up, else 2,000 ms
  // after the scene is shown).
  static void formLoaded(std::function<void()> showForm);

  static bool isShown();
  static bool isRemoved();
  static void reset();
};

}  // namespace app
