// DisplayObjectContainer (a node with ordered children) and Sprite (a container that also
// draws with Graphics). addChildAt and removeChildAt are the only places a child list changes.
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
  DisplayKind kind() const override { return DisplayKind::Container; }

  int numChildren() const { return static_cast<int>(children_.size()); }
  const std::vector<DisplayObjectPtr>& children() const { return children_; }

  // Adds on top (or at index); a child that has another parent leaves it first. Adding a child
  // that is already here moves it to the top (or index). Adding an ancestor of this container is
  // refused with a trace line. Dispatches ADDED (and ADDED_TO_STAGE to the subtree when on stage).
  DisplayObjectPtr addChild(DisplayObjectPtr child);
  DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
  // Removes; dispatches REMOVED (and REMOVED_FROM_STAGE to the subtree while the parent link is
  // still valid). Removing a non-child does nothing and returns null.
  DisplayObjectPtr removeChild(const DisplayObject* child);
  DisplayObjectPtr removeChild(const DisplayObjectPtr& child) { return removeChild(child.get()); }
  DisplayObjectPtr removeChildAt(int index);
  void removeChildren();

  DisplayObjectPtr getChildAt(int index) const;
  // First child with that instance name, or null (no trace: see findChild for the traced form).
  DisplayObjectPtr getChildByName(std::string_view name) const;
  int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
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

  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }

  Rect contentBounds() const override;
  bool hitContent(Point local) const override;

 protected:
  // Hooks for subclasses (movie clips take a child out of timeline control when code moves it).
  virtual void childAddedByCode(DisplayObject* child) {}
  virtual void childRemovedByCode(DisplayObject* child) {}
  // Timeline placement uses these to add/remove without the "by code" hooks.
  DisplayObjectPtr addChildAtInternal(DisplayObjectPtr child, int index, bool byCode);
  DisplayObjectPtr removeChildAtInternal(int index, bool byCode);

 private:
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
