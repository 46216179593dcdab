// InputRouter: target finding, pointer and touch event sequences, drag, keys and focus events,
// and the instance-path finder.
//
// Sections: target finding, construction, host reports, mouse stream, over/out, drag, finder.
#include "platform/input/input_router.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "platform/display/container.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"

namespace plat {

// --- Target finding --------------------------------------------------------------------------
namespace {

// Drawing means a shape or bitmap was hit: it cannot be a target itself, so the container around
// it answers for it.
enum class HitKind { Miss, Drawing, Target };
struct Pick {
  HitKind kind = HitKind::Miss;
  DisplayObject* target = nullptr;
};

// The scroll rectangle is tested in the object's own space. The mask may sit elsewhere in the
// tree, so it is tested in its own space, reached from the stage point. A mask collapsed to no
// area covers nothing and so lets nothing through.
bool clipAllows(const DisplayObject& o, Point local, Point stagePoint) {
  if (const auto& r = o.scrollRect(); r && !r->contains(local.x, local.y)) return false;
  if (const auto& m = o.mask()) {
    Matrix maskToStage = m->concatenatedMatrix();
    if (maskToStage.determinant() == 0) return false;
    if (!m->hitTestLocal(maskToStage.inverted().apply(stagePoint))) return false;
  }
  return true;
}

bool isDrawingOnly(const DisplayObject& o) {
  return o.kind() == DisplayKind::Shape || o.kind() == DisplayKind::Bitmap;
}

// local is the point in o's own space.
Pick pick(DisplayObject& o, Point local, Point stagePoint) {
  // An object used as a mask only cuts others and takes no hits itself.
  if (!o.visible() || o.isMask()) return {};
  if (!clipAllows(o, local, stagePoint)) return {};
  auto* c = dynamic_cast<DisplayObjectContainer*>(&o);
  if (!c) {
    // A leaf that takes no mouse input is a miss, so whatever lies behind it is tried next.
    if (!o.mouseEnabled() || !o.hitContent(local)) return {};
    return isDrawingOnly(o) ? Pick{HitKind::Drawing, nullptr} : Pick{HitKind::Target, &o};
  }
  // With its children shut off, the container is tested as one piece and is itself the target,
  // whichever child lies under the point.
  if (!c->mouseChildren()) {
    if (!o.mouseEnabled() || !o.hitTestLocal(local)) return {};
    return {HitKind::Target, &o};
  }
  const auto& kids = c->children();
  // Later children are drawn on top, so walking backwards lets the topmost hit win.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    DisplayObject& child = **it;
    Matrix m = child.displayMatrix();
    if (m.determinant() == 0) continue;  // collapsed: covers nothing
    // The point goes from the container's space into the child's: with a matrix that only shifts x
    // by 100, a local x of 130 becomes 30. The stage point is passed on unchanged for the mask
    // tests.
    Pick r = pick(child, m.inverted().apply(local), stagePoint);
    if (r.kind == HitKind::Target) return r;
    // Drawing belongs to its container; a container that takes no hits lets it through.
    if (r.kind == HitKind::Drawing && o.mouseEnabled()) return {HitKind::Target, &o};
  }
  // Reached only when no child settled the hit, as the container's own content lies behind its
  // children.
  if (o.mouseEnabled() && o.hitContent(local)) return {HitKind::Target, &o};
  return {};
}

// Keeps an object and its ancestors alive while an event runs through them.
std::vector<DisplayObjectPtr> holdChain(DisplayObject* o) {
  std::vector<DisplayObjectPtr> held;
  for (; o; o = o->parent()) {
    if (auto p = o->weak_from_this().lock()) held.push_back(std::move(p));
  }
  return held;
}

}  // namespace

DisplayObject* InputRouter::targetAt(double stageX, double stageY) const {
  Point p{stageX, stageY};
  Matrix m = stage_->displayMatrix();
  if (m.determinant() == 0) return stage_;
  Pick r = pick(*stage_, m.inverted().apply(p), p);
  // A miss, or a drawing nobody claimed, falls to the stage, so callers get a target for points
  // over empty space too.
  return r.kind == HitKind::Target ? r.target : stage_;
}

