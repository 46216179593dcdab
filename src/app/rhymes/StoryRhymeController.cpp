// StoryRhymeController: mode screen, book start, local back, pause and resume, teardown.
#include "app/rhymes/StoryRhymeController.h"

#include <cmath>

#include "app/core/BabyModeButton.h"
#include "app/core/CustomButton.h"
#include "app/core/EmbeddedAssets.h"
#include "app/core/GeneralButtons.h"
#include "app/core/LoadingScreen.h"
#include "app/core/Screens.h"
#include "app/core/SharedObjectController.h"
#include "app/core/SoundManager.h"
#include "app/core/Utilities.h"
#include "app/home/MainButtons.h"
#include "app/home/SelectionHooks.h"
#include "app/rhymes/StoryRhymeBook.h"
#include "app/rhymes/storylyrics.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/loop/timer.h"
#include "platform/media/sound.h"
#include "platform/util/trace.h"

namespace app {
namespace {

// K' : the book key with its first "$NX" taken out.
std::string fileKey(std::string key) {
  // "$NX" is three characters, hence the 3: "tale$NXone" is found at 4 and becomes "taleone". A
  // second "$NX" would stay, and a key without one comes back unchanged.
  if (auto at = key.find("$NX"); at != std::string::npos) key.erase(at, 3);
  return key;
}

void setFrameRate(double fps) {
  if (Global::_stage) Global::_stage->setFrameRate(fps);
  plat::trace("story rhymes: frame rate " + std::to_string(static_cast<int>(fps)));
}

void takeOff(const std::shared_ptr<plat::DisplayObject>& obj) {
  if (obj) obj->removeFromParent();
}

}  // namespace

// The object is made with new and not freed; with its destructor deleted, a plain static object
// would not compile.
StoryRhymeController& StoryRhymeController::getInstance() {
  static StoryRhymeController* instance = new StoryRhymeController;
  return *instance;
}

// Asked afresh at each use, so pause and resume skip their song steps when no book runs or the
// book answers null for this key.
storylyrics* StoryRhymeController::song() const {
  return m_activityObj ? m_activityObj->songFor(openFileName) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Mode screen

void StoryRhymeController::startStory(const ContentRecordPtr& record) {
  // Tested before the teardown, so a null record leaves whatever is running untouched.
  if (!record) return;
  // Leaves m_storyData alone, which matters because record may be a reference to that very member,
  // as record() hands it out.
  destroyStoryPlay();
  m_storyData = record;
  loadOptionsSWF();
}

void StoryRhymeController::loadOptionsSWF() {
  m_container = std::make_shared<plat::Sprite>();
  m_container->setName("storyRhymes");
  // The container goes on the stage before the load starts: optionsBgLoaded reads a container
  // without a parent as the sign that the child has left.
  if (Global::_stage) Global::_stage->addChild(m_container);
  LoadingScreen::addLoadingScreen();
  // Remembers that the loading screen is owed one removal; either optionsBgLoaded or
  // destroyStoryPlay pays it and clears the flag.
  m_overlayUp = true;
  openFileName = recordField(*m_storyData, MainButtons::BTN_NAME);
  // The folder keeps the full key while the file name loses its "$NX": key "tale$NXone" gives
  // "tale$NXone/OPTION_BG/taleone_OPTIONBG".
  const std::string path = openFileName + "/OPTION_BG/" + fileKey(openFileName) + "_OPTIONBG";
  m_storiesLoader = std::make_unique<AssetLoader>();
  m_storiesLoader->load(
      path, [this](const AssetLoadResult& r) { optionsBgLoaded(&r); },
      [this, path](const std::string& error) {
        plat::trace("story rhymes: mode screen \"" + path + "\" could not be opened (" + error +
                    ")");
        // A failed load takes the same way as a good one, with null for the result, so the
        // overlay, screen id and back button steps still run.
        optionsBgLoaded(nullptr);
      });
}

void StoryRhymeController::optionsBgLoaded(const AssetLoadResult* result) {
  if (!m_container || !m_container->parent()) {
    // The back action ran while the movie loaded (the screen id was still the content
    // screen's) and another screen cleared the stage: the child has left, nothing shows.
    plat::trace("story rhymes: left while the mode screen loaded; nothing shows");
    // The loader is inside its own callback: it goes on the next frame.
    std::shared_ptr<AssetLoader> spent(m_storiesLoader.release());
    // After release() m_storiesLoader is null, so the destroy below finds no loader to unload or
    // free while that loader's callback is still running. The lambda holds the last reference.
    plat::delayedCall(0, [spent] {}).detach();
    destroy();
    return;
  }
  if (result && result->content) {
    m_storiesMc = result->content;
    if (Global::shouldPlayBG) {
      auto& sounds = SoundManager::getInstance();
      // Both sound numbers are kept because stopModeSounds needs them; 0 stands for a sound that
      // was not started.
      m_storyTitleSoundNo = sounds.playSound(openFileName + "/OPTION_BG/OptMusic.mp3");
      m_optionsBGSoundNo = sounds.playSound(openFileName + "/mainbg.mp3");
      plat::trace("story rhymes: mode music on (sounds " + std::to_string(m_storyTitleSoundNo) +
                  " and " + std::to_string(m_optionsBGSoundNo) + ")");
    }
    if (auto bg = m_storiesMc->find<plat::DisplayObject>("bg")) {
      Utilities::scalingHeight(bg, MODE_SCREEN_HEIGHT);
      m_container->addChild(bg);
      // The movie's size is measured once bg has left it.
      const double halfW = std::floor(m_storiesMc->width() / 2);
      const double halfH = std::floor(m_storiesMc->height() / 2);
      Utilities::placing(bg, Global::stageCenterX - halfW, Global::stageCenterY - halfH);
      auto bgBox = std::dynamic_pointer_cast<plat::DisplayObjectContainer>(bg);
      for (const char* mode : {"forme", "myself", "sing"}) {
        // Each lambda owns a copy of its mode name. The taps live in m_modeScope, which
        // destroyStoryPlay clears.
        Utilities::getDisplayObjectFromSWF(
            bgBox, mode, std::nullopt,
            [this, m = std::string(mode)](plat::Event&) { playStory(m); }, nullptr, &m_modeScope);
      }
    } else {
      plat::trace("story rhymes: the mode screen has no bg");
    }
  }
  Global::currentScreen = Screens::STORY_RHYMES;
  if (m_overlayUp) {
    m_overlayUp = false;
    LoadingScreen::removeLoadingScreen();
  }
  SelectionHooks::call(SelectionHooks::addBackButton, "addBackButton");
  plat::trace("story rhymes: mode screen of " + openFileName + ", music " +
              (m_storyTitleSoundNo ? "on" : "off"));
}

void StoryRhymeController::stopModeSounds() {
  if (!m_storyTitleSoundNo && !m_optionsBGSoundNo) return;
  auto& sounds = SoundManager::getInstance();
  if (m_storyTitleSoundNo) sounds.stopSound(m_storyTitleSoundNo);
  if (m_optionsBGSoundNo) sounds.stopSound(m_optionsBGSoundNo);
  // Zeroing both numbers makes the next call return at once; playStory calls this directly and
  // then again through destroyStoryPlay.
  m_storyTitleSoundNo = m_optionsBGSoundNo = 0;
  plat::trace("story rhymes: mode music stopped");
}

// ---------------------------------------------------------------------------------------------
// Book start

void StoryRhymeController::playStory(const std::string& mode) {
  // Copied first, because mode refers to the string inside the tap's lambda, and destroyStoryPlay
  // clears the scope that holds that tap. The later steps read m_StoryMode.
  m_StoryMode = mode;
  plat::trace("story rhymes: mode " + mode);
  stopModeSounds();
  if (m_container) {
    takeOff(m_container);
    m_container->removeChildren();
  }
  SelectionHooks::call(SelectionHooks::killBackButton, "killBackButton");
  // Clears the mode screen's layers but keeps the record, openFileName and m_StoryMode, which the
  // book load still needs.
  destroyStoryPlay();
  loadStoriesSWF();
}

void StoryRhymeController::loadStoriesSWF() {
  const std::string path = openFileName + "/SWF/" + fileKey(openFileName) + "_SWF";
  m_storiesLoader = std::make_unique<AssetLoader>();
  m_storiesLoader->load(
      path, [this](const AssetLoadResult& r) { storiesLoaded(r); },
      [path](const std::string& error) {
        // The screen stays empty under "STORY_RHYMES"; the back key still leaves.
        plat::trace("story rhymes: book \"" + path + "\" could not be opened (" + error + ")");
      });
}

void StoryRhymeController::storiesLoaded(const AssetLoadResult& result) {
  // A result without content builds nothing: no container, no book and no local back button.
  if (!result.content) return;
  m_container = std::make_shared<plat::Sprite>();
  m_container->setName("storyRhymes");
  if (Global::_stage) Global::_stage->addChild(m_container);
  m_storiesMc = result.content;
  m_container->addChild(m_storiesMc);
  loadStoryClasses();
}

void StoryRhymeController::loadStoryClasses() {
  // Only "sing" picks the sung class; "forme" and "myself" share the reading class and differ just
  // in the mode handed to setHome. With the field "Red_Ridinghood", "sing" gives
  // "StoryRhymesAS.Red_Ridinghood" and "forme" gives "StoryRhymesAS.Red_RidinghoodReadMyself".
  const bool sing = m_StoryMode == "sing";
  std::string className = std::string(BookRegistry::PREFIX) +
                          recordField(*m_storyData, MainButtons::BTN_OPEN_FILE);
  if (!sing) className += BookRegistry::READ_MYSELF;
  m_activityObj = BookRegistry::create(className, Global::_stage);
  if (!m_activityObj) {
    plat::trace("story rhymes: no book class \"" + className + "\"");
  } else {
    plat::trace("story rhymes: book " + className + " in mode " + m_StoryMode);
    // After a sung end the cover takes every tap: the local back button goes above it, so the
    // child can leave also where the device has no back key.
    m_activityObj->setEndHook([this] {
      // Looked up when the hook runs, not when it is set: the button is made only after setHome,
      // by addLocalBackButton below.
      if (m_localBackButton && Global::_stage) Global::_stage->addChild(m_localBackButton);
    });
    // Comes after setEndHook because it starts the first scene; the hook has to be in place before
    // the book can reach its end.
    m_activityObj->setHome(m_storiesMc, m_StoryMode, Global::shouldPlayBG);
  }
  // Runs for an unknown class too, so the child can leave the bare movie. The button joins the
  // container after the movie and so lies above it.
  addLocalBackButton();
  if (sing) AddPauseButton();
}

// ---------------------------------------------------------------------------------------------
// Local back and pause buttons

void StoryRhymeController::addLocalBackButton() {
  m_backbtn_local = GeneralButtons::backBtn();
  // Returning here leaves m_localBackButton null, which the end hook and the teardown both test
  // for.
  if (!m_backbtn_local || !m_container) return;
  const bool baby = SharedObjectController::getIns().getFlag(SharedObjectController::BABY_MODE);
  CustomButton::Callback onTap = nullptr;
  // In baby mode the button itself gets no tap action; BabyModeButton is given the same back step
  // below and decides when to run it.
  if (!baby) onTap = [this](plat::PointerEvent&) { onLocalBackClicked(); };
  m_localBackButton = std::make_shared<CustomButton>(m_backbtn_local, onTap);
  m_localBackButton->setName("localBackButton");
  m_backbtn_local->setName("backClip");
  if (baby) BabyModeButton::getInstance().init(m_backbtn_local, [this] { onLocalBackClicked(); });
  // Offsets follow the button's own size: 100 wide and 80 high puts it at x 10, y 40.
  m_localBackButton->setX(0.1 * m_localBackButton->width());
  m_localBackButton->setY(0.5 * m_localBackButton->height());
  for (const char* part : {"_holdAnim", "msgHolder"}) {
    if (auto p = m_backbtn_local->find<plat::DisplayObject>(part)) p->setVisible(false);
  }
  m_container->addChild(m_localBackButton);
}

void StoryRhymeController::onLocalBackClicked() {
  plat::trace("story rhymes: local back to the mode screen");
  auto record = m_storyData;
  // startStory tears down as well; that second pass finds the members already empty. The record
  // survives both.
  destroyStoryPlay();
  startStory(record);
}

void StoryRhymeController::AddPauseButton() {
  m_pauseBtn = EmbeddedAssets::PauseBtn();
  if (!m_pauseBtn || !Global::_stage) return;
  m_pauseBtn->setName("pauseButton");
  Utilities::scalingHeight(m_pauseBtn, PAUSE_BUTTON_HEIGHT);
  // The button sits on the stage itself, not in m_container, so removing the container does not
  // take it away and destroyStoryPlay has to.
  Global::_stage->addChild(m_pauseBtn);
  // Placed by its top-left corner, whatever the symbol's origin.
  const auto b = m_pauseBtn->getBounds(Global::_stage.get());
  // Shifts the button by the gap between its present bounds and the wanted corner. With a stage
  // width of 1000, a button 100 wide, x 0 and b.x -50, the new x is 885 + 50 = 935: the left edge
  // lands at 885 and the right edge 15 short of the stage's.
  m_pauseBtn->setX(m_pauseBtn->x() + (Global::_width - b.width - 15) - b.x);
  m_pauseBtn->setY(m_pauseBtn->y() + 15 - b.y);
  m_pauseScope += m_pauseBtn->addEventListener(plat::ev::CLICK,
                                               [this](plat::Event&) { pauseApp(); });
}

// ---------------------------------------------------------------------------------------------
// Pause and resume

void StoryRhymeController::pauseApp() {
  // A second call while paused would put up another cover and resume button, and the members could
  // only remember the newer pair.
  if (lyricpause) return;
  lyricpause = true;
  if (storylyrics* s = song()) {
    if (s->sound_channel_rhyme) s->sound_channel_rhyme->stop();
    s->tweenhandle(true);
    // One step of lyrics_position counts as 500 ms of song, so position 37 resumes at 18500. The
    // channel's own position is not asked.
    chanPosiOnPause = s->lyrics_position * 500.0;
  }
  if (auto* mixer = plat::SoundMixer::current()) mixer->stopAll();
  // Has to follow stopAll, since it deals with the plays that call has just cut.
  if (m_activityObj) m_activityObj->soundsStopped();
  if (Global::_stage) {
    pausecover = GeneralButtons::blackScreen();
    if (pausecover) {
      pausecover->setName("pauseCover");
      // The cover goes on before the resume button and after the pause button, so it hides the
      // latter and leaves the former on top.
      Global::_stage->addChild(pausecover);
    }
    resume = EmbeddedAssets::ResumeBtn();
    if (resume) {
      resume->setName("resumeButton");
      Global::_stage->addChild(resume);
      Utilities::scalingwidth(resume, RESUME_BUTTON_WIDTH);
      Utilities::placing(resume, Global::_width / 2, Global::_height / 2);
      // Shares m_pauseScope with the pause button's tap; clearing the scope drops both, which is
      // why endPause registers one of them again.
      m_pauseScope += resume->addEventListener(plat::ev::CLICK,
                                               [this](plat::Event&) { resumeApp(); });
    }
  }
  plat::trace("story rhymes: paused, resume at " +
              std::to_string(static_cast<long long>(chanPosiOnPause)) + " ms");
  m_fpsZero = plat::delayedCall(FPS_ZERO_DELAY_MS, [this] {
    // The flag is tested again when the delay fires, so a pause that has ended by then does not
    // stop the frames.
    if (lyricpause) setFrameRate(0);  // fpszero
  });
}

void StoryRhymeController::resumeApp() {
  if (!lyricpause) return;
  // Cancelled before the rate goes back up, so a resume within 50 ms is not followed by a late
  // drop to 0.
  m_fpsZero.cancel();
  setFrameRate(BOOK_FRAME_RATE);
  lyricpause = false;
  if (storylyrics* s = song()) {
    s->tweenhandle(false);
    // Playing gives a new channel; storing it in the song lets the next pause stop the right one.
    if (s->rhyme_poem) s->sound_channel_rhyme = s->rhyme_poem->play(chanPosiOnPause);
  }
  endPause();
  plat::trace("story rhymes: resumed from " +
              std::to_string(static_cast<long long>(chanPosiOnPause)) + " ms");
}

// The resume button (with its tap) and the cover go.
void StoryRhymeController::endPause() {
  // Clears the resume tap and, with it, the pause button's tap, which is added again below so that
  // the book can be paused once more.
  m_pauseScope.destroy();
  if (m_pauseBtn) {
    m_pauseScope += m_pauseBtn->addEventListener(plat::ev::CLICK,
                                                 [this](plat::Event&) { pauseApp(); });
  }
  takeOff(resume);
  takeOff(pausecover);
  resume.reset();
  pausecover.reset();
}

// ---------------------------------------------------------------------------------------------
// Teardown

void StoryRhymeController::destroyStoryPlay() {
  // 1. the book
  if (auto book = std::move(m_activityObj)) {
    // The member is null while remove runs, so song() or a nested teardown finds no book. The book
    // object itself is freed when this block ends.
    m_activityObj.reset();
    book->remove();
  }
  // 2. the pause button
  m_pauseScope.destroy();
  takeOff(m_pauseBtn);
  m_pauseBtn.reset();
  // 3. a pause still on ends
  m_fpsZero.cancel();
  if (lyricpause) {
    takeOff(resume);
    takeOff(pausecover);
    resume.reset();
    pausecover.reset();
    // Unlike resumeApp, this restores the frame rate without restarting the song, whose book has
    // just been removed.
    setFrameRate(BOOK_FRAME_RATE);
    lyricpause = false;
  }
  // 4. the local back button
  if (m_localBackButton) {
    // Called in either mode, without reading the baby flag again, so a flag changed since the
    // button was made does not matter.
    BabyModeButton::getInstance().destroy();
    m_localBackButton->destroy();
    takeOff(m_localBackButton);
  }
  m_localBackButton.reset();
  m_backbtn_local.reset();
  // 5. the loader
  m_modeScope.destroy();
  if (m_storiesLoader) m_storiesLoader->unloadLoader();
  m_storiesLoader.reset();
  // Still set when the child leaves before optionsBgLoaded has run; without this the loading
  // screen would stay up.
  if (m_overlayUp) {
    m_overlayUp = false;
    LoadingScreen::removeLoadingScreen();
  }
  // 6. the container
  if (m_container) {
    takeOff(m_container);
    m_container->removeChildren();
  }
  // A null container also tells optionsBgLoaded that the mode screen is no longer wanted.
  m_container.reset();
  // 7. the mode screen's sounds
  stopModeSounds();
  // 8. the references
  m_storiesMc.reset();
  chanPosiOnPause = 0;
}

void StoryRhymeController::destroy() {
  // Read before the teardown empties both members; it only keeps a repeated destroy from writing
  // the trace line again.
  const bool running = m_storyData || m_container;
  destroyStoryPlay();
  m_storyData.reset();
  if (running) plat::trace("story rhymes: torn down");
}

}  // namespace app
