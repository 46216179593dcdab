// Global: start-up set-up of the shared state, stage geometry, language choice, music switch and
// launch counters.
#include "app/core/Global.h"

#include <chrono>
#include <cmath>

#include "app/core/AppSafeArea.h"
#include "app/core/Constants.h"
#include "app/core/LoadFont.h"
#include "app/core/SharedObjectController.h"
#include "app/core/TextEntry.h"
#include "platform/display/stage.h"
#include "platform/io/kv_store.h"
#include "platform/loop/runtime.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

// These initial values are repeated by hand in reset(), so a field added here needs its own line
// there, or it would carry over into a second start within one process.
std::shared_ptr<plat::Stage> Global::_stage;
double Global::_width = 0;
double Global::_height = 0;
int Global::stageCenterX = 0;
int Global::stageCenterY = 0;
std::string Global::platform;
bool Global::isIPhone = false;
bool Global::isWindows = false;
bool Global::isAdsSupported = false;
std::string Global::currentScreen;
std::string Global::currentLanguage;
LanguageTexts Global::appTexts;
BlockTable Global::currentLanguageTexts;
std::map<std::string, FontPair> Global::fontNames;
std::string Global::customFont;
std::string Global::customFontClass;
std::shared_ptr<LoadFont> Global::fontLoader;
Catalogue Global::appButtonsAndPanels;
std::vector<std::shared_ptr<QuizSet>> Global::Quiz_Data;
std::string Global::CurrentIcon;
std::shared_ptr<plat::DisplayObject> Global::CurrentIcon_MC;
std::string Global::previousIcon;
std::shared_ptr<plat::DisplayObject> Global::previousIcon_MC;
std::string Global::current_story;
std::string Global::surpriseSource;
std::shared_ptr<plat::DisplayObject> Global::m_Thumbnails_content;
std::optional<plat::Point> Global::scrollPointGameSelection;
double Global::iconPanelHeight = 0;
double Global::moreAppsBgWidth = 0;
bool Global::isParentalGateisShown = false;
bool Global::shouldPlayBG = false;
double Global::launchCount = 0;
long long Global::daysFromInitialLaunch = 0;
std::shared_ptr<plat::KvObject> Global::userDetails;