// --- Construction ----------------------------------------------------------------------------
InputRouter::InputRouter(Stage& stage) : stage_(&stage) {
  // Runs first among the stage's own MOUSE_UP listeners, so it tells whether the release
  // reached the stage.
  ListenOptions first;
  first.priority = INT_MAX;
  stageUpToken_ = stage.addEventListener(
      ev::MOUSE_UP, [this](Event&) { stageHeardUp_ = true; }, first);
}

InputRouter::~InputRouter() = default;

// Objects other than the stage are remembered weakly: the router must not keep something alive
// just because the pointer was last on it.
InputRouter::Ref InputRouter::refTo(DisplayObject* o) const {
  Ref r;
  if (o == stage_)
    r.stage = o;
  else if (o)
    r.weak = o->weak_from_this();
  return r;
}

// --- Host reports ----------------------------------------------------------------------------
void InputRouter::dispatchPointer(DisplayObject* target, const char* type, Point p, bool bubbles,
                                  int touchId, DisplayObject* related) {
  if (!target) return;
  // Listeners may remove the target or its parents from the tree; the hold lasts until the event
  // is through.
  auto held = holdChain(target);
  PointerEvent e(type, p.x, p.y, bubbles);
  Point local = target->globalToLocal(p);
  e.localX = local.x, e.localY = local.y;
  e.touchPointId = touchId;
  e.isPrimaryTouchPoint = touchId == 0 || touchId == primaryTouch_;
  // Touch id 0 is the mouse. Mouse events made from the primary touch carry its id, so the touch's
  // own stream is preferred when there is one. The flag is read at dispatch time, so callers must
  // update down first; that is why a release reports buttonDown as false.
  const Stream* s = touchId == 0 || touchId == primaryTouch_ ? &mouse_ : nullptr;
  if (touchId != 0) {
    auto it = touches_.find(touchId);
    if (it != touches_.end()) s = &it->second;
  }
  e.buttonDown = s && s->down;
  e.relatedObject = related;
  target->dispatchEvent(e);
}

void InputRouter::pointerDown(double stageX, double stageY, int touchId) {
  Point p{stageX, stageY};
  // NaN or infinity would spread through the matrices into hit tests and dragged positions.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  if (touchId == 0) {
    mouseDown(p, 0);
    return;
  }
  // The first finger down while there is no primary also drives the mouse stream. With fingers 1
  // and 2 down, lifting 1 does not promote 2; the next new finger becomes primary.
  bool primary = primaryTouch_ == 0;
  if (primary) primaryTouch_ = touchId;
  Stream& t = touches_[touchId];
  t.pos = p;
  t.down = true;
  DisplayObject* target = targetAt(p.x, p.y);
  t.pressed = refTo(target);
  if (touchPointsMode_) dispatchPointer(target, ev::TOUCH_BEGIN, p, true, touchId);
  // The touch event goes out before the mouse events made from the same press; moves and releases
  // keep that order.
  if (primary) mouseDown(p, touchId);
}

void InputRouter::pointerMove(double stageX, double stageY, int touchId) {
  Point p{stageX, stageY};
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  if (touchId == 0) {
    mouseMove(p, 0);
    return;
  }
  auto it = touches_.find(touchId);
  if (it == touches_.end()) return;  // a touch that never went down
  it->second.pos = p;
  if (touchPointsMode_) {
    dispatchPointer(targetAt(p.x, p.y), ev::TOUCH_MOVE, p, true, touchId);
  }
  if (touchId == primaryTouch_) mouseMove(p, touchId);
}

void InputRouter::pointerUp(double stageX, double stageY, int touchId) {
  Point p{stageX, stageY};
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  if (touchId == 0) {
    mouseUp(p, 0);
    return;
  }
  auto it = touches_.find(touchId);
  if (it == touches_.end()) return;
  it->second.pos = p;
  it->second.down = false;
  // Copied out so that the tap test needs no map entry after listeners have run.
  Ref pressed = it->second.pressed;
  if (touchPointsMode_) {
    DisplayObject* target = targetAt(p.x, p.y);
    auto held = holdChain(target);
    dispatchPointer(target, ev::TOUCH_END, p, true, touchId);
    // The pressed object is looked up after TOUCH_END, so one freed by a listener gives no tap.
    if (DisplayObject* tap = clickTarget(pressed.get(), target))
      dispatchPointer(tap, ev::TOUCH_TAP, p, true, touchId);
  }
  bool primary = touchId == primaryTouch_;
  if (primary) mouseUp(p, touchId);
  // The entry and the primary id must outlast mouseUp: dispatchPointer still reads both while
  // MOUSE_UP and CLICK go out.
  touches_.erase(touchId);
  if (primary) primaryTouch_ = 0;
}

