// DisplayObject: the base of everything on the display list. Shared ownership
// (std::shared_ptr); a parent holds its children, a child knows its parent weakly.
//
// Sections: transform, tree links, input switches, clipping and masks, bounds and hit tests,
// filters, renderer support.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/geom.h"
#include "platform/events/event_dispatcher.h"

namespace plat {

class DisplayObjectContainer;
class Stage;
class DisplayObject;
using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

struct BlurFilter {
  double blurX = 4, blurY = 4;
  int quality = 1;  // passes of the box blur
  bool operator==(const BlurFilter&) const = default;
};

// What kind of leaf content an object draws (the renderer switches on it).
enum class DisplayKind { Container, Shape, Bitmap, Text, Other };

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  ~DisplayObject() override;

  virtual DisplayKind kind() const { return DisplayKind::Other; }

  // --- Transform -------------------------------------------------------------------------
  double x() const { return x_; }
  double y() const { return y_; }
  void setX(double v);
  void setY(double v);
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  void setScaleX(double v);
  void setScaleY(double v);
  void setScale(double v) { setScaleX(v), setScaleY(v); }
  double rotation() const { return rotation_; }  // degrees, normalised to (-180, 180]
  void setRotation(double degrees);
  double alpha() const { return alpha_; }
  void setAlpha(double v);
  bool visible() const { return visible_; }
  void setVisible(bool v);

  // Size in the parent's space (bounds of the content after this object's transform).
  double width() const;
  double height() const;
  // Rescale so that the size in the parent's space becomes w (h); no-op on empty content.
  void setWidth(double w);
  void setHeight(double h);

  // Local-to-parent transform. setMatrix decomposes into x, y, scale, rotation and a skew that
  // is kept (so matrix() gives back what was set, up to rounding). A mirrored matrix reads back
  // as a negative scaleX.
  Matrix matrix() const;
  void setMatrix(const Matrix& m);
  // Own space to the parent's space as drawn: the scroll window's offset, then matrix(). The
  // renderer composes with this; children's coordinates go through their parent's offset.
  Matrix displayMatrix() const;
  // Local-to-stage transform (through every ancestor; includes scroll window offsets). For an
  // object off the stage it ends at its topmost ancestor.
  Matrix concatenatedMatrix() const;

  // --- Tree links ------------------------------------------------------------------------
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  DisplayObjectContainer* parent() const { return parent_; }
  // Takes this object out of its parent (no-op without one).
  void removeFromParent();
  // The stage this object is on, or null.
  Stage* stage() const;
  bool onStage() const { return stage() != nullptr; }
  // The topmost ancestor (the stage when on stage); the object itself when it has no parent.
  DisplayObject* root() const;
  EventDispatcher* eventParent() const override;

  // --- Input switches --------------------------------------------------------------------
  // Off: the object takes no pointer hits of its own; its children still can (containers
  // switch theirs off with mouseChildren). On a shape or bitmap, off makes it hit-transparent.
  bool mouseEnabled() const { return mouseEnabled_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }
  // Hand cursor / button behaviour (kept for movies that ask; no effect on hit tests).
  bool buttonMode() const { return buttonMode_; }
  void setButtonMode(bool v) { buttonMode_ = v; }

  // --- Clipping and masks ----------------------------------------------------------------
  // Shows only this rectangle of the object's own space, moved to the object's origin.
  const std::optional<Rect>& scrollRect() const { return scrollRect_; }
  void setScrollRect(std::optional<Rect> r);
  // The mask's shape (in its own place on the display list) clips this object's drawing and
  // hit tests. An object masks at most one other; a mask is neither drawn nor hit itself.
  const DisplayObjectPtr& mask() const { return mask_; }
  void setMask(DisplayObjectPtr m);
  bool isMask() const { return maskOwner_ != nullptr; }
  bool cacheAsBitmap() const { return cacheAsBitmap_; }
  void setCacheAsBitmap(bool v) { cacheAsBitmap_ = v; }

