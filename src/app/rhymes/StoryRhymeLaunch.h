// StoryRhymeLaunch: the story-rhyme player's start and teardown as the selection flow needs
// them: the book's mode screen ("<buttonName>/OPTION_BG/<buttonName>_OPTIONBG", found under
// "StoryRhymes") shows under the screen id "STORY_RHYMES" with the shared back button.
//
// Implemented: startStory (registry check of the book class, overlay, mode screen, screen id,
// back button), destroy (guarded, record forgotten).
// Missing: the mode choice and the book itself (FIXME(staged-books) in StoryRhymeBook.cpp).
#pragma once

#include "app/core/Global.h"
#include "app/home/StagedPlayer.h"

namespace app {

class StoryRhymeLaunch {
 public:
  static StoryRhymeLaunch& getInstance();
  StoryRhymeLaunch(const StoryRhymeLaunch&) = delete;
  StoryRhymeLaunch& operator=(const StoryRhymeLaunch&) = delete;

  // Opens the record's mode screen; returns at once. A book whose class ("StoryRhymesAS." +
  // AsName) the registry does not know is traced and nothing starts.
  void startStory(const ContentRecordPtr& record);
  // Ends whatever state the book is in; safe when none runs.
  void destroy();

  const ContentRecordPtr& record() const { return m_record; }
  const StagedPlayer& player() const { return m_player; }

 private:
  StoryRhymeLaunch() = default;
  ContentRecordPtr m_record;
  StagedPlayer m_player;
};

}  // namespace app
