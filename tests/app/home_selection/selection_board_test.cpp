// The selection board on a stage: the movie of each layout and language, its buttons and count
// tags per language, the English promotion shuffle, the tap rules, a board that cannot load,
// teardown, and snapshots of the phone and tablet shapes.
#include <algorithm>
#include <set>

#include "app/core/Constants.h"
#include "app/core/ScrollRegistry.h"
#include "platform/display/movie_clip.h"
#include "platform/display/text_field.h"
#include "platform/render/renderer.h"
#include "selection_fixture.h"

namespace app::testing {
namespace {

std::string tag(const std::shared_ptr<SelectionScene>& scene, const std::string& button,
                const std::string& field) {
  for (const auto& b : scene->buttons()) {
    if (b->name() != button) continue;
    auto f = b->find<plat::TextField>(field);
    return f ? f->text() : "<no field>";
  }
  return "<no button>";
}

TEST(SelectionMoviePath, LayoutAndLanguageChooseTheBoard) {
  struct Case {
    const char* layout;
    const char* language;
    const char* path;
  };
  const Case cases[] = {
      {"allBigbuttons_red", "en", "AppSWFs/SelectionScreens/SelectionScreen_BigButtons_english"},
      {"allBigbuttons_red", "zh-CN", "AppSWFs/SelectionScreens/SelectionScreen_BigButtons_Chinese"},
      {"mixButtons_red", "es", "AppSWFs/SelectionScreens/SelectionScreen_BigSmall_Spanish"},
      {"mixButtons_red", "fr", "AppSWFs/SelectionScreens/SelectionScreen_BigSmall_French"},
      {"", "en", ""},
      {"red", "en", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SelectionScene::moviePath(c.layout, c.language), c.path) << c.layout << c.language;
  }
}

// Per language: the board's buttons follow the catalogue, and the count tags read its counts.
struct BoardCase {
  const char* language;
  const char* layout;
  const char* freeCount;      // "storyCountDisplay" of "Free"
  const char* tracingCount;   // "activityCountDisplay" of "Tracing"
  const char* surpriseTag;    // "surpriseDisplay" of "surprise"
  const char* surpriseCount;  // "storyCountDisplay" of "surprise"
  const char* fablesCount;    // "storyCountDisplay" of "fables" (stories only)
  const char* booksCount;     // "storyCountDisplay" of "fairyTales" (story-rhyme books only)
  bool hasRating;
};

class BoardPerLanguage : public SelectionTest, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(BoardPerLanguage, ButtonsFollowTheCatalogueAndTagsCountItsItems) {
  const BoardCase& c = GetParam();
  start(c.language, 1280, 720, c.layout);
  EXPECT_EQ(LoadingScreen::loadingCount(), 0);
  openSelection();
  ASSERT_TRUE(scene->ready());
  EXPECT_EQ(LoadingScreen::loadingCount(), 0) << "the overlay goes once the board is up";

  // Every clip of "content" is a button, in child order; the title text and the drawing are not.
  std::vector<std::string> expected;
  for (const auto& g : Global::appButtonsAndPanels[c.language]) {
    expected.push_back(MainButtons::groupKey(g));
  }
  for (const char* p : {"MoreAppBtn1", "MoreAppBtn2", "MoreAppBtn3"}) expected.push_back(p);
  EXPECT_EQ(buttonNames(), expected);
  EXPECT_EQ(std::count(expected.begin(), expected.end(), "rating"), c.hasRating ? 1 : 0);

  EXPECT_EQ(tag(scene, "Free", "storyCountDisplay"), c.freeCount);
  EXPECT_EQ(tag(scene, "Tracing", "activityCountDisplay"), c.tracingCount);
  EXPECT_EQ(tag(scene, "surprise", "surpriseDisplay"), c.surpriseTag);
  EXPECT_EQ(tag(scene, "surprise", "storyCountDisplay"), c.surpriseCount);
  EXPECT_EQ(tag(scene, "fables", "storyCountDisplay"), c.fablesCount);
  EXPECT_EQ(tag(scene, "fairyTales", "storyCountDisplay"), c.booksCount);
  EXPECT_EQ(tag(scene, "Free", "adDisplay"),
            Language::getText(Language::SELECTION_SCREEN, "AdTag").text)
      << "an entry without \"%\" is shown unchanged";

