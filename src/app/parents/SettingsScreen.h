// SettingsScreen and SettingsConditions: the parents' settings page, opened from the selection
// screen behind the gate. One tall panel scrolling up and down ("scroll5") holds the music and
// baby-mode switches, the language button with its selector, the downloads button with its
// pop-up, the questionnaire button (English only, until it has been finished), the help button
// with its pop-up, the consent-form button (ad-supported mode, form loaded) and the inline help
// request form. The back action destroys the page; the device back key first closes an open
// pop-up through the operations below.
#pragma once

#include <memory>
#include <string>

namespace plat {
class DisplayObject;
}  // namespace plat

namespace app {

// The row layouts, as frame labels of the page's two button rows.
struct SettingsConditions {
  SettingsConditions() = delete;
  static constexpr const char* LANG_DOWN_FEEDBACK = "lang_down_feedback";
  static constexpr const char* LANG_DOWN = "lang_down";
  static constexpr const char* PURCHASED = "purchased";
  static constexpr const char* PURCHASED_NONIOS = "nonIOS_Purhchased";  // spelt so in the movie

  // LANG_DOWN once the questionnaire is finished ("settingsFeedbackBoolean" stored true) or
  // outside English; else LANG_DOWN_FEEDBACK.
  static std::string decide_bigButtons();
  // PURCHASED on IOS, PURCHASED_NONIOS elsewhere.
  static std::string decide_SmallButtons();
  // The same rules on given facts (tests).
  static std::string bigButtonsFor(const std::string& language, bool feedbackDone);
  static std::string smallButtonsFor(const std::string& platform);
};

// Static only.
class SettingsScreen {
 public:
  SettingsScreen() = delete;
  static constexpr const char* MOVIE = "AppSWFs/SettingPanel";
  static constexpr const char* SWITCH_SOUND = "CommonSounds/switch/Switch1.mp3";

  // Loads the page; once loaded adds its container on top of the stage, sets the screen id
  // "SETTINGS", adds the shared back button and builds the rows from the stored settings. A page
  // that fails to load is traced; the shared back button is added all the same, so the page
  // can be left.
  static void show();
  // Takes the page apart (form, scroll area, listeners, movie, container) and forgets every
  // pop-up; safe when none is open.
  static void destroy();
  static bool isShown();

  // The open pop-ups of the page, or null (read by the device back key, in this order).
  static std::shared_ptr<plat::DisplayObject> LanguageSelectorInSetting();
  static std::shared_ptr<plat::DisplayObject> HelpInSetting();
  static std::shared_ptr<plat::DisplayObject> FeedbackInSetting();
  static std::shared_ptr<plat::DisplayObject> DownloadsInSetting();
  // Close one pop-up; each does nothing when its pop-up is not open (onLanguageClose then only
  // sets the language button again and shows the shared back button).
  static void onLanguageClose();
  static void destroyHelpPanel();
  static void destroyFeedBack();
  static void destroyDownloadsPanel();
};

}  // namespace app
