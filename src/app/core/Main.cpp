// Main: start-up, the screen switcher, the shared buttons, the back action and the gate host.
#include "app/core/Main.h"

#include <string>

#include "app/core/AndroidHandler.h"
#include "app/core/AppEvents.h"
#include "app/core/AppLogo.h"
#include "app/core/Constants.h"
#include "app/core/CustomButton.h"
#include "app/core/GeneralButtons.h"
#include "app/core/Global.h"
#include "app/core/InitHandler.h"
#include "app/core/ParticleEffect.h"
#include "app/core/AppSafeArea.h"
#include "app/core/RemoteConfigFirebase.h"
#include "app/core/Screens.h"
#include "app/core/SoundManager.h"
#include "app/core/StubServices.h"
#include "app/core/Utilities.h"
#include "app/games/GamesController.h"
#include "app/home/CategoryNames.h"
#include "app/home/ContentHooks.h"
#include "app/home/ContentScene.h"
#include "app/home/GamesPanel.h"
#include "app/home/HomeHooks.h"
#include "app/home/PlayScreen.h"
#include "app/home/PreHomeScreen.h"
#include "app/home/SelectionHooks.h"
#include "app/home/SelectionScene.h"
#include "app/parents/AchievementBoard.h"
#include "app/parents/CustomRateBox.h"
#include "app/parents/SettingsScreen.h"
#include "app/parents/TrophyHandler.h"
#include "app/promo/AdsHandler.h"
#include "app/promo/AnimatedMoreApps.h"
#include "app/promo/AppViewInApp.h"
#include "app/promo/DynamicMoreApps.h"
#include "app/promo/InstalledApps.h"
#include "app/promo/MoreApps.h"
#include "app/promo/PremiumAppsPage.h"
#include "app/promo/UMPLoadingScene.h"
#include "app/rhymes/StoryRhymeController.h"
#include "app/stories/StoriesController.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

namespace {

// Kills a shared button: off the stage, its callbacks dropped, forgotten.
void killButton(std::shared_ptr<CustomButton>& button) {
  // The shared handle is emptied before the teardown starts, so code that runs during destroy()
  // finds no button in it. The local b holds the object until the function returns.
  auto b = std::move(button);
  button.reset();
  if (!b) return;
  b->removeFromParent();
  b->destroy();
}

}  // namespace

Main& Main::getInstance() {
  // Never destroyed: an open gate must not be torn down after the runtime at process exit.
  static Main* instance = new Main;
  return *instance;
}

// The object itself is kept, since the screen hooks and the start listener capture its address.
// What goes is its state: gate, buttons, thumbnails, screens, listener and flags.
void Main::resetInstance() {
  Main& m = getInstance();
  m.killParentalLock();
  m.killBackButton();
  m.killHomeButton();
  m.kill_Settings_trophy_Button();
  m.killThumbnails();
  m.killContentScreen();
  if (auto screen = std::move(m.m_selectionScreen)) {
    m.m_selectionScreen.reset();
    screen->removeFromParent();
    screen->destroy();
  }
  // The PROCEED_ANDROID_FLOW listener goes before the flags are cleared. If it stayed, a late
  // event from the previous start would get past the cleared m_firstScreenShown and put up a first
  // screen.
  m.m_scope.destroy();
  m.m_initDone = m.m_appStarted = m.m_firstScreenShown = m.m_backPending = false;
}

// ---------------------------------------------------------------------------------------------
// Start-up

void Main::init(std::shared_ptr<plat::Stage> stage) {
  if (m_initDone) {
    plat::trace("Main: init runs once per run; second call ignored");
    return;
  }
  // Raised before the steps below, so that a call coming back in from one of them is turned away
  // too.
  m_initDone = true;
  // The hooks go in before the logo or a screen is made, so a screen that calls one finds it
  // filled.
  setScreenHooks();
  // The stage is handed over here and the parameter must not be read afterwards. The rest of the
  // class reaches the stage through Global::_stage and tests it for null before use.
  Global::setStageDimensions(std::move(stage));
  InitHandler::init();
  AppLogo::show();
  // Without a service registry the keep-awake and background settings are skipped and start-up
  // goes on.
  if (plat::ServiceRegistry::exists()) {
    auto& control = plat::ServiceRegistry::current().app();
    control.keepAwake(true);
    control.runInBackground(true);
  }
  AllClass allClass;
  (void)allClass;
  ParticleEffect::getInstance().startSystem();
}

