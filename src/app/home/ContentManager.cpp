// ContentManager: the launch sequence and the hand-over to the player of the record's type.
#include "app/home/ContentManager.h"

#include <string>

#include "app/core/Constants.h"
#include "app/core/FirebaseHandler.h"
#include "app/core/ParticleEffect.h"
#include "app/core/SoundManager.h"
#include "app/games/GameActivity.h"
#include "app/games/GamesController.h"
#include "app/home/MainButtons.h"
#include "app/home/SelectionHooks.h"
#include "app/rhymes/StoryRhymeBook.h"
#include "app/rhymes/StoryRhymeController.h"
#include "app/stories/StoriesController.h"
#include "platform/display/stage.h"
#include "platform/util/trace.h"

namespace app {

namespace {

// What the launch left running: the stage's frame rate and the app music's state, as read back.
void traceLaunch(const std::string& name, const std::string& type) {
  std::string rate = "no stage";
  if (Global::_stage) {
    rate = std::to_string(Global::_stage->frameRate());
    rate.erase(rate.find_last_not_of('0') + 1);
    if (rate.back() == '.') rate.pop_back();
    rate = "at " + rate + " fps";
  }
  const std::string bg = SoundManager::getInstance().bgState();
  const std::string music = bg == "none"    ? "no app music"
                            : bg == "false" ? "app music paused"
                            : bg == "true"  ? "app music playing"
                                            : "app music " + bg;
  plat::trace("launcher: starting \"" + name + "\" (" + type + ") " + rate + ", " + music);
}

}  // namespace

ContentManager& ContentManager::getInstance() {
  static ContentManager instance;
  return instance;
}

void ContentManager::handleContent(const ContentRecordPtr& record,
                                   const std::shared_ptr<plat::DisplayObjectContainer>& subPanel,
                                   plat::Event* tapEvent) {
  if (!record) {
    plat::trace("launcher: no record to start");
    return;
  }
  const auto field = [&](const char* key) { return recordField(*record, key); };
  const std::string type = field(MainButtons::BTN_TYPE);
  const bool game = type == AppConstants::SELECTED_GAME;
  const bool story = type == AppConstants::STORIES;
  const bool book = type == AppConstants::STORY_RHYMES;
  if (!game && !story && !book) {
    // Only the rate-us tile has no player, and the thumbnails panel keeps it from coming here;
    // tearing the screens down for it would leave the child on an empty stage.
    plat::trace("launcher: \"" + field(MainButtons::BTN_NAME) + "\" has the type \"" + type +
                "\", which no player plays; nothing starts");
    return;
  }
  // Games and books are made by class name; a name no class answers to would leave the child
  // on a torn-down, empty stage, so it is refused before anything is torn down.
  const std::string asName = field(MainButtons::BTN_OPEN_FILE);
  if ((game && !GameRegistry::has(GameRegistry::PREFIX + asName)) ||
      (book && !BookRegistry::has(BookRegistry::PREFIX + asName))) {
    plat::trace("launcher: \"" + field(MainButtons::BTN_NAME) + "\" names the class \"" + asName +
                "\", which is not known; nothing starts");
    return;
  }

  SelectionHooks::call(SelectionHooks::destroyWholeSelectionScreen,
                       "destroy_Whole_SelectionScreen");
  SoundManager::getInstance().pauseBG();
  ParticleEffect::getInstance().stopSystem();
  if (Global::_stage) Global::_stage->setFrameRate(CONTENT_FRAME_RATE);

  m_record = record;
  Global::current_story = field(MainButtons::BTN_NAME);

  if (game) {
    GamesController::getInstance().startGame(record, subPanel, tapEvent);
  } else if (story) {
    StoriesController::getInstance().startStory(record);
  } else {
    StoryRhymeController::getInstance().startStory(record);
  }
  traceLaunch(Global::current_story, type);

  plat::AnalyticsParams params{
      {FirebaseHandler::params.TYPE, game ? AppConstants::SELECTED_GAME : AppConstants::STORIES},
      {FirebaseHandler::params.STORY_NAME_SUBSCRIBED, field(MainButtons::BTN_NAME)},
      {FirebaseHandler::params.CATEGORY_NAME, Global::CurrentIcon}};
  FirebaseHandler::fireEvent(FirebaseHandler::events.STORY_OPENED_SUBSCRIBED, params);
}

}  // namespace app
