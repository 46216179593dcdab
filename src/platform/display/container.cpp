// DisplayObjectContainer, Sprite and Shape: child lists, their events, name lookups.
#include "platform/display/container.h"

#include <string>

#include "platform/display/stage.h"
#include "platform/util/trace.h"

namespace plat {
namespace {

// Maintains the ordered child lists of the display tree and tells listeners when objects join or
// leave it. Public adds and removes end in addChildAtInternal and removeChildAtInternal, which
// keep the list and the child's parent link in step, call the by-code hooks and send the events.
// Listeners run in the middle of these operations and may rearrange the tree, so the code holds
// references to the objects involved and checks the parent again after dispatching. Sprite and
// Shape answer bounds and hit questions from their own Graphics.
std::string describe(const DisplayObject* o) {
  if (!o) return "(null)";
  return o->name().empty() ? std::string("(unnamed)") : "'" + o->name() + "'";
}

// Keeps o (and so its listeners) alive while its events run, when it is shared-owned.
DisplayObjectPtr hold(DisplayObject* o) {
  return o ? o->weak_from_this().lock() : nullptr;
}

// ADDED_TO_STAGE / REMOVED_FROM_STAGE to o and its descendants, parents first. Each object's
// turn comes only if it is still where the event says (a listener may have moved it).
void broadcastStage(DisplayObject& o, const char* type, bool wantOnStage) {
  if (o.onStage() != wantOnStage) return;
  // A listener may drop the last other reference to o, which is still used after the dispatch.
  auto keep = hold(&o);
  o.dispatchEvent(type, false);
  if (auto* c = asContainer(&o)) {
    // Listeners may add or remove children during the walk, which would invalidate iterators into
    // the live list.
    std::vector<DisplayObjectPtr> snapshot = c->children();
    for (auto& child : snapshot) {
      if (child->parent() == c) broadcastStage(*child, type, wantOnStage);
    }
  }
}

}  // namespace

DisplayObjectContainer::DisplayObjectContainer() = default;

DisplayObjectContainer::~DisplayObjectContainer() {
  // Children can outlive the container through other references, and their raw parent pointer
  // would then dangle. No events are sent here.
  for (auto& c : children_) c->setParentInternal(nullptr);
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
  int top = numChildren();
  if (child && child->parent() == this) --top;  // already here: the top is the last index
  return addChildAtInternal(std::move(child), top, true);
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
  return addChildAtInternal(std::move(child), index, true);
}

DisplayObjectPtr DisplayObjectContainer::addChildAtInternal(DisplayObjectPtr child, int index,
                                                            bool byCode) {
  if (!child) {
    trace("display: addChild of a null child to " + describe(this) + " ignored");
    return nullptr;
  }
  if (child->isStage_) {
    trace("display: the stage cannot be added to " + describe(this));
    return nullptr;
  }
  // This also refuses adding a container to itself, as contains counts the object itself. A cycle
  // would make walks up the parent links endless.
  if (auto* c = asContainer(child.get()); c && c->contains(this)) {
    trace("display: " + describe(child.get()) + " is " + describe(this) +
          " or one of its ancestors; it cannot become its child");
    return nullptr;
  }
  if (child->parent() == this) {
    int from = getChildIndex(child.get());
    // The child already fills one of the slots, so the last valid index is one less than the
    // count: with three children, index 3 becomes 2.
    int to = std::clamp(index, 0, numChildren() - 1);
    if (index != to) trace("display: child index " + std::to_string(index) + " clamped");
    moveChildTo(from, to);
    // The hook runs even if the position stays the same, and a move within one parent sends no
    // events.
    if (byCode) childAddedByCode(child.get());
    return child;
  }
  if (auto* old = child->parent()) {
    int at = old->getChildIndex(child.get());
    // This runs the old parent's removal listeners, and its hook too when byCode is set. Where
    // they have placed the child elsewhere, the returned pointer is not null although the child
    // did not join this container.
    old->removeChildAtInternal(at, byCode);
    // A listener of the removal may have placed the child somewhere already: leave it there.
    if (child->parent()) return child;
  }
  // Counted only after the removal above, since its listeners may have changed this list as well.
  int n = numChildren();
  if (index < 0 || index > n) {
    trace("display: child index " + std::to_string(index) + " out of 0.." + std::to_string(n) +
          " for " + describe(this) + "; clamped");
    index = std::clamp(index, 0, n);
  }
  children_.insert(children_.begin() + index, child);
  // List and link are both set before any event goes out, so listeners see the child in its place.
  child->setParentInternal(this);
  visualChanged();
  if (byCode) childAddedByCode(child.get());

  // A listener may release this container, and the test after the dispatch still reads its
  // members.
  auto keepSelf = hold(this);
  child->dispatchEvent(ev::ADDED, true);
  // If an ADDED listener has moved the child away, this container must not announce it to the
  // stage.
  if (child->parent() == this && onStage()) broadcastStage(*child, ev::ADDED_TO_STAGE, true);
  return child;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObject* child) {
  int i = child ? getChildIndex(child) : -1;
  if (i < 0) return nullptr;
  return removeChildAtInternal(i, true);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
  return removeChildAtInternal(index, true);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAtInternal(int index, bool byCode) {
  if (index < 0 || index >= numChildren()) {
    trace("display: removeChildAt(" + std::to_string(index) + ") on " + describe(this) + " with " +
          std::to_string(numChildren()) + " children ignored");
    return nullptr;
  }
  // The list may hold the only reference, so this copy keeps the child alive through the events
  // and for the caller.
  DisplayObjectPtr child = children_[index];
  auto keepSelf = hold(this);
  // Leave the stage first, while the parent link still holds.
  child->dispatchEvent(ev::REMOVED, true);
  if (child->parent() == this && onStage()) broadcastStage(*child, ev::REMOVED_FROM_STAGE, true);
  if (child->parent() != this) return child;  // a listener took it out meanwhile
  // The index is looked up again because listeners may have reordered the list; erasing at the old
  // one could take out a sibling.
  int at = getChildIndex(child.get());
  children_.erase(children_.begin() + at);
  child->setParentInternal(nullptr);
  visualChanged();
  // By now the child has no parent, so an override can't find the container through it.
  if (byCode) childRemovedByCode(child.get());
  return child;
}

void DisplayObjectContainer::removeChildren() {
  std::vector<DisplayObjectPtr> snapshot = children_;
  for (auto& c : snapshot) {
    // The parent test skips children that an earlier child's listeners have already taken out or
    // moved.
    if (c->parent() == this) removeChild(c.get());
  }
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[index];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(std::string_view name) const {
  for (auto& c : children_) {
    // When several children share a name, the lowest one in the list wins.
    if (c->name() == name) return c;
  }
  return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (int i = 0; i < numChildren(); ++i) {
    if (children_[i].get() == child) return i;
  }
  return -1;
}

// Both indexes must be valid, and to is the position after the removal: in A B C D, moving 0 to 2
// leaves B C D, then gives B C A D.
void DisplayObjectContainer::moveChildTo(int from, int to) {
  if (from == to) return;
  DisplayObjectPtr c = children_[from];
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + to, std::move(c));
  visualChanged();
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
  int from = getChildIndex(child);
  if (from < 0) {
    trace("display: setChildIndex of " + describe(child) + ", not a child of " + describe(this));
    return;
  }
  // The child was found, so the list has at least one entry and the upper limit can't fall below
  // 0.
  int to = std::clamp(index, 0, numChildren() - 1);
  if (to != index) trace("display: child index " + std::to_string(index) + " clamped");
  moveChildTo(from, to);
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
  int i = getChildIndex(a), j = getChildIndex(b);
  if (i < 0 || j < 0) {
    trace("display: swapChildren with a non-child of " + describe(this) + " ignored");
    return;
  }
  swapChildrenAt(i, j);
}

void DisplayObjectContainer::swapChildrenAt(int i, int j) {
  if (i < 0 || j < 0 || i >= numChildren() || j >= numChildren()) {
    trace("display: swapChildrenAt(" + std::to_string(i) + ", " + std::to_string(j) +
          ") out of range on " + describe(this));
    return;
  }
  if (i == j) return;
  std::swap(children_[i], children_[j]);
  visualChanged();
}

bool DisplayObjectContainer::contains(const DisplayObject* obj) const {
  // Climbing from obj costs only its depth, however many descendants this container has; a null
  // obj gives false.
  for (const DisplayObject* o = obj; o; o = o->parent()) {
    if (o == this) return true;
  }
  return false;
}

// Resolves one part per pass. For "numberPanel.zero" the first pass finds the dot at 11 and steps
// into numberPanel, then the second starts at 12, finds no further dot and returns zero.
DisplayObjectPtr DisplayObjectContainer::findChild(std::string_view path) const {
  const DisplayObjectContainer* at = this;
  DisplayObjectPtr found;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = path.find('.', start);
    std::string_view part =
        path.substr(start, dot == std::string_view::npos ? path.npos : dot - start);
    found = at ? at->getChildByName(part) : nullptr;
    // The empty test is needed because an unnamed child would match an empty part; paths such as
    // "", "a." and "a..b" therefore give null.
    if (!found || part.empty()) {
      traceMissing("display: no '" + std::string(path) + "' under " + describe(this) +
                   " (missing '" + std::string(part) + "')");
      return nullptr;
    }
    if (dot == std::string_view::npos) return found;
    // A leaf in mid-path makes this null, so the next pass reports the part after it as missing.
    at = dynamic_cast<const DisplayObjectContainer*>(found.get());
    start = dot + 1;
  }
}

// --- Sprite and Shape ------------------------------------------------------------------------
Sprite::Sprite() {
  // The callback captures this object's address, so it relies on the Sprite staying where it was
  // built.
  graphics_.setOnChange([this] { contentChanged(); });
}

Rect Sprite::contentBounds() const {
  return graphics_.bounds();
}

// Tests only the sprite's own drawing; its children are not considered here.
bool Sprite::hitContent(Point local) const {
  return graphics_.hitTest(local);
}

Shape::Shape() {
  graphics_.setOnChange([this] { contentChanged(); });
}

Rect Shape::contentBounds() const {
  return graphics_.bounds();
}

bool Shape::hitContent(Point local) const {
  return graphics_.hitTest(local);
}

}  // namespace plat
