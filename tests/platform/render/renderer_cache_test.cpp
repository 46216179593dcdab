// The raster cache and frame damage: only changed leaves are rasterised again, the cache stays
// under its memory bound by dropping the least recently used rasters, unchanged frames are
// skipped, and frames composed in part equal a full redraw.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/display/bitmap.h"
#include "platform/display/container.h"
#include "platform/display/text_field.h"
#include "platform/render/renderer.h"
#include "render_test_support.h"
#include "support/trace_capture.h"

namespace plat {
namespace {

using testing::rectShape;

RendererOptions size(int w, int h, std::size_t cacheBytes = 256u << 20) {
  RendererOptions o;
  o.width = w, o.height = h, o.cacheBytes = cacheBytes;
  return o;
}

TEST(RendererCache, RerasterisesOnlyChangedLeaves) {
  auto root = std::make_shared<Sprite>();
  auto layer = std::make_shared<Sprite>();
  root->addChild(layer);
  std::vector<std::shared_ptr<Shape>> shapes;
  for (int i = 0; i < 4; ++i) {
    shapes.push_back(rectShape(10 + 40 * i, 10, 30, 30, 0x112233 * (i + 1)));
    layer->addChild(shapes.back());
  }
  auto text = std::make_shared<TextField>();
  text->setText("hello");
  text->setY(60);
  layer->addChild(text);
  Renderer r(size(200, 100));

  struct Step {
    const char* change;
    std::function<void()> apply;
    int rasterised;
  };
  const Step steps[] = {
      {"first frame", [] {}, 5},
      {"move one", [&] { shapes[0]->setX(15); }, 0},
      {"rotate one", [&] { shapes[1]->setRotation(30); }, 0},
      {"fade one", [&] { shapes[2]->setAlpha(0.5); }, 0},
      {"redraw one", [&] { shapes[3]->graphics().drawRect(0, 0, 5, 5); }, 1},
      {"scale one", [&] { shapes[0]->setScale(1.5); }, 1},
      {"scale it back", [&] { shapes[0]->setScale(1); }, 1},
      {"edit the text", [&] { text->setText("hello!"); }, 1},
      {"scale the parent", [&] { layer->setScaleX(0.8); }, 5},
  };
  for (auto& s : steps) {
    SCOPED_TRACE(s.change);
    s.apply();
    r.renderFrame(*root);
    EXPECT_FALSE(r.lastStats().skipped);
    EXPECT_EQ(r.lastStats().leavesRasterised, s.rasterised);
    EXPECT_EQ(r.lastStats().leavesDrawn, 5);
  }
  r.renderFrame(*root);
  EXPECT_TRUE(r.lastStats().skipped) << "nothing changed";
  EXPECT_EQ(r.lastStats().leavesRasterised, 0);
}

TEST(RendererCache, EvictsLeastRecentlyUsedUnderItsBound) {
  // Each 100x100 shape makes a raster of about 41 KB; the bound holds two.
  const std::size_t bound = 100 * 1024;
  auto root = std::make_shared<Sprite>();
  std::vector<std::shared_ptr<Shape>> s;
  // Distinct colours: shapes of one drawing would share one raster.
  for (int i = 0; i < 4; ++i) {
    s.push_back(rectShape(100 * i, 0, 100, 100, 0x0000F0u + std::uint32_t(i)));
    s.back()->setVisible(false);
    root->addChild(s.back());
  }
  Renderer r(size(400, 100, bound));
  auto show = [&](std::initializer_list<int> visible) {
    for (int i = 0; i < 4; ++i) s[i]->setVisible(false);
    for (int i : visible) s[i]->setVisible(true);
    r.renderFrame(*root);
    EXPECT_LE(r.lastStats().cacheBytes, bound);
    return r.lastStats().leavesRasterised;
  };
  EXPECT_EQ(show({0, 1}), 2);
  EXPECT_EQ(show({1, 2}), 1);  // 2 is new; 0 was least recently used and goes
  EXPECT_EQ(show({1, 2}), 0);
  EXPECT_EQ(show({0, 2}), 1) << "0 was evicted and is made again";
  EXPECT_EQ(show({0, 2}), 0) << "1 went, not 2 (used more recently)";
  // A frame that needs more than the bound still shows everything; the excess goes afterwards.
  EXPECT_GE(show({0, 1, 2, 3}), 2);
  auto f = r.readPixels();
  for (int i = 0; i < 4; ++i) EXPECT_PIXEL(*f, 100 * i + 50, 50, 0x0000F0u + std::uint32_t(i), 0);
}

TEST(RendererDamage, PartialFramesEqualAFullRedraw) {
  auto root = std::make_shared<Sprite>();
  std::vector<std::shared_ptr<Shape>> shapes;
  for (int i = 0; i < 30; ++i) {
    shapes.push_back(rectShape((i * 37) % 260, (i * 23) % 160, 40, 30, 0x204060 + 0x050301 * i, 0.8));
    root->addChild(shapes.back());
  }
  auto data = std::make_shared<BitmapData>(20, 20, true, 0xFF00FF00);
  auto bitmap = std::make_shared<Bitmap>(data);
  bitmap->setX(150), bitmap->setY(100), bitmap->setRotation(20);
  root->addChild(bitmap);
  auto text = std::make_shared<TextField>();
  text->setText("moving words");
  root->addChild(text);

  Renderer r(size(300, 200));
  r.renderFrame(*root);
  auto first = r.readPixels();
  auto firstCopy = std::make_shared<BitmapData>(*first);

  // Moving one small shape composes little more than where it was and is.
  shapes[3]->setY(shapes[3]->y() + 4);
  r.renderFrame(*root);
  EXPECT_GT(r.lastStats().pixelsComposed, 40 * 34);
  EXPECT_LT(r.lastStats().pixelsComposed, 4 * 44 * 38);
  EXPECT_EQ(testing::compare(*r.readPixels(), *testing::composed(*root, 300, 200), 1).shareOver, 0);

  struct Step {
    const char* change;
    std::function<void()> apply;
  };
  const Step steps[] = {
      {"move three", [&] { shapes[3]->setX(5), shapes[10]->setY(150), text->setX(120.5); }},
      {"fade and rotate", [&] { shapes[7]->setAlpha(0.3), shapes[12]->setRotation(45); }},
      {"edit bitmap pixels in place", [&] { data->fillRect({0, 0, 10, 10}, 0xFFFF0000); }},
      {"remove one", [&] { root->removeChild(shapes[5]); }},
      {"restack", [&] { root->setChildIndex(shapes[0].get(), root->numChildren() - 1); }},
      {"hide one", [&] { shapes[20]->setVisible(false); }},
      {"add one beneath", [&] { root->addChildAt(testing::rectShape(100, 60, 50, 50, 0x808000), 0); }},
      {"add one on top", [&] { root->addChild(testing::rectShape(30, 30, 20, 20, 0x008080)); }},
      {"show the hidden one", [&] { shapes[20]->setVisible(true); }},
      {"move one off the frame", [&] { shapes[8]->setX(400); }},
  };
  for (auto& s : steps) {
    SCOPED_TRACE(s.change);
    s.apply();
    r.renderFrame(*root);
    EXPECT_FALSE(r.lastStats().skipped);
    auto partial = r.readPixels();
    auto full = testing::composed(*root, 300, 200);
    auto d = testing::compare(*partial, *full, 1);
    EXPECT_EQ(d.shareOver, 0) << "mean difference " << d.mean;
  }
  // The frame handed out first was not overwritten by later frames.
  EXPECT_EQ(testing::compare(*first, *firstCopy, 0).shareOver, 0);
}

TEST(RendererDamage, BackgroundAndResizeRedrawEverything) {
  auto root = std::make_shared<Sprite>();
  root->addChild(rectShape(10, 10, 20, 20, 0xFF0000));
  Renderer r(size(50, 50));
  r.renderFrame(*root, 0x000000);
  EXPECT_PIXEL(*r.readPixels(), 40, 40, 0x000000, 0);
  r.renderFrame(*root, 0x00FF00);
  EXPECT_FALSE(r.lastStats().skipped);
  EXPECT_PIXEL(*r.readPixels(), 40, 40, 0x00FF00, 0);
  r.resize(80, 60);
  r.renderFrame(*root, 0x00FF00);
  auto f = r.readPixels();
  ASSERT_EQ(f->width(), 80);
  ASSERT_EQ(f->height(), 60);
  EXPECT_PIXEL(*f, 70, 55, 0x00FF00, 0);
  EXPECT_PIXEL(*f, 20, 20, 0xFF0000, 0);
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

TEST(RendererLimits, ExtremeObjectsAreDrawnOrSkippedWithoutCrashing) {
  testing::TraceCapture traces;
  auto root = std::make_shared<Sprite>();
  auto huge = testing::rectShape(0, 0, 100, 100, 0xFF0000);
  huge->setScale(1e4);  // a leaf far larger than any raster: only its visible part is made
  root->addChild(huge);
  auto enormous = testing::rectShape(0, 0, 100, 100, 0x00FFFF);
  enormous->setScale(1e7);  // beyond what Cairo can draw at that scale
  enormous->setX(-1e9);
  root->addChild(enormous);
  auto flat = testing::rectShape(10, 10, 100, 100, 0x00FF00);
  flat->setScaleY(0);  // no area
  root->addChild(flat);
  auto mirrored = testing::rectShape(60, 10, 20, 20, 0x0000FF);
  mirrored->setScaleX(-1);  // spans x 40..60
  root->addChild(mirrored);
  auto nan = testing::rectShape(0, 0, 10, 10, 0x000000);
  nan->setX(std::nan(""));
  root->addChild(nan);
  root->addChild(std::make_shared<Shape>());  // nothing drawn
  root->addChild(std::make_shared<Bitmap>(nullptr));
  auto tiny = std::make_shared<TextField>();
  TextFormat f;
  f.size = 1e9;
  tiny->setDefaultTextFormat(f);
  tiny->setText("big");
  root->addChild(tiny);
  Renderer r(size(100, 50));
  r.renderFrame(*root);
  auto frame = r.readPixels();
  EXPECT_PIXEL(*frame, 5, 40, 0xFF0000, 0);  // the huge shape covers the frame
  EXPECT_PIXEL(*frame, 95, 5, 0xFF0000, 0);
  huge->setVisible(false);
  r.renderFrame(*root);
  frame = r.readPixels();
  EXPECT_PIXEL(*frame, 50, 20, 0x0000FF, 0);
  EXPECT_PIXEL(*frame, 70, 20, 0xFFFFFF, 0);
  BitmapData capture(100, 50, true, 0);
  Renderer::drawInto(capture, *root, Matrix{std::nan(""), 0, 0, 1, 0, 0});  // refused quietly
  Renderer::drawInto(capture, *root);
  EXPECT_EQ(capture.getPixel32(50, 20), 0xFF0000FFu);
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

TEST(RendererDamage, InPlaceBitmapEditsShowInsideMaskedGroups) {
  // Pixels edited in place bump only the data's version, not the display tree's: the frame
  // must still not be skipped, also when the bitmap sits in a flattened (masked) group.
  auto root = std::make_shared<Sprite>();
  auto group = std::make_shared<Sprite>();
  auto data = std::make_shared<BitmapData>(40, 40, false, 0xFF0000FF);
  group->addChild(std::make_shared<Bitmap>(data));
  auto mask = testing::rectShape(0, 0, 30, 30, 0);
  root->addChild(group);
  root->addChild(mask);
  group->setMask(mask);
  Renderer r(size(50, 50));
  r.renderFrame(*root);
  EXPECT_PIXEL(*r.readPixels(), 10, 10, 0x0000FF, 0);
  data->fillRect({0, 0, 20, 20}, 0xFFFFFF00);
  r.renderFrame(*root);
  EXPECT_FALSE(r.lastStats().skipped);
  auto f = r.readPixels();
  EXPECT_PIXEL(*f, 10, 10, 0xFFFF00, 0);
  EXPECT_PIXEL(*f, 25, 25, 0x0000FF, 0);
  EXPECT_PIXEL(*f, 35, 35, 0xFFFFFF, 0);  // masked off
}

}  // namespace
}  // namespace plat
