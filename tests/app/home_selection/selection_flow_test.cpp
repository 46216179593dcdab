// The road from the selection board to an item, with the content screen and thumbnails panel
// in between and a small stand-in for the screen switcher's operations: a category tap opens
// its content screen, a thumbnail starts its player through the launcher, and the surprise pick
// from the strip records the content screen.
#include "app/core/Screens.h"
#include "app/home/ContentHooks.h"
#include "app/home/ContentScene.h"
#include "app/home/DownloadManager.h"
#include "app/home/GamesPanel.h"
#include "app/home/PackCheck.h"
#include "app/home/PackDownload.h"
#include "app/home/CategoryTopPanel.h"
#include "platform/display/movie_clip.h"
#include "app/core/Main.h"
#include "selection_fixture.h"

namespace app::testing {
namespace {

class SelectionFlow : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    start("en");
    SoundManager::getInstance().playBG(SoundManager::APP_BG_MUSIC);
    // The switcher's part, as small as the flow needs it.
    SelectionHooks::addcontentScreen = [this] {
      calls.push_back("addcontentScreen");
      Global::currentScreen = Screens::CONTENT_SCENE;
      content = std::make_shared<ContentScene>();
      stage().addChild(content);
    };
    SelectionHooks::destroyWholeSelectionScreen = [this] {
      calls.push_back("destroyWhole");
      if (content) {
        if (auto* p = content->parent()) p->removeChild(content.get());
        content->destroy();
        content.reset();
      }
      ContentHooks::hostKillThumbnails();
    };
    ContentHooks::handleContent = [](const ContentRecordPtr& r, plat::Event* e) {
      ContentManager::getInstance().handleContent(r, nullptr, e);
    };
    ContentHooks::showSurprise = [] { SurpriseSection::show(); };
    ContentHooks::addBackButton = [] {};
  }
  void TearDown() override {
    if (content) content->destroy();
    content.reset();
    ContentHooks::reset();
    SelectionTest::TearDown();
  }

  void tapObject(const plat::DisplayObjectPtr& obj) {
    ASSERT_TRUE(obj);
    auto b = obj->getGlobalBounds();
    runtime_->input().pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    runtime_->input().pointerUp(b.x + b.width / 2, b.y + b.height / 2);
  }

  std::shared_ptr<ContentScene> content;
};

TEST_F(SelectionFlow, CategoryThenThumbnailStartsThePlayerAtTwentyFourFramesWithMusicPaused) {
  openSelection();
  ASSERT_TRUE(tapOnBoard("fables"));
  EXPECT_EQ(scene, nullptr) << "the board is gone";
  frames(3);
  ASSERT_TRUE(content && content->ready());
  runtime_->advance(1000);  // the tiles have slid in
  auto panel = ContentHooks::hostedPanel();
  ASSERT_TRUE(panel && panel->built());
  plat::DisplayObjectPtr tile;
  for (const auto& t : panel->tiles()) {
    if (t->name() == "aarbyday") tile = t;
  }
  ASSERT_TRUE(tile);
  tapObject(tile);
  frames(1);
  EXPECT_EQ(content, nullptr) << "the launcher tore the content screen down";
  EXPECT_EQ(ContentHooks::hostedPanel(), nullptr);
  EXPECT_EQ(ContentManager::getInstance().record()->at("buttonName"), "aarbyday");
  EXPECT_EQ(stage().frameRate(), 24);
  EXPECT_EQ(SoundManager::getInstance().bgState(), "false");
  frames(4);
  EXPECT_EQ(Global::currentScreen, Screens::STORIES);
  EXPECT_TRUE(StoriesController::getInstance().onModeScreen());
  EXPECT_NE(Main::getInstance().backButton(), nullptr);
  const auto& log = sent();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().first, "Story_Opened_Subscribed");
  EXPECT_EQ(log.back().second.at("category_name"), "fables");
}

TEST_F(SelectionFlow, SurpriseOnTheStripRecordsTheContentScreen) {
  Global::CurrentIcon = "fables";
  SelectionHooks::addcontentScreen();
  frames(3);
  ASSERT_TRUE(content && content->ready());
  ASSERT_TRUE(content->topPanel());
  tapObject(content->topPanel()->icon("surprise"));
  frames(1);
  EXPECT_EQ(Global::CurrentIcon, "surprise");
  EXPECT_EQ(Global::surpriseSource, Screens::CONTENT_SCENE);
  ASSERT_NE(SurpriseSection::picked(), nullptr);
  if (PackCheck::isInstalled(*SurpriseSection::picked())) {
    EXPECT_EQ(content, nullptr);
    EXPECT_EQ(stage().frameRate(), 24);
  } else {
    // A pick whose pack is not here takes the thumbnails' road: the screen stays while the
    // pack downloads.
    EXPECT_TRUE(isWaitingForPack());
    EXPECT_NE(content, nullptr);
    cancelPackWait();
    DownloadManager::getInstance().Forceful_stop();
  }
}

}  // namespace
}  // namespace app::testing
