// StoriesController: mode screen, mode choice, story set-up, in-story back and teardown.
#include "app/stories/StoriesController.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "app/core/AppEvents.h"
#include "app/core/AssetLoader.h"
#include "app/core/BabyModeButton.h"
#include "app/core/CustomButton.h"
#include "app/core/FileLookup.h"
#include "app/core/GeneralButtons.h"
#include "app/core/LoadingScreen.h"
#include "app/core/Main.h"
#include "app/core/Screens.h"
#include "app/core/SharedObjectController.h"
#include "app/core/SoundManager.h"
#include "app/core/Utilities.h"
#include "app/core/XMLExtractor.h"
#include "app/home/MainButtons.h"
#include "app/stories/Quiz.h"
#include "app/stories/ScreensAfterStoryEnded.h"
#include "app/stories/StoriesDocClass.h"
#include "app/stories/StoriesLyricsClass.h"
#include "app/stories/StoriesLyricsClass_StatementBuilder.h"
#include "app/stories/StoryCompletionHandler.h"
#include "platform/display/bitmap.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/loop/timer.h"
#include "platform/movie/movie.h"
#include "platform/render/renderer.h"
#include "platform/util/trace.h"

namespace app {

namespace {
// Runs one story from its mode screen to its end. startStory loads the mode picture, a tap or a
// delay calls playStory, which reads the data file, and processStoryXML then loads the story movie
// that onStoryMovie plays. m_storyData marks an open story: the callbacks check it and do nothing
// once destroy has cleared it. destroyStoryPlay removes the screens and players but keeps the
// record, so the in-story back button can open the same story again.
StoriesController*& instanceSlot() {
  static StoriesController* instance = nullptr;
  return instance;
}
}  // namespace

StoriesController& StoriesController::getInstance() {
  auto& slot = instanceSlot();
  if (!slot) slot = new StoriesController;
  return *slot;
}

void StoriesController::resetInstance() {
  auto& slot = instanceSlot();
  if (!slot) return;
  slot->destroy();
  // destroy leaves this stage listener in place, and its callback holds a pointer to the object,
  // so it is cancelled before the delete.
  slot->m_storyEndedListener.cancel();
  delete slot;
  slot = nullptr;
}

std::string StoriesController::storyFolder(const ContentRecord& record) {
  // A record without a download name uses its button name as the folder.
  std::string down = recordField(record, MainButtons::BTN_DOWN_NAME);
  return down.empty() ? recordField(record, MainButtons::BTN_NAME) : down;
}

std::string StoriesController::storyKey(const ContentRecord& record) {
  std::string folder = storyFolder(record);
  constexpr std::string_view marker = "$NX";
  // The size is checked first, because subtracting the marker's length from a shorter name would
  // wrap around. "Foo$NX" gives "Foo"; a name without the ending is returned whole.
  if (folder.size() >= marker.size() &&
      folder.compare(folder.size() - marker.size(), marker.size(), marker) == 0)
    folder.resize(folder.size() - marker.size());
  return folder;
}

// --- The mode screen --------------------------------------------------------------------------

void StoriesController::startStory(const ContentRecordPtr& record) {
  // A play that is still open has to be torn down first, as onLocalBackClicked does, since
  // m_container is replaced below without being taken off the stage.
  if (!record) return;
  m_storyData = record;
  // The screen is the story player's from now on, so the back key reaches destroy also while
  // the mode picture is still loading.
  Global::currentScreen = Screens::STORIES;
  m_container = std::make_shared<plat::Sprite>();
  m_container->setName("storiesContainer");
  if (Global::_stage) Global::_stage->addChild(m_container);
  LoadingScreen::addLoadingScreen();
  // Remembers that this class put the loading screen up, so that lowerOverlay removes it once,
  // whichever path gets there first.
  m_overlayUp = true;
  // The folder keeps the full name while the file uses the shortened one: "Foo$NX" gives
  // "Foo$NX/OPTION_BG/Foo_OPTIONBG".
  const std::string path =
      storyFolder(*record) + "/OPTION_BG/" + storyKey(*record) + "_OPTIONBG";
  m_storiesLoader = std::make_unique<AssetLoader>();
  m_storiesLoader->load(
      path, [this](const AssetLoadResult& r) { onModeMovie(r); },
      [this, path](const std::string& error) {
        showWayOut("the mode screen " + path + ": " + error);
      });
  plat::trace("StoriesController: opening the mode screen " + path);
}

void StoriesController::showWayOut(const std::string& why) {
  plat::trace("StoriesController: cannot load " + why + "; the back button leads out");
  // Does nothing when the overlay is already down, as after a failure that follows the mode
  // screen. m_storyData stays set, so destroy still has a story to close.
  lowerOverlay();
  Global::currentScreen = Screens::STORIES;
  Main::getInstance().addBackButton();
}

void StoriesController::onModeMovie(const AssetLoadResult& result) {
  // The picture may arrive after destroy has cleared the story; then nothing is built.
  if (!m_storyData || !m_container || !result.content) return;
  m_storiesMc = result.content;
  const std::string down = recordField(*m_storyData, MainButtons::BTN_DOWN_NAME);
  const std::string name = recordField(*m_storyData, MainButtons::BTN_NAME);
  const std::string shipped = "OfflineStories/" + Global::currentLanguage + "/" + name;
  auto& sounds = SoundManager::getInstance();
  // Title music, and the story's music while music is on.
  const std::string title = down + "/OPTION_BG/OptMusic.mp3";
  // The copy on the device wins; otherwise the shipped one for the current language is played. An
  // empty download name is ruled out first, since it would give a path without a folder. The
  // returned id is kept for modeScreenTeardown.
  m_storyTitleSoundNo = sounds.playSound(
      !down.empty() && Utilities::checkFileInDevice(title) ? title
                                                           : shipped + "/OPTION_BG/OptMusic.mp3");
  if (Global::shouldPlayBG) {
    const std::string music = down + "/mainbg.mp3";
    m_optionsBGSoundNo = sounds.playSound(
        !down.empty() && Utilities::checkFileInDevice(music) ? music : shipped + "/mainbg.mp3");
  }
  // The picture at 1.01 H, its top-left corner placed so that it is centred.
  Utilities::scalingHeight(m_storiesMc, MODE_MOVIE_HEIGHT);
  m_container->addChild(m_storiesMc);
  const double w = m_storiesMc->width(), h = m_storiesMc->height();
  // The offset is a whole number: a width of 1025 is shifted by 512, not 512.5.
  m_storiesMc->setX(Global::stageCenterX - std::floor(w / 2));
  m_storiesMc->setY(Global::stageCenterY - std::floor(h / 2));
  // Set before the backdrop load, the timer and the taps, because onBackdrop and playStory both
  // turn away when it is false.
  m_modeScreen = true;
  // Only a picture no wider than the stage gets a backdrop. No error handler is passed, as the
  // mode screen works without one.
  if (w <= Global::_width) {
    m_backdropLoader = std::make_unique<AssetLoader>();
    m_backdropLoader->load(
        storyFolder(*m_storyData) + "/OPTION_BG/" + storyKey(*m_storyData) + "_OPTIONBG",
        [this](const AssetLoadResult& r) { onBackdrop(r); });
  }
  // The mode choice: the first of a tap or the delay.
  m_optionsBgTimer = plat::delayedCall(MODE_DELAY_MS, [this] { playStory(""); });
  auto bg = m_storiesMc->find<plat::MovieClip>("bg");
  // Makes one listener for each choice. Stopping the event matters because the buttons lie inside
  // "bg": a tap on "myself" would otherwise go on to the listener there, which reports "bg".
  auto tapAction = [this](const std::string& choice) {
    return [this, choice](plat::Event& e) {
      e.stopPropagation();
      playStory(choice);
    };
  };
  if (bg) {
    for (const char* choice : {"forme", "myself"}) {
      if (auto btn = bg->find<plat::DisplayObject>(choice))
        m_modeTaps += btn->addEventListener(plat::ev::CLICK, tapAction(choice));
    }
    // A tap beside the buttons counts as "bg", which playStory treats like "forme" and like no tap
    // at all.
    m_modeTaps += bg->addEventListener(plat::ev::CLICK, tapAction("bg"));
    if (auto dom = bg->getChildByName("domyself")) {
      // The third choice is for English only; in other languages its button is hidden and gets no
      // listener.
      if (Global::currentLanguage == "en") {
        m_modeTaps += dom->addEventListener(plat::ev::CLICK, tapAction("domyself"));
      } else {
        dom->setVisible(false);
        plat::trace("StoriesController: do it myself hidden (" + Global::currentLanguage + ")");
      }
    }
  }
  Global::currentScreen = Screens::STORIES;
  lowerOverlay();
  Main::getInstance().addBackButton();
  plat::trace("StoriesController: mode screen up");
}

void StoriesController::lowerOverlay() {
  // Several paths end here, so the flag makes a second call harmless.
  if (!m_overlayUp) return;
  m_overlayUp = false;
  LoadingScreen::removeLoadingScreen();
}

void StoriesController::onBackdrop(const AssetLoadResult& result) {
  // The loader moves into a local variable, which clears the member and keeps the loaded content
  // available until the copy has been drawn.
  auto loader = std::move(m_backdropLoader);
  if (!m_modeScreen || !m_container || !result.content) {
    plat::trace("StoriesController: the mode screen was left; its backdrop is dropped");
    if (loader) loader->unloadLoader();
    return;
  }
  // The copy is drawn and blurred at BACKDROP_SCALE (with the blur scaled alike) and then
  // stretched to the stage: once blurred, the full-size copy looks the same at a quarter of the
  // pixels.
  const plat::Rect b = result.content->getBounds(nullptr);
  const double k = BACKDROP_SCALE;
  // Rounded up so that no edge is cut off, and at least 1 so that the bitmap is not empty. At a
  // scale of 0.5 a width of 1001 gives 501.
  const int bw = std::max(1, static_cast<int>(std::ceil(b.width * k)));
  const int bh = std::max(1, static_cast<int>(std::ceil(b.height * k)));
  auto pixels = std::make_shared<plat::BitmapData>(bw, bh, true, 0);
  plat::Matrix m;
  m.a = m.d = k;
  // Moves the content's top-left corner to 0, 0 of the bitmap. With b.x at -40 and a scale of 0.5
  // the shift is 20, and -40 * 0.5 + 20 is 0.
  m.tx = -b.x * k;
  m.ty = -b.y * k;
  plat::Renderer::drawInto(*pixels, *result.content, m);
  plat::applyFilter(*pixels,
                    plat::BlurFilter{BACKDROP_BLUR * k, BACKDROP_BLUR * k, BACKDROP_QUALITY});
  // The pixels are drawn by now, so the loaded copy is no longer needed.
  if (loader) loader->unloadLoader();
  auto picture = std::make_shared<plat::Bitmap>(pixels);
  picture->setName("modeBackdrop");
  // The stretch to the stage's width comes before the placing, which uses the final width and
  // height.
  Utilities::scalingwidth(picture, 1);
  // Index 0 puts it behind the picture, which is already in the container.
  m_container->addChildAt(picture, 0);
  picture->setX(Global::stageCenterX - picture->width() / 2);
  picture->setY(Global::stageCenterY - picture->height() / 2);
  m_backdrop = picture;
  plat::trace("StoriesController: blurred backdrop behind the mode screen");
}

void StoriesController::modeScreenTeardown() {
  auto& sounds = SoundManager::getInstance();
  // Runs from playStory and again from destroyStoryPlay. The ids are set to 0 below, so the second
  // run does not stop the sounds twice.
  if (m_storyTitleSoundNo) sounds.stopSound(m_storyTitleSoundNo);
  if (m_optionsBGSoundNo) sounds.stopSound(m_optionsBGSoundNo);
  m_storyTitleSoundNo = m_optionsBGSoundNo = 0;
  // Without this the delay could still make a choice after a tap or after the screen was left.
  m_optionsBgTimer.cancel();
  m_modeTaps.destroy();
  m_modeScreen = false;
  if (m_backdropLoader) m_backdropLoader->unloadLoader();
  m_backdropLoader.reset();
  m_backdrop.reset();
}

void StoriesController::playStory(const std::string& choice) {
  // The first choice wins: the teardown below clears the flag, so a later tap or timer call
  // returns here.
  if (!m_modeScreen) return;
  // 1, 2. The mode screen goes.
  modeScreenTeardown();
  if (m_container) {
    m_container->removeFromParent();
    Utilities::clean(m_container);
  }
  m_container.reset();
  Main::getInstance().killBackButton();
  // 3. The mode.
  StoriesLyricsClass::allowSound = choice.empty() || choice == "forme" || choice == "bg";
  // No tap, "forme" and "bg" play with sound; "myself" plays without. "domyself" also switches
  // allowSound off, so the trace tests this flag first to name the right mode.
  m_isStatementBuilder = choice == "domyself";
  plat::trace("StoriesController: mode " +
              std::string(m_isStatementBuilder             ? "do it myself"
                          : StoriesLyricsClass::allowSound ? "read to me"
                                                           : "read myself") +
              (choice.empty() ? " (no tap)" : " (" + choice + ")"));
  // 4. The rest of the mode screen goes; the record and the flag stay.
  destroyStoryPlay();
  // Tested after destroyStoryPlay, which leaves the record and m_isStatementBuilder alone for the
  // steps that follow.
  if (!m_storyData) return;
  // 5, 6. The data file.
  const std::string dataPath = storyFolder(*m_storyData) + "/DATA/storiesData.xml";
  const FileLocation loc = FileLookup::getFileFromString(dataPath);
  std::error_code ec;
  // The size can be checked only for a file with a native path. Other locations, and files whose
  // size cannot be read, go on to the reader, which reports its own errors.
  if (auto native = loc.native(); native && loc.exists()) {
    const auto size = std::filesystem::file_size(*native, ec);
    if (!ec && size > MAX_DATA_FILE_BYTES) {
      showWayOut("the data file " + dataPath + ": it is larger than " +
                 std::to_string(MAX_DATA_FILE_BYTES) + " bytes");
      return;
    }
  }
  m_haveXML = false;
  XMLExtractor reader;
  reader.load(
      dataPath, [this](const plat::XmlElement& root) { processStoryXML(root); },
      [this, dataPath](const std::string& message) {
        showWayOut("the data file " + dataPath + ": " + message);
      });
}

void StoriesController::processStoryXML(const plat::XmlElement& root) {
  m_haveXML = true;
  // Kept in a member because the players receive its address in InitSettings; destroyStoryPlay
  // releases them before it clears the dictionary.
  m_storyDict = buildStoryDictionary(root, Global::currentLanguage);
  if (!m_storyData) return;
  // 7. The story movie.
  if (m_storiesLoader) m_storiesLoader->unloadLoader();
  const std::string path =
      storyFolder(*m_storyData) + "/SWF/" + storyKey(*m_storyData) + "_SWF";
  m_storiesLoader = std::make_unique<AssetLoader>();
  m_storiesLoader->load(
      path, [this](const AssetLoadResult& r) { onStoryMovie(r); },
      [this, path](const std::string& error) {
        showWayOut("the story movie " + path + ": " + error);
      });
}

// --- The playback -----------------------------------------------------------------------------

void StoriesController::onStoryMovie(const AssetLoadResult& result) {
  // A movie that arrives after destroy is ignored, since the record is gone.
  if (!m_storyData || !result.content) return;
  LoadingScreen::removeLoadingScreen();
  m_storiesMc = result.content;
  m_storyLibrary = result.movie;
  m_container = std::make_shared<plat::Sprite>();
  m_container->setName("storiesContainer");
  if (Global::_stage) Global::_stage->addChild(m_container);
  m_container->addChild(m_storiesMc);
  m_storiesGenAs = std::make_unique<StoriesDocClass>(Global::_stage);
  m_storiesGenAs->loadRhyme(m_storiesMc);
  // Exactly one of the two players is created, so the teardown and the sound count test both
  // pointers.
  if (m_isStatementBuilder) {
    m_statementBuilder = std::make_unique<StoriesLyricsClass_StatementBuilder>();
    m_statementBuilder->InitSettings(Global::_stage, &m_storyDict, m_storiesMc,
                                     storyFolder(*m_storyData),
                                     recordField(*m_storyData, MainButtons::BTN_NAME),
                                     m_storyLibrary);
  } else {
    m_storiesLyrAs = std::make_unique<StoriesLyricsClass>();
    m_storiesLyrAs->InitSettings(Global::_stage, &m_storyDict, m_storiesMc,
                                 storyFolder(*m_storyData), m_storyLibrary);
  }
  addLocalBackButton();
  // Added once and kept through the back button and destroy. The check stops a second story from
  // adding another listener, which would handle one ending twice.
  if (Global::_stage && !m_storyEndedListener.active()) {
    m_storyEndedListener = Global::_stage->addEventListener(
        AppEvents::STORY_ENDED, [this](plat::Event&) { storyEnded(); },
        {.key = {this, "storyEnded"}});
  }
  plat::trace("StoriesController: story playing");
}

void StoriesController::addLocalBackButton() {
  m_backbtn_local = GeneralButtons::backBtn();
  if (!m_backbtn_local || !m_container) return;
  m_backbtn_local->setName("backbtn_local");
  // In baby mode the button gets no click action of its own; BabyModeButton receives the callback
  // instead. Both ways end in onLocalBackClicked.
  if (SharedObjectController::getIns().getFlag(SharedObjectController::BABY_MODE)) {
    m_localBackButton = std::make_shared<CustomButton>(m_backbtn_local);
    BabyModeButton::getInstance().init(m_backbtn_local, [this] { onLocalBackClicked(); });
  } else {
    m_localBackButton = std::make_shared<CustomButton>(
        m_backbtn_local, [this](plat::PointerEvent&) { onLocalBackClicked(); });
  }
  m_localBackButton->setName("storyBackButton");
  // The place is a multiple of the button's own size, so it moves with the scale: a factor of 0.6
  // and a width of 100 give x 60.
  m_localBackButton->setX(BACK_BUTTON_X * m_localBackButton->width());
  m_localBackButton->setY(BACK_BUTTON_Y * m_localBackButton->height());
  for (const char* part : {"_holdAnim", "msgHolder"})
    if (auto p = m_backbtn_local->getChildByName(part)) p->setVisible(false);
  m_container->addChild(m_localBackButton);
}

void StoriesController::onLocalBackClicked() {
  // The button is torn down inside its own callback: the rest runs on the next frame.
  plat::delayedCall(0, [this, record = m_storyData] {
    // The record is captured at the tap. If the story was closed or another one opened before this
    // runs, the back action is dropped.
    if (m_storyData != record || !record) return;
    plat::trace("StoriesController: in-story back; the mode screen again");
    // Has to come before startStory, which replaces the container and the loader with new ones.
    destroyStoryPlay();
    startStory(record);
  }).detach();
}

void StoriesController::storyEnded() {
  if (!m_storyData) return;
  // The back button goes before the completion handler takes over. The player itself stays until
  // destroy or destroyStoryPlay runs.
  Main::getInstance().killBackButton();
  StoryCompletionHandler::manage(m_storyData);
}

// --- Teardown ---------------------------------------------------------------------------------

void StoriesController::destroyStoryPlay() {
  // 1. In-story back button.
  if (m_localBackButton) {
    // Called in normal mode too, since nothing here remembers which way the button was set up.
    BabyModeButton::getInstance().destroy();
    m_localBackButton->destroy();
    m_localBackButton->removeFromParent();
  }
  m_localBackButton.reset();
  m_backbtn_local.reset();
  // 2. Movie loader.
  if (m_storiesLoader) m_storiesLoader->unloadLoader();
  m_storiesLoader.reset();
  // 3. Container.
  if (m_container) {
    m_container->removeFromParent();
    Utilities::clean(m_container);
  }
  m_container.reset();
  // 4. Mode screen.
  modeScreenTeardown();
  // 5. Overlay and driver.
  if (m_storiesLyrAs) {
    // The pending timeout goes before the things it could act on, and both calls come before the
    // player is released.
    m_storiesLyrAs->removeTimeout();
    m_storiesLyrAs->removeAllStuff();
  }
  m_storiesLyrAs.reset();
  if (m_statementBuilder) {
    m_statementBuilder->removeTimeout();
    m_statementBuilder->removeAllStuff();
  }
  m_statementBuilder.reset();
  m_storiesGenAs.reset();
  // 6.
  m_storyDict.clear();
  // Dropped last, when both players and the document class that were given this movie are gone.
  m_storiesMc.reset();
  m_storyLibrary.reset();
  m_haveXML = false;
}

void StoriesController::destroy() {
  // Read before the record is cleared. destroy is also called when no story is open, and then the
  // check of the sounds and its trace are skipped.
  const bool wasActive = m_storyData != nullptr;
  // Nothing of a finished story acts later: its win screen, popups and quiz go with it.
  StoryCompletionHandler::cancel();
  // These popups do not call back into this controller from their destroy, so the two teardowns
  // cannot loop.
  ScreensAfterStoryEnded::getIns().destroy();
  Quiz::getIns().destroy();
  // The player's own sounds, to check after the teardown that none of them plays on.
  std::vector<int> ids{m_storyTitleSoundNo, m_optionsBGSoundNo};
  // The ids are collected before destroyStoryPlay, which zeroes the controller's own and releases
  // the players that hold the rest.
  if (m_storiesLyrAs) {
    ids.push_back(m_storiesLyrAs->narrationId());
    ids.push_back(m_storiesLyrAs->musicId());
  }
  if (m_statementBuilder) ids.push_back(m_statementBuilder->musicId());
  destroyStoryPlay();
  m_storyData.reset();
  // Left while the mode picture was still loading: its overlay goes too.
  lowerOverlay();
  if (!wasActive) return;
  int live = 0;
  for (int id : ids)
    if (id && SoundManager::getInstance().isLive(id)) ++live;
  plat::trace("StoriesController: destroyed; story sounds still playing: " +
              std::to_string(live));
}

// Adds up title, music, narration and tap sounds over whichever objects exist. Narration, music
// and two tap sounds give 4. An id of 0 means no sound and is not looked up.
int StoriesController::soundsPlaying() const {
  auto& sounds = SoundManager::getInstance();
  int n = 0;
  for (int id : {m_storyTitleSoundNo, m_optionsBGSoundNo})
    if (id && sounds.isLive(id)) ++n;
  if (m_storiesLyrAs) {
    if (m_storiesLyrAs->narrationId() && sounds.isLive(m_storiesLyrAs->narrationId())) ++n;
    if (m_storiesLyrAs->musicId() && sounds.isLive(m_storiesLyrAs->musicId())) ++n;
    if (auto* d = m_storiesLyrAs->driver()) n += d->_tapClass.tapSound.playingCount();
  }
  if (m_statementBuilder) {
    if (m_statementBuilder->musicId() && sounds.isLive(m_statementBuilder->musicId())) ++n;
    // The statement builder answers with a yes or no instead of an id, so its narration adds at
    // most 1.
    if (m_statementBuilder->narrationPlaying()) ++n;
    if (auto* d = m_statementBuilder->driver()) n += d->_tapClass.tapSound.playingCount();
  }
  if (m_storiesGenAs) n += m_storiesGenAs->_tapClass.tapSound.playingCount();
  return n;
}

}  // namespace app
