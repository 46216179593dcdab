// ScreensAfterStoryEnded: up next with its countdown, the choice of stories, home or replay.
#include "app/stories/ScreensAfterStoryEnded.h"

#include <algorithm>

#include "app/core/AnimController.h"
#include "app/core/AppEvents.h"
#include "app/core/AssetLoader.h"
#include "app/core/Constants.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "app/core/Main.h"
#include "app/core/SoundManager.h"
#include "app/core/Utilities.h"
#include "app/home/MainButtons.h"
#include "app/parents/CustomRateBox.h"
#include "app/parents/NativeRateUs.h"
#include "app/parents/RatingManager.h"
#include "app/rhymes/StoryRhymeController.h"
#include "app/stories/Quiz.h"
#include "app/stories/QuizXML.h"
#include "app/stories/StoriesController.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/loop/timer.h"
#include "platform/util/trace.h"

namespace app {

namespace {
// Puts the popups over a finished story's last scene and turns a tap or the end of a countdown
// into the next screen. show loads the movie, onMovie picks the first popup, and takePopup moves
// that popup's clip from the movie into m_container. Leaving goes through later, which acts only
// while m_generation is unchanged; destroy raises that number, so loads and actions still waiting
// come to nothing. The tiles belong to the shared thumbnails movie, so returnTiles has to run
// before the container is cleaned or another popup borrows.
ScreensAfterStoryEnded*& instanceSlot() {
  static ScreensAfterStoryEnded* instance = nullptr;
  return instance;
}
}  // namespace

ScreensAfterStoryEnded& ScreensAfterStoryEnded::getIns() {
  auto& slot = instanceSlot();
  if (!slot) slot = new ScreensAfterStoryEnded;
  return *slot;
}

void ScreensAfterStoryEnded::resetInstance() {
  auto& slot = instanceSlot();
  if (!slot) return;
  // The borrowed tiles must be back in the thumbnails movie before the object that remembers their
  // places is deleted.
  slot->destroy();
  delete slot;
  slot = nullptr;
}

std::vector<ContentRecordPtr> ScreensAfterStoryEnded::candidates(
    const std::vector<ContentRecordPtr>& onDevice, const ContentRecordPtr& finished) {
  std::vector<ContentRecordPtr> out;
  bool removed = false;
  for (const auto& r : onDevice) {
    if (!r) continue;
    // Compares the record pointers, not the names, and drops the first match alone. With A
    // finished, the stories A, B, A give B, A.
    if (!removed && r == finished) {
      removed = true;
      continue;
    }
    const std::string type = recordField(*r, MainButtons::BTN_TYPE);
    if (type == "stories" || type == "storyRhyme") out.push_back(r);
  }
  return out;
}

bool ScreensAfterStoryEnded::quizOffered(const std::string& story) {
  // The language is tested first, so the question set is looked up for English alone. A missing
  // set and a set without questions both mean no quiz.
  if (Global::currentLanguage != SupportedLanguages::ENGLISH) return false;
  auto set = QuizXML::getCurrentStory_Object(story);
  return set && !set->questions.empty();
}

bool ScreensAfterStoryEnded::countdownRunning() const {
  // m_countdown is also set while the clip is frozen or waiting for the rate box, so the
  // registration with AnimController tells whether it really runs.
  return m_countdown && AnimController::getInstance().isRegistered(m_countdown.get());
}

// --- Show -------------------------------------------------------------------------------------

void ScreensAfterStoryEnded::show(const ContentRecordPtr& finished) {
  // Taking down an earlier show first brings its tiles back and raises m_generation, so the number
  // copied below belongs to this show.
  destroy();
  m_finished = finished;
  m_candidates = candidates(
      MainButtons::getCurrentCategoryDownloadedGames(Global::CurrentIcon), finished);
  m_loader = std::make_unique<AssetLoader>();
  const int generation = m_generation;
  m_loader->load(
      MOVIE,
      [this, generation](const AssetLoadResult& r) {
        // A result for popups that were taken down meanwhile is dropped: loaded under generation
        // 1, it no longer matches once destroy has made it 2.
        if (generation == m_generation) onMovie(r);
      },
      [](const std::string& error) {
        plat::trace("ScreensAfterStoryEnded: the popups did not load (" + error +
                    "); the story's last scene stays");
      });
}

void ScreensAfterStoryEnded::onMovie(const AssetLoadResult& result) {
  if (!result.content || !Global::_stage) return;
  m_root = result.content;
  m_container = std::make_shared<plat::Sprite>();
  m_container->setName("afterStoryPopups");
  Global::_stage->addChild(m_container);
  // setUpNext indexes m_candidates and needs at least one entry, so an empty list has to take the
  // other branch.
  if (!m_candidates.empty() && Global::CurrentIcon != "surprise")
    setUpNext();
  else
    setHomeReplay();
}

std::shared_ptr<plat::MovieClip> ScreensAfterStoryEnded::takePopup(int frame, const char* name) {
  if (!m_root || !m_container) return nullptr;
  // The movie goes to the frame before the search, because the named clip is on the display list
  // of its own frame.
  m_root->gotoAndStop(frame);
  m_frame = frame;
  auto popup = m_root->find<plat::MovieClip>(name);
  if (!popup) {
    plat::traceMissing(std::string("ScreensAfterStoryEnded: the popups movie has no ") + name);
    return nullptr;
  }
  // On a stage 1000 px high the popup becomes 1030 px high. It is scaled before it is placed, so
  // the placing works with the final size.
  Utilities::scalingHeight(popup, POPUP_HEIGHT);
  m_container->addChild(popup);
  Utilities::placing(popup, Global::stageCenterX, Global::stageCenterY);
  m_popup = popup;
  return popup;
}

void ScreensAfterStoryEnded::onButton(const std::shared_ptr<plat::MovieClip>& popup,
                                      const char* name, std::function<void()> action) {
  // A popup without this button simply gets no listener. The listeners collect in m_taps, so
  // destroying that one scope silences the whole popup.
  auto btn = popup ? popup->find<plat::DisplayObject>(name) : nullptr;
  if (!btn) return;
  m_taps += btn->addEventListener(plat::ev::CLICK, [action](plat::Event& e) {
    e.stopPropagation();
    action();
  });
}

void ScreensAfterStoryEnded::wireQuiz(const std::shared_ptr<plat::MovieClip>& popup) {
  auto quiz = popup ? popup->find<plat::DisplayObject>("quizBtn") : nullptr;
  if (!quiz) return;
  // Global::current_story must still name the finished story here; startItem changes it only after
  // the popups are down.
  if (!quizOffered(Global::current_story)) {
    quiz->setVisible(false);
    return;
  }
  quiz->setVisible(true);
  onButton(popup, "quizBtn", [this] {
    GeneralSounds::play_Click_Sound();
    later([this] { openQuiz(); });
  });
}

void ScreensAfterStoryEnded::setHomeReplay() {
  // With no story to offer there is no countdown and no choice popup, so "moreStories" leads
  // straight to the content screen.
  auto popup = takePopup(HOME_REPLAY, "homeReplay");
  if (!popup) return;
  onButton(popup, "moreStories", [this] {
    GeneralSounds::play_Click_Sound();
    later([this] { goToContent(); });
  });
  // startItem plays the click and defers its own work, so this action needs no wrapping in later.
  onButton(popup, "replay", [this] { startItem(m_finished, true); });
  wireQuiz(popup);
  plat::trace("ScreensAfterStoryEnded: home or replay");
  askRating(false);
}

void ScreensAfterStoryEnded::setUpNext() {
  auto popup = takePopup(UP_NEXT, "upNext");
  if (!popup) return;
  // 1.
  if (auto title = popup->find<plat::TextField>("title_upNext"); title && Global::fontLoader) {
    Global::fontLoader->initFont(title, Language::getText(Language::AFTERSTORYSCREEN, "title_upNext"),
                                 "0xFFFFFF", "", "", true);
  }
  // 2.
  onButton(popup, "moreStories", [this] { later([this] { openChoice(); }); });
  onButton(popup, "replay", [this] { startItem(m_finished, true); });
  wireQuiz(popup);
  // 3.
  const int n = static_cast<int>(m_candidates.size());
  // The clamp keeps the index inside the list whatever the random call returns: with 3 candidates
  // it stays in 0 to 2, with 1 it is 0.
  const int index = std::clamp(static_cast<int>(Utilities::randomRange(0, n - 1)), 0, n - 1);
  m_chosen = m_candidates[index];
  // 4.
  if (auto place = popup->find<plat::DisplayObject>("frame")) borrowTile(m_chosen, place);
  // 5.
  auto timer = popup->find<plat::MovieClip>("timer");
  // Without the timer or its inner clip m_countdown stays null. startCountdown then does nothing
  // and the popup waits for a tap.
  m_countdown = timer ? timer->find<plat::MovieClip>("a") : nullptr;
  if (timer) onButton(popup, "timer", [this] { startItem(m_chosen, false); });
  if (m_countdown) m_countdown->gotoAndStop(1);
  plat::trace("ScreensAfterStoryEnded: up next \"" +
              recordField(*m_chosen, MainButtons::BTN_NAME) + "\" of " + std::to_string(n));
  // Comes last because it may start the countdown at once, which needs m_countdown rewound and
  // m_chosen set.
  askRating(true);
}

// Decides when the countdown begins: at once when no rating is due, not by itself with the native
// prompt, and on the closing event with the app's own box. The home or replay popup passes false,
// since it has no countdown.
void ScreensAfterStoryEnded::askRating(bool upNext) {
  if (!RatingManager::isEligible()) {
    if (upNext) startCountdown();
    return;
  }
  if (RatingManager::ratingTypeAfterStory() == RatingManager::NATIVE) {
    if (upNext && m_countdown) {
      // Frozen on its second-to-last frame until "timer" is tapped.
      m_countdown->gotoAndStop(std::max(1, m_countdown->totalFrames() - 1));
    }
    plat::trace("ScreensAfterStoryEnded: native rating prompt; the countdown waits");
    NativeRateUs::show();
    return;
  }
  plat::trace("ScreensAfterStoryEnded: the rate box; the countdown starts when it closes");
  if (upNext && Global::_stage) {
    // Listens before the box is shown, so that a close is not missed. The token is cancelled on
    // the first event, so a later one does not start the countdown again.
    m_rateClosed = Global::_stage->addEventListener(AppEvents::RATING_CANCELLED, [this](plat::Event&) {
      m_rateClosed.cancel();
      startCountdown();
    });
  }
  CustomRateBox::show();
}

void ScreensAfterStoryEnded::startCountdown() {
  // The countdown belongs to the up next popup alone; a start asked for on another frame is
  // ignored.
  if (!m_countdown || m_frame != UP_NEXT) return;
  plat::trace("ScreensAfterStoryEnded: countdown started");
  AnimController::getInstance().fastForward(m_countdown, [this] {
    plat::trace("ScreensAfterStoryEnded: countdown over");
    startItem(m_chosen, false);
  });
}

void ScreensAfterStoryEnded::stopCountdown() {
  // Needs m_countdown still set, so callers stop the clip before they reset the pointer.
  if (m_countdown) AnimController::getInstance().stopClip(m_countdown);
}

// --- Tiles ------------------------------------------------------------------------------------

std::shared_ptr<plat::MovieClip> ScreensAfterStoryEnded::borrowTile(
    const ContentRecordPtr& record, const std::shared_ptr<plat::DisplayObject>& place) {
  auto thumbs = std::dynamic_pointer_cast<plat::DisplayObjectContainer>(Global::m_Thumbnails_content);
  // The placeholder's parent is required, since the tile is added to it and measured in its space.
  if (!record || !thumbs || !place || !place->parent()) return nullptr;
  const std::string name = recordField(*record, MainButtons::BTN_NAME);
  auto tile = std::dynamic_pointer_cast<plat::MovieClip>(thumbs->getChildByName(name));
  if (!tile) {
    plat::traceMissing("ScreensAfterStoryEnded: no tile \"" + name + "\" in the thumbnails movie");
    return nullptr;
  }
  // Recorded while the tile is still a child of the thumbnails movie and unchanged. Adding it to
  // the popup takes it out of there, and its index would be lost.
  Borrowed b{tile, thumbs->getChildIndex(tile.get()), tile->x(), tile->y(), tile->scaleX(),
             tile->scaleY(), tile->visible()};
  m_tiles.push_back(b);
  tile->gotoAndStop(1);
  if (auto star = tile->getChildByName("starbtn")) star->setVisible(false);
  if (auto down = tile->getChildByName("downbtn")) down->setVisible(false);
  if (auto label = std::dynamic_pointer_cast<plat::MovieClip>(tile->getChildByName("iconTxt"))) {
    // English shows the label's frame 1 as it stands. The other languages use frame 2, whose text
    // field is filled with the text found under the category and the tile's name.
    if (Global::currentLanguage == SupportedLanguages::ENGLISH) {
      label->gotoAndStop(1);
    } else {
      label->gotoAndStop(2);
      auto txt = std::dynamic_pointer_cast<plat::TextField>(label->getChildByName("txt"));
      if (txt && Global::fontLoader)
        Global::fontLoader->initFont(txt, Language::getText(Global::CurrentIcon, name), "", "", "",
                                     true);
    }
  }
  // The placeholder's size and place, in the popup's space.
  auto parent = place->parent();
  const plat::Rect target = place->getBounds(parent);
  // The tile moves into the placeholder's parent before it is sized, so that its bounds and the
  // target are measured in the same space.
  parent->addChild(tile);
  tile->setVisible(true);
  tile->setWidth(target.width);
  tile->setHeight(target.height);
  const plat::Rect now = tile->getBounds(parent);
  // The tile's origin need not be its top-left corner, so it is shifted by the difference of the
  // bounds. With x 0, bounds starting at -20 and a target at 100, x becomes 120.
  tile->setX(tile->x() + target.x - now.x);
  tile->setY(tile->y() + target.y - now.y);
  place->setVisible(false);
  return tile;
}

void ScreensAfterStoryEnded::returnTiles() {
  auto thumbs = std::dynamic_pointer_cast<plat::DisplayObjectContainer>(Global::m_Thumbnails_content);
  // Goes backwards because each index was read after the earlier tiles had left. From A, B, C, D,
  // taking B and then C records index 1 twice; putting C back first and then B restores the order,
  // while the other way round gives A, C, B, D.
  for (auto it = m_tiles.rbegin(); it != m_tiles.rend(); ++it) {
    auto& b = *it;
    if (!b.tile) continue;
    b.tile->removeFromParent();
    b.tile->setScaleX(b.scaleX);
    b.tile->setScaleY(b.scaleY);
    b.tile->setX(b.x);
    b.tile->setY(b.y);
    b.tile->setVisible(b.visible);
    // Without a thumbnails movie the tile is still detached and restored, but there is nowhere to
    // put it back.
    if (!thumbs) continue;
    if (b.index >= 0 && b.index <= thumbs->numChildren())
      thumbs->addChildAt(b.tile, b.index);
    else
      thumbs->addChild(b.tile);
  }
  m_tiles.clear();
}

void ScreensAfterStoryEnded::openChoice() {
  // Two quick taps can both queue this call. The first one changes m_frame, so the second does
  // nothing.
  if (m_frame != UP_NEXT) return;
  // 1.
  stopCountdown();
  // The up next tile goes home before the container is cleaned. The choice popup may borrow the
  // same tile and finds it by name among the thumbnails.
  returnTiles();
  m_taps.destroy();
  // From here on closing the rate box no longer starts a countdown.
  m_rateClosed.cancel();
  m_countdown.reset();
  if (m_container) Utilities::clean(m_container);
  // 2.
  auto popup = takePopup(YOU_MAY_LIKE, "youMayLike");
  if (!popup) return;
  if (auto title = popup->find<plat::TextField>("title_youMayLike"); title && Global::fontLoader) {
    Global::fontLoader->initFont(
        title, Language::getText(Language::AFTERSTORYSCREEN, "title_youMayLike"), "0xFFFFFF", "",
        "", true);
  }
  // 3.
  const int n = static_cast<int>(m_candidates.size());
  auto photos = popup->find<plat::MovieClip>("allPhotos");
  // The frame follows the number of stories: 3 candidates use frame 3, 7 use frame 4.
  if (photos) photos->gotoAndStop(std::clamp(n, 1, MAX_TILES));
  // 4.
  for (int i = 0; i < n && photos; ++i) {
    auto place = photos->getChildByName("f_" + std::to_string(i));
    // The loop runs over all candidates, and those without a placeholder on this frame are passed
    // over.
    if (!place) continue;
    auto record = m_candidates[i];
    if (auto tile = borrowTile(record, place)) {
      m_taps += tile->addEventListener(plat::ev::CLICK, [this, record](plat::Event& e) {
        e.stopPropagation();
        startItem(record, true);
      });
    }
  }
  plat::trace("ScreensAfterStoryEnded: you may also like, " +
              std::to_string(std::min(n, MAX_TILES)) + " of " + std::to_string(n));
}

// --- Leaving ----------------------------------------------------------------------------------

void ScreensAfterStoryEnded::later(std::function<void()> action) {
  // The number is copied when the action is queued. If destroy runs before the action's turn, the
  // numbers differ and it is dropped, so the detached call needs no cancelling.
  const int generation = m_generation;
  plat::delayedCall(0, [this, generation, action = std::move(action)] {
    if (generation == m_generation) action();
  }).detach();
}

void ScreensAfterStoryEnded::startItem(const ContentRecordPtr& record, bool clickSound) {
  // Without a container no popup is up, so a late call neither clicks nor starts anything.
  if (!record || !m_container) return;
  // 1.
  if (clickSound) GeneralSounds::play_Click_Sound();
  // No tap or countdown end reaches the popups from here on.
  stopCountdown();
  m_taps.destroy();
  // The record is captured by value: the caller may have passed m_chosen, which destroy resets
  // before the record is used.
  later([this, record] {
    // 2.
    destroy();
    // 3.
    Global::current_story = recordField(*record, MainButtons::BTN_NAME);
    plat::trace("ScreensAfterStoryEnded: starting \"" + Global::current_story + "\"");
    // 4.
    StoriesController::getInstance().destroy();
    // 5.
    if (recordField(*record, MainButtons::BTN_TYPE) == "storyRhyme") {
      StoryRhymeController::getInstance().destroy();
      StoryRhymeController::getInstance().startStory(record);
    } else {
      StoriesController::getInstance().startStory(record);
    }
  });
}

void ScreensAfterStoryEnded::goToContent() {
  // The popups go before the player. The player's destroy calls this class's destroy again, which
  // then finds nothing left to take down.
  destroy();
  plat::trace("ScreensAfterStoryEnded: more stories; the content screen");
  StoriesController::getInstance().destroy();
  Main::getInstance().addcontentScreen();
}

void ScreensAfterStoryEnded::openQuiz() {
  // Only the popups go; the story player is not destroyed here.
  destroy();
  plat::trace("ScreensAfterStoryEnded: the quiz");
  Quiz::getIns().show();
}

void ScreensAfterStoryEnded::takeDown() {
  // Reads m_frame, so destroy sets it to 0 only after this call.
  switch (m_frame) {
    case UP_NEXT:
      stopCountdown();
      break;
    default:
      break;
  }
  // Must come before the container is cleaned, or the cleaning would reach the tiles of the
  // thumbnails movie.
  returnTiles();
  m_taps.destroy();
  m_rateClosed.cancel();
  m_countdown.reset();
  m_popup.reset();
  if (m_container) {
    Utilities::clean(m_container);
    m_container->removeFromParent();
  }
  m_container.reset();
}

void ScreensAfterStoryEnded::destroy() {
  // Raised before anything else, so whatever was queued or loading for these popups is already
  // void during the teardown.
  ++m_generation;
  takeDown();
  if (m_loader) m_loader->unloadLoader();
  m_loader.reset();
  m_root.reset();
  m_frame = 0;
  m_chosen.reset();
}

}  // namespace app
