// Stage: size changes, frame rate held by the frame loop, and its place as the root.
#include <gtest/gtest.h>

#include "platform/display/stage_fixture.h"
#include "support/trace_capture.h"

namespace plat {
namespace {

using plat::testing::sprite;
using plat::testing::StageFixture;

// Checks that a stage announces real size changes, passes its frame rate to the frame loop, and
// serves as the root of its tree. Refused calls are seen through TraceCapture, which is created
// just before them so that the traces counted or searched are theirs.
TEST(Stage, ResizeDispatchesOnceAndFrameRateGoesToTheLoop) {
  StageFixture f;
  int resizes = 0;
  Token t = f.stage->addEventListener(ev::RESIZE, [&](Event&) { ++resizes; });
  f.stage->setSize(1024, 768);
  f.stage->setSize(1024, 768);  // unchanged
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(f.stage->stageWidth(), 1024);
  EXPECT_EQ(f.stage->stageHeight(), 768);

  f.stage->setFrameRate(24);
  EXPECT_EQ(f.loop.frameRate(), 24);
  EXPECT_EQ(f.stage->frameRate(), 24);
  // Zero is an accepted rate, unlike the negative one below, which leaves the loop at 0.
  f.stage->setFrameRate(0);
  EXPECT_EQ(f.loop.frameRate(), 0);

  plat::testing::TraceCapture traces;
  f.stage->setFrameRate(-5);
  f.stage->setSize(-1, 10);
  EXPECT_EQ(f.loop.frameRate(), 0);
  EXPECT_EQ(traces.lines().size(), 2u);
}

TEST(Stage, IsTheRootOfWhatItHoldsAndCannotBeAdded) {
  StageFixture f;
  auto a = sprite("a"), b = sprite("b");
  a->addChild(b);
  // Off the stage, root() is the topmost ancestor while stage() is null. Once a is added, both
  // give the stage.
  EXPECT_EQ(b->stage(), nullptr);
  EXPECT_EQ(b->root(), a.get());
  f.stage->addChild(a);
  EXPECT_EQ(b->stage(), f.stage.get());
  EXPECT_EQ(b->root(), f.stage.get());
  EXPECT_TRUE(b->onStage());

  plat::testing::TraceCapture traces;
  EXPECT_EQ(a->addChild(f.stage), nullptr);
  EXPECT_TRUE(traces.contains("stage cannot be added"));

  auto bg = f.stage->treeVersion();
  f.stage->setColor(0x000000);
  EXPECT_GT(f.stage->treeVersion(), bg) << "a new background is a visual change";
}

}  // namespace
}  // namespace plat
