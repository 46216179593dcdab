// Content screen and category strip: the category it opens on, the strip's icons and marks,
// switching category on the strip, where the strip starts, the colour and strip switches, and a
// movie that fails to load.
#include <algorithm>

#include "home_content_fixture.h"
#include "platform/display/text_field.h"

namespace app::testing {
namespace {

std::vector<std::string> markedIcons(CategoryTopPanel& strip, const std::vector<std::string>& keys) {
  std::vector<std::string> out;
  for (const auto& k : keys)
    if (auto icon = strip.icon(k); icon && icon->currentFrame() == 2) out.push_back(k);
  return out;
}

TEST(ContentSceneChoice, CategoryToOpenOn) {
  const std::vector<std::string> shipped{"surprise", "fables", "Tracing", "shapes"};
  struct Case {
    std::string current;
    std::vector<std::string> keys;
    std::string expected;
  } cases[] = {
      {"", shipped, "fables"},                  // nothing chosen yet: the second key
      {"surprise", shipped, "fables"},          // back from a surprise item: the key after it
      {"shapes", shipped, "shapes"},            // any other category stays
      {"Free", shipped, "Free"},                // even one the strip leaves out
      {"surprise", {"fables", "shapes"}, "fables"},            // no "surprise": the first key
      {"surprise", {"fables", "surprise"}, "fables"},          // "surprise" last: wraps round
      {"", {"fables"}, "fables"},               // a single key
      {"", {}, ""},                             // no catalogue: nothing to choose
      {"surprise", {"surprise"}, "surprise"},   // nothing else to go to
  };
  for (const auto& c : cases)
    EXPECT_EQ(ContentScene::chooseCategory(c.current, c.keys), c.expected)
        << "current \"" << c.current << "\"";
}

TEST(ContentSceneChoice, StripStartPosition) {
  // x, w, row width R, stage width W -> start
  struct Case {
    double x, w, row, stage, expected;
  } cases[] = {
      {300, 200, 3000, 1280, 0},                        // near the start: the row's start
      {2900, 200, 3000, 1280, 3000 - (1280 + 200) / 2.0},  // near the end
      {1500, 200, 3000, 1280, 1500 - (1280 - 200) / 2.0},  // in between: centred
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(CategoryTopPanel::startPosition(c.x, c.w, c.row, c.stage), c.expected);
}

TEST_F(HomeContent, OpensOnTheDefaultCategoryWithTheStripMarkedAndTheThumbnailsBelowIt) {
  start();
  openContentScreen();
  ASSERT_TRUE(scene_->ready());
  EXPECT_EQ(Global::CurrentIcon, "fables");
  auto keys = MainButtons::getCurrentIconsArr();
  ASSERT_GE(keys.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 4),
            (std::vector<std::string>{"surprise", "fables", "Tracing", "shapes"}));

  auto s = strip();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->onStage());
  // Every key has its icon, in list order along the row, and exactly the current one is marked.
  double lastX = -1;
  for (const auto& k : keys) {
    auto icon = s->icon(k);
    ASSERT_TRUE(icon) << k;
    EXPECT_GT(icon->x(), lastX) << k;
    lastX = icon->x();
  }
  EXPECT_EQ(markedIcons(*s, keys), std::vector<std::string>{"fables"});
  EXPECT_EQ(Global::CurrentIcon_MC, s->icon("fables"));
  EXPECT_NEAR(Global::iconPanelHeight, 0.27 * 720, 1);
  auto label = std::dynamic_pointer_cast<plat::TextField>(s->icon("Tracing")->getChildByName("txt"));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "Tracing");

  EXPECT_EQ(tileNames(), (std::vector<std::string>{"goosegoldeneggs", "aarbyday", "owlnight"}));
  EXPECT_EQ(LoadingScreen::loadingCount(), 0);
  EXPECT_EQ(backButtons, 1);
  // The tiles sit below the strip.
  for (const auto& t : panel()->tiles()) EXPECT_GE(t->getGlobalBounds().y, Global::iconPanelHeight);
}

TEST_F(HomeContent, TappingAnotherIconSwitchesCategoryAndMovesTheMark) {
  start();
  openContentScreen();
  auto s = strip();
  ASSERT_TRUE(s);
  auto keys = MainButtons::getCurrentIconsArr();
  // The strip opened at its start, so "Tracing" is in view.
  tapObject(s->icon("Tracing"));
  frames(2);
  EXPECT_EQ(Global::CurrentIcon, "Tracing");
  EXPECT_EQ(Global::previousIcon, "fables");
  EXPECT_EQ(markedIcons(*s, keys), std::vector<std::string>{"Tracing"});
  EXPECT_TRUE(s->takesTaps("fables"));
  EXPECT_FALSE(s->takesTaps("Tracing"));
  EXPECT_EQ(tileNames().size(), 8u);
  EXPECT_EQ(tileNames().front(), "Tracing_Joint_the_dots");
  auto events = analytics();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().first, "Category_Opened_Subscribed");
  EXPECT_EQ(events.back().second.at("category_name_Subscribe"), "Tracing");

  // The current icon ignores taps: nothing changes and nothing is reported.
  auto before = analytics().size();
  tapObject(s->icon("Tracing"));
  frames(2);
  EXPECT_EQ(analytics().size(), before);
  EXPECT_EQ(Global::CurrentIcon, "Tracing");

  // Back to fables: the fables tiles come out of the movie again.
  tapObject(s->icon("fables"));
  frames(2);
  EXPECT_EQ(markedIcons(*s, keys), std::vector<std::string>{"fables"});
  EXPECT_EQ(tileNames(), (std::vector<std::string>{"goosegoldeneggs", "aarbyday", "owlnight"}));
}

