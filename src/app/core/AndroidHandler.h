// AndroidHandler: the device back key and the app's going to the background and coming back,
// on every platform setting but IOS.
//
// Back key: its default action (leaving the app) is always prevented; the first case that
// applies is taken: an open promotion popup closes; an open panel of the settings page closes;
// an open rate-us box keeps the key from doing anything; an open parental gate closes; the
// bundle page closes (it covers the home screen, so the key never leaves the app from it); on the
// logo (also during the consent wait and the pre-home grid) and on the home screen the app
// exits; anywhere else the key is the back action.
//
// Background: the app music pauses and every sound is muted (global volume 0); on return the
// volume is 1 again and the app music plays on from where it paused if it was playing when the
// app left (music paused for a playing item stays paused).
#pragma once

namespace app {

// Static only.
class AndroidHandler {
 public:
  AndroidHandler() = delete;
  // Registers the three handlers on the stage for the rest of the run (not on IOS). A second
  // call changes nothing.
  static void init();
  static void onKeyDown(int keyCode);
  static void onDeactivate();
  static void onActivate();
  static void reset();
};

}  // namespace app
