// Thumbnails panel: tiles of the category from the thumbnails movie (sizes, looks, labels,
// badges), the row and grid layouts, the remembered scroll position, taps reaching the launcher,
// the rate-us tile and the rewarded advert, a missing pack's download path, and a record or
// category without tiles.
#include "app/home/Layout.h"
#include "home_content_fixture.h"
#include "platform/display/text_field.h"
#include "support/expect_missing.h"

namespace app::testing {
namespace {

std::shared_ptr<plat::MovieClip> clip(const plat::DisplayObjectPtr& obj) {
  return std::dynamic_pointer_cast<plat::MovieClip>(obj);
}

std::shared_ptr<plat::MovieClip> tile(GamesPanel& p, const std::string& name) {
  for (const auto& t : p.tiles())
    if (t->name() == name) return clip(t);
  return nullptr;
}

TEST_F(HomeContent, LayoutsPlaceTilesInARowOrInColumnsOfTwo) {
  start();
  auto make = [](int n) {
    std::vector<plat::DisplayObjectPtr> tiles;
    for (int i = 0; i < n; ++i) {
      auto s = std::make_shared<plat::Sprite>();
      s->graphics().beginFill(0xff0000);
      s->graphics().drawRect(0, 0, 100, 50);
      tiles.push_back(s);
    }
    return tiles;
  };
  const double g = 0.04 * 720, x0 = 0.08 * 720;
  auto row = make(3);
  Layout::inSingleRow(row, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 300);
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(row[i]->x(), x0 + i * (100 + g));
    EXPECT_DOUBLE_EQ(row[i]->y(), 300 - 25);
  }
  // An odd count: the last column holds one tile, in the top place.
  auto grid = make(5);
  Layout::grid2x2(grid, plat::Point{10, 200}, 1.0, 20.0);
  struct Place {
    double x, y;
  } expected[] = {{10, 200 - 50 - 10}, {10, 210}, {130, 140}, {130, 210}, {250, 140}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(grid[i]->x(), expected[i].x) << i;
    EXPECT_DOUBLE_EQ(grid[i]->y(), expected[i].y) << i;
  }
}

TEST_F(HomeContent, TileHeightFollowsTheShapeAndTheStrip) {
  struct Case {
    bool phone, strip;
    double fraction;
  } cases[] = {{true, true, 0.4}, {true, false, 0.5}, {false, true, 0.25}, {false, false, 0.28}};
  start();
  for (const auto& c : cases) {
    Global::isIPhone = c.phone;
    SharedObjectController::openStore(RemoteConfigFirebase::CACHE_STORE)
        ->set(RemoteConfigFirebase::CACHE_TOP_PANEL, c.strip);
    EXPECT_DOUBLE_EQ(GamesPanel::tileHeightFraction(), c.fraction)
        << "phone " << c.phone << " strip " << c.strip;
  }
}

TEST_F(HomeContent, PhoneShapeShowsOneRowOfTilesWithBadgesAndTheVoiceOver) {
  start({1920, 1080, true});
  openContentScreen();
  auto& p = *panel();
  ASSERT_EQ(p.tiles().size(), 3u);
  auto goose = tile(p, "goosegoldeneggs");
  auto rainy = tile(p, "aarbyday");
  ASSERT_TRUE(goose && rainy);
  EXPECT_NEAR(goose->height(), 0.4 * 1080, 1);
  EXPECT_DOUBLE_EQ(goose->y(), rainy->y());
  EXPECT_LT(goose->x(), rainy->x());
  EXPECT_EQ(goose->currentFrame(), 1);
  EXPECT_EQ(clip(goose->getChildByName("iconTxt"))->currentFrame(), 1);
  // The pack of the goose story is not on the device; the rainy day ships with the app.
  EXPECT_TRUE(goose->getChildByName("downbtn")->visible());
  EXPECT_FALSE(rainy->getChildByName("downbtn")->visible());
  EXPECT_FALSE(goose->getChildByName("starbtn")->visible());
  EXPECT_TRUE(SoundManager::getInstance().isLive(p.voiceOverId()));
  // The tiles came out of the movie: it no longer holds them.
  EXPECT_FALSE(clip(Global::m_Thumbnails_content)->contains(goose.get()));
}

TEST_F(HomeContent, TabletShapeWithAnOddCountLeavesTheLastColumnHalfFull) {
  start();
  Global::CurrentIcon = "fables";
  openContentScreen();
  auto& p = *panel();
  ASSERT_EQ(p.tiles().size(), 3u);
  auto& t = p.tiles();
  EXPECT_DOUBLE_EQ(t[0]->x(), t[1]->x());
  EXPECT_LT(t[0]->y(), t[1]->y());
  EXPECT_GT(t[2]->x(), t[0]->x());
  EXPECT_DOUBLE_EQ(t[2]->y(), t[0]->y());
}

TEST_F(HomeContent, OtherLanguagesLabelTilesFromTheUiTextsWithoutVoiceOver) {
  start({}, "fr");
  openContentScreen();
  auto& p = *panel();
  auto rainy = tile(p, "aarbyday");
  ASSERT_TRUE(rainy);
  auto label = clip(rainy->getChildByName("iconTxt"));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->currentFrame(), 2);
  auto txt = std::dynamic_pointer_cast<plat::TextField>(label->getChildByName("txt"));
  ASSERT_TRUE(txt);
  EXPECT_EQ(txt->text(), "Un jour de pluie");
  EXPECT_EQ(p.voiceOverId(), 0);
}