void Main::startApp() {
  if (m_appStarted) return;
  m_appStarted = true;
  TrophyHandler::init();
  // The test is for iOS alone. Other platform settings take the Android flow, which sorts out
  // Windows and the ad-free modes itself.
  if (Global::platform == SupportedPlatforms::IOS)
    runIosFlow();
  else
    runAndroidFlow();
}

// There is no consent step here, so the first screen is chosen in the same call.
void Main::runIosFlow() {
  InstalledApps::init();
  AppShortcuts::init();
  AppShortcuts::canAddShortcuts(true);
  // A click on the SUPPORT shortcut is handled before the first screen is chosen. The choice below
  // follows whether or not a shortcut was run.
  if (AppShortcuts::checkForShortcutClick(AppShortcuts::SUPPORT)) AppShortcuts::executeShortcut();
  AppShortcuts::canExecuteShortcut = true;
  decideHome_OR_PreHome();
}

// There are three ways through. Windows and a mode without adverts go on within this call, while
// the ad-supported mode returns with the loading scene up and waits for PROCEED_ANDROID_FLOW.
void Main::runAndroidFlow() {
  Utilities::checkAdsSupport();
  if (Global::isWindows) {
    plat::trace("For PC only");
    proceedWithAndroidFlow();
    return;
  }
  // Outside the ad-supported mode (AMAZON, or the remote ads switch off) there is no advert
  // service to start and no consent to ask for: start-up goes on at once.
  if (!Global::isAdsSupported) {
    plat::trace("Main: no adverts in this mode; no consent step");
    proceedWithAndroidFlow();
    return;
  }
  AdsHandler::init();
  if (Global::_stage) {
    // The listener is in place before the loading scene is added, so an event sent while that
    // scene is being set up is not missed. The token lives in m_scope, which resetInstance()
    // empties.
    m_scope += Global::_stage->addEventListener(
        AppEvents::PROCEED_ANDROID_FLOW, [this](plat::Event& e) { proceedWithAndroidFlow(&e); });
  }
  UMPLoadingScene::addLoadingScene();
}

void Main::proceedWithAndroidFlow(const plat::Event*) {
  plat::trace("proceedWithAndroidFlow");
  decideHome_OR_PreHome();
}

void Main::decideHome_OR_PreHome() {
  // The listener for PROCEED_ANDROID_FLOW stays for the run: only the first call shows a screen.
  if (m_firstScreenShown) return;
  // Set before show(), so that a second call made while the screen is being built also stops at
  // the test above.
  m_firstScreenShown = true;
  // The feed is asked once. If it finishes loading a moment after the home screen was chosen, the
  // choice stands.
  if (PreHomeScreen_MoreApps::isLoadingDone()) {
    plat::trace("Pre home");
    PreHomeScreen::GetInstance().show();
  } else {
    plat::trace("home");
    PlayScreen::show();
  }
}

// The screens built elsewhere reach the switcher through their hooks.
void Main::setScreenHooks() {
  // The lambdas hold a bare this, which stays valid because the singleton is never destroyed.
  // Running init again after resetInstance() assigns the same hooks over the old ones.
  HomeHooks::addSelectionScreen = [this] { addSelectionScreen(); };
  SelectionHooks::killSelectionScreen = [this] { killSelectionScreen(); };
  SelectionHooks::addcontentScreen = [this] { addcontentScreen(); };
  SelectionHooks::destroyWholeSelectionScreen = [this] { destroy_Whole_SelectionScreen(); };
  SelectionHooks::addBackButton = [this] { addBackButton(); };
  SelectionHooks::killBackButton = [this] { killBackButton(); };
  SelectionHooks::onBack = [this] { onBack(); };
  ContentHooks::addThumbNails = [this] { addThumbNails(); };
  ContentHooks::killThumbnails = [this] { killThumbnails(); };
  ContentHooks::addBackButton = [this] { addBackButton(); };
  // This hook needs nothing from Main and so captures nothing. Both callbacks are passed on to the
  // advert handler.
  ContentHooks::showRewardAds = [](std::function<void()> onSuccess, std::function<void()> onFail) {
    AdsHandler::showRewardAds(std::move(onSuccess), std::move(onFail));
  };
  SelectionHooks::showAnimatedMoreApps = [](const std::string& key) { AnimatedMoreApps::show(key); };
  HomeHooks::makeSidePanel = []() -> std::shared_ptr<plat::DisplayObject> {
    return DynamicMoreApps::create();
  };
  // The home code knows the side panel just as a DisplayObject, so the cast finds the real type
  // again. A null or a panel of another type is left alone.
  HomeHooks::destroySidePanel = [](const std::shared_ptr<plat::DisplayObject>& panel) {
    if (auto p = std::dynamic_pointer_cast<DynamicMoreApps>(panel)) p->destroy();
  };
  HomeHooks::showAppInApp = [](const std::string& storeId, std::function<void()> fallback) {
    AppViewInApp::showApp(storeId, std::move(fallback));
  };
  HomeHooks::showRateBox = [] { CustomRateBox::show(); };
  HomeHooks::showPremiumAppsPage = [] { PremiumAppsPage::show(); };
  SelectionHooks::showRateBox = [] { CustomRateBox::show(); };
  ContentHooks::showRateBox = [] { CustomRateBox::show(); };
}

