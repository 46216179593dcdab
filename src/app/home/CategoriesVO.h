// CategoriesVO: the voice-over sound of each category, played by the thumbnails panel in English.
#pragma once

#include <map>
#include <string>

namespace app {

// Static only. `categories` is empty until initialize() runs at start-up, constant afterwards.
// "surprise", "rating" and the promotion labels have no voice-over.
class CategoriesVO {
 public:
  CategoriesVO() = delete;

  static std::map<std::string, std::string> categories;

  // Fills the table (again, if called twice: same content).
  static void initialize();
  // Empties the table (tests, and a host that starts the app twice in one process).
  static void reset();
};

}  // namespace app
