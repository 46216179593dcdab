// SettingsScreen: the parents' settings page, opened from the selection screen behind the gate.
//
// Staged: a placeholder page. It loads "AppSWFs/SettingPanel", shows it with the shared back
// button and sets the screen id "SETTINGS". FIXME(settings-page): the page's rows (music, baby
// mode, language, help, feedback, downloads, legal links) and its scroll area "scroll5" are not
// built yet, so the four panels below never open and their close operations do nothing.
#pragma once

#include "app/parents/PlaceholderPage.h"

#include <memory>

namespace plat {
class DisplayObject;
class Sprite;
}  // namespace plat

namespace app {

class AssetLoader;

// Static only.
class SettingsScreen {
 public:
  SettingsScreen() = delete;
  static constexpr const char* MOVIE = "AppSWFs/SettingPanel";

  // Loads the page; once loaded adds its container on top of the stage, sets the screen id and
  // adds the shared back button. A page that fails to load is traced and nothing is shown.
  static void show();
  // Takes the page apart (movie, container); safe when none is open.
  static void destroy();
  static bool isShown();

  // The open panels of the page, or null (read by the device back key).
  static std::shared_ptr<plat::DisplayObject> LanguageSelectorInSetting() { return nullptr; }
  static std::shared_ptr<plat::DisplayObject> HelpInSetting() { return nullptr; }
  static std::shared_ptr<plat::DisplayObject> FeedbackInSetting() { return nullptr; }
  static std::shared_ptr<plat::DisplayObject> DownloadsInSetting() { return nullptr; }
  static void onLanguageClose() {}
  static void destroyHelpPanel() {}
  static void destroyFeedBack() {}
  static void destroyDownloadsPanel() {}

 private:
  static PlaceholderPage& page();
};

}  // namespace app