void InputRouter::pointerLeave() {
  // The pointer is already over nothing, so a repeated leave sends no second MOUSE_LEAVE.
  if (!overKnown_) return;
  updateOver(nullptr, mouse_.pos);
  PointerEvent e(ev::MOUSE_LEAVE, mouse_.pos.x, mouse_.pos.y, false);
  e.buttonDown = mouse_.down;
  stage_->dispatchEvent(e);
}

// Backspace edits the focused field before KEY_DOWN is dispatched, so key listeners see the
// shortened text.
bool InputRouter::key(int keyCode, bool down) {
  if (keyCode == key::BACKSPACE && down) {
    if (auto field = stage_->focus()) {
      const std::string& t = field->text();
      std::size_t cut = t.size();
      // Back over one UTF-8 character: its continuation bytes, then its lead byte.
      while (cut > 0 && (static_cast<unsigned char>(t[cut - 1]) & 0xC0) == 0x80) --cut;
      // For "aé", bytes 61 C3 A9, the loop steps cut from 3 to 2 over A9 and this line takes it to
      // 1, leaving "a". An empty field keeps cut at 0 and sends no CHANGE.
      if (cut > 0) --cut;
      if (cut != t.size()) {
        field->setText(t.substr(0, cut));
        field->dispatchEvent(ev::CHANGE, true);
      }
    }
  }
  KeyEvent e(down ? ev::KEY_DOWN : ev::KEY_UP, keyCode);
  return stage_->dispatchEvent(e);
}

bool InputRouter::textInput(const std::string& utf8) {
  auto field = stage_->focus();
  // The result tells whether a field had the focus. Empty text with a focused field still returns
  // true, but without a CHANGE.
  if (!field) return false;
  if (utf8.empty()) return true;
  field->appendText(utf8);
  field->dispatchEvent(ev::CHANGE, true);
  return true;
}

void InputRouter::activate() {
  stage_->dispatchEvent(ev::ACTIVATE, false);
}

void InputRouter::deactivate() {
  stage_->dispatchEvent(ev::DEACTIVATE, false);
}

// --- Mouse stream ----------------------------------------------------------------------------
void InputRouter::mouseDown(Point p, int touchId) {
  mouse_.pos = p;
  mouse_.down = true;
  DisplayObject* target = targetAt(p.x, p.y);
  // Held here as well as in dispatchPointer, since the target must survive the roll events that
  // come before MOUSE_DOWN.
  auto held = holdChain(target);
  mouse_.pressed = refTo(target);
  // A press on an input field gives it the keyboard focus; a press anywhere else takes it.
  auto* field = target && target->kind() == DisplayKind::Text ? static_cast<TextField*>(target)
                                                               : nullptr;
  // Focus moves before MOUSE_DOWN goes out, so a listener sees the new focus and can still change
  // it.
  if (field && field->isInput())
    stage_->setFocus(std::static_pointer_cast<TextField>(field->shared_from_this()));
  else
    stage_->setFocus(nullptr);
  // A touch can press without any move before it, so the over events are brought up to date here,
  // ahead of MOUSE_DOWN.
  updateOver(target, p);
  dispatchPointer(target, ev::MOUSE_DOWN, p, true, touchId);
}

void InputRouter::mouseMove(Point p, int touchId) {
  mouse_.pos = p;
  // The dragged object moves before the target search, so the hit test sees it where it now is.
  applyDrag(p);
  DisplayObject* target = targetAt(p.x, p.y);
  auto held = holdChain(target);
  updateOver(target, p);
  dispatchPointer(target, ev::MOUSE_MOVE, p, true, touchId);
}

