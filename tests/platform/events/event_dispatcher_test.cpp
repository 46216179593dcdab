// EventDispatcher: phase order, propagation stops, priorities, keyed handlers, changes to the
// listener lists during dispatch, once-listeners, and owners dying mid-dispatch.
#include "platform/events/event_dispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/trace_capture.h"

namespace plat {
namespace {

// A dispatcher with a hand-set parent, standing in for a display object in a tree.
class Node : public EventDispatcher {
 public:
  // The parent is a raw pointer that owns nothing, so whoever builds the tree must keep the parent
  // alive or clear the link first.
  explicit Node(std::string name, Node* parent = nullptr) : name(std::move(name)), parent(parent) {}
  // Dispatch learns the ancestors through this override, and a null parent ends the chain.
  EventDispatcher* eventParent() const override { return parent; }
  std::string name;
  Node* parent;
};

const char* phaseName(EventPhase p) {
  switch (p) {
    case EventPhase::Capturing: return "capture";
    case EventPhase::AtTarget: return "target";
    case EventPhase::Bubbling: return "bubble";
    case EventPhase::None: return "none";
  }
  return "?";
}

// root > mid > leaf, with a log of "node:phase" entries.
class TreeTest : public ::testing::Test {
 protected:
  // The order of these members matters. Each node takes the address of the one above it, and the
  // scope comes last so that it is destroyed first, while the nodes and the log its listeners use
  // still exist.
  Node root{"root"};
  Node mid{"mid", &root};
  Node leaf{"leaf", &mid};
  std::vector<std::string> log;
  Scope scope;

