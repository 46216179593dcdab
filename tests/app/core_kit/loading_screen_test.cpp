// LoadingScreen: counts of the plain and star overlays, removes at 0, a screen change under an
// overlay, the word for loading set each time the overlay is shown, and a failed overlay movie.
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "core_kit_fixture.h"
#include "platform/display/text_field.h"
#include "platform/io/xml.h"

namespace app::testing {
namespace {

class LoadingScreenTest : public CoreKit {
 protected:
  void loadOverlays() {
    LoadingScreen::init();
    frames(2);
    ASSERT_TRUE(LoadingScreen::loadingScreen());
    ASSERT_TRUE(LoadingScreen::starLoadingScreen());
  }
  bool onStage(const std::shared_ptr<plat::MovieClip>& clip) {
    return clip && clip->parent() == &stage();
  }
};

TEST_F(LoadingScreenTest, OverlaysAreFullScreenAndCentred) {
  loadOverlays();
  for (const auto& clip : {LoadingScreen::loadingScreen(), LoadingScreen::starLoadingScreen()}) {
    EXPECT_NEAR(clip->height(), 1.01 * 720, 0.01);
    EXPECT_EQ(clip->x(), 640);
    EXPECT_EQ(clip->y(), 360);
  }
  EXPECT_TRUE(LoadingScreen::loadingScreen()->find<plat::TextField>("txt"));
}

TEST_F(LoadingScreenTest, CountsDecideWhetherARemoveActs) {
  loadOverlays();
  struct Overlay {
    const char* name;
    void (*add)();
    void (*remove)();
    int (*count)();
    std::shared_ptr<plat::MovieClip> (*clip)();
  };
  const Overlay overlays[] = {
      {"plain", LoadingScreen::addLoadingScreen, LoadingScreen::removeLoadingScreen,
       LoadingScreen::loadingCount, LoadingScreen::loadingScreen},
      {"star", LoadingScreen::addStarLoadingScreen, LoadingScreen::removeStarLoadingScreen,
       LoadingScreen::starLoadingCount, LoadingScreen::starLoadingScreen},
  };
  for (const auto& o : overlays) {
    SCOPED_TRACE(o.name);
    // A remove at 0 does nothing.
    o.remove();
    EXPECT_EQ(o.count(), 0);
    EXPECT_FALSE(onStage(o.clip()));
    // Two adds, one remove: off at once, count 1; a later add shows it again.
    o.add();
    auto cover = std::make_shared<plat::Sprite>();
    stage().addChild(cover);
    o.add();
    EXPECT_EQ(o.count(), 2);
    EXPECT_EQ(stage().getChildIndex(o.clip().get()), 0) << "a second add does not move it";
    o.remove();
    EXPECT_FALSE(onStage(o.clip()));
    EXPECT_EQ(o.count(), 1);
    o.add();
    EXPECT_EQ(stage().getChildIndex(o.clip().get()), stage().numChildren() - 1) << "on top";
    // A screen change takes it off; the remove then only lowers the count.
    stage().removeChildren();
    o.remove();
    EXPECT_EQ(o.count(), 1);
    o.remove();
    o.remove();
    EXPECT_EQ(o.count(), 0);
    EXPECT_EQ(stage().numChildren(), 0);
  }
}

TEST_F(LoadingScreenTest, TheWordForLoadingFollowsTheLanguage) {
  auto text = plat::Files::current().readText(plat::Root::App, "AppXMLs/langXML.xml");
  ASSERT_TRUE(text);
  auto doc = plat::parseXml(*text);
  ASSERT_TRUE(doc.ok) << doc.error;
  Global::currentLanguage = "en";
  Language::read(doc.root);
  Global::fontLoader = std::make_shared<LoadFont>();
  Global::fontLoader->init();
  loadOverlays();
  auto txt = LoadingScreen::loadingScreen()->find<plat::TextField>("txt");
  ASSERT_TRUE(txt);
  LoadingScreen::addLoadingScreen();
  EXPECT_EQ(txt->text(), "Loading...");
  LoadingScreen::removeLoadingScreen();

  Global::currentLanguage = "fr";
  Language::applyCurrentLanguage();
  LoadingScreen::addLoadingScreen();
  EXPECT_EQ(txt->text(), "Chargement...");
}

TEST_F(LoadingScreenTest, WithoutTheMovieTheCountsStillMove) {
  plat::Roots empty;
  empty.app = ::testing::TempDir();
  plat::Files::install(empty);
  LoadingScreen::init();
  LoadingScreen::addLoadingScreen();  // before (and without) the movie: nothing to show
  frames(3);
  EXPECT_TRUE(traces.contains("LoadingScreen: overlay movie failed"));
  LoadingScreen::addLoadingScreen();
  LoadingScreen::addStarLoadingScreen();
  EXPECT_EQ(LoadingScreen::loadingCount(), 2);
  EXPECT_EQ(LoadingScreen::starLoadingCount(), 1);
  EXPECT_EQ(stage().numChildren(), 0);
  LoadingScreen::removeLoadingScreen();
  LoadingScreen::removeStarLoadingScreen();
  EXPECT_EQ(LoadingScreen::loadingCount(), 1);
  EXPECT_EQ(LoadingScreen::starLoadingCount(), 0);
}

}  // namespace
}  // namespace app::testing
