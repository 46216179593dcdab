// PremiumAppsPage: the full-screen page of the bundle's apps, opened from the home screen's
// bundle button behind the parental gate. The page movie lists the apps of the current platform
// setting (one frame per setting); each app shows a tick when it is installed. A tap launches an
// installed app, or sends the child's parent to the app's store page: on IOS the in-app store
// page, falling back to the gate and the app's landing page in the browser; elsewhere the
// landing page at once. The app music pauses for a voice-over while the page is open.
//
// [x] show: an empty container on top of the stage, then the movie; a movie that fails to load
//     is traced, nothing is shown and the music plays on
// [x] the page scrolls up and down inside an opaque white stage-sized area ("scroll9")
// [x] heading from the UI texts, ticks from the installed-app check, cross button at the top
//     right of the safe area
// [x] destroy: container, tap handlers, scroll area, movie, cross, voice-over, then the music
//     resumes (only when this page paused it)
#pragma once

#include <memory>
#include <string>

namespace plat {
class MovieClip;
class Sprite;
}  // namespace plat

namespace app {

class AssetLoader;
class ScrollController;

// Static only.
class PremiumAppsPage {
 public:
  PremiumAppsPage() = delete;
  static constexpr const char* MOVIE = "AppSWFs/PremiumAppsPage";
  // A literal path: the blanks, "+" and "!" are part of the file name.
  static constexpr const char* VOICE_OVER =
      "AppSounds/LandingPageVoiceOver/Check out all the Trundlia+ apps now!.mp3";
  // The UI text of the heading.
  static constexpr const char* HEADING_KEY = "Download Trundlia+ Apps";

  // Closes a page that is open, puts a new empty container on top of the stage and loads the
  // page's movie; the page fills the container once the movie has arrived (a later frame).
  static void show();
  // Closes the page; does nothing when none is open. The cross button's action.
  static void destroy();
  // The page's container from show until destroy, null otherwise.
  static const std::shared_ptr<plat::Sprite>& container();
  // The page clip once the movie has arrived, null otherwise.
  static const std::shared_ptr<plat::MovieClip>& page();
  // The page's scroller once the movie has arrived, null otherwise.
  static const std::shared_ptr<ScrollController>& scroller();
  // The voice-over's sound id while it may play, 0 otherwise.
  static int voiceOverId();
  // What a tap on the app child of that name does: launch, store page or landing page.
  static void onAppTap(const std::string& appKey);
};

}  // namespace app
