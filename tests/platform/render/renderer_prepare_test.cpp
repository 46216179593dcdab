// Rasters keyed on drawings, and content prepared ahead: a copy of what comes next, built off
// the stage and handed to prepareAhead, is rasterised on the worker so that the frame showing
// the real objects makes none of its shapes; the cache's bound holds; the pixels are those of a
// renderer that made everything on the frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/display/container.h"
#include "platform/display/graphics.h"
#include "platform/display/text_field.h"
#include "platform/render/renderer.h"
#include "render_test_support.h"

namespace plat {
namespace {

RendererOptions options(CompositorChoice c, std::size_t cacheBytes = 256u << 20) {
  RendererOptions o;
  o.width = 320, o.height = 200, o.cacheBytes = cacheBytes, o.compositor = c;
  return o;
}

// A page of picture-book art: a backdrop reaching past the frame with a gradient, a stroked
// hill, a turned and scaled flower twice (one drawing), and a caption. `seed` varies the art.
std::shared_ptr<Sprite> page(int seed) {
  auto p = std::make_shared<Sprite>();
  auto back = std::make_shared<Shape>();
  Gradient g;
  g.type = Gradient::Type::Linear;
  g.x0 = 0, g.y0 = 0, g.x1 = 0, g.y1 = 260;
  g.stops = {{0, 0x87CEEBu + std::uint32_t(seed), 1}, {1, 0xFFF4D6, 1}};
  back->graphics().beginGradientFill(g);
  back->graphics().drawRect(-40, -30, 400, 260);
  back->graphics().endFill();
  p->addChild(back);
  auto hill = std::make_shared<Shape>();
  hill->graphics().lineStyle(3, 0x2F5D2F);
  hill->graphics().beginFill(0x6DBE45);
  hill->graphics().moveTo(0, 200);
  hill->graphics().curveTo(160, 60 + seed * 10, 320, 200);
  hill->graphics().endFill();
  p->addChild(hill);
  for (int i = 0; i < 2; ++i) {
    auto flower = std::make_shared<Sprite>();
    auto petals = std::make_shared<Shape>();
    petals->graphics().beginFill(0xE76F51, 0.9);
    petals->graphics().drawCircle(0, 0, 12);
    petals->graphics().drawEllipse(-4, -20, 8, 16);
    petals->graphics().endFill();
    flower->addChild(petals);
    flower->setX(80 + 120 * i), flower->setY(120);
    flower->setRotation(25), flower->setScale(1.5);
    p->addChild(flower);
  }
  auto caption = std::make_shared<TextField>();
  caption->setText(seed ? "The duckling swims" : "The duckling walks");
  caption->setX(20), caption->setY(10);
  p->addChild(caption);
  p->setX(3), p->setY(-2);
  return p;
}

// The frame a fresh renderer with the same compositor makes for root.
std::shared_ptr<BitmapData> madeOnTheFrame(const DisplayObject& root, CompositorChoice c) {
  Renderer r(options(c));
  r.renderFrame(root);
  return r.readPixels();
}

class RendererPrepare : public ::testing::TestWithParam<CompositorChoice> {};

TEST_P(RendererPrepare, PreparedShapesAreNotMadeAgainAndShowTheSamePixels) {
  auto root = std::make_shared<Sprite>();
  auto current = page(0);
  root->addChild(current);
  Renderer r(options(GetParam()));
  r.renderFrame(*root);
  ASSERT_EQ(r.lastStats().leavesRasterised, 4) << "backdrop, hill, one flower for two, caption";

  // The next page, built off the stage where it will show.
  prepareAhead({page(1)});
  r.renderFrame(*root);
  EXPECT_TRUE(r.lastStats().skipped) << "preparing changes nothing on the frame";
  r.finishPreparing();
  const std::size_t prepared = r.lastStats().cacheBytes;

  // The turn: the real objects of the next page replace the current one.
  root->removeChild(current);
  auto next = page(1);
  root->addChild(next);
  r.renderFrame(*root);
  EXPECT_EQ(r.lastStats().leavesRasterised, 1) << "only the caption (texts are keyed on objects)";
  EXPECT_EQ(r.lastStats().leavesDrawn, 5);
  EXPECT_LE(r.lastStats().cacheBytes, prepared + 64 * 1024);
  auto fresh = madeOnTheFrame(*root, GetParam());
  auto shown = r.readPixels();
  EXPECT_EQ(testing::compare(*shown, *fresh, 0).shareOver, 0) << "the same pixels as made on the frame";
}

TEST_P(RendererPrepare, PreparingKeepsTheBoundAndWhatTheFrameShows) {
  auto root = std::make_shared<Sprite>();
  root->addChild(page(0));
  Renderer probe(options(GetParam()));
  probe.renderFrame(*root);
  const std::size_t onePage = probe.lastStats().cacheBytes;

  // Room for the page shown and a little more: the next page only partly fits.
  const std::size_t bound = onePage + onePage / 3;
  Renderer r(options(GetParam(), bound));
  r.renderFrame(*root);
  prepareAhead({page(1), page(2)});
  r.renderFrame(*root);
  r.finishPreparing();
  EXPECT_LE(r.lastStats().cacheBytes, bound);
  EXPECT_GT(r.lastStats().cacheBytes, onePage) << "some of the next page was made";
  r.invalidate();
  r.renderFrame(*root);
  EXPECT_EQ(r.lastStats().leavesRasterised, 0) << "nothing the frame shows was pushed out";

  // The next page's frame still shows everything, within the bound once drawn.
  root->removeChildAt(0);
  root->addChild(page(1));
  r.renderFrame(*root);
  EXPECT_LT(r.lastStats().leavesRasterised, 5);
  EXPECT_LE(r.lastStats().cacheBytes, bound);
  EXPECT_EQ(testing::compare(*r.readPixels(), *madeOnTheFrame(*root, GetParam()), 0).shareOver, 0);
}

INSTANTIATE_TEST_SUITE_P(Compositors, RendererPrepare,
                         ::testing::Values(CompositorChoice::Cairo, CompositorChoice::Sdl));

TEST(RendererContentKeys, OneDrawingOneRasterAndRedrawsGiveTheirsUp) {
  auto root = std::make_shared<Sprite>();
  auto a = testing::rectShape(10, 10, 40, 40, 0x3070C0);
  auto b = testing::rectShape(60, 10, 40, 40, 0x3070C0);
  root->addChild(a);
  root->addChild(b);
  Renderer r(options(CompositorChoice::Cairo));
  r.renderFrame(*root);
  EXPECT_EQ(r.lastStats().leavesRasterised, 1) << "two shapes of one drawing share a raster";
  EXPECT_EQ(r.lastStats().leavesDrawn, 2);
  const std::size_t shared = r.lastStats().cacheBytes;

  // b changes its drawing: a keeps the shared raster.
  b->graphics().drawRect(0, 0, 10, 10);
  r.renderFrame(*root);
  EXPECT_EQ(r.lastStats().leavesRasterised, 1);
  const std::size_t two = r.lastStats().cacheBytes;
  EXPECT_GT(two, shared);
  // A shape redrawn every frame keeps one raster, not one per drawing it had.
  for (int i = 0; i < 40; ++i) {
    b->graphics().clear();
    b->graphics().beginFill(0x3070C0);
    b->graphics().drawRect(0, 0, 40, 41 + i);  // never a's drawing
    b->graphics().endFill();
    r.renderFrame(*root);
    EXPECT_EQ(r.lastStats().leavesRasterised, 1);
  }
  EXPECT_LE(r.lastStats().cacheBytes, two + 42 * 90 * 4);
  auto f = r.readPixels();
  EXPECT_PIXEL(*f, 30, 30, 0x3070C0, 0);
  EXPECT_PIXEL(*f, 80, 30, 0x3070C0, 0);
}

TEST(RendererContentKeys, ALeafLargerThanTheFrameIsMadeForWhatShowsUntilItMoves) {
  auto root = std::make_shared<Sprite>();
  auto wide = std::make_shared<Shape>();
  Gradient g;
  g.x0 = 0, g.x1 = 1000;
  g.stops = {{0, 0xFF0000, 1}, {1, 0x0000FF, 1}};
  wide->graphics().beginGradientFill(g);
  wide->graphics().drawRect(0, 0, 1000, 300);
  wide->graphics().endFill();
  wide->setX(-300.25), wide->setY(-40.5);
  root->addChild(wide);
  Renderer r(options(CompositorChoice::Cairo));
  r.renderFrame(*root);
  EXPECT_EQ(r.lastStats().leavesRasterised, 1);
  EXPECT_LT(r.lastStats().cacheBytes, std::size_t(330 * 210 * 4)) << "only the visible part";
  auto part = r.readPixels();
  auto whole = testing::captured(*root, 320, 200);
  EXPECT_LT(testing::compare(*part, *whole, 2).shareOver, 0.001);

  // It moves: made whole once, then moving costs no raster.
  wide->setX(-280.25);
  r.renderFrame(*root);
  EXPECT_EQ(r.lastStats().leavesRasterised, 1);
  EXPECT_GE(r.lastStats().cacheBytes, std::size_t(1000 * 300 * 4));
  for (int i = 0; i < 5; ++i) {
    wide->setX(wide->x() - 7);
    r.renderFrame(*root);
    EXPECT_EQ(r.lastStats().leavesRasterised, 0);
  }
  EXPECT_LT(testing::compare(*r.readPixels(), *testing::captured(*root, 320, 200), 2).shareOver, 0.001);
}

TEST(RendererNearby, WhatWaitsJustOutsideTheFrameIsMadeBeforeItSlidesIn) {
  // A text box parked below the frame, as a reading page parks its box before sliding it up,
  // while something small moves on the frame.
  auto root = std::make_shared<Sprite>();
  auto mover = testing::rectShape(10, 10, 20, 20, 0xE76F51);
  root->addChild(mover);
  auto box = std::make_shared<Sprite>();
  auto backdrop = std::make_shared<Shape>();
  backdrop->graphics().beginFill(0x264653, 0.9);
  backdrop->graphics().drawRoundRect(0, 0, 300, 60, 16);
  backdrop->graphics().endFill();
  box->addChild(backdrop);
  auto words = std::make_shared<TextField>();
  words->setText("Once upon a time");
  words->setX(10), words->setY(10);
  box->addChild(words);
  box->setX(10), box->setY(200);
  root->addChild(box);
  Renderer r(options(CompositorChoice::Cairo));
  for (int i = 0; i < 14; ++i) {
    mover->setX(10 + i);
    r.renderFrame(*root);
  }
  r.finishPreparing();
  box->setY(130);
  r.renderFrame(*root);
  EXPECT_EQ(r.lastStats().leavesRasterised, 0) << "the backdrop and the text were made ahead";
  EXPECT_EQ(r.lastStats().leavesDrawn, 3);
  EXPECT_EQ(testing::compare(*r.readPixels(), *madeOnTheFrame(*root, CompositorChoice::Cairo), 0)
                .shareOver,
            0);
}

}  // namespace
}  // namespace plat
