// Snapshots of the content screen in the phone and tablet shapes in English and a French tablet:
// the background fills the stage height, the strip sits along the top and the first tiles are
// drawn below it. The pictures go to the build folder for review.
#include <filesystem>

#include "home_content_fixture.h"
#include "platform/render/renderer.h"

namespace app::testing {
namespace {

TEST_F(HomeContent, SnapshotsOfPhoneAndTabletContentScreens) {
  struct Shot {
    const char* language;
    Shape shape;
    const char* file;
  } shots[] = {{"en", {1280, 960, false}, "content_en_tablet.png"},
               {"en", {1560, 720, true}, "content_en_phone.png"},
               {"fr", {1280, 960, false}, "content_fr_tablet.png"}};
  const auto out = std::filesystem::path(STORYAPP_BINARY_DIR) / "snapshots";
  std::filesystem::create_directories(out);
  for (const auto& s : shots) {
    if (scene_) scene_->destroy();
    scene_.reset();
    TearDown();
    SetUp();
    start(s.shape, s.language);
    openContentScreen();
    wait(1000);  // the tiles have slid in
    ASSERT_TRUE(scene_->ready()) << s.file;
    EXPECT_NEAR(scene_->getBounds(&stage()).height, 1.01 * s.shape.height, 2) << s.file;
    ASSERT_FALSE(panel()->tiles().empty()) << s.file;
    auto first = panel()->tiles().front()->getGlobalBounds();
    EXPECT_GE(first.y, Global::iconPanelHeight) << s.file;
    EXPECT_LT(first.x + first.width, s.shape.width) << s.file;
    EXPECT_LE(first.y + first.height, s.shape.height) << s.file;

    plat::BitmapData pic(static_cast<int>(s.shape.width), static_cast<int>(s.shape.height), false,
                         0xFF000000);
    plat::Renderer::drawInto(pic, stage());
    auto icon = strip()->icon("fables")->getGlobalBounds();
    EXPECT_NE(pic.getPixel(static_cast<int>(icon.x + icon.width / 2),
                           static_cast<int>(icon.y + icon.height / 2)),
              0x000000u)
        << s.file;
    EXPECT_NE(pic.getPixel(static_cast<int>(first.x + first.width / 2),
                           static_cast<int>(first.y + first.height / 2)),
              0x000000u)
        << s.file;
    EXPECT_TRUE(plat::writePng(pic, (out / s.file).string())) << s.file;
  }
}

}  // namespace
}  // namespace app::testing