  // --- Bounds and hit tests --------------------------------------------------------------
  // Bounds of this object (and its children, hidden ones too) in targetSpace's coordinates;
  // null = own space. A scroll window counts as its whole rectangle. Nothing drawn gives an
  // empty rectangle at the object's origin.
  Rect getBounds(const DisplayObject* targetSpace) const;
  // Bounds in stage (global) coordinates.
  Rect getGlobalBounds() const;
  // Stage bounds of what shows of this object: hidden children and masks are left out (the
  // scripted driver aims a tap at the middle of them).
  Rect getVisibleGlobalBounds() const;
  Point localToGlobal(Point p) const;
  Point globalToLocal(Point p) const;
  // Stage point test: bounds only, or the drawn shape (shapeFlag). Invisible objects still
  // answer for bounds tests, as the classic runtime did. The shape test looks at this object's
  // drawing and its visible descendants, clipped by scroll windows and masks on the way
  // (ancestors' too); this object's own visible flag is not consulted.
  bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
  // Shape test for a point in own space: own drawing or a visible descendant's, inside this
  // object's scroll window and mask. Ignores mouseEnabled and this object's visible flag.
  bool hitTestLocal(Point local) const;
  // Whether a stage point lies inside every scroll window and mask above this object (not its
  // own), i.e. where the ancestors let this object be seen.
  bool ancestorsShow(Point stagePoint) const;
  // Whether the stage bounds of the two objects overlap.
  bool hitTestObject(const DisplayObject& other) const;

  // --- Filters ---------------------------------------------------------------------------
  const std::vector<BlurFilter>& filters() const { return filters_; }
  void setFilters(std::vector<BlurFilter> f);

  // --- For subclasses and the renderer ---------------------------------------------------
  // Bounds of this object's own drawing (not children) in its own space.
  virtual Rect contentBounds() const { return {}; }
  // Whether a point in own space hits own drawing (shape-accurate; children not included).
  virtual bool hitContent(Point local) const { return false; }
  // Bumps when the drawing (not the transform) changes; the renderer keys its cache on it.
  std::uint64_t contentVersion() const { return contentVersion_; }
  // Bumps on any visual change of this object or below (transform, alpha, visibility, clipping,
  // filters, children, content); every ancestor's bumps with it, and so does the chain of an
  // object that this one (or an ancestor) masks. Pixel changes of a Bitmap's BitmapData show in
  // BitmapData::version(), not here.
  std::uint64_t treeVersion() const { return treeVersion_; }
  // A unique id for caches (never reused within a run).
  std::uint64_t id() const { return id_; }

 protected:
  void contentChanged();
  void visualChanged();
  // Called by containers (the only place parent links change).
  friend class DisplayObjectContainer;
  virtual void setParentInternal(DisplayObjectContainer* p) { parent_ = p; }
  // Set once by the stage: stage() and onStage() run on every add and remove, so they test a
  // flag instead of casting.
  bool isStage_ = false;

 private:
  static void bumpTree(DisplayObject* from, int depth);
  // visibleOnly: hidden children (and masks) are left out.
  Rect boundsIn(const Matrix& toTarget, bool& any, bool visibleOnly = false) const;
  bool clipAllows(Point local) const;  // own scroll window and mask
  std::string name_;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  // Skew as the extra angle of the y axis over the x axis (radians); 0 unless a skewed matrix
  // was assigned. Rotation turns both axes, so the skew survives setRotation.
  double skew_ = 0;
  bool visible_ = true;
  bool mouseEnabled_ = true;
  bool buttonMode_ = false;
  bool cacheAsBitmap_ = false;
  std::optional<Rect> scrollRect_;
  DisplayObjectPtr mask_;
  DisplayObject* maskOwner_ = nullptr;  // the object this one masks
  std::vector<BlurFilter> filters_;
  DisplayObjectContainer* parent_ = nullptr;
  std::uint64_t contentVersion_ = 1;
  std::uint64_t treeVersion_ = 1;
  std::uint64_t id_;
};

}  // namespace plat