void InputRouter::mouseUp(Point p, int touchId) {
  mouse_.pos = p;
  applyDrag(p);
  DisplayObject* target = targetAt(p.x, p.y);
  auto held = holdChain(target);
  // The press is taken and cleared before any listener runs, so code called from one finds the
  // button already up. A release with no press before it still sends MOUSE_UP, but no CLICK.
  Ref pressed = mouse_.pressed;
  bool wasDown = mouse_.down;
  mouse_.down = false;
  mouse_.pressed = {};
  updateOver(target, p);
  stageHeardUp_ = false;
  dispatchPointer(target, ev::MOUSE_UP, p, true, touchId);
  // When a listener stopped the event on its way up, the constructor's listener did not set the
  // flag, and the stage is told directly. This one does not bubble.
  if (!stageHeardUp_) dispatchPointer(stage_, ev::MOUSE_UP, p, false, touchId);
  if (!wasDown) return;
  // The tree may have changed during MOUSE_UP: both ends are taken as they are now.
  if (DisplayObject* c = clickTarget(pressed.get(), target))
    dispatchPointer(c, ev::CLICK, p, true, touchId);
}

// The innermost object holding both ends that takes hits (the stage at worst); null when the
// two are no longer on the same stage.
DisplayObject* InputRouter::clickTarget(DisplayObject* pressed, DisplayObject* released) const {
  if (!pressed || !released) return nullptr;
  if (pressed->stage() != stage_ || released->stage() != stage_) return nullptr;
  DisplayObject* common = nullptr;
  // Walks outwards from the pressed object; the first ancestor also found above the released one
  // is the innermost they share. Pressing one button and releasing on its sibling thus clicks
  // their parent, while press and release on one object click that object, if it takes hits.
  for (DisplayObject* a = pressed; a && !common; a = a->parent()) {
    for (DisplayObject* b = released; b; b = b->parent()) {
      if (a == b) {
        common = a;
        break;
      }
    }
  }
  while (common && common != stage_ && !common->mouseEnabled()) common = common->parent();
  return common;
}

// --- Over/out --------------------------------------------------------------------------------
void InputRouter::updateOver(DisplayObject* target, Point p) {
  DisplayObjectPtr oldHeld = over_.weak.lock();  // relatedObject must stay valid throughout
  DisplayObject* old = over_.get();
  // Moving within the same target changes nothing, so no over or out events are sent.
  if (overKnown_ && target && old == target) return;
  std::vector<DisplayObject*> chain;  // outer to inner, without the stage
  for (DisplayObject* o = target; o && o != stage_; o = o->parent()) chain.push_back(o);
  std::reverse(chain.begin(), chain.end());
  auto held = holdChain(target);

  // The new state is stored in full before the first event, so a listener that causes another
  // pointer report starts from it and not from a half-made change.
  std::vector<Ref> previous = std::move(rolled_);
  rolled_.clear();
  over_ = refTo(target);
  overKnown_ = target != nullptr;
  for (DisplayObject* o : chain) rolled_.push_back(refTo(o));

  // The order is MOUSE_OUT, ROLL_OUT from inner to outer, ROLL_OVER from outer to inner, then
  // MOUSE_OVER. Going from A to B inside panel P, A gets MOUSE_OUT and ROLL_OUT, then B gets
  // ROLL_OVER and MOUSE_OVER; P is in both chains and gets no roll event.
  if (old) dispatchPointer(old, ev::MOUSE_OUT, p, true, 0, target);
  auto inChain = [&chain](DisplayObject* o) {
    return std::find(chain.begin(), chain.end(), o) != chain.end();
  };
  for (auto it = previous.rbegin(); it != previous.rend(); ++it) {
    // Looked up afresh for each event, as an earlier listener may have freed the object.
    DisplayObject* o = it->get();
    if (o && !inChain(o)) dispatchPointer(o, ev::ROLL_OUT, p, false, 0, target);
  }
  for (DisplayObject* o : chain) {
    bool wasIn =
        std::any_of(previous.begin(), previous.end(), [o](const Ref& r) { return r.get() == o; });
    if (!wasIn) dispatchPointer(o, ev::ROLL_OVER, p, false, 0, old);
  }
  if (target) dispatchPointer(target, ev::MOUSE_OVER, p, true, 0, old);
}

// --- Drag ------------------------------------------------------------------------------------
namespace {

// An object's x and y are measured in its parent's space; without a parent the stage point is used
// as it is.
Point pointInParent(const DisplayObject& o, Point stagePoint) {
  return o.parent() ? o.parent()->globalToLocal(stagePoint) : stagePoint;
}

}  // namespace

