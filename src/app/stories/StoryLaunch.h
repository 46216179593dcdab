// StoryLaunch: the narrated story player's start and teardown as the selection flow needs them:
// the story's mode screen ("<folder>/OPTION_BG/<key>_OPTIONBG"; the folder is the record's
// downName when set, else its buttonName; the key is the folder without a trailing "$NX") shows
// under the screen id "STORIESCONTROLLER_PANEL" with the shared back button.
//
// Implemented: startStory (overlay, mode screen, screen id, back button), destroy (guarded).
// Missing: FIXME(staged-stories): the mode choice, music, blurred backdrop and the story itself.
#pragma once

#include <string>

#include "app/core/Global.h"
#include "app/home/StagedPlayer.h"

namespace app {

class StoryLaunch {
 public:
  static StoryLaunch& getInstance();
  StoryLaunch(const StoryLaunch&) = delete;
  StoryLaunch& operator=(const StoryLaunch&) = delete;

  // The story folder and key of a record.
  static std::string storyFolder(const ContentRecord& record);
  static std::string storyKey(const ContentRecord& record);

  void startStory(const ContentRecordPtr& record);
  void destroy();

  const ContentRecordPtr& record() const { return m_record; }
  const StagedPlayer& player() const { return m_player; }

 private:
  StoryLaunch() = default;
  ContentRecordPtr m_record;
  StagedPlayer m_player;
};

}  // namespace app
