// Start-up: the logo hands over to the consent step, every way the consent step ends leads to
// the home screen exactly once, and the trophy counters never store lists from a catalogue that
// has not loaded.
#include "app/core/AppEvents.h"
#include "app/core/Screens.h"
#include "app/home/CategoryNames.h"
#include "app/home/MainButtons.h"
#include "app/home/PlayScreen.h"
#include "app/parents/TrophyHandler.h"
#include "app/promo/UMPLoadingScene.h"
#include "switch_fixture.h"

namespace app::testing {
namespace {

using plat::ConsentStatus;

// Follows start-up from the logo through the consent step to the home screen, with the consent and
// advert services scripted to succeed, fail or stay silent. However the consent step ends, it
// should lead to PROCEED_ANDROID_FLOW, whose listener shows the first screen; the tests count
// trace lines to prove that this happened once. Where a service must be scripted before the app
// launches, a test calls makeServices(), fills the script and then calls launch(), instead of
// start(). The last test leaves the launch out and drives the trophy and catalogue classes by
// hand.
TEST_F(SwitchTest, LogoThenConsentFormThenHomeShownOnceEvenWhenTheFlowIsToldTwice) {
  start();
  frames(3);
  EXPECT_EQ(Global::currentScreen, Screens::APP_LOGO);
  EXPECT_TRUE(plat::findVisibleByPath(stage(), "mainLogo"));
  EXPECT_TRUE(registry_->app().keepingAwake());

  // The consent form is shown only once asked for, and answered 1 s later.
  consent().script().showForm.push(ScriptedAnswer::report(plat::svc::DISMISSED, 1000));
  wait(2100);  // the logo's 120 frames
  ASSERT_TRUE(UMPLoadingScene::isShown()) << "the consent scene waits for the form";
  EXPECT_EQ(Global::currentScreen, Screens::APP_LOGO);
  EXPECT_FALSE(traces.contains("proceedWithAndroidFlow"));

  ASSERT_TRUE(waitForScreen(Screens::HOME_SCREEN, 3000));
  EXPECT_FALSE(UMPLoadingScene::isShown());
  EXPECT_EQ(traceCount("proceedWithAndroidFlow"), 1);
  // Kept so that the check at the end can tell the same home screen from a rebuilt one.
  auto home = PlayScreen::container();
  ASSERT_TRUE(home);

  // The listener stays registered for the run: a second end of the consent step must not show
  // the first screen again.
  AppEvents::send(AppEvents::PROCEED_ANDROID_FLOW);
  frames(2);
  EXPECT_EQ(traceCount("home"), 1) << "the first screen is shown once";
  EXPECT_EQ(PlayScreen::container(), home);
}

// One way for the consent step to end. script is a plain function pointer, so the rows' lambdas
// must not capture anything; traced is a line that the intended route writes.
struct ConsentEnd {
  const char* name;
  void (*script)(plat::ConsentDouble::Script&);
  const char* traced;
};

class ConsentEndTest : public SwitchTest, public ::testing::WithParamInterface<ConsentEnd> {};

TEST_P(ConsentEndTest, EveryEndOfTheConsentStepLeadsHome) {
  start();
  // Filled in before the wait lets time pass, so the answers are ready when the consent step asks
  // for them.
  GetParam().script(consent().script());
  ASSERT_TRUE(waitForScreen(Screens::HOME_SCREEN, 5000)) << GetParam().name;
  // All rows end on the same screen, so this trace is what shows that the row took its own route
  // there.
  EXPECT_TRUE(traces.contains(GetParam().traced)) << GetParam().name;
  EXPECT_TRUE(UMPLoadingScene::isRemoved());
  EXPECT_EQ(traceCount("proceedWithAndroidFlow"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ConsentEndTest,
    ::testing::Values(
        ConsentEnd{"not required",
                   [](plat::ConsentDouble::Script& s) {
                     // Changes the status the update reports, so the step ends without a form
                     // being needed.
                     s.statusAfterUpdate = ConsentStatus::NotRequired;
                   },
                   "no form needed at start (status NOT_REQUIRED)"},
        ConsentEnd{"update failed",
                   [](plat::ConsentDouble::Script& s) {
                     s.update.push(ScriptedAnswer::report(plat::svc::UPDATE_FAILURE, 0, 3, "x"));
                   },
                   "Consent Info UMP Failed"},
        ConsentEnd{"form failed to load",
                   [](plat::ConsentDouble::Script& s) {
                     s.loadForm.push(ScriptedAnswer::report(plat::svc::FORM_LOAD_FAILED));
                   },
                   "Consent Form Loading Failed UMP"},
        ConsentEnd{"form loaded during the logo",
                   [](plat::ConsentDouble::Script&) {}, "Answer Obtained *************"},
        ConsentEnd{"no form available",
                   [](plat::ConsentDouble::Script& s) { s.formAvailable = false; },
                   "Request Sent Successfully REQUIRED"},
        ConsentEnd{"form closed without consent",
                   [](plat::ConsentDouble::Script& s) {
                     // The form is closed but the status stays Required; the app must go home all
                     // the same and not ask again or wait.
                     s.statusAfterForm = ConsentStatus::Required;
                   },
                   "form closed with status REQUIRED"}),
    [](const auto& info) {
      // GoogleTest does not accept spaces in parameter names, so "update failed" becomes
      // "update_failed". Row names must stay unique after this change.
      std::string n = info.param.name;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

TEST_F(SwitchTest, AdvertServiceThatNeverGetsReadyStillEndsTheConsentStep) {
  // Set before the services are made. The service never answers, so only this 3 s limit can end
  // the wait; the 8 s allowed below cover it together with the logo.
  settings.setNumber("ads.readyTimeoutMs", 3000);
  makeServices();
  ads().script().initialise.push(ScriptedAnswer::never());
  launch();
  ASSERT_TRUE(waitForScreen(Screens::HOME_SCREEN, 8000));
  EXPECT_TRUE(traces.contains("advert service did not initialise"));
}

// An application folder without the logo movie.
void installAppWithoutLogo(const std::filesystem::path& storage) {
  const auto app = storage / "app";
  // Works on a copy, so the source assets stay whole. The copy does not overwrite files, so this
  // can run only once per storage folder.
  std::filesystem::copy(std::string(STORYAPP_SOURCE_DIR) + "/assets", app,
                        std::filesystem::copy_options::recursive);
  // remove() reports no error for a file that is absent, so if the logo movie is renamed, the path
  // here must follow.
  std::filesystem::remove(app / "AppSWFs" / "AppLogo.json");
  plat::Roots roots;
  roots.app = app;
  roots.storage = storage;
  plat::Files::install(roots);
}

TEST_F(SwitchTest, LogoThatFailsToLoadGoesStraightOnToTheFirstScreen) {
  // Must come before start(), so that the app looks for its logo in the folder that lacks it.
  installAppWithoutLogo(storage_);
  start();
  ASSERT_TRUE(waitForScreen(Screens::HOME_SCREEN, 3000));
  EXPECT_TRUE(traces.contains("Failed Loading App Logo"));
  EXPECT_EQ(traceCount("proceedWithAndroidFlow"), 1);
}

TEST_F(SwitchTest, BackKeyDuringTheConsentWaitAfterABrokenLogoLeavesTheApp) {
  installAppWithoutLogo(storage_);
  makeServices();
  // A form that never answers holds the app in the consent wait, so the back key is pressed while
  // the logo is still the current screen.
  consent().script().showForm.push(ScriptedAnswer::never());
  bool exited = false;
  // Needs the registry from makeServices(), and goes in before launch() so that an exit at any
  // later point is recorded.
  registry_->app().setExitHook([&] { exited = true; });
  launch();
  frames(5);
  ASSERT_TRUE(traces.contains("Failed Loading App Logo"));
  ASSERT_TRUE(UMPLoadingScene::isShown()) << "the consent scene waits for the form";
  EXPECT_EQ(Global::currentScreen, Screens::APP_LOGO) << "the app is on its logo, broken or not";
  backKey();
  EXPECT_TRUE(exited) << "back on the logo leaves the app";
  EXPECT_TRUE(traces.contains("AndroidHandler: back key leaves the app"));
}

TEST_F(SwitchTest, TrophyCountersWaitForTheCatalogueBeforeStoringTheirLists) {
  Global::currentLanguage = "en";
  SharedObjectController::getIns().init();
  TrophyHandler::init();  // the catalogue has not started loading
  // Lists taken now would be empty, and since a stored table is not replaced they would stay
  // empty; so nothing may be stored yet.
  EXPECT_FALSE(SharedObjectController::getIns().getData(SharedObjectController::CATEGORY_PROGRESS));

  // TrophyHandler::init() is not called again here: the table has to appear by itself once the
  // catalogue has loaded.
  MainButtons::init();
  frames(3);
  ASSERT_TRUE(MainButtons::isLoaded());
  auto stored = SharedObjectController::getIns().getData(SharedObjectController::CATEGORY_PROGRESS);
  ASSERT_TRUE(stored);
  const auto& table = std::get<plat::KvTable>(*stored);
  for (const char* key : {CategoryNames::SPACE, CategoryNames::ANIMALS, CategoryNames::FABLES}) {
    ASSERT_TRUE(table.count(key)) << key;
    EXPECT_EQ(table.at(key), MainButtons::getStoryNames_of_category(key)) << key;
  }
  // Two empty lists would pass the comparison above, so one category is checked to have stories.
  EXPECT_FALSE(table.at(CategoryNames::ANIMALS).empty());

  // A stored table is never replaced (the readers remove stories from it as they are read).
  plat::KvTable changed = table;
  // The catalogue still has stories for this category, so a second init() that refilled the table
  // would show up as a list that is no longer empty.
  changed[CategoryNames::ANIMALS].clear();
  SharedObjectController::getIns().saveData(SharedObjectController::CATEGORY_PROGRESS, changed);
  TrophyHandler::init();
  frames(2);
  auto again = SharedObjectController::getIns().getData(SharedObjectController::CATEGORY_PROGRESS);
  EXPECT_TRUE(std::get<plat::KvTable>(*again).at(CategoryNames::ANIMALS).empty());
}

}  // namespace
}  // namespace app::testing