// ---------------------------------------------------------------------------------------------
// Screens

void Main::transitionToNextScreen() {
  // The children are detached, not destroyed, and the members still point at them. That lets
  // addSelectionScreen() put the same board back, and it is why code here tests onStage() instead
  // of trusting a non-null pointer. The trail starts again after the sweep, so what it adds is not
  // removed with the old screen.
  ParticleEffect::getInstance().stopSystem();
  if (Global::_stage) Global::_stage->removeChildren();
  ParticleEffect::getInstance().startSystem();
}

void Main::addSelectionScreen() {
  transitionToNextScreen();
  // onBack() picks its branch by this name, so it is set before the board is built.
  Global::currentScreen = Screens::SELECTION_SCREEN;
  // Each board made gets the next serial number in the trace, so a run shows whether a return
  // to the board reused the one kept or made a new one.
  static int selectionSerial = 0;
  // The board survives a visit to the content screen. For example, the first entry traces "#1
  // made" and a return from content "#1 shown again". After killSelectionScreen() the next entry
  // traces "#2 made".
  if (!m_selectionScreen) {
    m_selectionScreen = std::make_shared<SelectionScene>();
    plat::trace("Main: selection screen #" + std::to_string(++selectionSerial) + " made");
  } else {
    plat::trace("Main: selection screen #" + std::to_string(selectionSerial) + " shown again");
  }
  if (Global::_stage) Global::_stage->addChild(m_selectionScreen);
  // The home button and the panel are added after the board so that they lie above it. Both calls
  // replace an older copy, which the transition has just taken off the stage.
  addHomeButton();
  add_SettingTrophy_Panel();
}

// Letting go of the board here makes the next addSelectionScreen() build a new one. The back
// button is removed even when there was no board.
void Main::killSelectionScreen() {
  if (auto screen = std::move(m_selectionScreen)) {
    m_selectionScreen.reset();
    screen->removeFromParent();
    screen->destroy();
  }
  killBackButton();
}

void Main::addcontentScreen() {
  transitionToNextScreen();
  // m_selectionScreen is not touched. The transition took the board off the stage, and it waits
  // there for the way back.
  Global::currentScreen = Screens::CONTENT_SCENE;
  // The content screen adds the thumbnails panel and the back button once its movie is in.
  if (!m_contentScreen) m_contentScreen = std::make_shared<ContentScene>();
  if (Global::_stage) Global::_stage->addChild(m_contentScreen);
}

void Main::killContentScreen() {
  if (auto screen = std::move(m_contentScreen)) {
    m_contentScreen.reset();
    screen->removeFromParent();
    screen->destroy();
  }
}

// The first call builds the panel and puts it on the stage. Later calls keep the panel where it is
// and swap its buttons, removing the old ones first so that they do not pile up.
void Main::addThumbNails() {
  if (!m_thumbnails) {
    m_thumbnails = std::make_shared<GamesPanel>();
    if (Global::_stage) Global::_stage->addChild(m_thumbnails);
    return;
  }
  m_thumbnails->removePreviousButtons();
  m_thumbnails->addgameButtons();
}

void Main::killThumbnails() {
  if (!m_thumbnails) return;
  auto panel = std::move(m_thumbnails);
  m_thumbnails.reset();
  panel->removePreviousButtons();
  panel->removeFromParent();
  panel->destroy();
}

// Despite its name this leaves m_selectionScreen alone and takes down the content screen, the
// thumbnails and the back button. Leaving content or opening the trophies therefore keeps the
// board for reuse.
void Main::destroy_Whole_SelectionScreen() {
  killContentScreen();
  killThumbnails();
  killBackButton();
}

// ---------------------------------------------------------------------------------------------
// Shared buttons