TEST_F(HomeContent, ThumbnailTapReachesTheLauncherAndTheStripReturnsWhereItWas) {
  start({1280, 720, true});  // one long row: wider than the stage
  Global::CurrentIcon = "Tracing";
  openContentScreen();
  wait(1000);  // the slide-in is over
  EXPECT_DOUBLE_EQ(ScrollRegistry::getScrollPosition(ScrollName::GAME_SELECTION_SCROLL).x, 0);
  // Drag the strip left by some way, let it settle, then tap a tile in view.
  auto& input = runtime_->input();
  input.pointerDown(1000, 500);
  for (int i = 1; i <= 10; ++i) {
    input.pointerMove(1000 - i * 30, 500);
    frames(1);
  }
  input.pointerUp(700, 500);
  wait(3000);
  double scrolled = ScrollRegistry::getScrollPosition(ScrollName::GAME_SELECTION_SCROLL).x;
  ASSERT_GT(scrolled, 50);
  plat::DisplayObjectPtr target;
  for (const auto& t : panel()->tiles()) {
    auto b = t->getGlobalBounds();
    if (b.x > 0 && b.x + b.width < Global::_width) {
      target = t;
      break;
    }
  }
  ASSERT_TRUE(target);
  tapObject(target);
  frames(1);
  EXPECT_EQ(launched, std::vector<std::string>{target->name()});
  ASSERT_TRUE(Global::scrollPointGameSelection);
  EXPECT_DOUBLE_EQ(Global::scrollPointGameSelection->x, scrolled);

  // The item starts (the panel goes) and ends (the content screen is built again).
  ContentHooks::hostKillThumbnails();
  openContentScreen();
  EXPECT_NEAR(ScrollRegistry::getScrollPosition(ScrollName::GAME_SELECTION_SCROLL).x, scrolled, 1);
  EXPECT_FALSE(Global::scrollPointGameSelection);
  // Once only: changing category afterwards slides the tiles in from the start again.
  tapObject(strip()->icon("fables"));
  wait(1000);
  EXPECT_NEAR(ScrollRegistry::getScrollPosition(ScrollName::GAME_SELECTION_SCROLL).x, 0, 1);
}

TEST_F(HomeContent, RateUsTileOpensTheRateBoxAndNothingElse) {
  start();
  Global::CurrentIcon = "Free";
  openContentScreen();
  auto rate = tile(*panel(), "rateUs");
  ASSERT_TRUE(rate);
  rate->dispatchEvent(plat::ev::CLICK, true);
  frames(1);
  EXPECT_EQ(rateBoxes, 1);
  EXPECT_TRUE(launched.empty());
  EXPECT_TRUE(queued.empty());
}

