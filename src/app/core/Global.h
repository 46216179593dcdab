// Global: the app-wide state every screen reads and writes (stage geometry, platform setting,
// screen id, UI language with its texts and fonts, selection, music switch, launch counters),
// plus the shared record types those fields hold.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/geom.h"

namespace plat {
class DisplayObject;
class KvObject;
class Stage;
}  // namespace plat

namespace app {

class LoadFont;    // the one text setter (LoadFont.h)
struct TextEntry;  // one UI text record (TextEntry.h)
class QuizSet;     // one story's quiz (quiz reader)

// UI texts: language code -> block name -> entry key -> record.
using EntryTable = std::map<std::string, TextEntry>;
using BlockTable = std::map<std::string, EntryTable>;
using LanguageTexts = std::map<std::string, BlockTable>;

// The font of one UI language: its font name and the font's class in the font movie.
struct FontPair {
  std::string customFont;
  std::string customFontClass;
};

// Catalogue: one record per item (six texts by key), shared by identity between the screens
// that hold it; one group per category (exactly one entry: category key -> its records); per
// language, the groups in the order offered.
using ContentRecord = std::map<std::string, std::string>;
using ContentRecordPtr = std::shared_ptr<ContentRecord>;
using CategoryGroup = std::map<std::string, std::vector<ContentRecordPtr>>;
using Catalogue = std::map<std::string, std::vector<CategoryGroup>>;

// A record's field, or "" when the record has none.
inline std::string recordField(const ContentRecord& record, const std::string& key) {
  auto it = record.find(key);
  return it == record.end() ? std::string() : it->second;
}

// Static only, never instantiated. Fields are read and written directly; nothing is notified.
class Global {
 public:
  Global() = delete;

  // --- stage geometry (setStageDimensions) ---
  static std::shared_ptr<plat::Stage> _stage;
  static double _width;
  static double _height;
  static int stageCenterX;
  static int stageCenterY;

  // --- fixed at start (init) ---
  static std::string platform;  // a SupportedPlatforms value
  static bool isIPhone;         // phone-shaped layout
  static bool isWindows;        // the OS string names Windows
  static bool isAdsSupported;

  // --- screens and language ---
  static std::string currentScreen;    // a Screens id
  static std::string currentLanguage;  // a SupportedLanguages code
  static LanguageTexts appTexts;
  static BlockTable currentLanguageTexts;  // appTexts of currentLanguage (empty until loaded)
  static std::map<std::string, FontPair> fontNames;
  static std::string customFont;
  static std::string customFontClass;
  static std::shared_ptr<LoadFont> fontLoader;

  // --- catalogue, quiz, selection ---
  static Catalogue appButtonsAndPanels;
  static std::vector<std::shared_ptr<QuizSet>> Quiz_Data;
  static std::string CurrentIcon;
  static std::shared_ptr<plat::DisplayObject> CurrentIcon_MC;
  static std::string previousIcon;
  static std::shared_ptr<plat::DisplayObject> previousIcon_MC;
  static std::string current_story;
  static std::string surpriseSource;
  static std::shared_ptr<plat::DisplayObject> m_Thumbnails_content;
  static std::optional<plat::Point> scrollPointGameSelection;
  static double iconPanelHeight;
  static double moreAppsBgWidth;
  static bool isParentalGateisShown;

  // --- switches and counters ---
  static bool shouldPlayBG;
  static double launchCount;
  static long long daysFromInitialLaunch;
  static std::shared_ptr<plat::KvObject> userDetails;  // the store "UserDetails"

  // Remembers the stage, aligns it top-left without scaling, and fixes width, height and centre.
  static void setStageDimensions(std::shared_ptr<plat::Stage> stage);
  // Start-up set-up of the shared state; runs after the app-data store has its defaults.
  static void init();
  // Chooses and stores the UI language: the given code, else the stored one, else the device's.
  // A code that is not one of the UI languages is never chosen (the next source is tried).
  static void setCurrentLanguage(const std::string& code = "");
  // Copies the current language's font pair from fontNames into customFont / customFontClass.
  static void setLangFont();
  // The music switch: "true" turns it on, any other text off (and saves it); no text reads the
  // saved switch.
  static void setAppBgOnOff(const std::optional<std::string>& value = std::nullopt);

  // Puts every field back to its value before start-up (tests, and a host that starts the app
  // twice in one process).
  static void reset();
};

}  // namespace app
