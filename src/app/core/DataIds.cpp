// DataIds: collects the ids of the UI texts and the catalogue.
#include "app/core/DataIds.h"

#include <set>

#include "app/core/Global.h"
#include "app/core/TextEntry.h"

namespace app {

// Walks the nested tables in Global and gathers strings through a std::set, so both returned lists
// are sorted and hold no duplicates. Each list is a copy made during the call and does not follow
// later changes to Global.
std::vector<std::string> dataIds() {
  std::set<std::string> ids;
  for (const auto& [code, blocks] : Global::appTexts) {
    ids.insert(code);
    for (const auto& [block, entries] : blocks) {
      ids.insert(block);
      for (const auto& [key, entry] : entries) ids.insert(key);
    }
  }
  for (const auto& [code, groups] : Global::appButtonsAndPanels) {
    ids.insert(code);
    for (const auto& group : groups) {
      for (const auto& [category, records] : group) {
        ids.insert(category);
        for (const auto& record : records) {
          if (!record) continue;
          for (const auto& [field, value] : *record) {
            // Flags and empty fields are no ids.
            if (value.empty() || value == "true" || value == "false") continue;
            // Only the value is collected, not the name of its field: a record holding "icon" =
            // "star" adds "star".
            ids.insert(value);
          }
        }
      }
    }
  }
  return {ids.begin(), ids.end()};
}

std::vector<std::string> currentTexts() {
  std::set<std::string> texts;
  // No filter applies here: unlike an empty record field, an empty text goes into the list.
  for (const auto& [block, entries] : Global::currentLanguageTexts)
    for (const auto& [key, entry] : entries) texts.insert(entry.text);
  return {texts.begin(), texts.end()};
}

}  // namespace app