TEST_F(HomeContent, FreeTilesInTheAdModeWaitForTheRewardedAdvert) {
  start();
  Global::isAdsSupported = true;
  Global::CurrentIcon = "Free";
  std::function<void()> reward;
  ContentHooks::showRewardAds = [&](std::function<void()> onReward, std::function<void()>) {
    reward = std::move(onReward);
  };
  openContentScreen();
  auto rainy = tile(*panel(), "aarbyday");
  ASSERT_TRUE(rainy);
  EXPECT_EQ(rainy->currentFrame(), 2);
  rainy->dispatchEvent(plat::ev::CLICK, true);
  EXPECT_TRUE(launched.empty());
  ASSERT_TRUE(reward);
  reward();
  EXPECT_EQ(launched, std::vector<std::string>{"aarbyday"});
}

TEST_F(HomeContent, MissingPackGoesToTheDownloadPathAndOpensTheItemWhenReady) {
  start();
  openContentScreen();
  auto goose = tile(*panel(), "goosegoldeneggs");
  ASSERT_TRUE(goose);
  goose->dispatchEvent(plat::ev::CLICK, true);
  EXPECT_EQ(queued, std::vector<std::string>{"goosegoldeneggs$NX"});
  EXPECT_TRUE(launched.empty());
  ASSERT_TRUE(Global::scrollPointGameSelection) << "a tap is never refused";

  // The user leaves the content screen; the pack arrives later and the item still opens.
  scene_->destroy();
  ContentHooks::hostKillThumbnails();
  ASSERT_TRUE(openWhenReady);
  openWhenReady(MainButtons::getCurrentCategoryGames("fables").front());
  EXPECT_EQ(launched, std::vector<std::string>{"goosegoldeneggs"});
}

TEST_F(HomeContent, TapOnAMissingPackQueuesItAndADirectLaunchEndsTheWait) {
  start();
  ContentHooks::downloadPack = nullptr;  // the real download path
  openContentScreen();
  tile(*panel(), "goosegoldeneggs")->dispatchEvent(plat::ev::CLICK, true);
  EXPECT_TRUE(isWaitingForPack());
  auto& downloads = DownloadManager::getInstance();
  EXPECT_EQ(downloads.runningCount() + static_cast<int>(downloads.waitingCount()), 1);
  EXPECT_TRUE(launched.empty());

  tile(*panel(), "aarbyday")->dispatchEvent(plat::ev::CLICK, true);
  EXPECT_EQ(launched, std::vector<std::string>{"aarbyday"});
  EXPECT_FALSE(isWaitingForPack());
  downloads.Forceful_stop();
}

TEST_F(HomeContent, RecordWithoutATileAndCategoryWithoutAFrameAreTracedNotFatal) {
  plat::testing::ExpectMissing missing("GamesPanel: ");  // the tile and the frame
  start();
  openContentScreen();
  // Take a tile out of the movie's fables frame, as a movie that lacks it would have it.
  ContentHooks::hostKillThumbnails();
  ContentHooks::hostAddThumbNails();
  frames(3);
  auto movie = clip(Global::m_Thumbnails_content);
  ASSERT_TRUE(movie);
  panel()->removePreviousButtons();
  auto gone = movie->getChildByName("aarbyday");
  ASSERT_TRUE(gone);
  movie->removeChild(gone);
  panel()->addgameButtons();
  EXPECT_EQ(tileNames(), (std::vector<std::string>{"goosegoldeneggs", "owlnight"}));
  EXPECT_TRUE(traces.contains("no tile \"aarbyday\""));

  // A category the movie has no frame for shows no tiles.
  Global::CurrentIcon = "holidays";
  ContentHooks::hostAddThumbNails();
  EXPECT_TRUE(tileNames().empty());
  EXPECT_TRUE(traces.contains("no frame for the category \"holidays\""));
}

}  // namespace
}  // namespace app::testing

namespace app::testing {
namespace {

TEST_F(HomeContent, ThumbnailTapWithoutAHookStartsTheItemThroughTheLauncher) {
  start();
  ContentHooks::handleContent = nullptr;
  openContentScreen();
  auto rainy = tile(*panel(), "aarbyday");
  ASSERT_TRUE(rainy);
  rainy->dispatchEvent(plat::ev::CLICK, true);
  ASSERT_TRUE(ContentManager::getInstance().record());
  EXPECT_EQ((*ContentManager::getInstance().record())[MainButtons::BTN_NAME], "aarbyday");
  EXPECT_DOUBLE_EQ(stage().frameRate(), ContentManager::CONTENT_FRAME_RATE);
  ContentManager::getInstance().reset();
}

}  // namespace
}  // namespace app::testing
