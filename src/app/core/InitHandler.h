// InitHandler: the service start order of start-up. Every step only starts its work (a load, a
// fetch) and returns; nothing waits for any of them.
#pragma once

namespace app {

// Static only.
class InitHandler {
 public:
  InitHandler() = delete;
  // Starts, in this order: the app-data store's defaults, the shared state, the font movie, the
  // back key and background handling, the home side panel's feed, the bundle feed (IOS only),
  // the UI texts, the loading overlays, the catalogue, analytics, the quiz, the pre-home feed,
  // the category voice-overs, the ads switch, the remote configuration fetch, shortcuts, the
  // rating prompt and haptics.
  static void init();
};

}  // namespace app