  // The board scrolls sideways only, in the registry's "scroll10", from its left end.
  auto sc = scene->scroller();
  ASSERT_NE(sc, nullptr);
  EXPECT_EQ(ScrollRegistry::getScrollPosition(ScrollName::SELECTION_SCREEN).x, 0);
  EXPECT_GT(sc->contentExtent().width, Global::_width);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, BoardPerLanguage,
    ::testing::Values(
        // Items are counted as what they are; a shelf of several kinds counts activities.
        // English "Free" ends with the rate-us tile, which is no item: 5 entries, 4 counted.
        BoardCase{"en", "", "4 activities", "8 activities", "Surprise!", "4 activities",
                  "3 stories", "3 books", false},
        BoardCase{"fr", "allBigbuttons_red", "4 activités", "8 activités", "Surprise !",
                  "4 activités", "3 histoires", "3 livres", true},
        BoardCase{"es", "mixButtons_red", "4 actividades", "8 actividades", "¡Sorpresa!",
                  "4 actividades", "3 cuentos", "3 libros", true},
        BoardCase{"zh-CN", "allBigbuttons_red", "4 个活动", "8 个活动", "惊喜！", "4 个活动",
                  "3 个故事", "3 本书", true}),
    [](const auto& info) {
      std::string n = info.param.language;
      n.erase(std::remove(n.begin(), n.end(), '-'), n.end());
      return n;
    });

TEST_F(SelectionTest, EnglishPromotionButtonsGetShuffledLabelsOtherLanguagesKeepTheirFrames) {
  start("en");
  auto labelsOf = [&] {
    std::vector<std::string> out;
    for (const auto& b : scene->buttons()) {
      if (b->name().find("MoreAppBtn") != std::string::npos) out.push_back(b->currentLabel());
    }
    return out;
  };
  std::set<std::vector<std::string>> seen;
  for (int visit = 0; visit < 8; ++visit) {
    openSelection();
    const auto labels = labelsOf();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels, scene->promoLabels());
    EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()).size(), 3u) << "one per label";
    for (std::size_t k = 0; k < labels.size(); ++k) {
      EXPECT_TRUE(AppConstants::isAnimatedMoreApp(labels[k]));
      EXPECT_EQ(tag(scene, "MoreAppBtn" + std::to_string(k + 1), "txt"),
                Language::getText(Language::SELECTION_SCREEN, labels[k]).text);
    }
    seen.insert(labels);
    if (auto* p = scene->parent()) p->removeChild(scene.get());
    scene->destroy();
  }
  EXPECT_GT(seen.size(), 1u) << "every visit shuffles anew";

  // French: the movie's own frames stay (each promotion button starts on another app).
  scene.reset();
  resetAll();
  calls.clear();
  start("fr");
  openSelection();
  for (const auto& b : scene->buttons()) {
    if (b->name().find("MoreAppBtn") == std::string::npos) continue;
    EXPECT_EQ(b->currentFrame(), 1) << b->name();
    EXPECT_TRUE(AppConstants::isAnimatedMoreApp(b->currentLabel())) << b->name();
  }
  EXPECT_TRUE(scene->promoLabels().empty());
  EXPECT_EQ(tag(scene, "MoreAppBtn1", "txt"), "") << "no label text outside English";
}

TEST_F(SelectionTest, ACategoryTapOpensItsContentScreenOnceAndIsLogged) {
  start("en");
  openSelection();
  ASSERT_TRUE(tap("fables"));
  EXPECT_EQ(Global::CurrentIcon, "fables");
  EXPECT_EQ(calls, (std::vector<std::string>{"killSelectionScreen", "addcontentScreen:fables"}));
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].first, "Category_Opened_Subscribed");
  EXPECT_EQ(sent()[0].second.at("category_name_Subscribe"), "fables");
  EXPECT_EQ(sent()[0].second.at("language"), "en");
}

TEST_F(SelectionTest, ASecondTapOnTheSameCategoryDoesNothing) {
  start("en");
  SelectionHooks::killSelectionScreen = [this] { calls.push_back("kill"); };  // screen stays
  openSelection();
  ASSERT_TRUE(tap("Tracing"));
  ASSERT_TRUE(tap("Tracing"));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "kill"), 1);
  EXPECT_EQ(sent().size(), 1u);
  EXPECT_EQ(Global::CurrentIcon_MC->name(), "Tracing");
}

TEST_F(SelectionTest, RatingAndPromotionButtonsKeepWorkingAndLeaveTheCategoryAlone) {
  start("fr");
  openSelection();
  Global::CurrentIcon = "fables";
  const std::string promo = scene->buttons().back()->currentLabel();  // MoreAppBtn3's own frame
  ASSERT_TRUE(AppConstants::isAnimatedMoreApp(promo));
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(tapOnBoard("rating"));
    ASSERT_TRUE(tapOnBoard("MoreAppBtn3"));
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"rateBox", "moreApps:" + promo, "rateBox",
                                             "moreApps:" + promo}));
  EXPECT_EQ(Global::CurrentIcon, "fables");
  EXPECT_TRUE(sent().empty()) << "neither is a category opening";
  EXPECT_NE(scene, nullptr);
}

