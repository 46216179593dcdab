// DisplayObjectContainer (a node with ordered children), Sprite (a container that also draws
// with Graphics) and Shape (a drawing leaf). Children join and leave a list only in
// addChildAtInternal and removeChildAtInternal (behind addChildAt and removeChildAt); reordering
// has one helper of its own and sends no events.
//
// Event order. Adding: the child leaves its old parent first (REMOVED, REMOVED_FROM_STAGE), then
// joins: ADDED on the child (bubbling), then ADDED_TO_STAGE to the child and each descendant,
// parents before children, if the container is on the stage. Removing: REMOVED (bubbling) and
// REMOVED_FROM_STAGE to the subtree while the parent link is still valid, then the link is
// cleared. A listener may change the tree during these events: objects that are no longer on
// (or off) the stage when their turn comes are skipped.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/display_object.h"
#include "platform/display/graphics.h"

namespace plat {

class DisplayObjectContainer : public DisplayObject {
 public:
  DisplayObjectContainer();
  ~DisplayObjectContainer() override;
  // Final: asContainer() relies on every container, and only a container, saying so.
  DisplayKind kind() const final { return DisplayKind::Container; }

  int numChildren() const { return static_cast<int>(children_.size()); }
  const std::vector<DisplayObjectPtr>& children() const { return children_; }

  // Adds on top (or at index); a child that has another parent leaves it first. Adding a child
  // that is already here moves it to the top (or index). Adding an ancestor of this container is
  // refused with a trace line. Dispatches ADDED (and ADDED_TO_STAGE to the subtree when on stage).
  DisplayObjectPtr addChild(DisplayObjectPtr child);
  DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
  // Removes; dispatches REMOVED (and REMOVED_FROM_STAGE to the subtree while the parent link is
  // still valid). Removing a non-child does nothing and returns null; a bad index is traced.
  DisplayObjectPtr removeChild(const DisplayObject* child);
  DisplayObjectPtr removeChild(const DisplayObjectPtr& child) { return removeChild(child.get()); }
  DisplayObjectPtr removeChildAt(int index);
  // Removes every child, bottom first (children added by listeners meanwhile stay).
  void removeChildren();

  DisplayObjectPtr getChildAt(int index) const;
  // First child with that instance name, or null (no trace: see findChild for the traced form).
  DisplayObjectPtr getChildByName(std::string_view name) const;
  int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
  // Moves a child to index (clamped to the list; numChildren() - 1 is the top).
  void setChildIndex(const DisplayObject* child, int index);
  void swapChildren(const DisplayObject* a, const DisplayObject* b);
  void swapChildrenAt(int i, int j);
  // True for this container itself and any descendant.
  bool contains(const DisplayObject* obj) const;

  // Looks a descendant up by a dotted instance-name path ("numberPanel.zero"). A missing part
  // gives null and a missing-part trace line naming the path.
  DisplayObjectPtr findChild(std::string_view path) const;
  template <class T>
  std::shared_ptr<T> find(std::string_view path) const {
    return std::dynamic_pointer_cast<T>(findChild(path));
  }

  // Off: pointer input treats the container as one object (it is the target of any hit on
  // its drawing or its children's).
  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }

 protected:
  // Hooks for subclasses (movie clips take a child out of timeline control when code moves it).
  virtual void childAddedByCode(DisplayObject* child) {}
  virtual void childRemovedByCode(DisplayObject* child) {}
  // Timeline placement uses these to add/remove without the "by code" hooks.
  DisplayObjectPtr addChildAtInternal(DisplayObjectPtr child, int index, bool byCode);
  DisplayObjectPtr removeChildAtInternal(int index, bool byCode);

 private:
  void moveChildTo(int from, int to);
  std::vector<DisplayObjectPtr> children_;
  bool mouseChildren_ = true;
};

// A container with its own vector drawing (drawn beneath its children).
class Sprite : public DisplayObjectContainer {
 public:
  Sprite();
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }
  Rect contentBounds() const override;
  bool hitContent(Point local) const override;

 private:
  Graphics graphics_;
};

// The object as a container, or null, told by its kind: cheaper than a dynamic_cast on the
// paths that walk whole trees (bounds, hit tests, stage broadcasts).
inline const DisplayObjectContainer* asContainer(const DisplayObject* o) {
  return o && o->kind() == DisplayKind::Container ? static_cast<const DisplayObjectContainer*>(o)
                                                  : nullptr;
}
inline DisplayObjectContainer* asContainer(DisplayObject* o) {
  return o && o->kind() == DisplayKind::Container ? static_cast<DisplayObjectContainer*>(o)
                                                  : nullptr;
}

// A leaf with vector drawing only.
class Shape : public DisplayObject {
 public:
  Shape();
  DisplayKind kind() const override { return DisplayKind::Shape; }
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }
  Rect contentBounds() const override;
  bool hitContent(Point local) const override;

 private:
  Graphics graphics_;
};

}  // namespace plat
