// StoriesController: the player of narrated picture stories. Given a catalogue record of type
// "stories" it shows the story's mode screen ("<F>/OPTION_BG/<N>_OPTIONBG": read to me, read
// myself and, in English, do it myself; title music; a blurred copy of the picture behind a
// mode movie narrower than the stage), then reads the story data file into the story
// dictionary, loads the story movie ("<F>/SWF/<N>_SWF"), hands it to its scene driver and to
// the text overlay of the chosen mode, and owns the in-story back button. F is the record's
// downName when set (a content pack, "<N>$NX"), else its buttonName; N is F without "$NX".
//
// One instance for the whole run. Started by the launcher and by the after-story screens;
// destroy is called by Main's back action for "STORIESCONTROLLER_PANEL" and is safe in any
// state, also twice.
//
// Beyond the bare flow: the screen id is the player's from startStory on (the back key also
// leaves while the mode picture loads, and the loading overlay goes with it); a mode movie,
// data file or story movie that cannot be loaded is traced and the shared back button is
// shown, so the child is never left without a way out; a data file larger than
// MAX_DATA_FILE_BYTES is refused unread.
#pragma once

#include <memory>
#include <string>

#include "app/core/Global.h"
#include "app/stories/StoryDictionary.h"
#include "platform/events/token.h"

namespace plat {
class Movie;
class MovieClip;
class Sprite;
struct XmlElement;
}  // namespace plat

namespace app {

class AssetLoader;
class CustomButton;
class StoriesDocClass;
class StoriesLyricsClass;
class StoriesLyricsClass_StatementBuilder;
struct AssetLoadResult;

class StoriesController {
 public:
  static constexpr double MODE_DELAY_MS = 5000;
  static constexpr double MODE_MOVIE_HEIGHT = 1.01;  // of H
  static constexpr double BACKDROP_BLUR = 25;
  static constexpr int BACKDROP_QUALITY = 3;  // high
  static constexpr double BACKDROP_SCALE = 0.5;  // of the picture's size, before the blur
  static constexpr double BACK_BUTTON_X = 0.1;  // of its own width
  static constexpr double BACK_BUTTON_Y = 0.5;  // of its own height
  static constexpr std::uintmax_t MAX_DATA_FILE_BYTES = 2u * 1024u * 1024u;

  static StoriesController& getInstance();
  // Tears down and forgets the instance's state (tests, a host that starts the app twice).
  static void resetInstance();
  StoriesController(const StoriesController&) = delete;
  StoriesController& operator=(const StoriesController&) = delete;

  void startStory(const ContentRecordPtr& record);
  void destroy();

  // The story folder F and key N of a record.
  static std::string storyFolder(const ContentRecord& record);
  static std::string storyKey(const ContentRecord& record);

  // --- State, for tests and traces ---
  const ContentRecordPtr& record() const { return m_storyData; }
  const std::shared_ptr<plat::Sprite>& container() const { return m_container; }
  const std::shared_ptr<plat::MovieClip>& currentMovie() const { return m_storiesMc; }
  const StoryDictionary& storyDict() const { return m_storyDict; }
  StoriesLyricsClass* overlay() const { return m_storiesLyrAs.get(); }
  StoriesLyricsClass_StatementBuilder* statementBuilder() const { return m_statementBuilder.get(); }
  StoriesDocClass* driver() const { return m_storiesGenAs.get(); }
  bool onModeScreen() const { return m_modeScreen; }
  const std::shared_ptr<plat::DisplayObject>& backdrop() const { return m_backdrop; }
  // How many of the player's own sounds still play (title and mode music, the overlay's
  // narration and music, tap sounds).
  int soundsPlaying() const;

 private:
  StoriesController() = default;
  void onModeMovie(const AssetLoadResult& result);
  void onBackdrop(const AssetLoadResult& result);
  void playStory(const std::string& choice);
  void processStoryXML(const plat::XmlElement& root);
  void onStoryMovie(const AssetLoadResult& result);
  void addLocalBackButton();
  void onLocalBackClicked();
  void storyEnded();
  void modeScreenTeardown();
  void destroyStoryPlay();
  void showWayOut(const std::string& why);
  void lowerOverlay();

  ContentRecordPtr m_storyData;
  std::shared_ptr<plat::Sprite> m_container;
  std::unique_ptr<AssetLoader> m_storiesLoader;
  std::unique_ptr<AssetLoader> m_backdropLoader;
  std::shared_ptr<plat::MovieClip> m_storiesMc;
  std::shared_ptr<plat::Movie> m_storyLibrary;
  std::shared_ptr<plat::DisplayObject> m_backdrop;
  int m_storyTitleSoundNo = 0;
  int m_optionsBGSoundNo = 0;
  plat::Token m_optionsBgTimer;
  plat::Scope m_modeTaps;
  bool m_modeScreen = false;
  bool m_overlayUp = false;  // the loading overlay this player opened is still up
  bool m_isStatementBuilder = false;
  StoryDictionary m_storyDict;
  bool m_haveXML = false;
  std::unique_ptr<StoriesDocClass> m_storiesGenAs;
  std::unique_ptr<StoriesLyricsClass> m_storiesLyrAs;
  std::unique_ptr<StoriesLyricsClass_StatementBuilder> m_statementBuilder;
  std::shared_ptr<CustomButton> m_localBackButton;
  std::shared_ptr<plat::MovieClip> m_backbtn_local;
  plat::Token m_storyEndedListener;
};

}  // namespace app
