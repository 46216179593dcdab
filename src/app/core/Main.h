// Main: the screen switcher singleton. It starts the app (init, startApp, the start flows and
// the choice of the first screen), switches between the selection and content screens, owns
// the shared back, home and settings-and-trophy buttons, hosts the one parental gate, and holds
// onBack, the app's single back action.
#pragma once

#include <any>
#include <functional>
#include <memory>

#include "app/core/ParentalLock.h"
#include "platform/events/token.h"

namespace plat {
class Event;
class MovieClip;
class Stage;
}  // namespace plat

namespace app {

class ContentScene;
class CustomButton;
class GamesPanel;
class SelectionScene;

class Main {
 public:
  static Main& getInstance();
  // Puts the switcher back to before start-up: closes an open gate without its actions, kills
  // the shared buttons and forgets the start-up state (tests, a host that starts the app twice).
  static void resetInstance();

  Main(const Main&) = delete;
  Main& operator=(const Main&) = delete;

  // --- start-up ---
  // The entry steps: stage size, the service start order, the logo, keep awake and run in the
  // background, the finger star trail. Runs once per run; a second call is ignored.
  void init(std::shared_ptr<plat::Stage> stage);
  // The logo has ended: the trophy counters, then the start flow of the platform setting.
  // Runs once per run.
  void startApp();
  // The Android flow's continuation after the consent step (the PROCEED_ANDROID_FLOW listener).
  void proceedWithAndroidFlow(const plat::Event* event = nullptr);
  // Shows the pre-home grid when its feed has fully loaded, else the home screen. Shows the first
  // screen once per run: a second call (a second consent end) is ignored.
  void decideHome_OR_PreHome();

  // --- screens ---
  // Stops the star trail, removes every child from the stage (not destroying them), starts the
  // trail again.
  void transitionToNextScreen();
  void addSelectionScreen();
  void killSelectionScreen();
  void addcontentScreen();
  void killContentScreen();
  void addThumbNails();
  void killThumbnails();
  void destroy_Whole_SelectionScreen();

  // --- shared buttons ---
  void addHomeButton();
  void killHomeButton();
  void addBackButton();
  void killBackButton();
  void hideBackButton();
  void unHideBackButton();
  void add_SettingTrophy_Panel();
  void kill_Settings_trophy_Button();
  const std::shared_ptr<CustomButton>& backButton() const { return m_backBtn; }
  const std::shared_ptr<CustomButton>& homeButton() const { return m_homeBtn; }
  const std::shared_ptr<plat::MovieClip>& settingTrophyPanel() const { return m_settingsTrophy; }

  // --- back ---
  // The single back action (back button, home button, device back key, a game's GO_HOME).
  // While an interstitial's continuation is pending the screen is already being left: further
  // back actions are ignored until it has run.
  void onBack(const plat::Event* event = nullptr);
  // The continuations after leaving a story, a book or a game; each ends by starting the star
  // trail again.
  void BackFromStories();
  void BackFromRhymes();
  void BackFromGames();
  bool backPending() const { return m_backPending; }

  const std::shared_ptr<SelectionScene>& selectionScreen() const { return m_selectionScreen; }
  const std::shared_ptr<ContentScene>& contentScreen() const { return m_contentScreen; }
  const std::shared_ptr<GamesPanel>& thumbnails() const { return m_thumbnails; }

  // --- parental gate ---
  // Closes any open gate (killParentalLock), then opens a new one with these arguments on top
  // of the stage. Without a stage the gate is made but shown nowhere (traced).
  void showParentalLock(ParentalLock::SuccessFn successFn, ParentalLock::ClosureFn closureFn = {},
                        std::any callbackData = {}, bool showCloseButton = true);
  // Takes the open gate off the stage and destroys it, running neither of its actions. Does
  // nothing when no gate is open.
  void killParentalLock();
  // The open gate, or null.
  const std::shared_ptr<ParentalLock>& parentalLock() const { return m_parentalLock; }

  bool started() const { return m_initDone; }
  bool firstScreenShown() const { return m_firstScreenShown; }

 private:
  Main() = default;
  void runIosFlow();
  void runAndroidFlow();
  void showInterstitialThen(void (Main::*continuation)());
  void setScreenHooks();

  std::shared_ptr<ParentalLock> m_parentalLock;
  std::shared_ptr<SelectionScene> m_selectionScreen;
  std::shared_ptr<ContentScene> m_contentScreen;
  std::shared_ptr<GamesPanel> m_thumbnails;
  std::shared_ptr<CustomButton> m_backBtn;
  std::shared_ptr<plat::MovieClip> m_backMc;
  std::shared_ptr<CustomButton> m_homeBtn;
  std::shared_ptr<plat::MovieClip> m_settingsTrophy;
  plat::Scope m_panelScope;  // the settings-and-trophy panel's taps
  plat::Scope m_scope;       // the start flow's listener
  bool m_initDone = false;
  bool m_appStarted = false;
  bool m_firstScreenShown = false;
  bool m_backPending = false;
};

}  // namespace app
