// Renderer pixels: shapes, transforms and alpha, nested scroll windows, masks, blur and
// captures, each checked through the compositor and through a direct Cairo capture, which must
// agree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/display/bitmap.h"
#include "platform/display/container.h"
#include "platform/render/renderer.h"
#include "render_test_support.h"
#include "support/trace_capture.h"

namespace plat {
namespace {

using testing::captured;
using testing::composed;
using testing::rectShape;

using RenderFn = std::function<std::shared_ptr<BitmapData>(const DisplayObject&, int, int)>;
struct Path {
  const char* name;
  RenderFn render;
};
const Path kPaths[] = {
    {"composed", [](const DisplayObject& r, int w, int h) { return composed(r, w, h); }},
    {"captured", [](const DisplayObject& r, int w, int h) { return captured(r, w, h); }},
};

// Filled and stroked shapes, a round rectangle and a circle.
std::shared_ptr<Sprite> shapesScene() {
  auto root = std::make_shared<Sprite>();
  root->addChild(rectShape(10, 10, 40, 30, 0xFF0000));
  auto stroked = std::make_shared<Shape>();
  stroked->graphics().lineStyle(4, 0x0000FF);
  stroked->graphics().drawRect(60, 10, 50, 30);
  root->addChild(stroked);
  auto round = std::make_shared<Shape>();
  round->graphics().beginFill(0x00AA00);
  round->graphics().drawRoundRect(10, 50, 60, 24, 20);
  round->graphics().endFill();
  root->addChild(round);
  auto circle = std::make_shared<Shape>();
  circle->graphics().lineStyle(2, 0x000000);
  circle->graphics().beginFill(0xFFCC00);
  circle->graphics().drawCircle(95, 62, 12);
  circle->graphics().endFill();
  root->addChild(circle);
  return root;
}

TEST(RendererScene, ShapesMatchTheReference) {
  auto root = shapesScene();
  const std::string ref = std::string(STORYAPP_FIXTURES) + "/render/shapes.png";
  if (std::getenv("STORYAPP_UPDATE_RENDER_REFERENCES")) writePng(*captured(*root, 120, 80), ref);
  auto expected = readPng(ref);
  ASSERT_TRUE(expected) << "missing reference " << ref;
  for (auto& p : kPaths) {
    SCOPED_TRACE(p.name);
    auto frame = p.render(*root, 120, 80);
    auto d = testing::compare(*frame, *expected, 24);
    EXPECT_LT(d.shareOver, 0.005) << "mean difference " << d.mean;
    EXPECT_PIXEL(*frame, 30, 25, 0xFF0000, 2);    // inside the filled rectangle
    EXPECT_PIXEL(*frame, 85, 25, 0xFFFFFF, 2);    // inside the stroked one: not filled
    EXPECT_PIXEL(*frame, 60, 25, 0x0000FF, 40);   // on its left edge
    EXPECT_PIXEL(*frame, 40, 62, 0x00AA00, 2);    // round rectangle body
    EXPECT_PIXEL(*frame, 11, 51, 0xFFFFFF, 40);   // its rounded-off corner
    EXPECT_PIXEL(*frame, 95, 62, 0xFFCC00, 2);    // circle centre
    EXPECT_PIXEL(*frame, 83, 50, 0xFFFFFF, 2);    // outside the circle, inside its box
  }
}

TEST(RendererScene, TransformsAndAlpha) {
  auto root = std::make_shared<Sprite>();
  // A 40x40 square rotated 45 degrees about its centre at (50, 50): its corners reach 28 px out
  // along the axes, where the unrotated square would stop at 20.
  auto holder = std::make_shared<Sprite>();
  holder->setX(50), holder->setY(50), holder->setRotation(45);
  holder->addChild(rectShape(-20, -20, 40, 40, 0x0000FF));
  root->addChild(holder);
  // Scaled by 2 from 10x10 at (100, 20).
  auto scaled = rectShape(100, 20, 10, 10, 0x00FF00);
  scaled->setScale(2);
  root->addChild(scaled);
  // Half-transparent red inside a half-transparent container: a quarter of red over white.
  auto faded = std::make_shared<Sprite>();
  faded->setAlpha(0.5);
  auto red = rectShape(100, 60, 20, 20, 0xFF0000, 0.5);
  faded->addChild(red);
  root->addChild(faded);
  for (auto& p : kPaths) {
    SCOPED_TRACE(p.name);
    auto f = p.render(*root, 140, 100);
    EXPECT_PIXEL(*f, 50 + 25, 50, 0x0000FF, 10);   // rotated corner, right
    EXPECT_PIXEL(*f, 50, 50 - 25, 0x0000FF, 10);   // rotated corner, top
    EXPECT_PIXEL(*f, 50 + 18, 50 + 18, 0xFFFFFF, 2);  // where the unrotated corner was
    EXPECT_PIXEL(*f, 118, 38, 0x00FF00, 2);        // inside the scaled square
    EXPECT_PIXEL(*f, 122, 38, 0xFFFFFF, 2);        // beyond it
    EXPECT_PIXEL(*f, 110, 70, 0xFFBFBF, 4);        // 25% red over white
  }
}

TEST(RendererScene, AFadedGroupFadesAsOnePicture) {
  // Two overlapping opaque squares in a half-transparent button: where they overlap only the
  // top one shows, as if the button were one picture at half alpha.
  auto root = std::make_shared<Sprite>();
  auto button = std::make_shared<Sprite>();
  button->addChild(rectShape(10, 10, 40, 40, 0x0000FF));
  button->addChild(rectShape(30, 30, 40, 40, 0xFF0000));
  button->setAlpha(0.5);
  root->addChild(button);
  for (auto& p : kPaths) {
    SCOPED_TRACE(p.name);
    auto f = p.render(*root, 200, 200);
    EXPECT_PIXEL(*f, 20, 20, 0x8080FF, 3);  // blue alone
    EXPECT_PIXEL(*f, 60, 60, 0xFF8080, 3);  // red alone
    EXPECT_PIXEL(*f, 40, 40, 0xFF8080, 3);  // overlap: red only, no blue showing through
  }
}

TEST(RendererScene, BitmapsShownSmallAverageTheirPixels) {
  // A fine one-pixel checkerboard shown at under a third of its size must come out an even grey,
  // not a sample of black or white pixels.
  auto data = std::make_shared<BitmapData>(80, 80, false, 0xFFFFFFFF);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x)
      if ((x + y) % 2) data->setPixel32(x, y, 0xFF000000);
  auto root = std::make_shared<Sprite>();
  auto b = std::make_shared<Bitmap>(data, true);
  b->setScale(0.3);
  b->setX(10), b->setY(10);
  root->addChild(b);
  for (auto& p : kPaths) {
    SCOPED_TRACE(p.name);
    auto f = p.render(*root, 40, 40);
    for (int y = 12; y < 28; y += 5)
      for (int x = 12; x < 28; x += 5) EXPECT_PIXEL(*f, x, y, 0x808080, 24);
  }
}

TEST(RendererScene, NestedScrollWindowsClipAndShift) {
  auto root = std::make_shared<Sprite>();
  // A 200x200 picture with a red left half and a blue right half, seen through an outer window
  // of (50, 0, 60, 60) placed at (10, 10), holding an inner window.
  auto outer = std::make_shared<Sprite>();
  outer->setX(10), outer->setY(10);
  outer->setScrollRect(Rect{50, 0, 60, 60});
  outer->addChild(rectShape(0, 0, 100, 200, 0xFF0000));
  outer->addChild(rectShape(100, 0, 100, 200, 0x0000FF));
  auto inner = std::make_shared<Sprite>();
  inner->setX(50), inner->setY(30);  // at the outer window's left edge, 30 down
  inner->setScrollRect(Rect{0, 0, 20, 20});
  inner->addChild(rectShape(0, 0, 100, 100, 0x00FF00));
  outer->addChild(inner);
  root->addChild(outer);
  for (auto& p : kPaths) {
    SCOPED_TRACE(p.name);
    auto f = p.render(*root, 100, 100);
    EXPECT_PIXEL(*f, 15, 15, 0xFF0000, 2);   // outer x 55: red half
    EXPECT_PIXEL(*f, 65, 15, 0x0000FF, 2);   // outer x 105: blue half
    EXPECT_PIXEL(*f, 75, 15, 0xFFFFFF, 2);   // beyond the outer window's width
    EXPECT_PIXEL(*f, 15, 75, 0xFFFFFF, 2);   // below it
    EXPECT_PIXEL(*f, 5, 5, 0xFFFFFF, 2);     // before its origin
    EXPECT_PIXEL(*f, 20, 50, 0x00FF00, 2);   // inside the inner window
    EXPECT_PIXEL(*f, 35, 50, 0xFF0000, 2);   // right of the inner window: outer content
  }
  // Rotating the outer window keeps the clip (drawn as one flattened layer).
  outer->setRotation(90);
  outer->setX(70);
  for (auto& p : kPaths) {
    SCOPED_TRACE(std::string(p.name) + " rotated");
    auto f = p.render(*root, 100, 100);
    // Window point (u, v) lands at (70 - v, 10 + u).
    EXPECT_PIXEL(*f, 70 - 5, 10 + 5, 0xFF0000, 2);
    EXPECT_PIXEL(*f, 70 - 5, 10 + 55, 0x0000FF, 2);
    EXPECT_PIXEL(*f, 70 - 5, 10 + 65, 0xFFFFFF, 2);
    EXPECT_PIXEL(*f, 70 - 40, 10 + 10, 0x00FF00, 2);
  }
}

TEST(RendererScene, MasksClipTheirTarget) {
  auto root = std::make_shared<Sprite>();
  auto content = std::make_shared<Sprite>();
  content->addChild(rectShape(0, 0, 100, 100, 0xFF0000));
  root->addChild(content);
  auto mask = std::make_shared<Shape>();
  mask->graphics().beginFill(0x000000);
  mask->graphics().drawCircle(0, 0, 20);
  mask->graphics().endFill();
  mask->setX(50), mask->setY(50);
  root->addChild(mask);
  content->setMask(mask);
  for (auto& p : kPaths) {
    SCOPED_TRACE(p.name);
    auto f = p.render(*root, 100, 100);
    EXPECT_PIXEL(*f, 50, 50, 0xFF0000, 2);
    EXPECT_PIXEL(*f, 50, 32, 0xFF0000, 2);
    EXPECT_PIXEL(*f, 50 + 17, 50 + 17, 0xFFFFFF, 2);  // inside the box, outside the circle
    EXPECT_PIXEL(*f, 5, 5, 0xFFFFFF, 2);               // the mask itself is not drawn
  }
  // Moving the mask (a sibling) moves the visible part, frame after frame.
  RendererOptions o;
  o.width = 100, o.height = 100;
  Renderer r(o);
  r.renderFrame(*root);
  mask->setX(25);
  r.renderFrame(*root);
  auto f = r.readPixels();
  EXPECT_PIXEL(*f, 25, 50, 0xFF0000, 2);
  EXPECT_PIXEL(*f, 60, 50, 0xFFFFFF, 2);
  // Nested: a masked object inside a scroll window.
  auto window = std::make_shared<Sprite>();
  window->setScrollRect(Rect{0, 0, 30, 100});
  root->removeChild(content);
  window->addChild(content);
  root->addChildAt(window, 0);
  for (auto& p : kPaths) {
    SCOPED_TRACE(std::string(p.name) + " in a window");
    auto g = p.render(*root, 100, 100);
    EXPECT_PIXEL(*g, 20, 50, 0xFF0000, 2);
    EXPECT_PIXEL(*g, 40, 50, 0xFFFFFF, 2);  // in the circle, beyond the window
  }
}

TEST(RendererScene, GradientFillsShadeAcrossTheirShape) {
  auto root = std::make_shared<Sprite>();
  // Left to right from red to blue over x 10..90, under a circle that is white in the middle and
  // fades to transparent at its rim.
  auto bar = std::make_shared<Shape>();
  Gradient linear;
  linear.x0 = 10, linear.x1 = 90;
  linear.stops = {{1, 0x0000FF, 1}, {0, 0xFF0000, 1}};  // out of order: sorted when recorded
  bar->graphics().beginGradientFill(linear);
  bar->graphics().drawRect(0, 0, 100, 20);
  bar->graphics().endFill();
  root->addChild(bar);
  auto glow = std::make_shared<Shape>();
  Gradient radial;
  radial.type = Gradient::Type::Radial;
  radial.cx = radial.fx = 50, radial.cy = radial.fy = 50, radial.r = 20;
  radial.stops = {{0, 0x00FF00, 1}, {1, 0x00FF00, 0}};
  glow->graphics().beginGradientFill(radial);
  glow->graphics().drawCircle(50, 50, 20);
  glow->graphics().endFill();
  root->addChild(glow);
  EXPECT_TRUE(glow->hitTestPoint(50, 65));  // a gradient fill hits like a solid one
  for (auto& p : kPaths) {
    SCOPED_TRACE(p.name);
    auto f = p.render(*root, 100, 80);
    EXPECT_PIXEL(*f, 2, 10, 0xFF0000, 3);    // before the start: the first colour goes on
    EXPECT_PIXEL(*f, 98, 10, 0x0000FF, 3);   // after the end: the last
    EXPECT_PIXEL(*f, 50, 10, 0x800080, 6);   // half-way: half of each
    EXPECT_PIXEL(*f, 50, 50, 0x00FF00, 12);  // the glow's centre
    EXPECT_PIXEL(*f, 50, 69, 0xFFFFFF, 12);  // its rim: nearly clear
    EXPECT_PIXEL(*f, 50, 60, 0x80FF80, 12);  // half-way out: half green over white
  }
}

TEST(RendererScene, BlurSpreadsEdges) {
  auto root = std::make_shared<Sprite>();
  auto square = rectShape(30, 30, 40, 40, 0x000000);
  square->setFilters({BlurFilter{16, 16, 2}});
  root->addChild(square);
  for (auto& p : kPaths) {
    SCOPED_TRACE(p.name);
    auto f = p.render(*root, 100, 100);
    auto grey = [&](int x, int y) { return int(f->getPixel(x, y) & 0xFF); };
    EXPECT_LT(grey(50, 50), 10);                    // the middle stays dark
    EXPECT_GT(grey(30, 50), 90);                    // the edge is half-way
    EXPECT_LT(grey(30, 50), 170);
    EXPECT_GT(grey(24, 50), grey(30, 50));          // lighter going out
    EXPECT_LT(grey(24, 50), 250);                   // still blurred 6 px out
    EXPECT_EQ(grey(5, 5), 255);                     // far away untouched
  }
}

TEST(RendererCapture, BlurredCaptureForABackdrop) {
  // A capture of a scene, blurred in place: the sharp edge spreads, the frame's edges keep
  // their colour (opaque data blurs against itself, not against transparency).
  auto scene = std::make_shared<Sprite>();
  scene->addChild(rectShape(0, 0, 30, 40, 0x000000));
  auto b = captured(*scene, 60, 40);
  applyFilter(*b, BlurFilter{25, 25, 3});
  auto grey = [&](int x, int y) { return int(b->getPixel(x, y) & 0xFF); };
  EXPECT_NEAR(grey(30, 20), 128, 12);
  EXPECT_LT(grey(22, 20), grey(30, 20));
  EXPECT_GT(grey(38, 20), grey(30, 20));
  EXPECT_LT(grey(0, 0), 5);       // black corner stays black
  EXPECT_GT(grey(59, 39), 250);   // white corner stays white
  EXPECT_EQ(b->getPixel32(0, 20) >> 24, 0xFFu);
}

TEST(RendererCapture, DrawsAnObjectThatIsNotOnTheStage) {
  // A sprite nobody holds in a display list, with a child, drawn with its own transform ignored
  // and the capture's matrix applied.
  auto loose = std::make_shared<Sprite>();
  loose->setX(500), loose->setAlpha(0.1), loose->setVisible(false);
  loose->addChild(rectShape(0, 0, 10, 10, 0x00FF00));
  loose->addChild(rectShape(10, 0, 10, 10, 0x0000FF));
  BitmapData target(40, 20, true, 0);
  Renderer::drawInto(target, *loose, Matrix{1, 0, 0, 1, 5, 5});
  EXPECT_EQ(target.getPixel32(10, 10), 0xFF00FF00u);
  EXPECT_EQ(target.getPixel32(20, 10), 0xFF0000FFu);
  EXPECT_EQ(target.getPixel32(2, 2), 0x00000000u);   // untouched, transparent
  EXPECT_EQ(target.getPixel32(30, 10), 0x00000000u);
  // Scaled capture with smoothing.
  BitmapData half(10, 5, true, 0);
  Renderer::drawInto(half, *loose, Matrix{0.5, 0, 0, 0.5, 0, 0});
  EXPECT_EQ(half.getPixel32(2, 2), 0xFF00FF00u);
  EXPECT_EQ(half.getPixel32(7, 2), 0xFF0000FFu);
}

}  // namespace
}  // namespace plat
