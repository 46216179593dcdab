// The message popups: the tick popup's buttons, callback data and one-at-a-time rule; the
// no-connection popup's single instance, its return after a screen change, its buttons and a
// movie that cannot be shown.
#include "gate_fixture.h"
#include "platform/display/movie_clip.h"

namespace app::testing {
namespace {

using PopupTest = GateTest;

TEST_F(PopupTest, TickAndCrossBothCloseThenCallBackOnce) {
  // Each button gets its own popup and fresh counters, so a failure names the button in its
  // message.
  for (const char* button : {"tickButton", "crossButton"}) {
    int calls = 0;
    bool shownDuringCallback = true;
    TickMessagePopup::show(TextEntry::of("Deleted", 30), [&] {
      // The popup state is read inside the callback because after the tap it would be false
      // whichever came first, the close or the call. The flag starts as true, so a callback that
      // never ran fails the check as well.
      ++calls;
      shownDuringCallback = TickMessagePopup::isShown();
    });
    // The container is kept here, before the tap, so its place on the stage can still be checked
    // once the popup has closed.
    auto box = TickMessagePopup::container();
    ASSERT_TRUE(box && box->onStage());
    auto text = TickMessagePopup::popup()->find<plat::TextField>("descriptionText");
    EXPECT_EQ(text->text(), "Deleted");
    ASSERT_TRUE(tap(button)) << button;
    EXPECT_EQ(calls, 1) << button;
    EXPECT_FALSE(shownDuringCallback) << "the popup has gone before the callback";
    EXPECT_FALSE(box->onStage());
    TickMessagePopup::destroy();
    EXPECT_EQ(calls, 1) << "a second close runs nothing";
  }
}

TEST_F(PopupTest, TickCallbackGetsTheDataOnlyWhenSet) {
  struct Case {
    std::any data;
    bool withData;
  };
  // An empty string, 0 and false count as no data, and the callback then receives an empty
  // std::any. "x" and 7 arrive as values.
  const Case cases[] = {
      {std::string("x"), true}, {std::string(), false}, {0, false}, {false, false}, {7, true}};
  for (const Case& c : cases) {
    int with = 0, without = 0;
    TickMessagePopup::show(
        TextEntry::of("m", 30),
        DataCallback<>([&](const std::any& d) { d.has_value() ? ++with : ++without; }), c.data);
    // No button is tapped: closing through destroy() runs the callback too, and does so before it
    // returns.
    TickMessagePopup::destroy();
    EXPECT_EQ(with, c.withData ? 1 : 0);
    EXPECT_EQ(without, c.withData ? 0 : 1);
  }
}

TEST_F(PopupTest, ASecondTickPopupClosesTheFirst) {
  int first = 0, second = 0;
  TickMessagePopup::show(TextEntry::of("one", 30), [&] { ++first; });
  // This must be taken before the second show(), after which container() belongs to the new popup.
  auto firstBox = TickMessagePopup::container();
  TickMessagePopup::show(TextEntry::of("two", 30), [&] { ++second; });
  // Being replaced counts as a close, so the first callback runs once during the second show(),
  // without a tap.
  EXPECT_EQ(first, 1);
  EXPECT_FALSE(firstBox->onStage());
  int boxes = 0;
  for (auto& child : stage().children())
    if (child->name() == "TickMessagePopup") ++boxes;
  EXPECT_EQ(boxes, 1);
  ASSERT_TRUE(tap("tickButton"));
  EXPECT_EQ(second, 1);
}

TEST_F(PopupTest, NoConnectionPopupIsShownOnceAtATime) {
  NoInternetPopup::show();
  // The second call comes with no frame in between, the third after three frames, so both an
  // opening and a settled popup must ignore a repeat.
  NoInternetPopup::show();
  frames(3);
  NoInternetPopup::show();
  int boxes = 0;
  for (auto& child : stage().children())
    if (child->name() == "NoInternetPopup") ++boxes;
  EXPECT_EQ(boxes, 1);
  auto panel = NoInternetPopup::panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->getChildByName("piggy")->visible());
  EXPECT_EQ(panel->find<plat::TextField>("inappText")->text(),
            Language::getText(Language::NO_INTERNET, "No Connection").text);
  auto ok = panel->find<plat::TextField>("okBtn.okText");
  EXPECT_EQ(ok->text(), Language::getText(Language::NO_INTERNET, "Okay").text);
  EXPECT_EQ(ok->getTextFormat(0).color, 0xFFFFFFu);
}

TEST_F(PopupTest, NoConnectionButtonsCloseAndItCanShowAgain) {
  for (const char* button : {"okBtn", "cancelBtn"}) {
    NoInternetPopup::show();
    frames(3);
    auto box = NoInternetPopup::container();
    ASSERT_TRUE(tap(button)) << button;
    EXPECT_FALSE(box->onStage());
    EXPECT_FALSE(NoInternetPopup::isOpen());
  }
}

TEST_F(PopupTest, NoConnectionPopupShowsAgainAfterAScreenChange) {
  NoInternetPopup::show();
  frames(3);
  // The popup is taken off the stage without being closed. The next show() must therefore not be
  // ignored as a repeat, as it is while the popup is still on the stage.
  stage().removeChildren();  // the screen switcher clears the stage
  NoInternetPopup::show();
  auto box = NoInternetPopup::container();
  ASSERT_TRUE(box && box->onStage());
  frames(3);
  EXPECT_NE(NoInternetPopup::panel(), nullptr);
  // Also when the change came while the movie was still on its way.
  stage().removeChildren();
  NoInternetPopup::show();
  frames(3);
  EXPECT_TRUE(NoInternetPopup::container()->onStage());
  EXPECT_NE(NoInternetPopup::panel(), nullptr);
}

TEST_F(PopupTest, NoConnectionMovieMissingTakesTheCoverDown) {
  auto empty = std::filesystem::temp_directory_path() / "core_gate_popup_empty_app";
  std::filesystem::create_directories(empty);
  // The app folder now holds no files, so the popup's movie cannot load.
  useAppFolder(empty.string());
  NoInternetPopup::show();
  auto box = NoInternetPopup::container();
  // The cover goes up inside show(), before the load has failed; the frames that follow let the
  // failure arrive and remove it.
  ASSERT_TRUE(box->onStage());
  frames(3);
  EXPECT_FALSE(box->onStage());
  EXPECT_FALSE(NoInternetPopup::isOpen());
  std::filesystem::remove_all(empty);
}

TEST_F(PopupTest, NoConnectionPopupServesAsTheProbeFailure) {
  // All three addresses must be offline, since one that answers would end the probe as a success
  // and no popup would open.
  for (const char* url : {"https://a.test", "https://b.test", "https://c.test"})
    monitors().offline(url);
  ConnectivityProbe::checkInternetConnection({}, &NoInternetPopup::show);
  frames(10);
  EXPECT_TRUE(NoInternetPopup::isOpen());
  EXPECT_NE(NoInternetPopup::panel(), nullptr);
}

}  // namespace
}  // namespace app::testing
