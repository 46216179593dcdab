// StoryCompletionHandler: the reading trophy, its win screen, then the after-story popups.
#include "app/stories/StoryCompletionHandler.h"

#include "app/core/AppEvents.h"
#include "app/home/MainButtons.h"
#include "app/parents/TrophyHandler.h"
#include "app/stories/ScreensAfterStoryEnded.h"
#include "platform/display/stage.h"
#include "platform/util/trace.h"

namespace app {

ContentRecordPtr StoryCompletionHandler::s_record;
plat::Token StoryCompletionHandler::s_trophyDone;

void StoryCompletionHandler::manage(const ContentRecordPtr& record) {
  // A completion that is still waiting is dropped first, so its listener cannot fire later and
  // open the popups with the record stored below.
  cancel();
  // 1.
  s_record = record;
  TrophyHandler::updateScore();
  const std::string trophy = TrophyHandler::check_and_getName();
  plat::trace("StoryCompletionHandler: \"" +
              (record ? recordField(*record, MainButtons::BTN_NAME) : std::string()) +
              "\" finished, trophy " + trophy);
  // 2.
  if (trophy != TrophyNames::NONE && Global::_stage) {
    s_trophyDone = Global::_stage->addEventListener(AppEvents::TROPHY_DONE, [](plat::Event&) {
      s_trophyDone.cancel();
      // The record moves to a local and the static is emptied before show runs, so code reached
      // from show finds no completion pending.
      auto r = std::move(s_record);
      s_record.reset();
      ScreensAfterStoryEnded::getIns().show(r);
    });
    // The listener is already in place when the win screen opens, so a TROPHY_DONE sent during
    // this call is not missed.
    TrophyHandler::Win_Screen();
    return;
  }
  // 3.
  auto r = std::move(s_record);
  s_record.reset();
  ScreensAfterStoryEnded::getIns().show(r);
}

void StoryCompletionHandler::cancel() {
  // Once the listener has run its token is inactive, so a later cancel leaves the win screen
  // alone.
  if (s_trophyDone.active()) {
    s_trophyDone.cancel();
    TrophyHandler::closeWinScreen();
    plat::trace("StoryCompletionHandler: the win screen is dropped; no popups follow");
  }
  s_record.reset();
}

}  // namespace app
