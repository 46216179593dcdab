// Child lists: order operations, lookups, the added/removed event sequence and parent links.
#include "platform/display/container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/stage_fixture.h"
#include "support/trace_capture.h"
#include "support/expect_missing.h"

namespace plat {
namespace {

using plat::testing::sprite;
using plat::testing::StageFixture;
using plat::testing::TraceCapture;

// Lists the children by index, which is also bottom to top, so one comparison checks both the
// members and their order.
std::vector<std::string> names(const DisplayObjectContainer& c) {
  std::vector<std::string> out;
  for (auto& ch : c.children()) out.push_back(ch->name());
  return out;
}

using Names = std::vector<std::string>;

// The steps build on each other: each expected list is the starting point of the next call, so a
// failure early on tends to bring later ones with it.
TEST(ContainerList, OrderOperations) {
  auto p = sprite("p");
  auto a = sprite("a"), b = sprite("b"), c = sprite("c");
  p->addChild(a);
  p->addChild(b);
  p->addChildAt(c, 0);
  EXPECT_EQ(names(*p), (Names{"c", "a", "b"}));

  p->addChild(c);  // already a child: moves to the top
  EXPECT_EQ(names(*p), (Names{"a", "b", "c"}));
  p->setChildIndex(c.get(), 0);
  EXPECT_EQ(names(*p), (Names{"c", "a", "b"}));
  p->swapChildren(c.get(), b.get());
  EXPECT_EQ(names(*p), (Names{"b", "a", "c"}));
  p->swapChildrenAt(0, 1);
  EXPECT_EQ(names(*p), (Names{"a", "b", "c"}));
  EXPECT_EQ(p->getChildIndex(b.get()), 1);
  EXPECT_EQ(p->getChildAt(2), c);
  EXPECT_EQ(p->getChildByName("b"), b);
  EXPECT_EQ(p->getChildByName("zz"), nullptr);

  EXPECT_EQ(p->removeChildAt(1), b);
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_EQ(names(*p), (Names{"a", "c"}));
  // Removing an object that is not a child returns null and leaves the list alone.
  EXPECT_EQ(p->removeChild(b.get()), nullptr) << "not a child any more";
  p->removeChildren();
  EXPECT_EQ(p->numChildren(), 0);
  EXPECT_EQ(a->parent(), nullptr);
}

// An object has one parent at a time, so adding it elsewhere takes it out of its old list first.
// Refused calls return null and change nothing.
TEST(ContainerList, ReparentingAndRefusals) {
  TraceCapture traces;
  auto p1 = sprite("p1"), p2 = sprite("p2"), child = sprite("child");
  p1->addChild(child);
  p2->addChild(child);
  EXPECT_EQ(p1->numChildren(), 0);
  EXPECT_EQ(child->parent(), p2.get());

  // A container cannot take itself or an ancestor.
  EXPECT_EQ(child->addChild(p2), nullptr);
  EXPECT_EQ(p2->addChild(p2), nullptr);
  EXPECT_EQ(p2->parent(), nullptr);
  EXPECT_TRUE(traces.contains("cannot become its child"));

  EXPECT_EQ(p2->removeChildAt(5), nullptr);
  EXPECT_TRUE(traces.contains("removeChildAt(5)"));
  // p2 has one child here, so the index 9 is brought down to 1, the end of the list.
  EXPECT_EQ(p2->addChildAt(sprite("x"), 9)->parent(), p2.get()) << "index clamped";
  EXPECT_EQ(p2->getChildAt(1)->name(), "x");

  EXPECT_TRUE(p2->contains(p2.get()));
  EXPECT_TRUE(p2->contains(child.get()));
  EXPECT_FALSE(p1->contains(child.get()));
}

// The inner scope holds the sole owner of p. The child outlives it, so its parent link has to be
// cleared or it would point at a destroyed object.
TEST(ContainerList, ParentDeathClearsChildLinks) {
  auto child = sprite("child");
  {
    auto p = sprite("p");
    p->addChild(child);
    child->addChild(sprite("grandchild"));
  }
  EXPECT_EQ(child->parent(), nullptr);
  EXPECT_EQ(child->numChildren(), 1) << "a child keeps its own children";
}

// Each name in the path is looked up among the children of the object found before it, starting
// below root.
TEST(ContainerList, FindChildByDottedPath) {
  auto root = sprite("root");
  auto panel = sprite("numberPanel");
  auto zero = sprite("zero");
  panel->addChild(zero);
  root->addChild(panel);
  EXPECT_EQ(root->findChild("numberPanel.zero"), zero);
  EXPECT_EQ(root->find<Sprite>("numberPanel"), panel);

  testing::ExpectMissing misses("display: no '");  // the misses below are expected
  TraceCapture traces;
  EXPECT_EQ(root->findChild("numberPanel.one"), nullptr);
  EXPECT_TRUE(traces.contains("numberPanel.one")) << "the trace names the path";
  // Fails at the last step: "zero" is found but has no children. The empty path counts as a miss
  // too, which makes three traces in all.
  EXPECT_EQ(root->findChild("numberPanel.zero.deeper"), nullptr);
  EXPECT_EQ(root->findChild(""), nullptr);
  EXPECT_EQ(traces.lines().size(), 3u);
}

TEST(ContainerList, MissingPathIsAStrictError) {
  auto root = sprite("root");
  TraceCapture traces;
  // Starts the count at zero, so the single error below belongs to this lookup. Unlike the test
  // above, nothing declares the miss as expected, so it is counted.
  resetStrictErrors();
  EXPECT_EQ(root->findChild("nothing"), nullptr);
  EXPECT_EQ(strictErrors(), 1);
  resetStrictErrors();  // keep this test itself passing
}

// Records the events every object of a tree receives, as "type:name(onStage)".
struct EventLog {
  std::vector<std::string> lines;
  // Holds the listeners' tokens together with the log they write to.
  std::vector<Token> tokens;
  // The listeners keep a reference to the object and a pointer to this log. The watched objects
  // must therefore outlive the log, and the log must not be copied or moved once it is watching;
  // the tests declare it after the objects for that reason.
  void watch(DisplayObject& o) {
    for (const char* type : {ev::ADDED, ev::ADDED_TO_STAGE, ev::REMOVED, ev::REMOVED_FROM_STAGE}) {
      tokens.push_back(o.addEventListener(type, [this, &o, type](Event& e) {
        if (e.target() != &o) return;  // bubbled from below
        std::string line = std::string(type) + ":" + o.name();
        // Compared as a string, since == on two character pointers would compare addresses and not
        // text.
        if (std::string(type) == ev::REMOVED_FROM_STAGE)
          line += o.parent() ? "(parent=" + o.parent()->name() + ")" : "(no parent)";
        lines.push_back(line);
      }));
    }
  }
};

// Being added or removed concerns the moved object alone, so b logs no "added" or "removed".
// Joining or leaving the stage concerns the whole subtree and is told to the parent before its
// children.
TEST(ContainerEvents, AddAndRemoveSequenceOnStage) {
  StageFixture f;
  auto holder = sprite("holder");
  f.stage->addChild(holder);
  auto a = sprite("a"), b = sprite("b");
  a->addChild(b);
  EventLog log;
  log.watch(*a);
  log.watch(*b);

  holder->addChild(a);
  EXPECT_EQ(log.lines, (Names{"added:a", "addedToStage:a", "addedToStage:b"}));

  log.lines.clear();
  holder->removeChild(a.get());
  // Leaving the stage happens while the links still hold.
  EXPECT_EQ(log.lines, (Names{"removed:a", "removedFromStage:a(parent=holder)",
                              "removedFromStage:b(parent=a)"}));
  EXPECT_EQ(a->parent(), nullptr);
  // Removal cuts one link, between holder and a; the subtree below a stays whole.
  EXPECT_EQ(b->parent(), a.get());

  log.lines.clear();
  auto offStage = sprite("off");
  offStage->addChild(a);
  EXPECT_EQ(log.lines, (Names{"added:a"})) << "no stage events off the stage";
}

// The event starts at the new child and passes through mid to root, with the target still naming
// the child. mid was added before the listener existed and so is not heard.
TEST(ContainerEvents, AddedBubbles) {
  auto root = sprite("root"), mid = sprite("mid");
  root->addChild(mid);
  std::vector<std::string> heard;
  Token t = root->addEventListener(ev::ADDED, [&](Event& e) {
    heard.push_back(static_cast<DisplayObject*>(e.target())->name());
  });
  mid->addChild(sprite("deep"));
  EXPECT_EQ(heard, (Names{"deep"}));
}

// Listeners may change the tree while stage events are going round it, so the walk has to cope
// with children that vanish before their turn.
TEST(ContainerEvents, ListenerRemovingAnotherChildDuringStageEvents) {
  StageFixture f;
  auto a = sprite("a"), b = sprite("b"), c = sprite("c");
  a->addChild(b);
  a->addChild(c);
  EventLog log;
  log.watch(*a);
  log.watch(*b);
  log.watch(*c);
  // When b joins the stage, it takes c out of a.
  Token t = b->addEventListener(ev::ADDED_TO_STAGE, [&](Event&) { a->removeChild(c.get()); });

  f.stage->addChild(a);
  // c is removed before its turn comes, so it never hears it joined the stage.
  EXPECT_EQ(log.lines, (Names{"added:a", "addedToStage:a", "addedToStage:b", "removed:c",
                              "removedFromStage:c(parent=a)"}))
      << "c was on the stage (its parent link says so) when it was removed";
  EXPECT_EQ(names(*a), (Names{"b"}));

  // Removing a from the stage while a's listener takes b away first.
  log.lines.clear();
  // Here b is taken out while a is still leaving the stage. It must hear that it left once, from
  // its own removal, and not again from the walk over a's children. The empty parent name in a's
  // line is that of the stage.
  Token t2 = a->addEventListener(ev::REMOVED_FROM_STAGE, [&](Event&) { a->removeChild(b.get()); });
  f.stage->removeChild(a.get());
  EXPECT_EQ(log.lines, (Names{"removed:a", "removedFromStage:a(parent=)", "removed:b",
                              "removedFromStage:b(parent=a)"}));
  EXPECT_EQ(a->numChildren(), 0);
  EXPECT_EQ(a->parent(), nullptr);
}

// When a listener moves the child during its removal, the listener's choice stands: the child must
// not be detached from its new parent.
TEST(ContainerEvents, ListenerMovingTheChildDuringRemovalWins) {
  StageFixture f;
  auto p = sprite("p"), other = sprite("other"), child = sprite("child");
  f.stage->addChild(p);
  f.stage->addChild(other);
  p->addChild(child);
  // The move runs inside the removal's REMOVED; the outer removal then finds the child gone
  // and leaves it where the listener put it.
  Token once = child->addEventListener(ev::REMOVED, [&, done = false](Event&) mutable {
    // Moving the child takes it out of p and can raise REMOVED again while this listener is still
    // running. The flag makes that inner call return at once; without it the two would keep
    // calling each other. The lambda is mutable so that it can change its own copy.
    if (done) return;
    done = true;
    other->addChild(child);
  });
  p->removeChild(child.get());
  EXPECT_EQ(child->parent(), other.get());
  EXPECT_EQ(p->numChildren(), 0);
  EXPECT_EQ(other->numChildren(), 1);
}

}  // namespace
}  // namespace plat
