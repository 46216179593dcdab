// StoriesLyricsClass: the text overlay of a narrated story in read to me and read myself. For
// the scene on show it draws the scene's sentence over the picture, plays the scene's
// narration and lights its words in step with it (read to me), offers next and previous
// buttons from the story movie's own library (`stnextbutton`, `stprevbutton`), moves on by
// itself 2,500 ms after each narration, raises STORY_ENDED once after the last scene (read to
// me), and plays the story's music on a loop while the music switch is on.
//
// Made by StoriesController once the story movie stands on scene 1; torn down by the
// controller with removeTimeout, then removeAllStuff.
//
// Read myself (allowSound false): no narration, highlight clock, advance or STORY_ENDED. A
// scene whose narration file is found nowhere plays nothing and does not advance by itself.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/stories/StoriesDocClass.h"
#include "app/stories/StoryDictionary.h"
#include "platform/display/text_field.h"
#include "platform/events/token.h"

namespace plat {
class Movie;
class MovieClip;
class Sprite;
class Stage;
}  // namespace plat

namespace app {

// The text block's box while it is fitted to the stage.
struct LyricsBox {
  double x = 0, y = 0, w = 0, h = 0;
};

// One word's character range in the display sentence: [begin, end).
struct WordRange {
  int begin = 0, end = 0;
};

class StoriesLyricsClass {
 public:
  static constexpr double ADVANCE_DELAY_MS = 2500;
  static constexpr double BUTTON_HEIGHT = 0.12;   // of H
  static constexpr double BUTTON_MARGIN = 0.01;   // of H
  static constexpr int MAX_FIT_RUNS = 4000;       // the fit never runs longer than this
  static constexpr double MIN_FIT_SCALE = 0.05;   // nor shrinks the block below this

  // Read to me (true) or read myself (false); set by the controller before it makes one.
  static bool allowSound;

  StoriesLyricsClass();
  ~StoriesLyricsClass();
  StoriesLyricsClass(const StoriesLyricsClass&) = delete;
  StoriesLyricsClass& operator=(const StoriesLyricsClass&) = delete;

  // Takes the four values only when a stage is given. `library` is the loaded story movie
  // whose symbols give the next and previous buttons.
  void InitSettings(const std::shared_ptr<plat::Stage>& stage, const StoryDictionary* dict,
                    const std::shared_ptr<plat::MovieClip>& movie, const std::string& folder,
                    const std::shared_ptr<plat::Movie>& library = nullptr);
  void removeTimeout();
  void removeAllStuff();

  void gotoNextScene();
  void gotoPrevScene();

  // --- Pure parts, for tests ---
  // Fits the text block to a W x H stage: the fit's checks run in their fixed order, a restart
  // being a complete new run with its scale, as a bounded loop.
  static LyricsBox fitBox(LyricsBox box, double W, double H, int* runs = nullptr);
  // The display sentence split at single blanks (a double blank gives an empty word).
  static std::vector<std::string> splitWords(const std::string& sentence);
  // The range of each word: the word and the blank after it (not for the last word; in zh-CN
  // not for the first), clamped to the text; counted in characters.
  static std::vector<WordRange> wordRanges(const std::vector<std::string>& words,
                                           bool chinese, int textLength);
  static int charCount(const std::string& utf8);

  // --- State, for tests and traces ---
  int highlightCursor() const { return m_cursor; }
  bool storyOver() const { return m_storyOver; }
  bool advancePending() const { return m_timeout.active(); }
  int narrationId() const { return m_narrationId; }
  int musicId() const { return m_musicId; }
  const std::shared_ptr<plat::TextField>& textField() const { return m_field; }
  const std::shared_ptr<plat::Sprite>& textBlock() const { return m_textBlock; }
  const std::shared_ptr<plat::MovieClip>& nextButton() const { return m_nextBtn; }
  const std::shared_ptr<plat::MovieClip>& prevButton() const { return m_prevBtn; }
  StoriesDocClass* driver() const { return m_driver.get(); }
  const std::vector<WordRange>& ranges() const { return m_ranges; }
  std::string displaySentence() const { return m_sentence; }

 private:
  void BgSound();
  void playStorySound();
  void addStoryLyrics();
  void initStText();
  void drawText(const std::string& sentence, double maxWidth, const std::string& fontName);
  void scaleLyrics();
  void onLyricsEnter();
  void storySceneEndedDelayed();
  void onStorySndComplete();
  void changeScene(int frame);
  void lightWord(int k, bool unlightPrevious);
  std::shared_ptr<plat::MovieClip> makeButton(const char* symbol, bool right);
  // Where a story file is found: the lookup, else the install-time asset pack behind
  // "OfflineStories/<lang>/"; nullopt when neither has it.
  std::optional<std::string> storyFile(const std::string& path) const;

  std::shared_ptr<plat::Stage> m_stage;
  const StoryDictionary* m_dict = nullptr;
  std::shared_ptr<plat::MovieClip> m_movie;
  std::shared_ptr<plat::Movie> m_library;
  std::string m_folder, m_key;
  double W = 0, H = 0;
  std::unique_ptr<StoriesDocClass> m_driver;

  // The scene on show.
  std::optional<SceneRecord> m_record;
  std::string m_sentence;
  std::vector<std::string> m_words;
  std::vector<WordRange> m_ranges;
  std::deque<double> m_times;
  double m_start = 0, m_interval = 0;
  int m_cursor = 0;
  plat::TextFormat m_textFormat, m_highlightFormat;
  std::shared_ptr<plat::Sprite> m_textBlock;
  std::shared_ptr<plat::TextField> m_field;
  std::shared_ptr<plat::MovieClip> m_nextBtn, m_prevBtn;

  bool m_storyOver = false;
  bool m_endSent = false;
  bool m_removed = false;
  int m_musicId = 0;
  int m_narrationId = 0;
  plat::Token m_timeout;
  plat::Token m_lyricsEnter;
  plat::Scope m_buttons;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace app
