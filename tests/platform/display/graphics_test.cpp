// Graphics: expanded shapes, bounds and the shape-accurate hit test.
#include "platform/display/graphics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace plat {
namespace {

// Draws into a Graphics and checks what comes back: which points hit, how large the bounds are,
// which path commands get recorded and when the change callback fires. Each table row pairs a draw
// function with one point and gets a new Graphics, so no fill, line style or pen position carries
// over to the next row. The later tests build up one or more drawings step by step, so their
// expected counts and sizes depend on the calls made before them.
struct HitCase {
  const char* what;
  std::function<void(Graphics&)> draw;
  Point p;
  bool hit;
};

TEST(GraphicsHit, Table) {
  auto rect = [](Graphics& g) {
    g.beginFill(0xFF0000);
    g.drawRect(10, 10, 100, 50);
    g.endFill();
  };
  // The fill is still open when the hit test runs, and hits are expected all the same. The point
  // (33, 33) is 17 off on both axes, about 24 from the centre and so beyond the radius of 20,
  // while (50, 31) is 19 away.
  auto circle = [](Graphics& g) {
    g.beginFill(0x00FF00);
    g.drawCircle(50, 50, 20);
  };
  // The top left corner's arc is centred on (20, 20). The point (2, 2) is about 25.5 from there,
  // more than the radius of 20, so it falls in the part cut away.
  auto roundRect = [](Graphics& g) {
    g.beginFill(0);
    g.drawRoundRect(0, 0, 100, 100, 40);  // corner radius 20
  };
  auto invisibleFill = [](Graphics& g) {
    g.beginFill(0, 0);
    g.drawRect(0, 0, 10, 10);
  };
  auto line = [](Graphics& g) {
    // With no fill, a hit can come from the stroke alone. A width of 10 covers y from -5 to 5, so
    // 4 hits and 6 misses, and the cap reaches 5 past the end at x = 100, which takes in 103.
    g.lineStyle(10, 0);
    g.moveTo(0, 0);
    g.lineTo(100, 0);
  };
  // Same direction twice: non-zero winding fills the overlap; a reversed inner path is a hole.
  auto sameWay = [](Graphics& g) {
    g.beginFill(0);
    g.drawRect(0, 0, 100, 100);
    g.drawRect(25, 25, 50, 50);
  };
  auto hole = [](Graphics& g) {
    g.beginFill(0);
    g.drawRect(0, 0, 100, 100);
    // The inner path goes down, right and up, against the direction of drawRect, so the two
    // windings cancel to zero in the middle. No call draws the top edge back to (25, 25).
    g.moveTo(25, 25);
    g.lineTo(25, 75);
    g.lineTo(75, 75);
    g.lineTo(75, 25);
  };
  auto curve = [](Graphics& g) {
    g.beginFill(0);
    g.moveTo(0, 0);
    g.curveTo(50, 100, 100, 0);  // the dip reaches y = 50 at x = 50
  };
  auto noFill = [](Graphics& g) {
    // The probe (90, 10) lies inside the triangle these three points would form, so it would hit
    // if an open path were filled without beginFill.
    g.lineStyle(-1);
    g.moveTo(0, 0);
    g.lineTo(100, 0);
    g.lineTo(100, 100);
  };
  const HitCase cases[] = {
      {"inside a rect", rect, {50, 30}, true},
      {"left of a rect", rect, {5, 30}, false},
      {"centre of a circle", circle, {50, 50}, true},
      {"inside a circle's box, outside the circle", circle, {33, 33}, false},
      {"just inside the circle", circle, {50, 31}, true},
      {"round rect middle of an edge", roundRect, {50, 1}, true},
      {"round rect cut corner", roundRect, {2, 2}, false},
      {"alpha 0 fill still hits", invisibleFill, {5, 5}, true},
      {"on a thick line", line, {50, 4}, true},
      {"beyond half the line width", line, {50, 6}, false},
      {"round cap past the end", line, {103, 0}, true},
      {"overlap of same-way paths", sameWay, {50, 50}, true},
      {"hole of a reversed path", hole, {50, 50}, false},
      {"around the hole", hole, {10, 50}, true},
      {"under a curve's dip", curve, {50, 40}, true},
      {"below a curve's dip", curve, {50, 60}, false},
      {"an open unfilled path hits nothing", noFill, {90, 10}, false},
  };
  for (const auto& c : cases) {
    Graphics g;
    c.draw(g);
    EXPECT_EQ(g.hitTest(c.p), c.hit) << c.what;
  }
}

TEST(GraphicsBounds, FillsAndStrokes) {
  Graphics g;
  EXPECT_TRUE(g.bounds().isEmpty());
  g.beginFill(0);
  // The arguments are the left, top, width and height of the ellipse's box, not a centre and
  // radii, and the bounds return the same four numbers.
  g.drawEllipse(10, 20, 40, 20);
  g.endFill();
  Rect b = g.bounds();
  EXPECT_NEAR(b.x, 10, 1e-6);
  EXPECT_NEAR(b.y, 20, 1e-6);
  EXPECT_NEAR(b.width, 40, 1e-6);
  EXPECT_NEAR(b.height, 20, 1e-6);

  // The bounds now join both drawings. The line supplies the left edge, 0 - 2 = -2, and the
  // bottom, 100 + 2 = 102, since the ellipse spans only 10 to 50 across and 20 to 40 down.
  g.lineStyle(4, 0);
  g.moveTo(0, 100);
  g.lineTo(10, 100);
  b = g.bounds();
  EXPECT_NEAR(b.x, -2, 1e-6) << "half the line width outside";
  EXPECT_NEAR(b.bottom(), 102, 1e-6);
}

TEST(GraphicsRecording, ShapesExpandToPathsAndChangesNotify) {
  Graphics g;
  int changes = 0;
  g.setOnChange([&] { ++changes; });
  g.drawRect(0, 0, 10, 10);
  g.drawCircle(0, 0, 5);
  g.drawRoundRect(0, 0, 10, 10, 4);
  for (const auto& c : g.commands()) {
    using K = GraphicsCommand::Kind;
    EXPECT_TRUE(c.kind == K::MoveTo || c.kind == K::LineTo || c.kind == K::CubicTo ||
                c.kind == K::ClosePath)
        << "only path segments are recorded for shapes";
  }
  // One notification per draw call, however many segments the shape expands to.
  EXPECT_EQ(changes, 3);
  g.clear();
  EXPECT_TRUE(g.empty());
  EXPECT_EQ(changes, 4);
  g.lineTo(NAN, 0);  // bad numbers are dropped
  EXPECT_TRUE(g.empty());

  // Assigning a drawing keeps the receiver's own callback.
  Graphics other;
  int otherChanges = 0;
  other.setOnChange([&] { ++otherChanges; });
  other.drawRect(0, 0, 1, 1);
  // The count goes from 4 to 5 here, which also shows that the dropped lineTo above did not
  // notify.
  g = other;
  EXPECT_EQ(changes, 5);
  g.drawRect(0, 0, 2, 2);
  EXPECT_EQ(changes, 6);
  EXPECT_EQ(otherChanges, 1);
}

// Copies share their commands until one draws more or clears: neither may see the other's change.
TEST(GraphicsRecording, CopiesDrawApart) {
  Graphics a;
  a.beginFill(0xFF0000);
  a.drawRect(0, 0, 10, 10);
  Graphics b = a;
  Graphics c;
  c = a;
  EXPECT_EQ(&a.commands(), &b.commands()) << "a copy shares the drawing";
  b.drawRect(20, 20, 10, 10);
  c.clear();
  // beginFill records one command and a rectangle five, so one rectangle gives 6 and two give 11.
  EXPECT_EQ(a.commands().size(), 6u);
  EXPECT_EQ(b.commands().size(), 11u);
  EXPECT_TRUE(c.empty());
  EXPECT_FALSE(a.hitTest({25, 25}));
  EXPECT_TRUE(b.hitTest({25, 25}));
  EXPECT_DOUBLE_EQ(a.bounds().width, 10);
  // The rectangles span 0 to 10 and 20 to 30, and the gap between them counts towards the width.
  EXPECT_DOUBLE_EQ(b.bounds().width, 30);
  a.drawRect(40, 0, 10, 10);  // the last owner draws in place
  EXPECT_EQ(a.commands().size(), 11u);
  EXPECT_EQ(b.commands().size(), 11u);
  EXPECT_DOUBLE_EQ(a.bounds().width, 50);
}

}  // namespace
}  // namespace plat
