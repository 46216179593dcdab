// InputRouter: turns the host's pointer, touch, key and focus reports into display-list events
// (target finding, bubbling pointer events, click, over/out and roll over/out, drag, touch
// points), plus the finder the scripted driver uses to locate objects by instance-name path.
//
// Who calls what: the Runtime makes one router for its stage; the window host and the scripted
// driver feed it in stage pixels; app code calls startDrag/stopDrag and setTouchPointsMode.
//
// Target finding: the topmost visible object under the point, shape-accurate (a fill of alpha 0
// hits), clipped by scroll windows and masks. An object with mouseEnabled off takes no hit of
// its own but its children can be hit; a container with mouseChildren off is the target of any
// hit inside it. Shapes and bitmaps are drawing, not targets: a hit on one targets the container
// it is in (if that container takes no hits, the drawing lets the point through). Masks are never
// hit. When nothing is hit the stage is the target.
//
// Event order for one report: over/out and roll events first (MOUSE_OUT, ROLL_OUTs inner to
// outer, ROLL_OVERs outer to inner, MOUSE_OVER), then the report's own event. Touch events (in
// touch points mode) come before the mouse events of the primary touch point. Release: MOUSE_UP
// on the target, then on the stage again if a listener stopped it on the way (so the stage's
// MOUSE_UP listeners always hear a release), then CLICK on the innermost object that holds both
// the press and the release target. localX/localY are in the space of the object whose
// listener runs (PointerEvent fills them in as the event reaches each object).
// FIXME(over-on-frame): over/out is worked out on pointer reports only; an object that moves
// under a still pointer gets its over/out on the next report.
//
// The router listens for MOUSE_UP on the stage itself (to know whether a release reached it), so
// the stage always has a MOUSE_UP listener.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/display_object.h"
#include "platform/events/token.h"

namespace plat {

class Stage;
class DisplayObjectContainer;

class InputRouter {
 public:
  // The router keeps a reference to the stage, which must outlive it.
  explicit InputRouter(Stage& stage);
  ~InputRouter();
  InputRouter(const InputRouter&) = delete;
  InputRouter& operator=(const InputRouter&) = delete;

  // --- Host reports (stage pixels; touchId 0 is the mouse, touch ids start at 1) -------------
  void pointerDown(double stageX, double stageY, int touchId = 0);
  void pointerMove(double stageX, double stageY, int touchId = 0);
  void pointerUp(double stageX, double stageY, int touchId = 0);
  // The pointer left the window: out/roll out for what it was over, then MOUSE_LEAVE on the
  // stage. A press stays down (the host still reports its release).
  void pointerLeave();
  // KEY_DOWN / KEY_UP on the stage. Returns false when a listener prevented the default (the
  // host then skips its own handling, e.g. of the back key).
  bool key(int keyCode, bool down);
  // Text typed on the keyboard (UTF-8): appended at the end of the focused input field, then
  // CHANGE on it. False when no input field has the focus. BACKSPACE (key down) removes the
  // focused field's last character.
  bool textInput(const std::string& utf8);
  void activate();    // ACTIVATE on the stage
  void deactivate();  // DEACTIVATE on the stage

  // --- Touch points mode -------------------------------------------------------------------
  // On: touches also dispatch TOUCH_BEGIN / TOUCH_MOVE / TOUCH_END / TOUCH_TAP with their
  // touchPointId. Mouse events always come for the primary touch point (the first finger down).
  void setTouchPointsMode(bool on) { touchPointsMode_ = on; }
  bool touchPointsMode() const { return touchPointsMode_; }

  // --- Drag --------------------------------------------------------------------------------
  // The object follows the pointer's moves, keeping the offset from the pointer it had when
  // the drag started (lockCenter: its origin sits on the pointer). bounds, in the parent's
  // space, limits its x and y. Starting a drag ends the previous one.
  void startDrag(const DisplayObjectPtr& object, bool lockCenter = false,
                 std::optional<Rect> bounds = std::nullopt);
  void stopDrag();
  DisplayObjectPtr dragged() const { return drag_ ? drag_->object.lock() : nullptr; }

  // --- Queries -----------------------------------------------------------------------------
  // The object a press at this stage point would target now (the stage when nothing else).
  DisplayObject* targetAt(double stageX, double stageY) const;
  // Last reported position of the mouse (or primary touch point), and whether it is pressed.
  Point pointerPosition() const { return mouse_.pos; }
  bool pointerIsDown() const { return mouse_.down; }

 private:
  // A reference to an object that may die: weak for shared objects, direct for the stage.
  struct Ref {
    std::weak_ptr<DisplayObject> weak;
    DisplayObject* stage = nullptr;
    DisplayObject* get() const { return stage ? stage : weak.lock().get(); }
  };
  struct Stream {  // the mouse, or one touch point
    Point pos;
    bool down = false;
    Ref pressed;
  };
  struct Drag {
    std::weak_ptr<DisplayObject> object;
    Point offset;  // object position minus pointer, in the parent's space
    std::optional<Rect> bounds;
  };

  Ref refTo(DisplayObject* o) const;
  void mouseDown(Point p, int touchId);
  void mouseMove(Point p, int touchId);
  void mouseUp(Point p, int touchId);
  void updateOver(DisplayObject* target, Point p);
  void applyDrag(Point p);
  void dispatchPointer(DisplayObject* target, const char* type, Point p, bool bubbles, int touchId,
                       DisplayObject* related = nullptr);
  DisplayObject* clickTarget(DisplayObject* pressed, DisplayObject* released) const;

  Stage* stage_;
  Stream mouse_;
  std::map<int, Stream> touches_;
  int primaryTouch_ = 0;  // id of the touch that drives the mouse events, 0 when none
  bool touchPointsMode_ = false;
  Ref over_;
  std::vector<Ref> rolled_;  // objects the pointer is inside (outer to inner; no stage)
  bool overKnown_ = false;
  std::optional<Drag> drag_;
  bool stageHeardUp_ = false;
  Token stageUpToken_;
};

// What the scripted driver's finder returns: the object and the centre of its stage bounds
// (of its visible parts: hidden children do not widen them).
struct FoundObject {
  DisplayObjectPtr object;
  Point stageCenter;
};

// The first visible object (itself and every ancestor visible) below root whose instance-name
// path ends with the dotted path ("playMc.videoMc": an object "videoMc" whose parent is
// "playMc"). Topmost objects are searched first, each object before its children. Null when
// there is none (no trace: the caller decides whether that is an error).
std::optional<FoundObject> findVisibleByPath(const DisplayObjectContainer& root,
                                             std::string_view path);

}  // namespace plat
