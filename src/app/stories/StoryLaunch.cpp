// StoryLaunch: opening a story's mode screen and closing it.
#include "app/stories/StoryLaunch.h"

#include "app/core/Screens.h"
#include "app/home/MainButtons.h"

namespace app {
StoryLaunch& StoryLaunch::getInstance() {
  static StoryLaunch instance;
  return instance;
}

std::string StoryLaunch::storyFolder(const ContentRecord& record) {
  std::string down = recordField(record, MainButtons::BTN_DOWN_NAME);
  return down.empty() ? recordField(record, MainButtons::BTN_NAME) : down;
}

// Cuts one trailing "$NX" and leaves any other folder as it is: "Fox$NX" gives "Fox". The size
// test comes first so the unsigned subtraction cannot wrap.
std::string StoryLaunch::storyKey(const ContentRecord& record) {
  std::string folder = storyFolder(record);
  constexpr std::string_view marker = "$NX";
  if (folder.size() >= marker.size() &&
      folder.compare(folder.size() - marker.size(), marker.size(), marker) == 0) {
    folder.resize(folder.size() - marker.size());
  }
  return folder;
}

void StoryLaunch::startStory(const ContentRecordPtr& record) {
  if (!record) return;
  // destroy also resets m_record, so it has to run before the new record is stored.
  destroy();
  m_record = record;
  // The folder keeps its marker while the file name loses it: "Fox$NX/OPTION_BG/Fox_OPTIONBG".
  m_player.open(storyFolder(*record) + "/OPTION_BG/" + storyKey(*record) + "_OPTIONBG",
                Screens::STORIES);
}

void StoryLaunch::destroy() {
  m_player.close();
  m_record.reset();
}

}  // namespace app