void Main::addHomeButton() {
  // Removing the old button first means that repeated calls leave one home button. If the drawing
  // is then missing, there is none.
  killHomeButton();
  auto mc = GeneralButtons::homeBtn();
  if (!mc) return;
  m_homeBtn = std::make_shared<CustomButton>(mc, [this](plat::PointerEvent&) { onBack(); });
  m_homeBtn->setName("homeButton");
  // The offsets are shares of the button's own size. A button 100 wide and 50 high lands at x 20,
  // y 4.
  m_homeBtn->setX(0.2 * m_homeBtn->width());
  m_homeBtn->setY(0.08 * m_homeBtn->height());
  if (Global::_stage) Global::_stage->addChild(m_homeBtn);
}

void Main::killHomeButton() { killButton(m_homeBtn); }

void Main::addBackButton() {
  killBackButton();
  auto mc = GeneralButtons::backBtn();
  if (!mc) return;
  // The drawing is kept beside the button because hideBackButton() and unHideBackButton() switch
  // its visibility.
  m_backMc = mc;
  m_backBtn = std::make_shared<CustomButton>(mc, [this](plat::PointerEvent&) { onBack(); });
  m_backBtn->setName("backButton");
  m_backBtn->setX(0.1 * m_backBtn->width());
  m_backBtn->setY(0.25 * m_backBtn->height());
  for (const char* part : {"_holdAnim", "msgHolder"})
    if (auto p = mc->find<plat::DisplayObject>(part)) p->setVisible(false);
  // The hidden hold ring would go on turning on every frame for nothing.
  if (auto ring = mc->find<plat::MovieClip>("_holdAnim")) ring->stop();
  if (Global::_stage) Global::_stage->addChild(m_backBtn);
}

void Main::killBackButton() {
  killButton(m_backBtn);
  // The drawing is dropped together with the button, so the hide and unhide calls cannot act on a
  // stale one.
  m_backMc.reset();
}

void Main::hideBackButton() {
  // This hides the drawing and leaves the button object on the stage, ready for
  // unHideBackButton(). A button that a transition has detached is left as it is.
  if (m_backBtn && m_backMc && m_backBtn->onStage()) m_backMc->setVisible(false);
}

void Main::unHideBackButton() {
  if (m_backBtn && m_backMc && m_backBtn->onStage()) m_backMc->setVisible(true);
}

void Main::add_SettingTrophy_Panel() {
  kill_Settings_trophy_Button();
  // Any colour but "purple" (an empty cache entry included) gives the yellow panel.
  const bool purple = RemoteConfigFirebase::storySelectionType() == "purple";
  m_settingsTrophy = purple ? GeneralButtons::settings_trophy_Btns_purple()
                            : GeneralButtons::settings_trophy_Btns_yellow();
  if (!m_settingsTrophy) return;
  m_settingsTrophy->setName("settingTrophyPanel");
  if (auto trophy = m_settingsTrophy->find<plat::DisplayObject>("trophyBtn")) {
    // The panel's taps have a scope of their own, so they can be dropped with the panel while the
    // start flow's listener in m_scope lives on.
    m_panelScope += trophy->addEventListener(plat::ev::CLICK, [this](plat::Event&) {
      GeneralSounds::play_Click_Sound();
      destroy_Whole_SelectionScreen();
      AchievementBoard::show();
    });
  }
  if (auto settings = m_settingsTrophy->find<plat::DisplayObject>("settingbutton")) {
    m_panelScope += settings->addEventListener(plat::ev::CLICK, [this](plat::Event&) {
      GeneralSounds::play_Click_Sound();
      // The work waits inside the gate's success action. If the gate is closed without a pass, the
      // selection board is still there as before.
      showParentalLock([this] {
        // Unlike the trophy path, this one destroys the board, so the way back from the settings
        // builds a new one.
        killSelectionScreen();
        SettingsScreen::show();
      });
    });
  }
  // The panel's origin is put on the right edge of the stage, at the top of the safe area.
  m_settingsTrophy->setX(Global::_width);
  m_settingsTrophy->setY(AppSafeArea::getY());
  if (Global::_stage) Global::_stage->addChild(m_settingsTrophy);
}

void Main::kill_Settings_trophy_Button() {
  // The listeners go first, so a tap can no longer arrive while the panel is being removed. The
  // call also works when there is no panel.
  m_panelScope.destroy();
  if (m_settingsTrophy) m_settingsTrophy->removeFromParent();
  m_settingsTrophy.reset();
}

// ---------------------------------------------------------------------------------------------
// Back

