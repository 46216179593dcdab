// SurpriseSection: the random pick among the "surprise" records.
#include "app/home/SurpriseSection.h"

#include <string>

#include "app/core/Constants.h"
#include "app/core/Utilities.h"
#include "app/home/ContentManager.h"
#include "app/home/MainButtons.h"
#include "app/home/PackCheck.h"
#include "app/home/PackDownload.h"
#include "platform/util/trace.h"

namespace app {

std::vector<ContentRecordPtr> SurpriseSection::s_records;
ContentRecordPtr SurpriseSection::s_picked;

void SurpriseSection::show() {
  s_records = MainButtons::getCurrentCategoryGames(AppConstants::SURPRISE_SECTION);
  s_picked.reset();
  if (s_records.empty()) {
    // The catalogue promises at least one; without any, the caller's screen simply stays.
    plat::trace("surprise: the \"surprise\" category of \"" + Global::currentLanguage +
                "\" is empty; nothing starts");
    return;
  }
  const auto last = static_cast<double>(s_records.size() - 1);
  auto index = static_cast<std::size_t>(Utilities::randomRange(0, last));
  if (index >= s_records.size()) index = s_records.size() - 1;
  s_picked = s_records[index];
  const std::string pack = recordField(*s_picked, MainButtons::BTN_DOWN_NAME);
  if (!PackCheck::isInstalled(*s_picked)) {
    // The thumbnails' path: the pack downloads with its bar, and the item opens when it has
    // arrived, if the screen that asked is still on show.
    plat::trace("surprise: \"" + recordField(*s_picked, MainButtons::BTN_NAME) +
                "\" needs its pack \"" + pack + "\" first");
    Global::surpriseSource = Global::currentScreen;
    downloadMissingPack(s_picked, [](const ContentRecordPtr& ready) {
      const std::string source = Global::currentScreen;
      ContentManager::getInstance().handleContent(ready);
      Global::surpriseSource = source;
    });
    return;
  }
  cancelPackWait();  // a direct launch ends any wait for an earlier tap's pack
  // The screen the pick was made on, kept before the player starts: a player may take the
  // screen id as soon as it starts.
  Global::surpriseSource = Global::currentScreen;
  ContentManager::getInstance().handleContent(s_picked);
}

void SurpriseSection::reset() {
  s_records.clear();
  s_picked.reset();
}

}  // namespace app