void InputRouter::startDrag(const DisplayObjectPtr& object, bool lockCenter,
                            std::optional<Rect> bounds) {
  // There is one drag at a time: a new one replaces the old, and a null object merely ends it.
  stopDrag();
  if (!object) return;
  Drag d;
  d.object = object;
  d.bounds = bounds;
  // Keeps the grabbed spot under the pointer: an object at x 50 grabbed at 60 gets offset -10, so
  // a pointer at 100 puts it at 90.
  if (!lockCenter) {
    Point at = pointInParent(*object, mouse_.pos);
    d.offset = {object->x() - at.x, object->y() - at.y};
  }
  drag_ = d;
  // Applied at once, so the bounds hold before the pointer next moves.
  applyDrag(mouse_.pos);
}

void InputRouter::stopDrag() {
  drag_.reset();
}

void InputRouter::applyDrag(Point p) {
  if (!drag_) return;
  // The drag does not own its object; once that is freed, the drag ends here.
  auto o = drag_->object.lock();
  if (!o) {
    drag_.reset();
    return;
  }
  Point at = pointInParent(*o, p);
  double x = at.x + drag_->offset.x, y = at.y + drag_->offset.y;
  // The bounds are in the parent's space and limit the object's x and y, not its outer edges.
  if (const auto& b = drag_->bounds) {
    // A rectangle with a negative size still bounds the span between its edges.
    x = std::clamp(x, std::min(b->left(), b->right()), std::max(b->left(), b->right()));
    // std::clamp needs its low end first: a top of 100 with a height of -20 has its bottom at 80,
    // and y is held to 80..100.
    y = std::clamp(y, std::min(b->top(), b->bottom()), std::max(b->top(), b->bottom()));
  }
  o->setX(x);
  o->setY(y);
}

// --- Finder ----------------------------------------------------------------------------------
namespace {

// Compares names from the last part upwards, one parent per part with no level skipped. "panel.ok"
// matches an ok directly inside a panel, at any depth below root. The root's own name is never
// matched.
bool pathEndsWith(const DisplayObject& o, const DisplayObjectContainer& root,
                  const std::vector<std::string_view>& parts) {
  const DisplayObject* at = &o;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (!at || at == &root || at->name() != *it) return false;
    at = at->parent();
  }
  return true;
}

const DisplayObject* findIn(const DisplayObjectContainer& c, const DisplayObjectContainer& root,
                            const std::vector<std::string_view>& parts) {
  const auto& kids = c.children();
  // Topmost first, as in hit testing, so of several matches the search prefers the one drawn in
  // front. A matching object is returned before its own children are looked at.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    const DisplayObject& child = **it;
    // A hidden container hides its whole subtree from the search.
    if (!child.visible()) continue;
    if (pathEndsWith(child, root, parts)) return &child;
    if (auto* sub = dynamic_cast<const DisplayObjectContainer*>(&child)) {
      if (auto* found = findIn(*sub, root, parts)) return found;
    }
  }
  return nullptr;
}

}  // namespace

std::optional<FoundObject> findVisibleByPath(const DisplayObjectContainer& root,
                                             std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // The "<=" lets a trailing dot yield an empty last part: "a." splits into "a" and "", which is
  // refused below, as are "" and "a..b".
  while (start <= path.size()) {
    std::size_t dot = path.find('.', start);
    if (dot == std::string_view::npos) dot = path.size();
    parts.push_back(path.substr(start, dot - start));
    start = dot + 1;
  }
  if (parts.empty() ||
      std::any_of(parts.begin(), parts.end(), [](std::string_view s) { return s.empty(); })) {
    return std::nullopt;
  }
  const DisplayObject* found = findIn(root, root, parts);
  if (!found) return std::nullopt;
  FoundObject r;
  r.object = const_cast<DisplayObject*>(found)->shared_from_this();
  // The middle of what shows: hidden children must not pull the tap off the visible part.
  Rect b = found->getVisibleGlobalBounds();
  // With x 10 and width 40, the centre is at 30.
  r.stageCenter = {b.x + b.width / 2, b.y + b.height / 2};
  return r;
}

}  // namespace plat