  // Builds a listener that writes entries such as "c@root:capture". It names the object being
  // visited, not the target, and the cast holds because every dispatcher in these trees is a Node.
  Listener logger(const std::string& tag) {
    return [this, tag](Event& e) {
      auto* cur = static_cast<Node*>(e.currentTarget());
      log.push_back(tag + "@" + cur->name + ":" + phaseName(e.eventPhase()));
    };
  }
  // Gives each node one capture listener, "c", and one ordinary listener, "b". The tokens go into
  // the scope because a dropped token would remove its listener at once.
  void listenEverywhere(const std::string& type) {
    for (Node* n : {&root, &mid, &leaf}) {
      scope += n->addEventListener(type, logger("c"), {.capture = true});
      scope += n->addEventListener(type, logger("b"));
    }
  }
};

TEST_F(TreeTest, BubblingEventVisitsCaptureTargetThenBubble) {
  listenEverywhere("tap");
  Event e("tap", /*bubbles=*/true);
  leaf.dispatchEvent(e);
  // Capture listeners do not run at the target; the target phase runs the non-capture ones.
  EXPECT_EQ(log, (std::vector<std::string>{"c@root:capture", "c@mid:capture", "b@leaf:target",
                                           "b@mid:bubble", "b@root:bubble"}));
  // The target can still be read after the dispatch, while the current target is cleared.
  EXPECT_EQ(e.target(), &leaf);
  EXPECT_EQ(e.currentTarget(), nullptr) << "currentTarget is only valid during dispatch";
}

TEST_F(TreeTest, NonBubblingEventStillCaptures) {
  listenEverywhere("load");
  leaf.dispatchEvent("load", /*bubbles=*/false);
  EXPECT_EQ(log, (std::vector<std::string>{"c@root:capture", "c@mid:capture", "b@leaf:target"}));
}

// One way of stopping the event, with the exact log it must leave behind.
struct StopCase {
  const char* name;
  bool immediate;
  std::vector<std::string> expected;
};

class StopTest : public TreeTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, StopAtTargetFirstListener) {
  const auto& c = GetParam();
  // The root's listener appears in neither expected log, which proves that both kinds of stop end
  // the bubbling.
  scope += root.addEventListener("tap", logger("b"));
  scope += leaf.addEventListener("tap", [&](Event& e) {
    log.push_back("first@leaf");
    c.immediate ? e.stopImmediatePropagation() : e.stopPropagation();
  });
  scope += leaf.addEventListener("tap", logger("second"));
  leaf.dispatchEvent("tap", true);
  EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Propagation, StopTest,
    ::testing::Values(
        // The current object's other listeners still run; no further object is visited.
        StopCase{"stopPropagation", false, {"first@leaf", "second@leaf:target"}},
        // Nothing else runs, not even on the current object.
        StopCase{"stopImmediatePropagation", true, {"first@leaf"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeTest, StopDuringCaptureSkipsTargetAndBubble) {
  listenEverywhere("tap");
  // The low priority runs this after mid's own capture logger. The stop still comes before the
  // leaf is reached, so neither a target nor a bubble entry follows.
  scope += mid.addEventListener("tap", [](Event& e) { e.stopPropagation(); },
                                {.capture = true, .priority = -1});
  leaf.dispatchEvent("tap", true);
  EXPECT_EQ(log, (std::vector<std::string>{"c@root:capture", "c@mid:capture"}));
}

TEST_F(TreeTest, PreventDefaultOnlyForCancelableEvents) {
  scope += root.addEventListener("key", [](Event& e) { e.preventDefault(); });
  Event cancelable("key", true, /*cancelable=*/true);
  // The result is false when a listener prevented the default. The listener sits on the root, so
  // both events must bubble to reach it, and the second returns true although the same listener
  // ran.
  EXPECT_FALSE(leaf.dispatchEvent(cancelable));
  EXPECT_TRUE(cancelable.isDefaultPrevented());
  Event plain("key", true, false);
  EXPECT_TRUE(leaf.dispatchEvent(plain));
}

TEST_F(TreeTest, HigherPriorityFirstThenRegistrationOrder) {
  // Leaving the priority out ranks as 0, between 5 and -1. Equal priorities keep the order they
  // were added in, so p5 precedes p5b although p0b was added between them.
  scope += leaf.addEventListener("e", logger("p0a"));
  scope += leaf.addEventListener("e", logger("p5"), {.priority = 5});
  scope += leaf.addEventListener("e", logger("p0b"));
  scope += leaf.addEventListener("e", logger("m1"), {.priority = -1});
  scope += leaf.addEventListener("e", logger("p5b"), {.priority = 5});
  leaf.dispatchEvent("e");
  EXPECT_EQ(log, (std::vector<std::string>{"p5@leaf:target", "p5b@leaf:target", "p0a@leaf:target",
                                           "p0b@leaf:target", "m1@leaf:target"}));
}

TEST_F(TreeTest, WillTriggerLooksAtAncestors) {
  EXPECT_FALSE(leaf.willTrigger("tap"));
  Token t = root.addEventListener("tap", logger("x"));
  EXPECT_TRUE(leaf.willTrigger("tap"));
  // hasEventListener looks at the object itself only, whereas willTrigger also finds the listener
  // two levels up on the root.
  EXPECT_FALSE(leaf.hasEventListener("tap"));
  EXPECT_TRUE(root.hasEventListener("tap"));
  t.cancel();
  EXPECT_FALSE(root.hasEventListener("tap"));
}

// --- Keyed handlers: adding the same handler twice is a no-op ------------------------------

TEST(EventDispatcherKeys, SameKeyTwiceIsOneListener) {
  Node n("n");
  int calls = 0;
  // The key is a pointer plus a name. The address of the counter serves purely as an identity
  // here.
  const HandlerKey key{&calls, "onTap"};
  Token a = n.addEventListener("tap", [&](Event&) { ++calls; }, {.key = key});
  // Had this function replaced the first or joined it, the count would be 100 or 101 instead of 1.
  Token b = n.addEventListener("tap", [&](Event&) { calls += 100; }, {.key = key});
  n.dispatchEvent("tap");
  EXPECT_EQ(calls, 1) << "the second add must hand back the first listener unchanged";

  // Cancelling either token removes the one listener.
  b.cancel();
  EXPECT_FALSE(a.active());
  n.dispatchEvent("tap");
  EXPECT_EQ(calls, 1);

  // After removal the key may be registered anew.
  Token c = n.addEventListener("tap", [&](Event&) { calls += 10; }, {.key = key});
  n.dispatchEvent("tap");
  EXPECT_EQ(calls, 11);
}

TEST(EventDispatcherKeys, KeyIsPerPhaseAndRemovableByKey) {
  Node parent("p");
  Node child("c", &parent);
  std::vector<std::string> log;
  const HandlerKey key{&log, "h"};
  Token cap = parent.addEventListener("e", [&](Event&) { log.push_back("capture"); },
                                      {.capture = true, .key = key});
  Token bub = parent.addEventListener("e", [&](Event&) { log.push_back("bubble"); }, {.key = key});
  // Dispatching from the child lets the parent see the event in both phases, since capture
  // listeners do not run at the target itself.
  child.dispatchEvent("e", true);
  EXPECT_EQ(log, (std::vector<std::string>{"capture", "bubble"}));

  // The capture flag is part of what is matched, so the bubble listener under the same key stays.
  parent.removeEventListener("e", key, /*capture=*/true);
  EXPECT_FALSE(cap.active());
  EXPECT_TRUE(bub.active());
  log.clear();
  child.dispatchEvent("e", true);
  EXPECT_EQ(log, (std::vector<std::string>{"bubble"}));
}

TEST(EventDispatcherKeys, UnkeyedAddsAreSeparateListeners) {
  Node n("n");
  int calls = 0;
  auto fn = [&](Event&) { ++calls; };
  Token a = n.addEventListener("tap", fn);
  Token b = n.addEventListener("tap", fn);
  n.dispatchEvent("tap");
  EXPECT_EQ(calls, 2);
}

// --- Changes during dispatch ----------------------------------------------------------------

TEST(EventDispatcherMutation, ListenerRemovedDuringDispatchDoesNotRun) {
  Node n("n");
  std::vector<std::string> log;
  // Declared ahead of the first listener, whose lambda refers to it, and filled in afterwards. It
  // must hold the real token before the dispatch, or the cancel would remove nothing.
  Token second;
  Token first = n.addEventListener("e", [&](Event&) {
    log.push_back("first");
    second.cancel();
  });
  second = n.addEventListener("e", [&](Event&) { log.push_back("second"); });
  Token third = n.addEventListener("e", [&](Event&) { log.push_back("third"); });
  n.dispatchEvent("e");
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
}

TEST(EventDispatcherMutation, ListenerRemovingItselfAndAddingAnotherRunsNextTimeOnly) {
  // A per-frame checker that detaches itself and attaches the next checker.
  Node n("n");
  std::vector<std::string> log;
  // Both tokens live outside the lambda. A token local to it would be dropped on return and take
  // the new listener with it.
  Token next;
  Token self;
  self = n.addEventListener("e", [&](Event&) {
    log.push_back("checker1");
    // The lambda goes on using its captures after this cancel, so the dispatcher has to keep the
    // running function alive until it returns.
    self.cancel();
    next = n.addEventListener("e", [&](Event&) { log.push_back("checker2"); });
  });
  n.dispatchEvent("e");
  EXPECT_EQ(log, (std::vector<std::string>{"checker1"}));
  n.dispatchEvent("e");
  EXPECT_EQ(log, (std::vector<std::string>{"checker1", "checker2"}));
}

TEST(EventDispatcherMutation, ListenerAddedOnAncestorDuringDispatchWaitsForNextEvent) {
  Node parent("p");
  Node child("c", &parent);
  std::vector<std::string> log;
  Token late;
  Token t = child.addEventListener("e", [&](Event&) {
    log.push_back("child");
    // The parent has not been visited yet when its listener is added, still it must not run for
    // this event: what counts is what was registered when the event began. The check keeps the
    // second event from adding another one.
    if (!late.active())
      late = parent.addEventListener("e", [&](Event&) { log.push_back("parent"); });
  });
  child.dispatchEvent("e", true);
  EXPECT_EQ(log, (std::vector<std::string>{"child"}));
  child.dispatchEvent("e", true);
  EXPECT_EQ(log, (std::vector<std::string>{"child", "child", "parent"}));
}

TEST(EventDispatcherMutation, RemoveAllDuringDispatchStopsTheRest) {
  Node n("n");
  int later = 0;
  // This removes the running listener as well as the one still waiting for its turn.
  Token a = n.addEventListener("e", [&](Event&) { n.removeAllEventListeners(); });
  Token b = n.addEventListener("e", [&](Event&) { ++later; });
  n.dispatchEvent("e");
  EXPECT_EQ(later, 0);
  EXPECT_FALSE(b.active());
  EXPECT_FALSE(n.hasEventListener("e"));
}

TEST(EventDispatcherMutation, OnceListenerRunsOnceEvenWhenItRedispatches) {
  Node n("n");
  int calls = 0;
  Token t = n.addEventListener("e", [&](Event&) {
    ++calls;
    // For the nested call to find nothing, the listener has to be retired before its function is
    // called, not after it returns.
    n.dispatchEvent("e");  // nested dispatch must not run it again
  }, {.once = true});
  n.dispatchEvent("e");
  n.dispatchEvent("e");
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(t.active());
}

// --- Lifetimes -----------------------------------------------------------------------------

TEST(EventDispatcherLifetime, ListenerDestroyingItsOwnDispatcherIsSafe) {
  auto n = std::make_unique<Node>("n");
  int after = 0;
  // The reset destroys the dispatcher while its own dispatchEvent is still on the stack, so the
  // code that resumes after this listener must not touch the object's members.
  Token a = n->addEventListener("e", [&](Event&) { n.reset(); });
  Token b = n->addEventListener("e", [&](Event&) { ++after; });
  n->dispatchEvent("e");
  EXPECT_EQ(n, nullptr);
  EXPECT_EQ(after, 0) << "listeners of a destroyed dispatcher must not run";
  EXPECT_FALSE(a.active());
  a.cancel();  // cancelling after the owner died is harmless
}

TEST(EventDispatcherLifetime, AncestorDestroyedDuringDispatchIsSkipped) {
  auto root = std::make_unique<Node>("root");
  Node leaf("leaf", root.get());
  int rootCalls = 0;
  Token r = root->addEventListener("e", [&](Event&) { ++rootCalls; });
  Token l = leaf.addEventListener("e", [&](Event&) {
    // The link is cleared before the root goes, otherwise the leaf would be left with a dangling
    // parent pointer. The root was already an ancestor when the event started, so the dispatch has
    // to notice that it died before its bubble turn.
    leaf.parent = nullptr;
    root.reset();
  });
  leaf.dispatchEvent("e", true);
  EXPECT_EQ(rootCalls, 0);
}

TEST(EventDispatcherLifetime, ScopeDestroyRemovesListeners) {
  Node n("n");
  int calls = 0;
  {
    Scope scope;
    scope += n.addEventListener("e", [&](Event&) { ++calls; });
    scope += n.addEventListener("f", [&](Event&) { ++calls; });
    n.dispatchEvent("e");
    scope.destroy();
    scope.destroy();  // twice is harmless
  }
  n.dispatchEvent("e");
  n.dispatchEvent("f");
  // The single call comes from the dispatch inside the block. Both listeners are gone by the time
  // the last two events are sent.
  EXPECT_EQ(calls, 1);
}

TEST(EventDispatcherLifetime, DroppedTokenRemovesListenerAndReleasesCaptures) {
  Node n("n");
  auto payload = std::make_shared<int>(7);
  std::weak_ptr<int> watch = payload;
  {
    // Moving the pointer into the capture leaves the listener as the sole owner of the payload.
    // The token ends with this block, so the weak pointer expires only if the stored function is
    // released too.
    Token t = n.addEventListener("e", [p = std::move(payload)](Event&) {});
  }
  EXPECT_TRUE(watch.expired()) << "a removed listener must let go of what it captured";
  EXPECT_FALSE(n.hasEventListener("e"));
}

TEST(EventDispatcherLifetime, EmptyListenerIsTracedAndIgnored) {
  // The capture must exist before the add, because the trace is written during that call.
  testing::TraceCapture trace;
  Node n("n");
  Token t = n.addEventListener("e", Listener{});
  EXPECT_FALSE(t.active());
  EXPECT_TRUE(trace.contains("empty function"));
  // Sent to show that the refused add left behind no empty function to be called.
  n.dispatchEvent("e");
}

}  // namespace
}  // namespace plat
