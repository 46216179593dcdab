// ReadingSceneBook: a story-rhyme book's reading class on the scene engine, modes "forme" (read
// to me) and "myself" (the duckling's UglyducklingReadMyself, the riding hood's
// Red_RidinghoodReadMyself). Each page is a scene of the scene engine with its page text in the
// sliding text box (RhymeTextBox); the next and previous buttons turn pages, locked for 4,000 ms
// after each turn; after the last page comes the end picture, and 5,000 ms later the stage event
// "AddReplayAndHomeScreen". With music on, the book's music loop plays without end.
//
// Behaviour worth knowing:
// - A turn silences the page's tap sounds (books whose row says so; the others' play on to their
//   ends), takes the text box, narration and highlight down and stops every tween of the page
//   left, so nothing of it moves on the next page.
// - Previous on the end picture shows the last page afresh (new tweens, the phrase chain from
//   phrase 1) and the next button again.
// - remove takes everything down in the book's order (page, timers, music, narration, movie,
//   buttons, every sound, tweens); nothing the book runs outlives it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/rhymes/StoryRhymeBook.h"
#include "app/rhymes/SungSceneBook.h"
#include "platform/events/token.h"

namespace plat {
class MovieClip;
class Sound;
class SoundChannel;
class Stage;
class Timer;
}  // namespace plat

namespace app {

class RhymeTextBox;
class SceneRunner;
class Sound_Class;
class SoundClass_Final;

class ReadingSceneBook : public StoryRhymeBook {
 public:
  static constexpr const char* END_EVENT = "AddReplayAndHomeScreen";
  static constexpr double PAGE_LOCK_MS = 4000;
  static constexpr double END_TIMER_MS = 5000;
  // After a page has settled (its text box up), the art of the pages either side is prepared
  // for the renderer, their sounds (tap sounds, narration) read and decoded by the mixer (which
  // keeps the page's own as well) and their text laid out, so that a turn finds them ready.
  static constexpr double PREPARE_NEIGHBOURS_MS = 1500;

  ReadingSceneBook(std::shared_ptr<plat::Stage> stage, const BookData& data);
  ~ReadingSceneBook() override;

  void setHome(const std::shared_ptr<plat::MovieClip>& movie, const std::string& mode,
               bool music) override;
  void remove() override;
  void soundsStopped() override;

  void nextscene();
  void prevscene();

  // --- for tests ---
  int page() const;  // the book movie's frame
  const std::shared_ptr<plat::MovieClip>& movie() const { return m_clip; }
  bool atEnd() const { return m_atEnd; }
  SceneRunner* runner() const { return m_runner.get(); }
  RhymeTextBox* textBox() const { return m_box.get(); }
  SoundClass_Final* numberedSounds() const { return _tlpstorysound.get(); }
  const std::shared_ptr<plat::MovieClip>& nextButton() const { return btnnext; }
  const std::shared_ptr<plat::MovieClip>& prevButton() const { return btnpre; }

 private:
  void setUpPage(int page);
  void scene17();
  void disableNextPreBtsTap();
  void leavePage();
  // The art of the pages either side for the renderer, their sounds for the mixer and their text
  // laid out in the box.
  void prepareNeighbours();
  // The page's narration file, in the music folder.
  std::string narrationName(int page) const;
  // The native paths of the files a set-up of the page loads: its tap sounds, and its narration
  // when read to me.
  std::vector<std::filesystem::path> pageSounds(int page) const;
  std::string pageText(int page) const;  // empty past the book's page texts
  void rhyme_loop();
  std::string musicFolder() const;

  const BookData& m_data;
  std::shared_ptr<plat::Stage> m_stage;
  double _width = 0, _height = 0;
  std::string m_mode;
  bool bgMusicToggleMusic = false;
  std::shared_ptr<plat::MovieClip> m_clip;
  std::unique_ptr<Sound_Class> _storysound;         // books that pair sounds with clips
  std::unique_ptr<SoundClass_Final> _tlpstorysound;  // books that play sounds by number
  std::unique_ptr<SceneRunner> m_runner;
  std::unique_ptr<RhymeTextBox> m_box;
  std::shared_ptr<plat::MovieClip> btnnext, btnpre;  // uglyduckbtnnext, redhoodbtnnext, ...
  std::shared_ptr<plat::Sound> storymusic;
  std::shared_ptr<plat::SoundChannel> storymusicchan;
  std::unique_ptr<plat::Timer> myTimer;
  std::vector<std::string> m_pageTexts;
  bool m_atEnd = false;
  plat::Token m_lock;
  plat::Token m_prepare;
  plat::Scope m_scope;       // page buttons
  plat::Scope m_timerScope;  // the end timer
  plat::Token m_loopDone;
};

}  // namespace app