namespace {

// The store name and keys identify saved data. Changing one makes existing installs look new for
// that value, for example a launch count that begins again at 1.
constexpr const char* kUserDetails = "UserDetails";
constexpr const char* kLaunchCount = "launchCount";
constexpr const char* kInstallDate = "installDate";
constexpr const char* kLastLaunchDate = "lastLaunchDate";
constexpr const char* kCurrentLanguage = "currentLanguage";
// Milliseconds in one day: 24 * 60 * 60 * 1000.
constexpr double kDayMs = 86400000.0;
// The manufacturer string of the runtime on iOS devices, and the one on Android.
constexpr const char* kIosManufacturer = "iOS";
constexpr const char* kAndroidManufacturer = "Android Linux";

// Null while no service registry exists, so each caller tests the pointer before reading from it.
const plat::DeviceFacts* device() {
  return plat::ServiceRegistry::exists() ? &plat::ServiceRegistry::current().device() : nullptr;
}

// Without a registry the result is empty. The searches in init() then find neither "iPad" nor
// "Windows".
std::string deviceOs() {
  const auto* d = device();
  return d ? d->os : std::string();
}

double nowEpochMs() {
  if (plat::Runtime::exists())
    return static_cast<double>(plat::Runtime::current().wallClock().epochMs());
  using namespace std::chrono;
  // A double holds whole numbers exactly up to 2^53, far above today's millisecond counts, so the
  // conversion loses nothing.
  return static_cast<double>(
      duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// The device's first preferred language, mapped onto the UI languages: the whole tag when it is
// one of them ("zh-CN"), else its part before the first "-" ("fr-FR" -> "fr"), else English.
std::string deviceLanguage() {
  const auto* d = device();
  std::string tag = d ? d->firstLanguage() : std::string(SupportedLanguages::ENGLISH);
  if (SupportedLanguages::isLanguageAvailable(tag)) return tag;
  // A tag without "-" makes find return npos, so substr keeps the whole tag and the second test
  // fails like the first. "zh-TW" becomes "zh", which is not a UI language either, and ends as
  // English.
  std::string primary = tag.substr(0, tag.find('-'));
  if (SupportedLanguages::isLanguageAvailable(primary)) return primary;
  return SupportedLanguages::ENGLISH;
}

}  // namespace

void Global::setStageDimensions(std::shared_ptr<plat::Stage> stage) {
  // Our stage has no scale or align modes: it is drawn 1:1 from its top-left corner, which is
  // exactly the "top-left, no scaling" layout the screens are written for.
  _stage = std::move(stage);
  // A null stage is accepted and gives a size of 0 by 0, which init() guards against before it
  // divides.
  double width = _stage ? _stage->stageWidth() : 0;
  double height = _stage ? _stage->stageHeight() : 0;
  if (const auto* d = device()) {
    if (d->manufacturer == kIosManufacturer) {
      // On iOS the device's screen size replaces the stage size read above; elsewhere the stage
      // size stands.
      width = d->screenWidth;
      height = d->screenHeight;
    } else if (d->manufacturer == kAndroidManufacturer) {
      plat::ServiceRegistry::current().app().setFullScreen(true);
    }
  }
  _width = width;
  _height = height;
  // The cast drops the fraction before the shift halves the number, so centres are whole pixels
  // rounded down: a width of 1025.6 becomes 1025, then 512.
  stageCenterX = static_cast<int>(width) >> 1;
  stageCenterY = static_cast<int>(height) >> 1;
}

// Call setStageDimensions first: away from the IOS setting, the phone test at the end uses _width
// and _height, and with a height of 0 it yields false.
void Global::init() {
  // Opened before anything else because the language choice, the launch count and the dates below
  // all go through this handle.
  userDetails = SharedObjectController::openStore(kUserDetails);
  // Called without a value, so it only reads the saved switch and writes nothing.
  setAppBgOnOff();

  appTexts.clear();
  appButtonsAndPanels.clear();
  fontNames.clear();

  // ANDROID stays in force when there is no registry or when the setting is not one of the three
  // known names.
  platform = SupportedPlatforms::ANDROID;
  if (plat::ServiceRegistry::exists()) {
    const std::string& chosen = plat::ServiceRegistry::current().options().platform;
    if (chosen == SupportedPlatforms::IOS || chosen == SupportedPlatforms::AMAZON ||
        chosen == SupportedPlatforms::ANDROID)
      platform = chosen;
    else
      plat::trace("Global: unknown platform setting \"" + chosen + "\"; using ANDROID");
  }

  fontLoader = std::make_shared<LoadFont>();
  AppSafeArea::setAppSafeArea();
  // Runs before the UI text file is read, because Language::read looks up the fonts and texts of
  // currentLanguage as soon as it has filled the tables.
  setCurrentLanguage();

  // Launch count: the stored count (0 when absent or unreadable) plus this start.
  double count = userDetails->getNumber(kLaunchCount).value_or(0) + 1;
  userDetails->set(kLaunchCount, count);
  userDetails->flush();
  launchCount = count;

  // Days since install, in whole days between the first start and this one.
  double now = nowEpochMs();
  // The install date is written only when absent, so later starts leave it alone. On the first
  // start it equals now and the day count is 0.
  if (!userDetails->getNumber(kInstallDate)) userDetails->set(kInstallDate, now);
  userDetails->set(kLastLaunchDate, now);
  userDetails->flush();
  double installed = userDetails->getNumber(kInstallDate).value_or(now);
  // Part days are dropped: 36 hours is 129600000 / 86400000 = 1.5, which gives 1. If the clock has
  // been set back past the install date, the result can be negative.
  daysFromInitialLaunch = static_cast<long long>(std::trunc((now - installed) / kDayMs));

  // With the IOS setting the OS string decides, and anything not naming an iPad counts as a phone.
  // Otherwise the shape decides: 2340 x 1080 is about 2.17 and passes 1.8, while 1920 x 1080 is
  // about 1.78 and does not.
  std::string os = deviceOs();
  if (platform == SupportedPlatforms::IOS)
    isIPhone = os.find("iPad") == std::string::npos;
  else
    isIPhone = _height > 0 && _width / _height >= 1.8;
  isWindows = os.find("Windows") != std::string::npos;
}

void Global::setCurrentLanguage(const std::string& code) {
  // The code names folders and files (content packs, voice prompts), so only the four UI
  // languages are accepted from the caller or the store; anything else falls to the next source.
  std::string chosen;
  if (!code.empty()) {
    if (SupportedLanguages::isLanguageAvailable(code))
      chosen = code;
    else
      plat::trace("Global: \"" + code + "\" is not a UI language; keeping the stored choice");
  }
  // Lets this method work before init() has opened the store.
  if (!userDetails) userDetails = SharedObjectController::openStore(kUserDetails);
  if (chosen.empty()) {
    // A missing entry and an empty one are treated alike and pass silently to the device language;
    // only a non-empty unknown code is traced.
    std::string stored = userDetails->getText(kCurrentLanguage).value_or("");
    if (SupportedLanguages::isLanguageAvailable(stored))
      chosen = stored;
    else if (!stored.empty())
      plat::trace("Global: the stored language \"" + stored + "\" is not a UI language");
  }
  if (chosen.empty()) chosen = deviceLanguage();
  // Only the code changes here. After a switch at run time, setLangFont and
  // Language::applyCurrentLanguage must follow, or the old language's fonts and texts stay in use.
  currentLanguage = chosen;
  // A choice taken from the device is saved too, so from the next start the stored code wins and a
  // later change of the device language has no effect. An unusable stored code is overwritten
  // here.
  userDetails->set(kCurrentLanguage, chosen);
  userDetails->flush();
}

void Global::setLangFont() {
  // fontNames is filled by Language::read. Before that the lookup fails and both names become
  // empty, which makes LoadFont::initFont leave fields untouched unless it is given a font class.
  auto it = fontNames.find(currentLanguage);
  if (it == fontNames.end()) {
    plat::trace("Global: no font pair for the language \"" + currentLanguage + "\"");
    customFont.clear();
    customFontClass.clear();
    return;
  }
  customFont = it->second.customFont;
  customFontClass = it->second.customFontClass;
}

void Global::setAppBgOnOff(const std::optional<std::string>& value) {
  auto& data = SharedObjectController::getIns();
  if (value) {
    // The comparison is exact, so "TRUE" or "1" turns the music off.
    shouldPlayBG = *value == "true";
    data.saveData(SharedObjectController::BG_MUSIC, shouldPlayBG);
  } else {
    shouldPlayBG = data.getFlag(SharedObjectController::BG_MUSIC);
  }
}

void Global::reset() {
  _stage.reset();
  _width = _height = 0;
  stageCenterX = stageCenterY = 0;
  platform.clear();
  isIPhone = isWindows = isAdsSupported = false;
  currentScreen.clear();
  currentLanguage.clear();
  appTexts.clear();
  currentLanguageTexts.clear();
  fontNames.clear();
  customFont.clear();
  customFontClass.clear();
  fontLoader.reset();
  appButtonsAndPanels.clear();
  Quiz_Data.clear();
  CurrentIcon.clear();
  CurrentIcon_MC.reset();
  previousIcon.clear();
  previousIcon_MC.reset();
  current_story.clear();
  surpriseSource.clear();
  m_Thumbnails_content.reset();
  scrollPointGameSelection.reset();
  iconPanelHeight = moreAppsBgWidth = 0;
  isParentalGateisShown = false;
  shouldPlayBG = false;
  launchCount = 0;
  daysFromInitialLaunch = 0;
  // Lets go of the handle without removing any key, so this method itself erases no saved count,
  // date or language.
  userDetails.reset();
  AppSafeArea::reset();
}

}  // namespace app
