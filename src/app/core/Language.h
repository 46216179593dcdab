// Language: reads the UI text file "AppXMLs/langXML.xml" once at start-up into the text tables
// of Global (appTexts, fontNames, currentLanguageTexts), and answers single texts safely.
//
// File shape: a root element (name not read); one child per UI language named by its code
// ("en", "fr", "es", "zh-CN") with the attributes customFont and customFontClass; inside it
// <Block name="..."> elements holding <Entry name="..." size="...">text</Entry>. A later block
// (or entry) with the same name replaces the earlier one. In entry texts the first "&lt" (after
// XML decoding, so written "&amp;lt" in the file) becomes "<".
#pragma once

#include <string>
#include <string_view>

#include "app/core/Global.h"
#include "app/core/TextEntry.h"
#include "platform/events/token.h"

namespace plat {
struct XmlElement;
}

namespace app {

class Language {
 public:
  Language() = delete;

  static constexpr const char* FILE = "AppXMLs/langXML.xml";

  // Block names the screens read.
  static constexpr const char* PARENTAL_GATE = "Parental Gate";
  static constexpr const char* LOADINGSCREEN = "Loading Screen";
  static constexpr const char* NO_INTERNET = "No Internet";
  static constexpr const char* SELECTION_SCREEN = "Selection Screen";
  static constexpr const char* _MAINPANEL = "Main Panel";
  static constexpr const char* DOWNLOADINGBAR_PAGE = "DownloadingProgressbar_text";
  static constexpr const char* AFTERSTORYSCREEN = "AfterStoryPopUps";
  static constexpr const char* SETTINGS = "SettingsPage";
  static constexpr const char* FEEDBACK = "settings_feedback";
  static constexpr const char* CUSTOM_RATEBOX = "Custom Ratebox";
  static constexpr const char* TROPHIES = "TROPHIES";
  static constexpr const char* TROPHY_DESC = "TROPHY_DESC";
  static constexpr const char* ACHIEVEMENT_BOARD = "AchievementBoard";
  static constexpr const char* DYNAMIC_MORE_APPS = "Dynamic MoreApps";
  static constexpr const char* HOME_SCREEN = "Home Screen";
  static constexpr const char* GENERAL_BUTTONS = "General Buttons";

  // Starts loading the file from the application folder (no lookup, no asset pack) and returns
  // at once; the tables fill on a later frame. A file that cannot be read or parsed leaves them
  // empty (traced). Calling it again starts a new read.
  static void init();
  // Fills the tables from a parsed document's root, then takes the current language's font
  // pair (Global::setLangFont) and block table. Used by init; tests call it directly.
  static void read(const plat::XmlElement& root);
  // Makes currentLanguageTexts the table of Global::currentLanguage (after a language change).
  static void applyCurrentLanguage();

  // The entry `key` of block `block` of the current language. A missing block or key (texts not
  // loaded yet, an unknown key) gives an empty record and a missing-part trace.
  static TextEntry getText(std::string_view block, std::string_view key);
  // Whether the current language has that entry (no trace).
  static bool hasText(std::string_view block, std::string_view key);

  // Cancels a read still under way (tests, a second start in one process).
  static void reset();
};

}  // namespace app
