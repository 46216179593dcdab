// StoryRhymeLaunch: opening a book's mode screen and closing it.
#include "app/rhymes/StoryRhymeLaunch.h"

#include "app/core/Screens.h"
#include "app/home/MainButtons.h"
#include "app/rhymes/StoryRhymeBook.h"
#include "platform/util/trace.h"

namespace app {

// Checks a record's book class, then has a StagedPlayer open the mode screen, and keeps the record
// until destroy closes it.
StoryRhymeLaunch& StoryRhymeLaunch::getInstance() {
  static StoryRhymeLaunch instance;
  return instance;
}

void StoryRhymeLaunch::startStory(const ContentRecordPtr& record) {
  if (!record) return;
  auto field = [&](const char* key) { return recordField(*record, key); };
  // Built without "ReadMyself", so the check looks for the sung class's name only.
  const std::string className =
      std::string(BookRegistry::PREFIX) + field(MainButtons::BTN_OPEN_FILE);
  if (!BookRegistry::has(className)) {
    plat::trace("story rhymes: no book class \"" + className + "\"; nothing starts");
    return;
  }
  // Comes after both checks, so a refused record leaves the open screen and its record as they
  // were.
  destroy();
  m_record = record;
  const std::string name = field(MainButtons::BTN_NAME);
  m_player.open(name + "/OPTION_BG/" + name + "_OPTIONBG", Screens::STORY_RHYMES);
}

void StoryRhymeLaunch::destroy() {
  m_player.close();
  m_record.reset();
}

}  // namespace app
