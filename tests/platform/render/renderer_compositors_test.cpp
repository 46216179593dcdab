// The compositors give the same frame: Cairo in memory (which composes a busy frame in bands of
// rows on several threads) against SDL_Renderer, for a full frame, for frames with a few moving
// objects, and for faded, turned and scaled rasters. The one known difference: a turned
// bitmap's outer edge, which Cairo filters into the transparent outside by a pixel.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/bitmap.h"
#include "platform/display/container.h"
#include "platform/render/renderer.h"
#include "render_test_support.h"

namespace plat {
namespace {

std::shared_ptr<BitmapData> picture() {
  auto d = std::make_shared<BitmapData>(120, 90, true, 0);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 120; ++x)
      d->setPixel32(x, y, 0xFF000000u | std::uint32_t(x * 2) << 16 | std::uint32_t(y * 2) << 8 | 0x40);
  return d;
}

TEST(RendererCompositors, CairoInBandsEqualsTheGpuCompositorFrameAfterFrame) {
  constexpr int W = 800, H = 600;  // large enough for the banded path
  auto root = std::make_shared<Sprite>();
  root->addChild(testing::rectShape(0, 0, W, H, 0xFFF0D0));
  auto pic = picture();
  std::vector<std::shared_ptr<Bitmap>> moving;
  for (int i = 0; i < 24; ++i) {
    auto b = std::make_shared<Bitmap>(pic, true);
    b->setX(40 + (i % 6) * 125), b->setY(30 + (i / 6) * 140);
    b->setRotation(i * 13.0);
    b->setScale(0.7 + (i % 4) * 0.2);
    b->setAlpha(i % 3 == 0 ? 0.6 : 1.0);
    root->addChild(b);
    if (i % 5 == 0) moving.push_back(b);
    root->addChild(testing::rectShape(20 + (i % 6) * 130, 20 + (i / 6) * 150, 50, 30,
                                      0x3366AAu + std::uint32_t(i), 0.8));
  }
  RendererOptions gpu, cairo;
  gpu.width = cairo.width = W, gpu.height = cairo.height = H;
  gpu.compositor = CompositorChoice::Sdl;
  cairo.compositor = CompositorChoice::Cairo;
  Renderer a(gpu), b(cairo);
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    for (std::size_t i = 0; i < moving.size(); ++i) {
      moving[i]->setX(moving[i]->x() + 7 * std::sin(frame + double(i)));
      moving[i]->setRotation(moving[i]->rotation() + 5);
    }
    a.renderFrame(*root);
    b.renderFrame(*root);
    auto fa = a.readPixels(), fb = b.readPixels();
    // Turned bitmaps' outer edges differ by a pixel (the GPU covers pixel centres inside the
    // quad, Cairo filters into the transparent outside): a thin ring, nothing more.
    auto d = testing::compare(*fb, *fa, 3);
    EXPECT_LT(d.shareOver, 0.02) << "mean difference " << d.mean;
    EXPECT_LT(d.mean, 0.6);
    // No row stands out (a band composed wrong or not at all would; a turned edge that runs
    // along a row gives a few units at most).
    double worst = 0;
    int worstRow = -1;
    for (int y = 0; y < H; ++y) {
      double sum = 0;
      for (int x = 0; x < W; ++x) sum += testing::channelDiff(fa->getPixel32(x, y), fb->getPixel32(x, y));
      if (sum / W > worst) worst = sum / W, worstRow = y;
    }
    EXPECT_LT(worst, 8.0) << "row " << worstRow;
  }
}

}  // namespace
}  // namespace plat
