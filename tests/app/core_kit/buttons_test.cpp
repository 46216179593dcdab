// CustomButton press/release/tap order and frames, GeneralButtons' fresh objects and heights,
// and the packaged symbol libraries: every registry name with the parts code addresses.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/core/CustomButton.h"
#include "app/core/GeneralButtons.h"
#include "core_kit_fixture.h"
#include "platform/display/container.h"
#include "platform/display/text_field.h"
#include "platform/events/event.h"
#include "support/expect_missing.h"

namespace app::testing {
namespace {

// Drives real pointer input through the runtime's router at buttons placed on the stage, then
// checks the wrapped clip's frame and the log its callbacks wrote. The later tests build symbols
// by name from the packaged libraries and check their sizes, parts and identity. loggedButton()
// fills clip_ and log_, which the press, release and destroy tests share with the callbacks. The
// last two tests swap runtime_ for a new one, because the built symbols belong to a runtime, and
// leave the fixture's teardown to end whichever runtime is there.
class ButtonsTest : public CoreKit {
 protected:
  // A back button wrapped in a CustomButton whose art (120 x 120, registered at its top-left
  // corner) is centred on (200, 200), on the stage, logging its callbacks with the wrapped
  // clip's frame at the time of each.
  std::shared_ptr<CustomButton> loggedButton() {
    auto clip = EmbeddedAssets::BackButton();
    clip_ = clip;
    // Makes one callback per label. The inner lambda copies the pointer to the label, since the
    // parameter is gone once the outer lambda returns; the string literal itself lives on.
    auto log = [this](const char* what) {
      return [this, what](plat::PointerEvent&) {
        log_.push_back(std::string(what) + "@" + std::to_string(clip_->currentFrame()));
      };
    };
    // The tap handler comes first in the argument list although it runs last.
    auto button = std::make_shared<CustomButton>(clip, log("tap"), log("down"), log("up"));
    // 200 - 120 / 2 = 140 puts the centre of the art on the point that the tests press.
    button->setX(140);
    button->setY(140);
    stage().addChild(button);
    return button;
  }
  std::shared_ptr<plat::MovieClip> clip_;
  std::vector<std::string> log_;
};

TEST_F(ButtonsTest, CustomButtonRunsPressReleaseTapInOrderWithItsFrames) {
  auto button = loggedButton();
  EXPECT_EQ(button->numChildren(), 1);
  EXPECT_EQ(clip_->currentFrame(), 1);
  // The position belongs to the wrapper; the clip stays at the wrapper's origin.
  EXPECT_EQ(clip_->x(), 0);
  input().pointerDown(200, 200);
  EXPECT_EQ(clip_->currentFrame(), 2) << "pressed look while the finger is down";
  input().pointerUp(200, 200);
  // The frame in each entry shows that the look changes before the matching callback runs, and
  // that the release is reported before the tap.
  EXPECT_EQ(log_, (std::vector<std::string>{"down@2", "up@1", "tap@1"}));
  EXPECT_EQ(clip_->currentFrame(), 1);
}

TEST_F(ButtonsTest, CustomButtonReleasedElsewhereStaysPressedWithoutTap) {
  auto button = loggedButton();
  input().pointerDown(200, 200);
  // The art covers 140 to 260 on both axes, so this point is well outside it and the release never
  // reaches the button.
  input().pointerMove(900, 600);
  input().pointerUp(900, 600);
  EXPECT_EQ(log_, (std::vector<std::string>{"down@2"}));
  EXPECT_EQ(clip_->currentFrame(), 2);
  // The next release over the button shows the released look again (no tap: the press was
  // elsewhere).
  input().pointerDown(900, 600);
  input().pointerMove(200, 200);
  input().pointerUp(200, 200);
  // The first entry is left from the earlier press; only "up@1" is new.
  EXPECT_EQ(log_, (std::vector<std::string>{"down@2", "up@1"}));
  EXPECT_EQ(clip_->currentFrame(), 1);
}

TEST_F(ButtonsTest, CustomButtonWithoutCallbacksStillSwitchesFrames) {
  auto clip = EmbeddedAssets::HomeButton();
  // With no handlers passed, the frame switch is the only visible effect, so it can't depend on a
  // callback being set.
  auto button = std::make_shared<CustomButton>(clip);
  button->setX(240);  // the art's centre at (300, 300)
  button->setY(240);
  stage().addChild(button);
  input().pointerDown(300, 300);
  EXPECT_EQ(clip->currentFrame(), 2);
  input().pointerUp(300, 300);
  EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(ButtonsTest, CustomButtonDestroyIsFinalAndSafeTwice) {
  auto button = loggedButton();
  button->destroy();
  button->destroy();
  // The button lets go of its clip here, so the checks below go through clip_, which the fixture
  // still holds.
  EXPECT_EQ(button->buttonMc(), nullptr);
  EXPECT_EQ(button->numChildren(), 1) << "the clip stays a child until the caller removes it";
  // The clip is still on the stage under this point, so an empty log means the button stopped
  // listening, not that the tap missed.
  tap(200, 200);
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(clip_->currentFrame(), 1);
}

TEST_F(ButtonsTest, TapThatTearsTheButtonDownRunsToTheEnd) {
  // onBack-style: the tap clears the stage and drops the last reference to the button.
  int taps = 0;
  // The handler doesn't capture the button: a shared pointer to it held in its own callback would
  // form a cycle, and the weak pointer below would never expire.
  auto button =
      std::make_shared<CustomButton>(EmbeddedAssets::BackButton(), [&](plat::PointerEvent&) {
        ++taps;
        stage().removeChildren();
      });
  button->setX(140);  // the art's centre at (200, 200)
  button->setY(140);
  stage().addChild(button);
  std::weak_ptr<CustomButton> weak = button;
  // From here the stage holds the last lasting reference, so removeChildren() drops it while the
  // tap is still being delivered.
  button.reset();
  tap(200, 200);
  EXPECT_EQ(taps, 1);
  // Nothing that took part in the delivery may keep the button alive afterwards.
  EXPECT_TRUE(weak.expired());
}

TEST_F(ButtonsTest, GeneralButtonsMakeAFreshObjectAtItsHeightOnEveryRead) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<plat::MovieClip>()> get;
    // Share of the 720 high stage: 0.12 for backBtn means 86.4, 0.27 for the purple panel 194.4.
    double fraction;
  };
  const Case cases[] = {
      {"backBtn", GeneralButtons::backBtn, 0.12},
      {"homeBtn", GeneralButtons::homeBtn, 0.11},
      {"settings_trophy_Btns_yellow", GeneralButtons::settings_trophy_Btns_yellow, 0.11},
      {"settings_trophy_Btns_purple", GeneralButtons::settings_trophy_Btns_purple, 0.27},
      {"Cross_btn", GeneralButtons::Cross_btn, 0.13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = c.get();
    auto b = c.get();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_NEAR(a->height(), c.fraction * 720, 0.01);
    EXPECT_NEAR(a->scaleX(), a->scaleY(), 1e-9) << "proportions kept";
    EXPECT_EQ(a->parent(), nullptr) << "the getter places nothing";
  }
  // The panels are drawn to the left of their origin (placed at the stage's right edge).
  auto panel = GeneralButtons::settings_trophy_Btns_yellow();
  // Bounds taken in the panel's own space, so a right edge of at most 0 means that no art lies
  // right of the origin.
  EXPECT_LE(panel->getBounds(panel.get()).right(), 0.0);
}

TEST_F(ButtonsTest, BlackScreenIsANewDimCoverOverTheWholeStage) {
  auto cover = GeneralButtons::blackScreen();
  auto again = GeneralButtons::blackScreen();
  EXPECT_NE(cover, again);
  stage().addChild(cover);
  stage().removeChild(again);  // a second read is not the cover on screen
  EXPECT_TRUE(cover->onStage());
  // Measured in stage coordinates, so any scale or offset of the cover is included.
  auto bounds = cover->getBounds(&stage());
  EXPECT_EQ(bounds.x, 0);
  EXPECT_EQ(bounds.y, 0);
  EXPECT_EQ(bounds.width, 1280);
  EXPECT_EQ(bounds.height, 720);
  // The hit test below must report the cover itself, not this child.
  ASSERT_EQ(cover->numChildren(), 1);
  // It takes the taps over the whole stage (what is under it is covered).
  EXPECT_EQ(input().targetAt(5, 715), cover.get());
}

TEST_F(ButtonsTest, EveryEmbeddedSymbolHasThePartsCodeAddresses) {
  // A dot steps into a child: "fn1.buttontext" is the buttontext inside fn1. Symbols without an
  // entry are only checked for being created.
  const std::map<std::string_view, std::vector<std::string>> parts = {
      {"BackButton", {"_holdAnim", "msgHolder"}},
      {"Setting_Trophy_panel_yellow", {"settingbutton", "trophyBtn"}},
      {"Setting_Trophy_panel_purple", {"settingbutton", "trophyBtn"}},
      {"TickMarkPopup", {"descriptionText", "tickButton", "crossButton"}},
      {"TwoButtonPopup", {"descriptionText", "fn1.buttontext", "fn2.buttontext", "crossButton"}},
      {"DownloadProgessBar",
       {"cancelBtn.txt", "procBg", "procBar", "mainProcBar", "star", "downloadingText1",
        "downloadingText2", "pertext"}},
      {"CircularLoading", {"whiteCircles"}},
      {"Ads", {"newApps"}},
      {"Radio_Button", {"_selected"}},
      {"Check_Box", {"_selected"}},
      {"TextBg_openClosebtn", {"slide1", "slide2", "arrowup", "arrowdown"}},
  };
  // Last path names that code writes text to; a part with one of these names must be a text field,
  // not just any display object.
  const std::vector<std::string> texts = {"descriptionText", "buttontext",       "txt",
                                          "pertext",         "downloadingText1", "downloadingText2",
                                          "newApps"};
  for (auto name : EmbeddedAssets::NAMES) {
    SCOPED_TRACE(std::string(name));
    auto a = EmbeddedAssets::create(name);
    auto b = EmbeddedAssets::create(name);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b) << "each use gets its own clip";
    auto it = parts.find(name);
    if (it == parts.end()) continue;
    for (const auto& path : it->second) {
      auto part = a->findChild(path);
      ASSERT_TRUE(part) << path;
      // For "fn1.buttontext" the dot is at 3 and the leaf starts at 4. Without a dot rfind gives
      // npos, and npos + 1 wraps to 0, so the whole path is the leaf.
      const std::string leaf = path.substr(path.rfind('.') + 1);
      if (std::find(texts.begin(), texts.end(), leaf) != texts.end()) {
        EXPECT_TRUE(std::dynamic_pointer_cast<plat::TextField>(part)) << path << " is a text field";
      }
    }
  }
  // The two-frame buttons and the stepped tick.
  EXPECT_EQ(EmbeddedAssets::BackButton()->totalFrames(), 2);
  EXPECT_EQ(EmbeddedAssets::HomeButton()->totalFrames(), 2);
  EXPECT_GE(EmbeddedAssets::Tick_mark()->totalFrames(), 3);
  for (auto name : EmbeddedAssetsParticles::NAMES) {
    EXPECT_TRUE(EmbeddedAssetsParticles::create(name)) << name;
  }
}

TEST_F(ButtonsTest, LibrariesAreBuiltOncePerRuntime) {
  EXPECT_TRUE(EmbeddedAssets::init()) << "a second init keeps the symbols";
  EXPECT_TRUE(EmbeddedAssets::BackButton());
  // A new runtime (a second start in one process) needs its own build.
  runtime_.reset();
  plat::RuntimeOptions ro;
  ro.manualClock = true;
  // make_unique finishes before the assignment frees the old object, so without the reset above
  // two runtimes would exist at once.
  runtime_ = std::make_unique<plat::Runtime>(ro);
  Global::setStageDimensions(runtime_->stagePtr());
  // The symbols went with the old runtime; the flag must not carry over.
  EXPECT_FALSE(EmbeddedAssets::loaded());
  EXPECT_TRUE(EmbeddedAssets::init());
  EXPECT_TRUE(EmbeddedAssets::BackButton());
}

TEST_F(ButtonsTest, MissingOrBrokenLibraryIsTracedAndGivesNoSymbols) {
  plat::testing::ExpectMissing missing("EmbeddedAssets: no symbol");
  // SetUp has already built the libraries, and a repeated init on the same runtime succeeds
  // without a new build. Only a new runtime makes init look for the file again.
  runtime_.reset();
  plat::RuntimeOptions ro;
  ro.manualClock = true;
  runtime_ = std::make_unique<plat::Runtime>(ro);
  Global::setStageDimensions(runtime_->stagePtr());
  plat::Roots empty;
  // A folder without AppSWFs, so the library file can't be found.
  empty.app = ::testing::TempDir();
  plat::Files::install(empty);
  EXPECT_FALSE(EmbeddedAssets::init());
  EXPECT_TRUE(traces.contains("AppSWFs/EmbeddedAssets.json not found"));
  EXPECT_FALSE(EmbeddedAssets::loaded());
  EXPECT_EQ(EmbeddedAssets::BackButton(), nullptr);
  EXPECT_EQ(GeneralButtons::backBtn(), nullptr) << "a missing symbol gives null, no crash";

  // Bytes that don't parse must fail like a missing file: false from the init and null from
  // create.
  EXPECT_FALSE(EmbeddedAssetsParticles::initFromBytes("{ not a movie"));
  EXPECT_EQ(EmbeddedAssetsParticles::create("stars"), nullptr);
}

}  // namespace
}  // namespace app::testing
