// SurpriseSection: the random pick among the "surprise" records.
#include "app/home/SurpriseSection.h"

#include "app/core/Constants.h"
#include "app/core/Utilities.h"
#include "app/home/ContentManager.h"
#include "app/home/MainButtons.h"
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
  ContentManager::getInstance().handleContent(s_picked);
  Global::surpriseSource = Global::currentScreen;
}

void SurpriseSection::reset() {
  s_records.clear();
  s_picked.reset();
}

}  // namespace app
