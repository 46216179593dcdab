// StoryRhymeController: the player of the story-rhyme books. Given a catalogue record of type
// "storyRhyme" it shows the book's mode screen ("forme", "myself", "sing"); a mode tap loads
// the book movie, makes the book class by name and hands it the movie and the mode. While a book
// runs there is a local back button that rebuilds the mode screen and, in the sung mode, a pause
// button that dims and freezes the app (frame rate 0) until resume is tapped.
//
// Callers: the launcher (startStory), the after-story popups (destroy, then startStory), the
// app's back action (destroy, when the screen id is "STORY_RHYMES").
//
// Behaviour worth knowing:
// - The frame rate goes to 0 by a 50 ms delay after the pause tap; resume and every teardown
//   cancel that delay, so a quick resume or back never leaves the app frozen.
// - A song position not yet read counts as 0 for the resume point.
// - After the pause stopped every sound, the book's tap-sound player gives the clips of the cut
//   plays their taps back.
// - A mode-screen movie found nowhere is traced; the screen id, the overlay and the shared back
//   button are handled as if it had come, so the child can always leave.
// - destroy and destroyStoryPlay are safe at any step, also twice.
#pragma once

#include <memory>
#include <string>

#include "app/core/AssetLoader.h"
#include "app/core/Global.h"
#include "platform/events/token.h"

namespace plat {
class MovieClip;
class Sprite;
}  // namespace plat

namespace app {

class CustomButton;
class StoryRhymeBook;
class storylyrics;

class StoryRhymeController {
 public:
  static constexpr int BOOK_FRAME_RATE = 24;
  static constexpr double FPS_ZERO_DELAY_MS = 50;
  static constexpr double PAUSE_BUTTON_HEIGHT = 0.14;  // of the stage height
  static constexpr double RESUME_BUTTON_WIDTH = 0.1;   // of the stage width
  static constexpr double MODE_SCREEN_HEIGHT = 1.01;   // of the stage height

  static StoryRhymeController& getInstance();
  StoryRhymeController(const StoryRhymeController&) = delete;
  StoryRhymeController& operator=(const StoryRhymeController&) = delete;

  // Keeps the record and opens its mode screen.
  void startStory(const ContentRecordPtr& record);
  // destroyStoryPlay, then forgets the record.
  void destroy();
  // Takes the book and every layer of the player down; keeps the record.
  void destroyStoryPlay();

  void pauseApp();
  void resumeApp();

  // --- state, for tests and the flows' trace ---
  const ContentRecordPtr& record() const { return m_storyData; }
  const std::string& mode() const { return m_StoryMode; }
  StoryRhymeBook* book() const { return m_activityObj.get(); }
  const std::shared_ptr<plat::Sprite>& container() const { return m_container; }
  const std::shared_ptr<plat::MovieClip>& movie() const { return m_storiesMc; }
  const std::shared_ptr<CustomButton>& localBackButton() const { return m_localBackButton; }
  const std::shared_ptr<plat::MovieClip>& pauseButton() const { return m_pauseBtn; }
  const std::shared_ptr<plat::MovieClip>& resumeButton() const { return resume; }
  bool paused() const { return lyricpause; }
  double resumePosition() const { return chanPosiOnPause; }
  int titleSound() const { return m_storyTitleSoundNo; }
  int backgroundSound() const { return m_optionsBGSoundNo; }
  // The song object of the running sung book for the record's book key, or null.
  storylyrics* song() const;

 private:
  StoryRhymeController() = default;
  ~StoryRhymeController() = delete;  // lives for the whole run

  void loadOptionsSWF();
  void optionsBgLoaded(const AssetLoadResult* result);
  void playStory(const std::string& mode);
  void loadStoriesSWF();
  void storiesLoaded(const AssetLoadResult& result);
  void loadStoryClasses();
  void addLocalBackButton();
  void onLocalBackClicked();
  void AddPauseButton();
  void stopModeSounds();
  void endPause();

  ContentRecordPtr m_storyData;
  std::string openFileName;
  std::string m_StoryMode;
  std::unique_ptr<AssetLoader> m_storiesLoader;
  std::shared_ptr<plat::MovieClip> m_storiesMc;
  std::shared_ptr<plat::Sprite> m_container;
  std::unique_ptr<StoryRhymeBook> m_activityObj;
  std::shared_ptr<CustomButton> m_localBackButton;
  std::shared_ptr<plat::MovieClip> m_backbtn_local;
  std::shared_ptr<plat::MovieClip> m_pauseBtn;
  std::shared_ptr<plat::Sprite> pausecover;
  std::shared_ptr<plat::MovieClip> resume;
  bool lyricpause = false;
  double chanPosiOnPause = 0;
  int m_storyTitleSoundNo = 0;  // 0: not started
  int m_optionsBGSoundNo = 0;
  bool m_overlayUp = false;
  plat::Token m_fpsZero;
  plat::Scope m_modeScope;   // mode-button taps
  plat::Scope m_pauseScope;  // pause and resume taps
};

}  // namespace app
