// Dispatch through display objects: pointer coordinates in each reached object's space, and a
// target or ancestor removed (and so destroyed) by a listener while the event is still going.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/container.h"
#include "platform/events/event_dispatcher.h"

namespace plat {
namespace {

TEST(DisplayDispatch, PointerLocalCoordinatesFollowEachObjectReached) {
  auto root = std::make_shared<Sprite>();
  auto parent = std::make_shared<Sprite>();
  auto child = std::make_shared<Sprite>();
  root->addChild(parent);
  parent->addChild(child);
  parent->setX(100);
  parent->setScale(2);
  child->setX(10);  // child origin on stage: 100 + 2 * 10 = 120
  std::vector<std::string> seen;
  Scope scope;
  auto record = [&](const char* who) {
    return [&seen, who](Event& e) {
      auto& p = static_cast<PointerEvent&>(e);
      seen.push_back(std::string(who) + " " + std::to_string(static_cast<int>(p.localX)));
    };
  };
  scope += root->addEventListener(ev::MOUSE_DOWN, record("root-capture"), {.capture = true});
  scope += child->addEventListener(ev::MOUSE_DOWN, record("child"));
  scope += parent->addEventListener(ev::MOUSE_DOWN, record("parent"));
  PointerEvent e(ev::MOUSE_DOWN, 140, 0);
  child->dispatchEvent(e);
  EXPECT_EQ(seen, (std::vector<std::string>{"root-capture 140", "child 10", "parent 20"}));
}

TEST(DisplayDispatch, TargetDestroyedByItsOwnListenerStaysReadableUntilDispatchEnds) {
  auto parent = std::make_shared<Sprite>();
  auto button = std::make_shared<Sprite>();
  button->setName("backBtn");
  parent->addChild(button);
  std::weak_ptr<Sprite> watch = button;
  std::string nameSeenByParent;
  Scope scope;
  scope += button->addEventListener(ev::CLICK, [&](Event& e) {
    parent->removeChild(static_cast<DisplayObject*>(e.currentTarget()));
  });
  scope += parent->addEventListener(ev::CLICK, [&](Event& e) {
    nameSeenByParent = static_cast<DisplayObject*>(e.target())->name();  // must not be freed yet
  });
  DisplayObject* raw = button.get();
  button.reset();  // the parent holds the only reference now
  PointerEvent click(ev::CLICK, 0, 0);
  raw->dispatchEvent(click);
  EXPECT_EQ(nameSeenByParent, "backBtn");
  EXPECT_TRUE(watch.expired()) << "destroyed once the dispatch is over";
}

}  // namespace
}  // namespace plat
