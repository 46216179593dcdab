// InputRouter: target finding, press/release/click, over/out and roll sequences, drag, touch
// points, keys and focus, and the instance-path finder.
#include "platform/input/input_router.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/display/stage_fixture.h"
#include "platform/display/text_field.h"

namespace plat {
namespace {

using plat::testing::box;
using plat::testing::sprite;
using plat::testing::StageFixture;
using Lines = std::vector<std::string>;

// A null pointer or a dispatcher that is no display object gives "?". The stage is tested before
// the name is read, so it shows as "stage" whatever name it carries.
std::string nameOf(EventDispatcher* d) {
  auto* o = dynamic_cast<DisplayObject*>(d);
  if (!o) return "?";
  if (dynamic_cast<Stage*>(o)) return "stage";
  return o->name();
}

// A stage with a router and a log of pointer events as each object receives them.
struct InputFixture : StageFixture {
  // The base class is built first, so its stage exists by the time the router is bound to it.
  InputRouter input{*stage};
  Lines log;
  // Keeps the registrations for as long as the fixture lives. Declared after the log the listeners
  // write to, it is destroyed before it.
  std::vector<Token> tokens;

  // Logs "type:name" for events whose target is o (not the ones bubbling through it).
  void watch(DisplayObject& o, std::initializer_list<const char*> types) {
    for (const char* type : types) {
      // The loop variable is captured by value, because each listener needs its own type after the
      // loop has moved on.
      tokens.push_back(o.addEventListener(type, [this, type](Event& e) {
        // An event bubbling up from a child has a different current target and is dropped here. A
        // watched parent therefore logs only events aimed at itself.
        if (e.target() == e.currentTarget())
          log.push_back(std::string(type) + ":" + nameOf(e.target()));
      }));
    }
  }
  // No move comes before the press, so the router has to find the target from the press position
  // alone.
  void tap(double x, double y) {
    input.pointerDown(x, y);
    input.pointerUp(x, y);
  }
};

// --- Target finding --------------------------------------------------------------------------

struct TargetCase {
  const char* what;
  // Fills an empty stage; the point that is then looked up is in stage coordinates.
  std::function<void(Stage&)> build;
  Point at;
  const char* expected;  // name of the target, "stage" for the stage
};

TEST(InputTargets, Table) {
  // Rows whose target lies beneath something else include an "under" box, so that a hit wrongly
  // taken and a hit wrongly lost give different names.
  const TargetCase cases[] = {
      {"a point on a box", [](Stage& s) { s.addChild(box("a", 10, 10, 50, 50)); }, {20, 20}, "a"},
      {"nothing under the point",
       [](Stage& s) { s.addChild(box("a", 10, 10, 50, 50)); },
       {200, 200},
       "stage"},
      {"a fully transparent fill",
       [](Stage& s) { s.addChild(box("clear", 0, 0, 100, 100, 0)); },
       {50, 50},
       "clear"},
      {"the topmost of two",
       [](Stage& s) {
         // Children added later lie on top. The point (60, 60) is inside both boxes, so only the
         // stacking order decides.
         s.addChild(box("under", 0, 0, 100, 100));
         s.addChild(box("over", 50, 50, 100, 100));
       },
       {60, 60},
       "over"},
      {"invisible objects are skipped",
       [](Stage& s) {
         s.addChild(box("under", 0, 0, 100, 100));
         s.addChild(box("hidden", 0, 0, 100, 100))->setVisible(false);
       },
       {10, 10},
       "under"},
      {"shape-accurate: outside a circle in its box",
       [](Stage& s) {
         // The point (3, 3) is inside the circle's bounding box but about 66 from its centre (50,
         // 50), beyond the radius of 50.
         s.addChild(box("under", 0, 0, 100, 100));
         auto c = sprite("circle");
         c->graphics().beginFill(0);
         c->graphics().drawCircle(50, 50, 50);
         s.addChild(c);
       },
       {3, 3},
       "under"},
      {"outside a scroll window the content is not hit",
       [](Stage& s) {
         // The content reaches to 200, so the point (100, 100) would hit it if the 50 by 50 window
         // did not cut it off.
         s.addChild(box("under", 0, 0, 300, 300));
         auto w = sprite("window", 0, 0);
         w->setScrollRect(Rect{0, 0, 50, 50});
         w->addChild(box("content", 0, 0, 200, 200));
         s.addChild(w);
       },
       {100, 100},
       "under"},
      {"inside a scroll window, shifted content",
       [](Stage& s) {
         // The window shows content from x = 100 on, so the point (10, 10) falls on content (110,
         // 10), which lies in "right" and not in "left".
         auto w = sprite("window", 0, 0);
         w->setScrollRect(Rect{100, 0, 50, 50});
         w->addChild(box("left", 0, 0, 100, 50));
         w->addChild(box("right", 100, 0, 100, 50));
         s.addChild(w);
       },
       {10, 10},
       "right"},
      {"a mask clips hits and is not hit itself",
       [](Stage& s) {
         // The point is inside the masked box but outside the 20 by 20 mask, so nothing is left to
         // hit but the stage.
         auto masked = box("masked", 0, 0, 100, 100);
         auto m = box("mask", 0, 0, 20, 20);
         s.addChild(masked);
         s.addChild(m);
         masked->setMask(m);
       },
       {50, 50},
       "stage"},
      {"inside the mask",
       [](Stage& s) {
         // The mask was added last and lies on top at (10, 10), yet the hit goes to the object it
         // masks.
         auto masked = box("masked", 0, 0, 100, 100);
         auto m = box("mask", 0, 0, 20, 20);
         s.addChild(masked);
         s.addChild(m);
         masked->setMask(m);
       },
       {10, 10},
       "masked"},
      {"mouseEnabled off: own drawing lets the point through",
       [](Stage& s) {
         s.addChild(box("under", 0, 0, 100, 100));
         s.addChild(box("off", 0, 0, 100, 100))->setMouseEnabled(false);
       },
       {10, 10},
       "under"},
      {"mouseEnabled off: its children are still hit",
       [](Stage& s) {
         // The flag covers only the object's own drawing and is not inherited by its children,
         // unlike visibility.
         auto off = box("off", 0, 0, 100, 100);
         off->setMouseEnabled(false);
         off->addChild(box("child", 0, 0, 10, 10));
         s.addChild(off);
       },
       {5, 5},
       "child"},
      {"mouseChildren off: the container is the target",
       [](Stage& s) {
         // The sprite draws nothing itself; it is hit through the label's area and takes the hit
         // in the label's place.
         auto button = sprite("button", 0, 0);
         button->setMouseChildren(false);
         button->addChild(box("label", 0, 0, 10, 10));
         s.addChild(button);
       },
       {5, 5},
       "button"},
      {"both off: the whole subtree lets the point through",
       [](Stage& s) {
         // With both flags off neither the child nor the container may be the target, so the
         // search must go on to what lies beneath instead of stopping here.
         s.addChild(box("under", 0, 0, 100, 100));
         auto off = sprite("off");
         off->setMouseChildren(false);
         off->setMouseEnabled(false);
         off->addChild(box("child", 0, 0, 10, 10));
         s.addChild(off);
       },
       {5, 5},
       "under"},
      {"a shape inside a sprite targets the sprite",
       [](Stage& s) {
         // The Shape supplies the area, but the event goes to the sprite that holds it.
         auto clip = sprite("clip");
         auto shape = std::make_shared<Shape>();
         shape->graphics().beginFill(0);
         shape->graphics().drawRect(0, 0, 10, 10);
         clip->addChild(shape);
         s.addChild(clip);
       },
       {5, 5},
       "clip"},
      {"a shape with mouseEnabled off is transparent",
       [](Stage& s) {
         // The shape covers the box exactly and was added after it, so "below" is reached only if
         // the shape is passed over.
         auto clip = sprite("clip");
         clip->addChild(box("below", 0, 0, 10, 10));
         auto stroke = std::make_shared<Shape>();
         stroke->graphics().beginFill(0);
         stroke->graphics().drawRect(0, 0, 10, 10);
         stroke->setMouseEnabled(false);
         clip->addChild(stroke);
         s.addChild(clip);
       },
       {5, 5},
       "below"},
      {"a container with mouseEnabled off does not take its shapes' hits",
       [](Stage& s) {
         // The shape's hit would go to its container, which refuses it. It must then fall through
         // to "under" and not climb to the stage.
         s.addChild(box("under", 0, 0, 100, 100));
         auto off = sprite("off");
         off->setMouseEnabled(false);
         auto shape = std::make_shared<Shape>();
         shape->graphics().beginFill(0);
         shape->graphics().drawRect(0, 0, 10, 10);
         off->addChild(shape);
         s.addChild(off);
       },
       {5, 5},
       "under"},
      {"a child scaled to zero covers nothing",
       [](Stage& s) { s.addChild(box("flat", 0, 0, 100, 100))->setScaleX(0); },
       {300, 300},
       "stage"},
      {"rotated and scaled child",
       [](Stage& s) {
         // The stage point (95, 110) is (-2.5, 5) in p, after taking off the position 100, 100 and
         // halving. Undoing the quarter turn gives (5, 2.5) in c, inside its 10 by 5 box.
         auto p = sprite("p", 100, 100);
         p->setScale(2);
         auto c = box("c", 0, 0, 10, 5);
         c->setRotation(90);  // covers x in [-5, 0], y in [0, 10] of p
         p->addChild(c);
         s.addChild(p);
       },
       {95, 110},
       "c"},
  };
  for (const auto& c : cases) {
    // A new stage and router for each row, so that nothing carries over from the row before.
    StageFixture f;
    c.build(*f.stage);
    InputRouter input(*f.stage);
    EXPECT_EQ(nameOf(input.targetAt(c.at.x, c.at.y)), c.expected) << c.what;
  }
}

// --- Press, release, click -------------------------------------------------------------------

TEST(InputClick, PressAndReleaseOnTheSameObject) {
  InputFixture f;
  auto button = f.stage->addChild(box("button", 0, 0, 50, 50));
  f.watch(*button, {ev::MOUSE_DOWN, ev::MOUSE_UP, ev::CLICK});
  // The click also bubbles through the stage, but the log takes only events aimed at the watched
  // object, so the stage adds no line.
  f.watch(*f.stage, {ev::CLICK});
  f.tap(10, 10);
  EXPECT_EQ(f.log, (Lines{"mouseDown:button", "mouseUp:button", "click:button"}));
}

TEST(InputClick, ReleaseElsewhereClicksOnlyWhatHoldsBoth) {
  InputFixture f;
  auto panel = f.stage->addChild(sprite("panel"));
  auto* p = static_cast<Sprite*>(panel.get());
  auto a = p->addChild(box("a", 0, 0, 50, 50));
  auto b = p->addChild(box("b", 100, 0, 50, 50));
  f.watch(*a, {ev::CLICK});
  f.watch(*b, {ev::CLICK});
  f.watch(*panel, {ev::CLICK});
  f.watch(*f.stage, {ev::CLICK});

  // The click goes to the nearest object that holds both the pressed and the released target. Here
  // a and b share the panel, which draws nothing itself and is still chosen.
  f.input.pointerDown(10, 10);
  f.input.pointerMove(110, 10);
  f.input.pointerUp(110, 10);
  EXPECT_EQ(f.log, (Lines{"click:panel"})) << "neither a nor b takes the click";

  f.log.clear();
  f.input.pointerDown(10, 10);
  // The only object that holds both a and the empty stage is the stage itself.
  f.input.pointerUp(400, 400);  // dragged off onto the empty stage
  EXPECT_EQ(f.log, (Lines{"click:stage"}));

  f.log.clear();
  // The release before this one used up the press, so there is nothing left to pair with.
  f.input.pointerUp(10, 10);  // a release without a press
  EXPECT_TRUE(f.log.empty());
}

TEST(InputClick, ClickBubblesAndAListenerAddedDuringReleaseHearsIt) {
  InputFixture f;
  auto parent = f.stage->addChild(sprite("parent"));
  auto child = static_cast<Sprite*>(parent.get())->addChild(box("child", 0, 0, 20, 20));
  int parentClicks = 0, lateClicks = 0;
  Token t = parent->addEventListener(ev::CLICK, [&](Event& e) {
    ++parentClicks;
    EXPECT_EQ(e.target(), child.get());
    EXPECT_EQ(e.currentTarget(), parent.get());
  });
  // Declared outside the handler so that the registration made during the release is still held
  // when the click follows.
  Token late;
  // If the click's listeners were gathered before the release was dispatched, this new one would
  // be missed and lateClicks would stay 0.
  Token up = child->addEventListener(ev::MOUSE_UP, [&](Event&) {
    late = child->addEventListener(ev::CLICK, [&](Event&) { ++lateClicks; });
  });
  f.tap(5, 5);
  EXPECT_EQ(parentClicks, 1);
  EXPECT_EQ(lateClicks, 1) << "CLICK is dispatched after MOUSE_UP has finished";
}

TEST(InputClick, ReleaseOffTheObjectIsHeardOnTheStage) {
  InputFixture f;
  auto button = f.stage->addChild(box("button", 0, 0, 50, 50));
  Point heardAt;
  int stageUps = 0;
  // The button spans 0 to 50, so the release at (300, 200) is well off it. Code that ends a press
  // wherever it is let go can rely on listening here.
  Token t = f.stage->addEventListener(ev::MOUSE_UP, [&](Event& e) {
    ++stageUps;
    auto& pe = static_cast<PointerEvent&>(e);
    heardAt = {pe.stageX, pe.stageY};
  });
  f.input.pointerDown(10, 10);
  f.input.pointerUp(300, 200);
  EXPECT_EQ(stageUps, 1);
  EXPECT_EQ(heardAt, (Point{300, 200}));

  // Even when the object under the release stops the event on its way up, the stage hears it
  // exactly once.
  Token stop = button->addEventListener(ev::MOUSE_UP, [](Event& e) { e.stopPropagation(); });
  f.input.pointerDown(10, 10);
  f.input.pointerUp(20, 20);
  // The count goes from 1 to 2: a lost event would leave it at 1, and a second delivery would make
  // it 3.
  EXPECT_EQ(stageUps, 2);
}

TEST(InputClick, LocalCoordinatesAndButtonState) {
  InputFixture f;
  auto button = f.stage->addChild(box("button", 100, 50, 50, 50));
  button->setScale(2);
  // Starts with a type and position that the press does not have, then takes a copy of the event,
  // so the checks can run after the dispatch is over.
  PointerEvent seen("none", 0, 0);
  Token t = button->addEventListener(ev::MOUSE_DOWN,
                                     [&](Event& e) { seen = static_cast<PointerEvent&>(e); });
  f.input.pointerDown(120, 70);
  // Local coordinates undo both position and scale: (120 - 100) / 2 = 10 across and (70 - 50) / 2
  // = 10 down.
  EXPECT_EQ(seen.localX, 10);
  EXPECT_EQ(seen.localY, 10);
  EXPECT_TRUE(seen.buttonDown);
  // The press was made without a point id, which reports 0.
  EXPECT_EQ(seen.touchPointId, 0);
}

TEST(InputClick, LocalCoordinatesFollowTheCurrentTarget) {
  InputFixture f;
  auto parent = f.stage->addChild(sprite("parent", 100, 0));
  parent->setScale(2);
  auto child = static_cast<Sprite*>(parent.get())->addChild(box("child", 10, 10, 20, 20));
  Lines seen;
  // One recorder serves all four listeners, so the lines differ only by the current target and the
  // coordinates computed for it.
  auto record = [&](Event& e) {
    auto& pe = static_cast<PointerEvent&>(e);
    seen.push_back(nameOf(e.currentTarget()) + " " + std::to_string(int(pe.localX)) + "," +
                   std::to_string(int(pe.localY)));
  };
  // A capturing listener on the stage runs on the way down, before the target. That is why the
  // stage comes first in the expected lines as well as last.
  ListenOptions capture;
  capture.capture = true;
  Token t1 = f.stage->addEventListener(ev::MOUSE_DOWN, record, capture);
  Token t2 = child->addEventListener(ev::MOUSE_DOWN, record);
  Token t3 = parent->addEventListener(ev::MOUSE_DOWN, record);
  Token t4 = f.stage->addEventListener(ev::MOUSE_DOWN, record);
  f.input.pointerDown(140, 40);  // parent (20, 20), child (10, 10)
  // The stage's second line must again read 140,40: coordinates worked out for the child or the
  // parent may not stick to the event as it moves on.
  EXPECT_EQ(seen, (Lines{"stage 140,40", "child 10,10", "parent 20,20", "stage 140,40"}));
  EXPECT_FALSE(child->hasEventListener(ev::MOUSE_OVER)) << "helpers leave with the dispatch";
}

TEST(InputClick, ListenerThatRemovesTheTargetDuringPress) {
  InputFixture f;
  std::weak_ptr<DisplayObject> weak;
  {
    // The local pointer ends with this block, which leaves the stage as the only owner of the
    // button.
    auto button = box("button", 0, 0, 50, 50);
    weak = button;
    f.stage->addChild(button);
  }
  Token t = weak.lock()->addEventListener(ev::MOUSE_DOWN, [&](Event&) {
    // The button has to survive its own dispatch even though the stage drops it here, so something
    // must hold it until the listeners have run.
    f.stage->removeChild(weak.lock().get());  // the last owner lets go during dispatch
  });
  // The release after the press finds the pressed object already gone from the stage and must cope
  // with that.
  f.tap(10, 10);
  // Expiry shows that the router does not keep the pressed object alive once the events are over.
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(f.input.targetAt(10, 10), f.stage.get());
}

// --- Over/out and roll over/out --------------------------------------------------------------

TEST(InputOver, OverOutAndRollSequences) {
  InputFixture f;
  auto panel = f.stage->addChild(sprite("panel"));
  auto* p = static_cast<Sprite*>(panel.get());
  auto a = p->addChild(box("a", 0, 0, 50, 50));
  auto b = p->addChild(box("b", 100, 0, 50, 50));
  for (auto* o : {panel.get(), a.get(), b.get(), static_cast<DisplayObject*>(f.stage.get())})
    f.watch(*o, {ev::MOUSE_OVER, ev::MOUSE_OUT, ev::ROLL_OVER, ev::ROLL_OUT, ev::MOUSE_LEAVE});

  // On the way in, roll-over goes from the outermost object to the innermost, and mouse-over
  // follows for the target alone. The stage gets no roll event here.
  f.input.pointerMove(10, 10);
  EXPECT_EQ(f.log, (Lines{"rollOver:panel", "rollOver:a", "mouseOver:a"}));
  f.log.clear();
  f.input.pointerMove(20, 20);
  EXPECT_TRUE(f.log.empty()) << "moving within a sends no over/out";

  // Both boxes are in the panel, so the roll events stop below it. All events for leaving a come
  // before those for entering b.
  f.input.pointerMove(110, 10);
  EXPECT_EQ(f.log, (Lines{"mouseOut:a", "rollOut:a", "rollOver:b", "mouseOver:b"}))
      << "the panel was not left";
  f.log.clear();

  // On the way out the order is reversed, innermost first. The empty stage then becomes the target
  // and gets a mouse-over of its own.
  f.input.pointerMove(400, 400);
  EXPECT_EQ(f.log, (Lines{"mouseOut:b", "rollOut:b", "rollOut:panel", "mouseOver:stage"}));
  f.log.clear();

  // Puts the pointer back on a; the events of this move are cleared, so the next check sees only
  // those of leaving.
  f.input.pointerMove(10, 10);
  f.log.clear();
  // Leaving the window has no new target: the objects under the pointer are left as usual, and the
  // stage is told last.
  f.input.pointerLeave();
  EXPECT_EQ(f.log, (Lines{"mouseOut:a", "rollOut:a", "rollOut:panel", "mouseLeave:stage"}));
}

TEST(InputOver, OverEventsBubbleWithTheirRelatedObject) {
  InputFixture f;
  auto panel = f.stage->addChild(sprite("panel"));
  auto* p = static_cast<Sprite*>(panel.get());
  auto a = p->addChild(box("a", 0, 0, 50, 50));
  auto b = p->addChild(box("b", 100, 0, 50, 50));
  Lines heard;
  Token t = panel->addEventListener(ev::MOUSE_OVER, [&](Event& e) {
    auto& pe = static_cast<PointerEvent&>(e);
    // The related object is null on the first move because the pointer came from nowhere. On the
    // second it is the object just left.
    heard.push_back(nameOf(e.target()) + " from " +
                    (pe.relatedObject ? nameOf(pe.relatedObject) : "nothing"));
  });
  int rollsHeard = 0;
  Token r = panel->addEventListener(ev::ROLL_OVER, [&](Event& e) {
    // The panel gets a roll-over of its own when the pointer enters it, which is not bubbling, so
    // only events aimed at others count.
    if (e.target() != panel.get()) ++rollsHeard;
  });
  f.input.pointerMove(10, 10);
  f.input.pointerMove(110, 10);
  EXPECT_EQ(heard, (Lines{"a from nothing", "b from a"}));
  EXPECT_EQ(rollsHeard, 0) << "roll events do not bubble";
}

TEST(InputOver, ObjectDestroyedByItsOwnMouseOutStaysValidAsRelatedObject) {
  InputFixture f;
  std::weak_ptr<DisplayObject> weakA;
  {
    auto a = box("a", 0, 0, 50, 50);
    weakA = a;
    f.stage->addChild(a);
  }
  auto b = f.stage->addChild(box("b", 100, 0, 50, 50));
  // Mouse-out is sent before mouse-over, so the box has lost its last owner by the time b is told
  // where the pointer came from.
  Token out = weakA.lock()->addEventListener(ev::MOUSE_OUT, [&](Event&) {
    f.stage->removeChild(weakA.lock().get());  // the stage held the last reference
  });
  std::string related;
  Token over = b->addEventListener(ev::MOUSE_OVER, [&](Event& e) {
    auto* r = static_cast<PointerEvent&>(e).relatedObject;
    // Reading the name touches the object itself, so the router must hold a reference until the
    // whole move has been reported.
    related = r ? nameOf(r) : "none";
  });
  f.input.pointerMove(10, 10);
  f.input.pointerMove(110, 10);
  EXPECT_EQ(related, "a");
  EXPECT_TRUE(weakA.expired()) << "released once the report is handled";
}

TEST(InputOver, PressDraggedOntoAnObjectRollsOverIt) {
  InputFixture f;
  auto a = f.stage->addChild(box("a", 0, 0, 50, 50));
  auto b = f.stage->addChild(box("b", 100, 0, 50, 50));
  bool pressedWhenRolled = false;
  Token t = b->addEventListener(ev::ROLL_OVER, [&](Event& e) {
    // The event carries the button state, so a listener can tell a drag across it from a plain
    // hover.
    pressedWhenRolled = static_cast<PointerEvent&>(e).buttonDown;
  });
  f.input.pointerDown(10, 10);
  f.input.pointerMove(110, 10);
  EXPECT_TRUE(pressedWhenRolled);
}

// --- Drag ------------------------------------------------------------------------------------

TEST(InputDrag, KeepsTheGrabOffsetInTheParentsSpace) {
  InputFixture f;
  auto layer = f.stage->addChild(sprite("layer", 100, 0));
  layer->setScale(2);
  auto card = std::static_pointer_cast<Sprite>(
      static_cast<Sprite*>(layer.get())->addChild(box("card", 10, 10, 20, 20)));
  // The card spans stage x 120..160; grab it 10 stage pixels (5 layer units) from its origin.
  f.input.pointerDown(130, 30);
  // The grab point is (15, 15) in the layer, (130 - 100) / 2 and 30 / 2, while the card stands at
  // (10, 10). The offset to keep is therefore 5 in each direction.
  f.input.startDrag(card);
  EXPECT_EQ(card->x(), 10) << "starting a drag does not jump";
  // The pointer is now at (25, 35) in the layer; less the offset of 5, the card goes to (20, 30).
  f.input.pointerMove(150, 70);
  EXPECT_EQ(card->x(), 20);
  EXPECT_EQ(card->y(), 30);
  EXPECT_EQ(f.input.dragged(), card);
  f.input.stopDrag();
  f.input.pointerMove(300, 300);
  EXPECT_EQ(card->x(), 20) << "no longer follows";
}

TEST(InputDrag, BoundsAndLockCenter) {
  InputFixture f;
  auto card = std::static_pointer_cast<Sprite>(f.stage->addChild(box("card", 0, 0, 20, 20)));
  // Gives the router a pointer position before the drag starts, without a press. The offset from
  // the card's origin is 5 both ways.
  f.input.pointerMove(5, 5);
  f.input.startDrag(card, false, Rect{0, 0, 100, 50});
  // Less the offset this would be (495, -45), which the bounds cut to (100, 0). They limit the
  // card's origin, not its edges: the 20 wide card may reach to x = 120.
  f.input.pointerMove(500, -40);
  EXPECT_EQ(card->x(), 100);
  EXPECT_EQ(card->y(), 0);
  // The offset survives the time spent at the limit: 55 - 5 = 50 and 25 - 5 = 20.
  f.input.pointerMove(55, 25);
  EXPECT_EQ(card->x(), 50);
  EXPECT_EQ(card->y(), 20);

  // Starting again replaces the running drag. With the centre locked the offset is dropped, so the
  // card jumps to (55, 25) without waiting for a move.
  f.input.startDrag(card, true);  // the origin goes to the pointer at once
  EXPECT_EQ(card->x(), 55);
  EXPECT_EQ(card->y(), 25);
}

TEST(InputDrag, DraggedObjectThatDiesEndsTheDrag) {
  InputFixture f;
  {
    auto card = std::static_pointer_cast<Sprite>(f.stage->addChild(box("card", 0, 0, 20, 20)));
    f.input.startDrag(card);
    // The stage lets go here and the local pointer at the end of the block, so the drag itself
    // must not own the card.
    f.stage->removeChild(card.get());
  }
  f.input.pointerMove(50, 50);
  EXPECT_EQ(f.input.dragged(), nullptr);
}

// --- Touch points ----------------------------------------------------------------------------

TEST(InputTouch, TouchEventsAndThePrimaryPoint) {
  InputFixture f;
  auto left = f.stage->addChild(box("left", 0, 0, 100, 100));
  auto right = f.stage->addChild(box("right", 200, 0, 100, 100));
  Lines seen;
  // Registered on the stage, this hears events as they bubble up, so it names the target and not
  // the current target. A trailing "p" marks the primary point.
  auto record = [&](Event& e) {
    auto& pe = static_cast<PointerEvent&>(e);
    seen.push_back(e.type() + ":" + nameOf(e.target()) + "#" + std::to_string(pe.touchPointId) +
                   (pe.isPrimaryTouchPoint ? "p" : ""));
  };
  std::vector<Token> tokens;
  for (const char* type :
       {ev::TOUCH_BEGIN, ev::TOUCH_END, ev::TOUCH_TAP, ev::MOUSE_DOWN, ev::MOUSE_UP, ev::CLICK})
    tokens.push_back(f.stage->addEventListener(type, record));

  // Without the mode, a touch is just the mouse.
  f.input.pointerDown(10, 10, 1);
  f.input.pointerUp(10, 10, 1);
  EXPECT_EQ(seen, (Lines{"mouseDown:left#1p", "mouseUp:left#1p", "click:left#1p"}));

  seen.clear();
  // From here each finger also sends touch events, while mouse events still come from the primary
  // finger only.
  f.input.setTouchPointsMode(true);
  f.input.pointerDown(10, 10, 1);   // first finger: primary
  f.input.pointerDown(210, 10, 2);  // second finger: touch events only
  f.input.pointerUp(210, 10, 2);
  f.input.pointerUp(10, 10, 1);
  // For the primary finger each touch event comes before its mouse counterpart. The second
  // finger's tap is complete while the first is still down, so presses are tracked per point id.
  EXPECT_EQ(seen, (Lines{"touchBegin:left#1p", "mouseDown:left#1p", "touchBegin:right#2",
                         "touchEnd:right#2", "touchTap:right#2", "touchEnd:left#1p",
                         "touchTap:left#1p", "mouseUp:left#1p", "click:left#1p"}));

  seen.clear();
  f.input.pointerDown(210, 10, 3);  // all fingers were up: this one is primary now
  // The finger goes down on "right" and up over "left". As with the mouse, tap and click go to the
  // object that holds both, here the stage.
  f.input.pointerUp(10, 10, 3);     // released elsewhere: no tap on either
  EXPECT_EQ(seen, (Lines{"touchBegin:right#3p", "mouseDown:right#3p", "touchEnd:left#3p",
                         "touchTap:stage#3p", "mouseUp:left#3p", "click:stage#3p"}));
}

// --- Keys and focus --------------------------------------------------------------------------

TEST(InputKeys, KeysAndFocusReachTheStage) {
  InputFixture f;
  Lines seen;
  Token down = f.stage->addEventListener(ev::KEY_DOWN, [&](Event& e) {
    auto& k = static_cast<KeyEvent&>(e);
    seen.push_back("down " + std::to_string(k.keyCode));
    // Only BACK is prevented, so the two keys show both results of the router's key call.
    if (k.keyCode == key::BACK) e.preventDefault();
  });
  Token up = f.stage->addEventListener(ev::KEY_UP, [&](Event&) { seen.push_back("up"); });
  Token act = f.stage->addEventListener(ev::ACTIVATE, [&](Event&) { seen.push_back("activate"); });
  Token de =
      f.stage->addEventListener(ev::DEACTIVATE, [&](Event&) { seen.push_back("deactivate"); });

  // The result tells the caller whether the default action may still go ahead: false for BACK,
  // true for SPACE.
  EXPECT_FALSE(f.input.key(key::BACK, true)) << "default prevented";
  EXPECT_TRUE(f.input.key(key::SPACE, true));
  EXPECT_TRUE(f.input.key(key::SPACE, false));
  f.input.deactivate();
  f.input.activate();
  EXPECT_EQ(seen, (Lines{"down " + std::to_string(key::BACK), "down 32", "up", "deactivate",
                         "activate"}));
}

// --- Finder ----------------------------------------------------------------------------------

TEST(InputFinder, FirstVisibleObjectWhosePathEndsWithTheGivenOne) {
  StageFixture f;
  auto root = std::static_pointer_cast<Sprite>(f.stage->addChild(sprite("root")));
  auto hiddenPlay = std::static_pointer_cast<Sprite>(root->addChild(sprite("playMc")));
  hiddenPlay->addChild(box("videoMc", 0, 0, 10, 10));
  // Hides the parent, not the box inside it. The finder must take visibility from the whole chain
  // above a match, and this copy comes first in child order.
  hiddenPlay->setVisible(false);
  auto play = std::static_pointer_cast<Sprite>(root->addChild(sprite("playMc", 100, 100)));
  auto video = play->addChild(box("videoMc", 10, 20, 40, 60));
  auto other = std::static_pointer_cast<Sprite>(root->addChild(sprite("other")));
  // Matches the last part of the path only, so it must not be taken for a match.
  other->addChild(box("videoMc", 0, 0, 5, 5));  // same last name, other parent

  auto found = findVisibleByPath(*f.stage, "playMc.videoMc");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->object, video) << "the hidden copy is skipped";
  // The centre is the sum of the positions and half the size: 100 + 10 + 20 = 130 across and 100 +
  // 20 + 30 = 150 down.
  EXPECT_EQ(found->stageCenter, (Point{130, 150}));
  EXPECT_EQ(findVisibleByPath(*f.stage, "root.playMc.videoMc")->object, video);
  // A path fails if a parent in it does not match, if a part is empty, or if the whole path is
  // empty. The result is then empty too.
  EXPECT_FALSE(findVisibleByPath(*f.stage, "missing.videoMc"));
  EXPECT_FALSE(findVisibleByPath(*f.stage, "playMc..videoMc"));
  EXPECT_FALSE(findVisibleByPath(*f.stage, ""));
}

// A button with a hidden part far away (a second state, a tooltip): the tap aims at the middle
// of what shows, not of everything the button holds.
TEST(InputFinder, TheTapAimsAtTheVisiblePartOnly) {
  InputFixture f;
  auto button = std::static_pointer_cast<Sprite>(f.stage->addChild(sprite("backButton", 20, 20)));
  button->addChild(box("face", 0, 0, 40, 40));
  auto far = button->addChild(box("otherState", 600, 400, 40, 40));
  // Counted in, this part would stretch the button to 640 by 440 and move its centre to (340,
  // 240), where a tap would miss the face.
  far->setVisible(false);
  int taps = 0;
  Token t = button->addEventListener(ev::CLICK, [&](Event&) { ++taps; });
  auto found = findVisibleByPath(*f.stage, "backButton");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->stageCenter, (Point{40, 40})) << "the hidden part does not widen the target";
  // Sends the tap through the router, which proves that the reported point really hits the button
  // and is not just a plausible number.
  f.input.pointerDown(found->stageCenter.x, found->stageCenter.y);
  f.input.pointerUp(found->stageCenter.x, found->stageCenter.y);
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace plat


namespace plat {
namespace {

// --- Input text fields -----------------------------------------------------------------------

TEST(InputText, APressGivesTheFocusAPressElsewhereTakesItAndTypingAppends) {
  InputFixture f;
  // The fields are 200 by 40 and stand 100 apart, so a tap at x = 10 and y = 10, 110 or 210 picks
  // one of the three.
  auto makeField = [&](const char* name, double y, bool input) {
    auto t = std::make_shared<TextField>();
    t->setName(name);
    t->setFieldWidth(200);
    t->setFieldHeight(40);
    t->setY(y);
    t->setInput(input);
    f.stage->addChild(t);
    return t;
  };
  auto email = makeField("email", 0, true);
  auto message = makeField("message", 100, true);
  auto label = makeField("label", 200, false);
  auto elsewhere = f.stage->addChild(box("elsewhere", 300, 300, 50, 50));
  f.watch(*email, {ev::FOCUS_IN, ev::FOCUS_OUT, ev::CHANGE});
  f.watch(*message, {ev::FOCUS_IN, ev::FOCUS_OUT, ev::CHANGE});

  EXPECT_FALSE(f.input.textInput("x")) << "nothing has the focus";
  f.tap(10, 10);
  EXPECT_EQ(f.stage->focus(), email);
  EXPECT_TRUE(f.input.textInput("a & b"));
  // One character but two bytes in UTF-8, which is what gives the Backspace check below its
  // meaning.
  EXPECT_TRUE(f.input.textInput("é"));
  EXPECT_EQ(email->text(), "a & bé");
  // Backspace works through the key path and not through text input, and it changes the field on
  // the press; the release adds no further change.
  f.input.key(key::BACKSPACE, true);
  f.input.key(key::BACKSPACE, false);
  EXPECT_EQ(email->text(), "a & b") << "Backspace removes one character, not one byte";
  f.tap(10, 110);
  EXPECT_EQ(f.stage->focus(), message);
  // Goes to the field that has the focus now; the email text is left alone.
  f.input.textInput("hi");
  f.tap(10, 210);
  EXPECT_EQ(f.stage->focus(), nullptr) << "a press on a field that takes no input";
  // Takes the focus again first, so that the next tap shows a press on an object that is no text
  // field clearing it.
  f.tap(10, 110);
  f.tap(310, 310);
  EXPECT_EQ(f.stage->focus(), nullptr);
  EXPECT_EQ(message->text(), "hi");
  // Email reports three changes, two for typed text and one for Backspace. The old field always
  // loses the focus before the new one gains it.
  EXPECT_EQ(f.log, (Lines{"focusIn:email", "change:email", "change:email", "change:email",
                          "focusOut:email", "focusIn:message", "change:message",
                          "focusOut:message", "focusIn:message", "focusOut:message"}));
  // A focused field that leaves the stage has the focus no more.
  f.tap(10, 10);
  email->removeFromParent();
  EXPECT_EQ(f.stage->focus(), nullptr);
  // With no focused field left the text is refused, just as it was before the first tap.
  EXPECT_FALSE(f.input.textInput("lost"));
  (void)label;
  (void)elsewhere;
}

}  // namespace
}  // namespace plat
