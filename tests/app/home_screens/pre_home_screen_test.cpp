// The pre-home grid on a headless stage with a fixture feed of promotion records and square
// icons: three to a row and the step rules, the scroll area of a tall grid, the gate before a
// link (once per screen, on every setting), the in-app store page on IOS, "html" entries, the
// play area leading home, and a movie that does not load.
#include <filesystem>

#include "app/core/Screens.h"
#include "app/promo/PromoAppRecord.h"
#include "home_fixture.h"
#include "platform/display/container.h"
#include "platform/display/graphics.h"

namespace app::testing {
namespace {

// Tests fill these fields in order and leave off the tail, which then keeps its default:
// FeedEntry{"html", "0.2"} has an empty id and the store.test link.
struct FeedEntry {
  std::string type = "appstore";
  std::string scale = "0.1";
  std::string id;
  std::string link = "https://store.test/app";
};

// A square icon, 100 x 100 around its top-left corner.
std::shared_ptr<plat::DisplayObject> squareIcon() {
  auto s = std::make_shared<plat::Sprite>();
  s->graphics().beginFill(0x3366CC);
  s->graphics().drawRect(0, 0, 100, 100);
  s->graphics().endFill();
  return s;
}

class PreHomeScreenTest : public HomeScreensTest {
 protected:
  // Hands the icons to the loader's static store before show(), as the grid is built from them.
  // The ASSERT at the end leaves only this helper, so a test goes on after a failed show.
  void showWith(const std::vector<FeedEntry>& feed) {
    std::vector<PromoIcon> icons;
    for (const FeedEntry& f : feed) {
      PromoIcon icon;
      icon.icon = squareIcon();
      icon.record.fields = {
          {"type", f.type}, {"scale", f.scale}, {"id", f.id}, {"clickLink", f.link}};
      icons.push_back(std::move(icon));
    }
    PreHomeScreen_MoreApps::setLoadedImages(std::move(icons));
    PreHomeScreen::GetInstance().show();
    frames(2);
    ASSERT_NE(PreHomeScreen::GetInstance().container(), nullptr);
  }

