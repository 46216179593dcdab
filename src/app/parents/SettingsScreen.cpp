// SettingsScreen: the placeholder settings page (see the header for what it lacks).
#include "app/parents/SettingsScreen.h"

#include "app/core/Screens.h"

namespace app {

PlaceholderPage& SettingsScreen::page() {
  static PlaceholderPage instance(MOVIE, Screens::SETTING_PAGE, "SettingsScreen: page");
  return instance;
}

void SettingsScreen::show() { page().show(); }
void SettingsScreen::destroy() { page().destroy(); }
bool SettingsScreen::isShown() { return page().isShown(); }

}  // namespace app