// The trophy board takes the screen off the stage without destroying it; when it comes back it
// is the same board, scrolled where it was, and its buttons still answer.
TEST_F(SelectionTest, AScreenTakenOffTheStageAndPutBackKeepsItsBoardAndScroll) {
  start("en");
  openSelection();
  const auto buttonsBefore = scene->buttons();
  scene->scroller()->scrollTo({300, 0});
  frames(30);
  const double x = ScrollRegistry::getScrollPosition(ScrollName::SELECTION_SCREEN).x;
  ASSERT_GT(x, 0);
  stage().removeChildren();  // the switcher's screen change
  frames(5);
  stage().addChild(scene);
  frames(5);
  EXPECT_EQ(scene->buttons(), buttonsBefore);
  EXPECT_DOUBLE_EQ(ScrollRegistry::getScrollPosition(ScrollName::SELECTION_SCREEN).x, x);
  ASSERT_TRUE(tapOnBoard("shapes"));
  EXPECT_EQ(calls, (std::vector<std::string>{"killSelectionScreen", "addcontentScreen:shapes"}));
}

TEST_F(SelectionTest, ALayoutWithNoBoardOrAMissingMovieTakesTheOverlayAway) {
  start("en", 1280, 720, "somethingElse");
  openSelection();
  EXPECT_TRUE(traces.contains("no selection board for the layout \"somethingElse\""));
  EXPECT_EQ(LoadingScreen::loadingCount(), 0);
  EXPECT_TRUE(scene->buttons().empty());
  EXPECT_EQ(scene->numChildren(), 0);
}

TEST_F(SelectionTest, DestroyDetachesTapsRemovesTheScrollAreaAndEmptiesTheScreen) {
  start("en");
  openSelection();
  auto fables = scene->buttons()[2];
  ASSERT_EQ(fables->name(), "fables");
  scene->destroy();
  EXPECT_EQ(scene->numChildren(), 0);
  EXPECT_TRUE(scene->buttons().empty());
  EXPECT_EQ(ScrollRegistry::getScrollPosition(ScrollName::SELECTION_SCREEN).x, 0);
  fables->dispatchEvent(plat::ev::CLICK);
  EXPECT_TRUE(calls.empty());
  scene->destroy();  // a second call does nothing
}

TEST_F(SelectionTest, DestroyedWhileLoadingShowsNothingLaterAndLowersItsOverlay) {
  start("en");
  Global::currentScreen = "SELECTION_SCREEN";
  scene = std::make_shared<SelectionScene>();
  stage().addChild(scene);
  EXPECT_EQ(LoadingScreen::loadingCount(), 1);
  scene->destroy();
  EXPECT_EQ(LoadingScreen::loadingCount(), 0);
  frames(3);
  EXPECT_FALSE(scene->ready());
  EXPECT_EQ(scene->numChildren(), 0);
}

// Phone and tablet shapes in English and a French tablet: the board fills the stage height and
// its first buttons are on screen. The pictures go to the build folder for review.
TEST_F(SelectionTest, SnapshotsOfPhoneAndTabletBoards) {
  struct Shot {
    const char* language;
    double w, h;
    const char* file;
  };
  const Shot shots[] = {{"en", 1280, 960, "selection_en_tablet.png"},
                        {"en", 1560, 720, "selection_en_phone.png"},
                        {"fr", 1280, 960, "selection_fr_tablet.png"}};
  const auto out = std::filesystem::path(STORYAPP_BINARY_DIR) / "snapshots";
  std::filesystem::create_directories(out);
  for (const auto& s : shots) {
    if (scene) scene->destroy();
    scene.reset();
    resetAll();
    calls.clear();
    start(s.language, s.w, s.h);
    openSelection();
    ASSERT_TRUE(scene->ready()) << s.file;
    const auto bounds = scene->getBounds(&stage());
    EXPECT_NEAR(bounds.height, 1.01 * s.h, 2) << s.file;
    auto free = plat::findVisibleByPath(stage(), "Free");
    ASSERT_TRUE(free) << s.file;
    EXPECT_LT(free->stageCenter.x, s.w) << s.file;
    plat::BitmapData pic(static_cast<int>(s.w), static_cast<int>(s.h), false, 0xFF000000);
    plat::Renderer::drawInto(pic, stage());
    EXPECT_NE(pic.getPixel(static_cast<int>(free->stageCenter.x),
                           static_cast<int>(free->stageCenter.y)),
              0x000000u)
        << s.file;
    EXPECT_TRUE(plat::writePng(pic, (out / s.file).string())) << s.file;
  }
}

}  // namespace
}  // namespace app::testing