TEST_F(HomeContent, SurpriseIconStartsThePickAndOpeningAgainMovesPastSurprise) {
  start();
  openContentScreen();
  tapObject(strip()->icon("surprise"));
  frames(1);
  EXPECT_EQ(surprises, 1);
  EXPECT_EQ(Global::CurrentIcon, "surprise");
  // The item ends and back rebuilds the content screen: it opens on the key after "surprise".
  openContentScreen();
  EXPECT_EQ(Global::CurrentIcon, "fables");
  EXPECT_EQ(markedIcons(*strip(), MainButtons::getCurrentIconsArr()),
            std::vector<std::string>{"fables"});
}

TEST_F(HomeContent, RatingIconOpensTheRateBoxAndLeavesTheMarks) {
  start({}, "fr");
  openContentScreen();
  auto keys = MainButtons::getCurrentIconsArr();
  ASSERT_EQ(keys.back(), "rating");
  auto s = strip();
  auto rating = s->icon("rating");
  ASSERT_TRUE(rating);
  // The last icon is off the stage's width at the start; its tap is dispatched directly.
  rating->dispatchEvent(plat::ev::CLICK, true);
  frames(1);
  EXPECT_EQ(rateBoxes, 1);
  EXPECT_EQ(Global::CurrentIcon, "fables");
  EXPECT_EQ(markedIcons(*s, keys), std::vector<std::string>{"fables"});
}

TEST_F(HomeContent, CategoryOutsideTheStripMarksNoIconAndStillShowsItsThumbnails) {
  start();
  Global::CurrentIcon = "Free";
  openContentScreen();
  auto s = strip();
  ASSERT_TRUE(s);
  EXPECT_TRUE(markedIcons(*s, MainButtons::getCurrentIconsArr()).empty());
  EXPECT_FALSE(Global::CurrentIcon_MC);
  EXPECT_TRUE(traces.contains("\"Free\" is not in the strip"));
  EXPECT_DOUBLE_EQ(ScrollRegistry::getScrollPosition(ScrollName::MAIN_PANEL_SCROLL).x, 0);
  EXPECT_EQ(tileNames().size(), 5u);

  // Tapping an icon from there works as usual.
  tapObject(s->icon("fables"));
  frames(2);
  EXPECT_EQ(Global::CurrentIcon, "fables");
  EXPECT_EQ(markedIcons(*s, MainButtons::getCurrentIconsArr()), std::vector<std::string>{"fables"});
}

TEST_F(HomeContent, CurrentIconNearTheEndScrollsTheStripToIt) {
  start();
  Global::CurrentIcon = "fairyTales";
  openContentScreen();
  auto s = strip();
  auto icon = s->icon("fairyTales");
  ASSERT_TRUE(icon);
  double expected = CategoryTopPanel::startPosition(icon->x(), icon->width(), s->row()->width(),
                                                    Global::_width);
  EXPECT_GT(expected, 0);
  EXPECT_NEAR(ScrollRegistry::getScrollPosition(ScrollName::MAIN_PANEL_SCROLL).x, expected, 1);
  // The marked icon is on the stage's visible width.
  auto b = icon->getGlobalBounds();
  EXPECT_GE(b.x, 0);
  EXPECT_LE(b.x + b.width, Global::_width + 1);
}

TEST_F(HomeContent, StripSwitchedOffLeavesTheWholeHeightToTheThumbnails) {
  start({}, "en", /*strip=*/false);
  Global::iconPanelHeight = 123;  // left over from an earlier content screen
  openContentScreen();
  EXPECT_FALSE(strip());
  EXPECT_DOUBLE_EQ(Global::iconPanelHeight, 0);
  ASSERT_EQ(tileNames().size(), 3u);
  EXPECT_NEAR(panel()->tiles()[0]->height(), 0.28 * 720, 1);
}

TEST_F(HomeContent, PurpleSwitchLoadsThePurpleMovie) {
  start({}, "en", true, "purple");
  EXPECT_EQ(ContentScene::movieFor("purple"), ContentScene::MOVIE_PURPLE);
  EXPECT_EQ(ContentScene::movieFor("red"), ContentScene::MOVIE_RED);
  EXPECT_EQ(ContentScene::movieFor(""), ContentScene::MOVIE_RED);
  openContentScreen();
  EXPECT_TRUE(scene_->ready());
  EXPECT_TRUE(strip()->icon("fables"));
}

TEST_F(HomeContent, FailedMovieTakesTheOverlayAwayAndKeepsTheWayBack) {
  start();
  // An application folder without the content screen movies.
  auto bare = dir_ / "bare";
  std::filesystem::create_directories(bare);
  plat::Roots roots;
  roots.app = bare;
  roots.storage = dir_ / "storage";
  plat::Files::install(roots);
  openContentScreen();
  frames(3);
  EXPECT_FALSE(scene_->ready());
  EXPECT_EQ(LoadingScreen::loadingCount(), 0);
  EXPECT_EQ(backButtons, 1);
  EXPECT_FALSE(panel());
  EXPECT_TRUE(traces.contains("the content screen cannot be shown"));
}

}  // namespace
}  // namespace app::testing
