// StoriesLyricsClass_StatementBuilder: the sentence builder of "do it myself". Scene by scene
// the story movie shows its picture and the builder shows the scene's sentence on a dark band at
// the bottom, some of its words boxed in grey; the same words stand as word cards in a column at
// the right edge. The child drags each card onto its word (a wrong drop sends it back with a
// buzzer); once every card of the scene is placed the scene's narration plays once and the boxes
// light in turn as their words are spoken. Next and previous move between scenes; arriving at
// the last scene fires "Story_Completed_Subscribed". No auto-advance, story end or popups.
//
// Made by StoriesController for a do-it-myself playback once the story movie stands on scene 1;
// torn down with removeTimeout, then removeAllStuff.
//
// Beyond the bare flow: the narration and word sounds of a pack are read from the pack's folder
// in the storage folder, those of a shipped story from the application folder; a word entry that cannot name a file (a slash, a backslash, "..", a NUL
// or nothing left after the punctuation goes) plays no word sound and is traced; a scene without
// a "words" field offers no cards, so its narration plays at once.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/stories/StoriesDocClass.h"
#include "app/stories/StoryDictionary.h"
#include "platform/display/geom.h"
#include "platform/display/text_field.h"
#include "platform/events/token.h"
#include "platform/io/files.h"

namespace plat {
class Movie;
class MovieClip;
class Shape;
class Sound;
class SoundChannel;
class Sprite;
class Stage;
}  // namespace plat

namespace app {

class StoriesLyricsClass_StatementBuilder {
 public:
  // Layout, in fractions of W and H or in pixels where the layout is fixed.
  static constexpr double BUTTON_HEIGHT = 0.08;     // of H
  static constexpr double BUTTON_MARGIN = 0.01;     // of H
  static constexpr double LINE_LEFT = 0.07;         // of W
  static constexpr double LINE_RIGHT = 0.95;        // of W
  static constexpr double LINE_STEP = 70;           // px
  static constexpr double WORD_PADDING = 20;        // px added to a word's text width
  static constexpr double CARD_RIGHT = 0.98;        // of W
  static constexpr double CARD_TOP = 0.02;          // of H
  static constexpr double CARD_GAP = 20;            // px between cards
  static constexpr double CARD_HEIGHT = 1.2;        // of the card's text height
  static constexpr double CORNER = 10;              // corner ellipse of boxes and cards
  static constexpr double BAND_ALPHA = 0.7;
  static constexpr std::uint32_t BOX_LINE = 0x888888;
  static constexpr std::uint32_t BOXED_TEXT = 0x999999;
  static constexpr std::uint32_t PLACED_TEXT = 0xFFFFFF;
  static constexpr std::uint32_t PLAIN_TEXT = 0xFFFFFF;
  static constexpr std::uint32_t CARD_TEXT = 0x000000;
  static constexpr const char* SENTENCE_FONT = "Linotte-SemiBold";
  // Its class in the font movie, registered when the builder starts.
  static constexpr const char* SENTENCE_FONT_CLASS = "Linotte_SemiBoldClass";
  static constexpr const char* WRONG_SOUND = "CommonSounds/extra/wrong.mp3";
  static constexpr const char* COMPLETED_EVENT = "Story_Completed_Subscribed";
  static constexpr const char* COMPLETED_PARAM = "Completed_Story_Subscribe";

  StoriesLyricsClass_StatementBuilder();
  ~StoriesLyricsClass_StatementBuilder();
  StoriesLyricsClass_StatementBuilder(const StoriesLyricsClass_StatementBuilder&) = delete;
  StoriesLyricsClass_StatementBuilder& operator=(const StoriesLyricsClass_StatementBuilder&) = delete;

  // `storyName` is the story folder F, `categoryName` the record's buttonName (it picks where
  // the narration lies); `library` is the story movie whose symbols give next and previous.
  void InitSettings(const std::shared_ptr<plat::Stage>& stage, const StoryDictionary* dict,
                    const std::shared_ptr<plat::MovieClip>& movie, const std::string& storyName,
                    const std::string& categoryName,
                    const std::shared_ptr<plat::Movie>& library = nullptr);
  // Nothing is ever scheduled by the builder; kept for the controller's teardown order.
  void removeTimeout() {}
  void removeAllStuff();

  void gotoNextScene();
  void gotoPrevScene();