void Main::onBack(const plat::Event*) {
  if (m_backPending) {
    plat::trace("Main: back ignored while the screen is being left");
    return;
  }
  killBackButton();
  killHomeButton();
  kill_Settings_trophy_Button();
  // A game whose movie is still loading counts as open: back leaves it (and drops the load)
  // rather than the content screen the launcher already took down.
  const std::string screen =
      GamesController::getInstance().loading() ? Screens::GAMES : Global::currentScreen;
  // Leaving a game stops every sound, so its click comes after the game's teardown.
  if (screen != Screens::GAMES) SoundManager::getInstance().playSound(GeneralSounds::CLICK_SOUND);
  // In the branches below, the screen being left is torn down before the next one is added. The
  // selection board comes back as it was if it is still held.
  if (screen == Screens::CONTENT_SCENE) {
    destroy_Whole_SelectionScreen();
    addSelectionScreen();
  } else if (screen == Screens::SETTING_PAGE) {
    SettingsScreen::destroy();
    addSelectionScreen();
  } else if (screen == Screens::ACHIEVEMNET_BOARD) {
    AchievementBoard::destroy();
    addSelectionScreen();
  } else if (screen == Screens::STORIES) {
    // The story is gone before the advert appears. The next screen is then built in the
    // continuation, not here.
    StoriesController::getInstance().destroy();
    showInterstitialThen(&Main::BackFromStories);
  } else if (screen == Screens::STORY_RHYMES) {
    StoryRhymeController::getInstance().destroy();
    showInterstitialThen(&Main::BackFromRhymes);
  } else if (screen == Screens::GAMES) {
    GamesController::getInstance().destroy();
    SoundManager::getInstance().playSound(GeneralSounds::CLICK_SOUND);
    showInterstitialThen(&Main::BackFromGames);
  } else if (screen == Screens::SELECTION_SCREEN) {
    // Going home frees the board, so entering the selection screen again starts with a new one.
    killSelectionScreen();
    PlayScreen::show();
  }
}

void Main::showInterstitialThen(void (Main::*continuation)()) {
  // Set before the advert call, because the handler may call back at once. Set afterwards, it
  // would overwrite the reset in the callback and onBack() would ignore the user from then on.
  m_backPending = true;
  AdsHandler::showInterstitialAd([this, continuation] {
    // Cleared before the continuation runs, so the screen it adds can already be left with back.
    // Until this callback comes, onBack() does nothing.
    m_backPending = false;
    plat::trace("Main: the interstitial step is over; the way back goes on");
    (this->*continuation)();
  });
}

void Main::BackFromStories() {
  // A surprise story returns to where it was started. With CurrentIcon "surprise" and the
  // selection screen as its source, the board is shown. A surprise from elsewhere, or another
  // icon, leads to the content screen.
  if (Global::CurrentIcon == "surprise" && Global::surpriseSource == Screens::SELECTION_SCREEN)
    addSelectionScreen();
  else
    addcontentScreen();
  ParticleEffect::getInstance().startSystem();
}

void Main::BackFromRhymes() {
  addcontentScreen();
  ParticleEffect::getInstance().startSystem();
}

void Main::BackFromGames() {
  // The content screen is in place, and currentScreen names it, before the completion event for a
  // tracing game is fired.
  addcontentScreen();
  if (Global::CurrentIcon == CategoryNames::TRACING)
    GameCompletionTimer::getInstance().Fire_Game_Completion_Event();
  ParticleEffect::getInstance().startSystem();
}

// ---------------------------------------------------------------------------------------------
// Parental gate host

void Main::showParentalLock(ParentalLock::SuccessFn successFn, ParentalLock::ClosureFn closureFn,
                            std::any callbackData, bool showCloseButton) {
  killParentalLock();
  // The gate has to be owned by a shared_ptr, since its close() and destroy() call
  // shared_from_this(). Its constructor already starts the loading of the movie.
  m_parentalLock = std::make_shared<ParentalLock>(std::move(successFn), std::move(closureFn),
                                                  std::move(callbackData), showCloseButton);
  if (Global::_stage)
    Global::_stage->addChild(m_parentalLock);
  else
    plat::trace("Main: no stage to show the parental gate on");
}

void Main::killParentalLock() {
  // Forget the gate first: its destroy must not find itself still open.
  std::shared_ptr<ParentalLock> gate = std::move(m_parentalLock);
  m_parentalLock.reset();
  if (!gate) return;
  // The local gate keeps the object alive through both calls, even when the host held the last
  // reference.
  gate->removeFromParent();
  gate->destroy();
}

}  // namespace app
