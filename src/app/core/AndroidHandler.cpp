// AndroidHandler: back key priorities, and muting while the app is in the background.
#include "app/core/AndroidHandler.h"

#include <string>

#include "app/core/Constants.h"
#include "app/core/Global.h"
#include "app/core/Main.h"
#include "app/core/Screens.h"
#include "app/core/SoundManager.h"
#include "app/parents/CustomRateBox.h"
#include "app/parents/SettingsScreen.h"
#include "app/promo/AdsHandler.h"
#include "app/promo/AnimatedMoreApps.h"
#include "app/promo/PremiumAppsPage.h"
#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/events/token.h"
#include "platform/media/sound.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

namespace {

plat::Scope& scope() {
  static plat::Scope* s = new plat::Scope;
  return *s;
}
bool g_registered = false;
// Whether the app music was playing (or about to) when the app went to the background, so that
// coming back restores exactly that; a second deactivation keeps the first answer.
bool g_inBackground = false;
bool g_musicWasOn = false;

// Sets the global volume and answers the volume the mixer now has, as text ("none" without a
// mixer), for the trace line that reports it.
std::string setGlobalVolume(double v) {
  auto* mixer = plat::SoundMixer::current();
  if (!mixer) return "none";
  mixer->setVolume(v);
  return mixer->volume() == 0 ? "0" : mixer->volume() == 1 ? "1" : std::to_string(mixer->volume());
}

}  // namespace

void AndroidHandler::init() {
  if (g_registered || Global::platform == SupportedPlatforms::IOS || !Global::_stage) return;
  g_registered = true;
  scope() += Global::_stage->addEventListener(plat::ev::KEY_DOWN, [](plat::Event& e) {
    auto* k = dynamic_cast<plat::KeyEvent*>(&e);
    if (!k || k->keyCode != plat::key::BACK) return;
    e.preventDefault();
    onKeyDown(k->keyCode);
  });
  scope() += Global::_stage->addEventListener(plat::ev::DEACTIVATE,
                                              [](plat::Event&) { onDeactivate(); });
  scope() += Global::_stage->addEventListener(plat::ev::ACTIVATE,
                                              [](plat::Event&) { onActivate(); });
}

void AndroidHandler::onKeyDown(int keyCode) {
  if (keyCode != plat::key::BACK) return;
  Main& main = Main::getInstance();
  if (AdsHandler::advertOnShow()) {
    // The advert covers the app; its own close (or back) ends it first.
    plat::trace("AndroidHandler: back key left to the advert on show");
  } else if (AnimatedMoreApps::container()) {
    plat::trace("AndroidHandler: back key closes the promotion popup");
    AnimatedMoreApps::destroy();
  } else if (SettingsScreen::LanguageSelectorInSetting()) {
    plat::trace("AndroidHandler: back key closes the language selector");
    SettingsScreen::onLanguageClose();
  } else if (SettingsScreen::HelpInSetting()) {
    plat::trace("AndroidHandler: back key closes the help panel");
    SettingsScreen::destroyHelpPanel();
  } else if (SettingsScreen::FeedbackInSetting()) {
    plat::trace("AndroidHandler: back key closes the questionnaire");
    SettingsScreen::destroyFeedBack();
  } else if (SettingsScreen::DownloadsInSetting()) {
    plat::trace("AndroidHandler: back key closes the downloads panel");
    SettingsScreen::destroyDownloadsPanel();
  } else if (CustomRateBox::popup()) {
    // The rate-us box is closed only by its own close button.
    plat::trace("AndroidHandler: back key left to the rate-us box");
  } else if (main.parentalLock()) {
    plat::trace("AndroidHandler: back key closes the parental gate");
    main.killParentalLock();
  } else if (PremiumAppsPage::container()) {
    // The bundle page covers the home screen: back closes the page, never the app.
    plat::trace("AndroidHandler: back key closes the bundle page");
    PremiumAppsPage::destroy();
  } else if (Global::currentScreen == Screens::APP_LOGO ||
             Global::currentScreen == Screens::HOME_SCREEN) {
    plat::trace("AndroidHandler: back key leaves the app");
    if (plat::ServiceRegistry::exists()) plat::ServiceRegistry::current().app().exit();
  } else {
    main.onBack();
  }
}

void AndroidHandler::onDeactivate() {
  if (!g_inBackground) {
    const std::string state = SoundManager::getInstance().bgState();
    g_musicWasOn = state == "true" || state == "loading";
    g_inBackground = true;
  }
  SoundManager::getInstance().pauseBG();
  const std::string volume = setGlobalVolume(0);
  plat::trace("AndroidHandler: in the background, sound volume " + volume + ", music " +
              SoundManager::getInstance().bgState());
}

void AndroidHandler::onActivate() {
  const std::string volume = setGlobalVolume(1);
  // Only music that was playing when the app left plays on: music the launcher paused for a
  // playing item stays paused, so it never plays over the item. A story-rhyme book keeps it
  // paused in any case: its song would otherwise play under the app music.
  if (g_musicWasOn && Global::currentScreen != Screens::STORY_RHYMES)
    SoundManager::getInstance().resumeBG();
  g_inBackground = g_musicWasOn = false;
  plat::trace("AndroidHandler: back in front, sound volume " + volume + ", music " +
              SoundManager::getInstance().bgState());
}

void AndroidHandler::reset() {
  scope().destroy();
  g_registered = g_inBackground = g_musicWasOn = false;
}

}  // namespace app