  // --- Pure parts, for tests ---
  // Which sentence words are boxed: each entry boxes the first free occurrence of exactly its
  // text (case and punctuation included).
  static std::vector<bool> boxedWords(const std::vector<std::string>& sentenceWords,
                                      const std::vector<std::string>& entries);
  // The top-left corner of each holder of the given widths in the block: from 0.07 W, one after
  // the other without a gap, a new line (70 px further down) where one would pass 0.95 W.
  static std::vector<plat::Point> layoutHolders(const std::vector<double>& widths, double W);
  // The band's height over a block of this height.
  static double bandHeight(double blockHeight) {
    return blockHeight + (blockHeight < 100 ? 50 : 20);
  }
  // The first word, in sentence order, whose bounds overlap the card's and whose text is the
  // card's entry; -1 when none takes it.
  static int takingWord(const plat::Rect& card, const std::vector<plat::Rect>& wordBounds,
                        const std::vector<std::string>& wordTexts, const std::string& entry);
  // The word sound's file name for an entry: ".", ",", ";", "?", ":" and '"' removed, lower
  // case. nullopt for a name that could leave the WORDS folder or is empty.
  static std::optional<std::string> wordSoundName(const std::string& entry);
  // The narration file: the application folder's "OfflineStories/<lang>/<F>/MUSIC/..." for a
  // shipped story (its folder is its own name), else the storage folder's download folder for a
  // pack (its folder is the record's downName). `inApp` says which root.
  static std::string narrationPath(const std::string& categoryName, const std::string& lang,
                                   const std::string& folder, int frame, bool* inApp);

  // --- State, for tests and traces ---
  struct Word {
    std::string text;
    bool boxed = false;
    bool placed = false;
    std::shared_ptr<plat::Sprite> holder;
    std::shared_ptr<plat::Shape> box;
    std::shared_ptr<plat::TextField> field;
  };
  struct Card {
    std::string entry;
    plat::Point home;
    bool placed = false;
    std::shared_ptr<plat::Sprite> sprite;
  };
  const std::vector<Word>& words() const { return m_words; }
  const std::vector<Card>& cards() const { return m_cards; }
  int placedCount() const { return m_placed; }
  int highlightPosition() const { return m_highlight; }
  bool narrating() const { return m_narrationChannel != nullptr; }
  int musicId() const { return m_musicId; }
  bool narrationPlaying() const;
  const std::shared_ptr<plat::Sprite>& band() const { return m_band; }
  const std::shared_ptr<plat::Sprite>& block() const { return m_block; }
  const std::shared_ptr<plat::MovieClip>& nextButton() const { return m_nextBtn; }
  const std::shared_ptr<plat::MovieClip>& prevButton() const { return m_prevBtn; }
  StoriesDocClass* driver() const { return m_driver.get(); }
  // Lit boxes now (the narration's highlight), for tests.
  int litBox() const { return m_lit; }

 private:
  void BgSound();
  void addStoryLyrics();
  void removeWords();
  void initStText();
  void makeStatement();
  void makedragdropWords();
  void doWordMove(std::size_t card);
  void onMouseUp();
  void checkObj(std::size_t card);
  void txtToSpeach(const std::string& entry);
  void playWrongSound();
  void PlaySentancebuilder_sound();
  void onLyricsEnter_forWordbox();
  void storySceneEndedDelayed();
  void stopNarration();
  void changeScene(int frame);
  void setCardsEnabled(bool on);
  void wordBgBox(Word& w);
  void changeboxbgcolorTo(Word& w, bool lit);
  std::shared_ptr<plat::MovieClip> makeButton(const char* symbol, bool right);
  std::shared_ptr<plat::TextField> makeField(const std::string& text, const plat::TextFormat& f);
  void playOnce(plat::Root root, const std::string& path);

  std::shared_ptr<plat::Stage> m_stage;
  const StoryDictionary* m_dict = nullptr;
  std::shared_ptr<plat::MovieClip> m_movie;
  std::shared_ptr<plat::Movie> m_library;
  std::string m_folder, m_key, m_category;
  double W = 0, H = 0;
  std::unique_ptr<StoriesDocClass> m_driver;

  // The scene on show.
  std::optional<SceneRecord> m_record;
  std::vector<Word> m_words;
  std::vector<Card> m_cards;
  std::deque<double> m_times;
  int m_placed = 0;
  int m_highlight = 0;
  int m_lit = -1;
  plat::TextFormat m_wordFormat, m_cardFormat;
  std::shared_ptr<plat::Sprite> m_band, m_block;
  std::shared_ptr<plat::MovieClip> m_nextBtn, m_prevBtn;
  plat::Scope m_sceneTaps;

  // A drag in progress.
  std::optional<std::size_t> m_dragging;
  plat::Token m_mouseUp;

  std::shared_ptr<plat::Sound> m_narration;
  std::shared_ptr<plat::SoundChannel> m_narrationChannel;
  plat::Token m_narrationEnd;
  plat::Token m_highlightStep;
  // Word sounds and the buzzer: played once, kept until they end.
  std::vector<std::pair<std::shared_ptr<plat::Sound>, std::shared_ptr<plat::SoundChannel>>> m_oneShots;

  int m_musicId = 0;
  bool m_removed = false;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace app