  // Numbers follow the feed from 0, so icon(2) is the third entry whatever row it stands in.
  std::shared_ptr<plat::DisplayObject> icon(int i) {
    return PreHomeScreen::GetInstance().grid()->getChildByName("icon" + std::to_string(i));
  }
  // Aims at the centre of the icon's bounds on the stage, so the scale and place of the grid are
  // already counted. The icon must exist, as the pointer is used unchecked.
  void tapIcon(int i) {
    const plat::Rect b = icon(i)->getGlobalBounds();
    tapAt(b.x + b.width / 2, b.y + b.height / 2);
  }
};

TEST_F(PreHomeScreenTest, IconsStandThreeToARowWithTheStepOfTheIconBeingPlaced) {
  // H = 720, g = 36; the grid's own units. Heights 72 (0.1) and 144 (0.2), square icons.
  struct Case {
    const char* name;
    std::vector<std::string> scales;
    std::vector<plat::Point> places;
  };
  // A step is the placed icon's own size plus g: 72 + 36 = 108, or 144 + 36 = 180. In the mixed
  // row the second icon stands at 180 and the third at 180 + 108 = 288. The fourth is large and
  // starts a row, so its y is 36 + 180 = 216, where a small one gets 36 + 108 = 144.
  const std::vector<Case> cases = {
      {"one row", {"0.1", "0.1", "0.1"}, {{0, 36}, {108, 36}, {216, 36}}},
      {"fourth starts a row",
       {"0.1", "0.1", "0.1", "0.1"},
       {{0, 36}, {108, 36}, {216, 36}, {0, 144}}},
      {"mixed sizes", {"0.1", "0.2", "0.1", "0.2"}, {{0, 36}, {180, 36}, {288, 36}, {0, 216}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start(kWide);
    std::vector<FeedEntry> feed;
    for (const auto& s : c.scales) feed.push_back(FeedEntry{"appstore", s, "", "https://a.test"});
    showWith(feed);
    EXPECT_FALSE(PreHomeScreen::GetInstance().scrolls());
    for (std::size_t i = 0; i < c.places.size(); ++i) {
      auto ic = icon(static_cast<int>(i));
      ASSERT_NE(ic, nullptr) << i;
      EXPECT_NEAR(ic->x(), c.places[i].x, 0.01) << i;
      EXPECT_NEAR(ic->y(), c.places[i].y, 0.01) << i;
    }
    EXPECT_NE(PreHomeScreen::GetInstance().grid()->getChildByName("blankMclip"), nullptr)
        << "the spacer goes below the last row";
    // The screen is a singleton, so it is reset before the next case shows its own grid.
    PreHomeScreen::resetInstance();
  }
}

TEST_F(PreHomeScreenTest, TallGridScrollsInItsOwnAreaAndOpensAtTheTop) {
  // By the step rules at a height of 720, an icon is 216 high and a row step is 252. Twelve icons
  // make four rows, and the last ends at 36 + 3 * 252 + 216 = 1008, well past the stage.
  showWith(std::vector<FeedEntry>(12, FeedEntry{"appstore", "0.3"}));
  auto& screen = PreHomeScreen::GetInstance();
  ASSERT_TRUE(screen.scrolls());
  // Taken before destroy(), so that the same grid can still be asked at the end whether it left
  // the stage.
  auto grid = screen.grid();
  ASSERT_NE(grid->parent(), nullptr);
  EXPECT_NE(grid->parent()->name(), "temp1") << "the scroll area takes the grid out of its holder";
  EXPECT_TRUE(grid->onStage());
  wait(500);  // the roll from the end back to the start
  EXPECT_NEAR(ScrollRegistry::getScrollPosition("scroll6").y, 0, 0.5);

  // Dragging up moves the grid.
  const double y0 = icon(0)->getGlobalBounds().y;
  const plat::Rect b = icon(0)->getGlobalBounds();
  runtime_->input().pointerDown(b.x + 5, b.y + b.height);
  // Ten moves of 10 units with a frame after each make a drag of 100. The position is compared
  // while the pointer is still down, so the change comes from the drag and not from what follows a
  // release.
  for (int i = 1; i <= 10; ++i) {
    runtime_->input().pointerMove(b.x + 5, b.y + b.height - 10 * i);
    frames(1);
  }
  EXPECT_LT(icon(0)->getGlobalBounds().y, y0);
  runtime_->input().pointerUp(b.x + 5, b.y + b.height - 100);

  screen.destroy();
  EXPECT_FALSE(grid->onStage());
  // The drag took the area off its start, so a reading of 0 shows that destroy() removed the entry
  // and its old position did not stay behind.
  EXPECT_NEAR(ScrollRegistry::getScrollPosition("scroll6").y, 0, 0.01) << "scroll6 is gone";
}

TEST_F(PreHomeScreenTest, EveryLinkWaitsForTheGateOncePerScreenOnEverySetting) {
  for (const char* platform : {"ANDROID", "IOS", "AMAZON"}) {
    SCOPED_TRACE(platform);
    start(kWide, platform);
    // Neither entry has an id, so on IOS too the tap leads to the link and not to the in-app store
    // page.
    showWith({FeedEntry{"appstore", "0.2", "", "https://store.test/one"},
              FeedEntry{"appstore", "0.2", "", "https://store.test/two"}});
    tapIcon(0);
    ASSERT_NE(Main::getInstance().parentalLock(), nullptr) << "the gate comes first";
    EXPECT_TRUE(links().opened().empty());
    // Passing the gate opens the link that was waiting; there is no second tap on the icon.
    passGate();
    EXPECT_EQ(links().opened(), std::vector<std::string>{"https://store.test/one"});
    EXPECT_TRUE(Global::isParentalGateisShown);
    tapIcon(1);
    EXPECT_EQ(Main::getInstance().parentalLock(), nullptr) << "passed once on this screen";
    EXPECT_EQ(links().opened().size(), 2u);
    // A pass counts for one screen, so each setting needs a new one.
    PreHomeScreen::resetInstance();
  }
}

TEST_F(PreHomeScreenTest, ClosingTheGateOpensNothing) {
  showWith({FeedEntry{}});
  tapIcon(0);
  frames(2);
  wait(600);
  ASSERT_TRUE(tap("closeBtn"));
  // Leaves a full second after the close, so a link opened late would be caught as well.
  wait(1000);
  EXPECT_TRUE(links().opened().empty());
  // The flag records a pass and not the mere showing of the gate: it stays false here, though the
  // gate was up.
  EXPECT_FALSE(Global::isParentalGateisShown);
}

TEST_F(PreHomeScreenTest, IosAsksTheInAppStorePageForEntriesWithAnId) {
  start(kWide, "IOS");
  std::vector<std::string> asked;
  // The hook stands in for the store page: it notes the id and then fails at once, which drives
  // the path back to the link.
  HomeHooks::showAppInApp = [&](const std::string& id, std::function<void()> fallback) {
    asked.push_back(id);
    fallback();  // the page cannot show: the link opens instead
  };
  showWith({FeedEntry{"appstore", "0.2", "app42", "https://store.test/42"},
            FeedEntry{"appstore", "0.2", "", "https://store.test/noid"}});
  tapIcon(0);
  passGate();
  // No passGate() here, because the pass given for the first icon still holds. This entry has no
  // id, so the hook is not asked and its link opens directly.
  tapIcon(1);
  EXPECT_EQ(asked, std::vector<std::string>{"app42"});
  EXPECT_EQ(links().opened(),
            (std::vector<std::string>{"https://store.test/42", "https://store.test/noid"}));
}

TEST_F(PreHomeScreenTest, HtmlEntriesLoadInTheHiddenViewAndTakeNoTap) {
  // One page that may load, one file address that must be refused, and one type the grid has no
  // action for.
  showWith({FeedEntry{"html", "0.2", "", "https://promo.test/page"},
            FeedEntry{"html", "0.2", "", "file:///etc/passwd"}, FeedEntry{"other", "0.2"}});
  auto* view = webViews().last();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->viewport().empty()) << "nothing of the view shows";
  // The refused second entry must not replace the page the first one loaded.
  EXPECT_EQ(view->loadedURL(), "https://promo.test/page");
  EXPECT_TRUE(traces.contains("refused to load \"file:///etc/passwd\""));
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(icon(i), nullptr) << "takes its place in the grid";
    tapIcon(i);
  }
  EXPECT_EQ(Main::getInstance().parentalLock(), nullptr);
  EXPECT_TRUE(links().opened().empty());
  PreHomeScreen::GetInstance().destroy();
  EXPECT_TRUE(view->disposed());
}

TEST_F(PreHomeScreenTest, PlayAreaLeadsHomeAndTheGridIsGone) {
  showWith(std::vector<FeedEntry>(12, FeedEntry{"appstore", "0.3"}));
  auto grid = PreHomeScreen::GetInstance().grid();
  EXPECT_EQ(Global::currentScreen, Screens::APP_LOGO) << "the grid sets no screen id";
  ASSERT_TRUE(tap("bg.playClickableArea"));
  EXPECT_EQ(PreHomeScreen::GetInstance().container(), nullptr);
  EXPECT_FALSE(grid->onStage());
  // The screen id changes within the tap itself, while the home movie needs the frames below
  // before its clips can be found.
  EXPECT_EQ(Global::currentScreen, Screens::HOME_SCREEN);
  frames(2);
  EXPECT_TRUE(visible("playMc.videoMc"));
  EXPECT_EQ(stage().numChildren(), 1) << "only the home screen is left";
  EXPECT_TRUE(PreHomeScreen_MoreApps::isLoadingDone()) << "the feed keeps its icons and flag";
}

TEST_F(PreHomeScreenTest, MovieThatDoesNotLoadShowsNothing) {
  // An app root with no movies in it makes the load fail. An icon is still set, so the empty stage
  // cannot be put down to an empty feed.
  const auto empty = std::filesystem::temp_directory_path() / "home_screens_no_movies";
  std::filesystem::create_directories(empty);
  plat::Roots roots;
  roots.app = empty.string();
  plat::Files::install(roots);
  PreHomeScreen_MoreApps::setLoadedImages({PromoIcon{squareIcon(), {}}});
  PreHomeScreen::GetInstance().show();
  frames(3);
  EXPECT_TRUE(traces.contains("Failed Loading Moreapps"));
  EXPECT_EQ(PreHomeScreen::GetInstance().container(), nullptr);
  EXPECT_EQ(stage().numChildren(), 0);
}

}  // namespace
}  // namespace app::testing
