// Transforms, bounds in several spaces, scroll windows, size setters and version counters.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/container.h"
#include "platform/display/stage_fixture.h"

namespace plat {
namespace {

using plat::testing::box;
using plat::testing::sprite;
using plat::testing::StageFixture;

constexpr double kEps = 1e-9;

void expectRect(const Rect& r, double x, double y, double w, double h, const char* what) {
  EXPECT_NEAR(r.x, x, 1e-6) << what;
  EXPECT_NEAR(r.y, y, 1e-6) << what;
  EXPECT_NEAR(r.width, w, 1e-6) << what;
  EXPECT_NEAR(r.height, h, 1e-6) << what;
}

TEST(Transform, MatrixFollowsPropertiesAndDecomposesBack) {
  DisplayObject o;
  o.setX(10);
  o.setY(20);
  o.setScaleX(2);
  o.setScaleY(3);
  o.setRotation(90);
  Matrix m = o.matrix();
  // Right angles give exact matrices.
  EXPECT_EQ(m, (Matrix{0, 2, -3, 0, 10, 20}));

  DisplayObject copy;
  copy.setMatrix(m);
  EXPECT_NEAR(copy.scaleX(), 2, kEps);
  EXPECT_NEAR(copy.scaleY(), 3, kEps);
  EXPECT_NEAR(copy.rotation(), 90, kEps);
  EXPECT_EQ(copy.x(), 10);
  EXPECT_EQ(copy.y(), 20);
}

TEST(Transform, RotationIsNormalised) {
  const struct {
    double in, out;
  } cases[] = {{0, 0}, {180, 180}, {-180, 180}, {190, -170}, {360, 0}, {-450, -90}, {720.5, 0.5}};
  for (auto c : cases) {
    DisplayObject o;
    o.setRotation(c.in);
    EXPECT_NEAR(o.rotation(), c.out, kEps) << "rotation " << c.in;
  }
}

TEST(Transform, SkewSurvivesAndMirrorReadsAsNegativeScaleX) {
  // A skewed matrix comes back from matrix() as it was set, and rotating keeps the skew.
  Matrix skewed{1, 0, 0.5, 1, 3, 4};
  DisplayObject o;
  o.setMatrix(skewed);
  Matrix back = o.matrix();
  EXPECT_NEAR(back.a, 1, kEps);
  EXPECT_NEAR(back.b, 0, kEps);
  EXPECT_NEAR(back.c, 0.5, kEps);
  EXPECT_NEAR(back.d, 1, kEps);
  o.setRotation(o.rotation() + 30);
  Matrix turned = o.matrix();
  // Same shape turned: the angle between the axes is unchanged.
  double before = std::atan2(back.b, back.a) - std::atan2(-back.c, back.d);
  double after = std::atan2(turned.b, turned.a) - std::atan2(-turned.c, turned.d);
  EXPECT_NEAR(before, after, 1e-9);

  DisplayObject mirrored;
  mirrored.setScaleX(-1);
  DisplayObject copy;
  copy.setMatrix(mirrored.matrix());
  EXPECT_NEAR(copy.scaleX(), -1, kEps);
  EXPECT_NEAR(copy.rotation(), 0, kEps);
}

TEST(Transform, NestedBoundsAndRoundTrips) {
  StageFixture f;
  auto outer = sprite("outer", 100, 50);
  outer->setScale(2);
  auto inner = box("inner", 10, 0, 20, 10);
  inner->setRotation(90);  // (0,0)-(20,10) turns into x in [-10, 0], y in [0, 20]
  outer->addChild(inner);
  f.stage->addChild(outer);

  expectRect(inner->getBounds(inner.get()), 0, 0, 20, 10, "own space");
  expectRect(inner->getBounds(nullptr), 0, 0, 20, 10, "null space is own space");
  expectRect(inner->getBounds(outer.get()), 0, 0, 10, 20, "parent space");
  expectRect(inner->getBounds(f.stage.get()), 100, 50, 20, 40, "stage space");
  expectRect(outer->getBounds(inner.get()), 0, 0, 20, 10, "parent seen from the child");
  EXPECT_NEAR(inner->width(), 10, kEps);
  EXPECT_NEAR(inner->height(), 20, kEps);

  Point g = inner->localToGlobal({5, 5});
  EXPECT_NEAR(g.x, 100 + 2 * (10 - 5), kEps);
  EXPECT_NEAR(g.y, 50 + 2 * 5, kEps);
  Point back = inner->globalToLocal(g);
  EXPECT_NEAR(back.x, 5, kEps);
  EXPECT_NEAR(back.y, 5, kEps);
}

TEST(Transform, ScrollWindowShiftsChildrenAndCountsAsItsRectangle) {
  StageFixture f;
  auto window = sprite("window", 50, 50);
  window->setScrollRect(Rect{100, 0, 40, 30});
  auto content = box("content", 0, 0, 400, 30);
  window->addChild(content);
  f.stage->addChild(window);

  // Content point (100, 0) shows at the window's origin.
  Point g = content->localToGlobal({100, 0});
  EXPECT_NEAR(g.x, 50, kEps);
  EXPECT_NEAR(g.y, 50, kEps);
  Point l = content->globalToLocal({60, 55});
  EXPECT_NEAR(l.x, 110, kEps);
  EXPECT_NEAR(l.y, 5, kEps);

  expectRect(window->getBounds(window.get()), 100, 0, 40, 30, "own space holds the window");
  expectRect(window->getBounds(f.stage.get()), 50, 50, 40, 30, "on the stage");
  EXPECT_NEAR(window->width(), 40, kEps);
  expectRect(content->getBounds(f.stage.get()), -50, 50, 400, 30, "child unclipped");
}

TEST(Transform, EmptyObjectHasZeroBoundsAtItsOrigin) {
  StageFixture f;
  auto parent = sprite("p", 10, 20);
  auto empty = sprite("empty", 5, 5);
  parent->addChild(empty);
  f.stage->addChild(parent);
  expectRect(empty->getBounds(f.stage.get()), 15, 25, 0, 0, "empty");
  // An empty child adds nothing to its parent's bounds.
  parent->addChild(box("b", 100, 100, 10, 10));
  expectRect(parent->getBounds(parent.get()), 100, 100, 10, 10, "parent");
}

TEST(Transform, WidthAndHeightSettersRescale) {
  auto b = box("b", 0, 0, 50, 20);
  b->setWidth(100);
  EXPECT_NEAR(b->scaleX(), 2, kEps);
  EXPECT_NEAR(b->width(), 100, kEps);
  EXPECT_NEAR(b->scaleY(), 1, kEps) << "height untouched";

  b->setScaleX(-1);  // mirrored keeps its mirror
  b->setWidth(25);
  EXPECT_NEAR(b->scaleX(), -0.5, kEps);

  b->setScaleY(0);  // a flattened object can be given a height again
  b->setHeight(40);
  EXPECT_NEAR(b->scaleY(), 2, kEps);

  auto r = box("r", 0, 0, 50, 20);
  r->setRotation(90);  // its width in the parent comes from its local height
  r->setWidth(40);
  EXPECT_NEAR(r->width(), 40, 1e-6);

  auto empty = sprite("e");
  empty->setWidth(100);
  EXPECT_EQ(empty->scaleX(), 1) << "no content: no-op";
}

TEST(Transform, VersionsBumpUpTheAncestorChain) {
  auto root = sprite("root");
  auto mid = sprite("mid");
  auto leaf = std::make_shared<Shape>();
  root->addChild(mid);
  mid->addChild(leaf);
  auto r0 = root->treeVersion(), m0 = mid->treeVersion(), l0 = leaf->treeVersion();
  auto c0 = leaf->contentVersion();

  leaf->setX(3);
  EXPECT_GT(root->treeVersion(), r0);
  EXPECT_GT(mid->treeVersion(), m0);
  EXPECT_GT(leaf->treeVersion(), l0);
  EXPECT_EQ(leaf->contentVersion(), c0) << "a move is not a content change";

  auto r1 = root->treeVersion();
  leaf->graphics().beginFill(0xFF0000);
  EXPECT_GT(leaf->contentVersion(), c0);
  EXPECT_GT(root->treeVersion(), r1);

  auto r2 = root->treeVersion();
  leaf->setX(3);  // unchanged value
  EXPECT_EQ(root->treeVersion(), r2);

  // A mask elsewhere in the tree: moving it changes how the masked object looks.
  auto masked = sprite("masked");
  auto mask = sprite("mask");
  root->addChild(masked);
  mid->addChild(mask);
  masked->setMask(mask);
  auto k0 = masked->treeVersion();
  mask->setX(10);
  EXPECT_GT(masked->treeVersion(), k0);

  EXPECT_NE(root->id(), mid->id());
  EXPECT_NE(mid->id(), leaf->id());

  // Inside a hidden container nothing shows: a playing clip there must not make every frame
  // draw again. Hiding and showing the container itself does show.
  auto r3 = root->treeVersion();
  mid->setVisible(false);
  EXPECT_GT(root->treeVersion(), r3) << "hiding shows";
  auto r4 = root->treeVersion(), m4 = mid->treeVersion();
  leaf->setX(40);
  leaf->graphics().drawRect(0, 0, 5, 5);
  EXPECT_EQ(root->treeVersion(), r4) << "a change under a hidden container shows nowhere";
  EXPECT_GT(mid->treeVersion(), m4) << "the hidden container itself still knows";
  mid->setVisible(true);
  EXPECT_GT(root->treeVersion(), r4) << "showing again shows the changes";
}

}  // namespace
}  // namespace plat
