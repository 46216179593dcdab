// ScreensAfterStoryEnded: the popups over a finished read-to-me story's last scene, from the
// movie "AppSWFs/PopupsAfterStoryEnded" (loaded anew for every show):
//   frame 1 "upNext": another story of the category with a countdown that starts it ("timer"
//     with its clip "a"), "moreStories" (the choice popup), "replay", "quizBtn";
//   frame 2 "youMayLike": up to four stories of the category as tiles ("allPhotos", "f_0".."f_3");
//   frame 3 "homeReplay": "moreStories" (the content screen), "replay", "quizBtn".
// Tiles are borrowed from the thumbnails movie (Global::m_Thumbnails_content) and put back when
// the popups go. Every fifth after-story screen asks for a rating (native prompt: the countdown
// stays frozen until "timer" is tapped; the app's own box: the countdown starts when it closes).
//
// One instance (getIns). Shown by StoryCompletionHandler; destroy is called when an item starts,
// the quiz opens, the content screen is chosen, and by the story player's teardown, so that after
// the back key nothing of the popups acts later (countdown, rate box close) and every borrowed
// tile is back. Starting an item logs no analytics and shows no advert.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/Global.h"
#include "platform/events/token.h"

namespace plat {
class DisplayObject;
class MovieClip;
class Sprite;
}  // namespace plat

namespace app {

class AssetLoader;
struct AssetLoadResult;

class ScreensAfterStoryEnded {
 public:
  static constexpr const char* MOVIE = "AppSWFs/PopupsAfterStoryEnded";
  static constexpr double POPUP_HEIGHT = 1.03;  // of the stage height
  static constexpr int UP_NEXT = 1, YOU_MAY_LIKE = 2, HOME_REPLAY = 3;
  static constexpr int MAX_TILES = 4;

  static ScreensAfterStoryEnded& getIns();
  static void resetInstance();
  ScreensAfterStoryEnded(const ScreensAfterStoryEnded&) = delete;
  ScreensAfterStoryEnded& operator=(const ScreensAfterStoryEnded&) = delete;

  void show(const ContentRecordPtr& finished);
  // Takes the popups down (countdown stopped, tiles back, listeners gone, movie unloaded). Safe
  // in any state, also twice.
  void destroy();

  // The stories that may come next: of the given records (the category's items on the device),
  // those of type "stories" or "storyRhyme", without the finished record (that very record,
  // once), in their order.
  static std::vector<ContentRecordPtr> candidates(const std::vector<ContentRecordPtr>& onDevice,
                                                  const ContentRecordPtr& finished);
  // Whether the quiz is offered for the story: English and a set with questions.
  static bool quizOffered(const std::string& story);

  // --- State, for tests and traces ---
  int popupFrame() const { return m_frame; }  // 0 when nothing is shown
  bool loading() const { return m_loader != nullptr && !m_container; }
  const std::vector<ContentRecordPtr>& candidateList() const { return m_candidates; }
  const ContentRecordPtr& chosen() const { return m_chosen; }
  bool countdownRunning() const;
  const std::shared_ptr<plat::Sprite>& container() const { return m_container; }

 private:
  ScreensAfterStoryEnded() = default;
  void onMovie(const AssetLoadResult& result);
  std::shared_ptr<plat::MovieClip> takePopup(int frame, const char* name);
  void setUpNext();
  void setHomeReplay();
  void openChoice();
  void wireQuiz(const std::shared_ptr<plat::MovieClip>& popup);
  void onButton(const std::shared_ptr<plat::MovieClip>& popup, const char* name,
                std::function<void()> action);
  std::shared_ptr<plat::MovieClip> borrowTile(const ContentRecordPtr& record,
                                              const std::shared_ptr<plat::DisplayObject>& place);
  void returnTiles();
  void startCountdown();
  void stopCountdown();
  void askRating(bool upNext);
  // Runs on the next frame (the popups are taken down from inside their own taps).
  void later(std::function<void()> action);
  void startItem(const ContentRecordPtr& record, bool clickSound);
  void goToContent();
  void openQuiz();
  void takeDown();

  ContentRecordPtr m_finished;
  ContentRecordPtr m_chosen;
  std::vector<ContentRecordPtr> m_candidates;
  std::unique_ptr<AssetLoader> m_loader;
  std::shared_ptr<plat::MovieClip> m_root;
  std::shared_ptr<plat::Sprite> m_container;
  std::shared_ptr<plat::MovieClip> m_popup;
  std::shared_ptr<plat::MovieClip> m_countdown;
  struct Borrowed {
    std::shared_ptr<plat::MovieClip> tile;
    int index = -1;  // its place in the thumbnails movie
    double x = 0, y = 0, scaleX = 1, scaleY = 1;
    bool visible = true;
  };
  std::vector<Borrowed> m_tiles;
  int m_frame = 0;
  int m_generation = 0;  // a deferred action of popups taken down meanwhile does nothing
  plat::Scope m_taps;
  plat::Token m_rateClosed;
};

}  // namespace app
