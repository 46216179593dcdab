// DisplayObject: transform and its decomposition, tree links, clipping, bounds, hit tests and
// the version counters the renderer caches on.
//
// Sections: helpers, construction, transform, tree links, clipping and masks, bounds and hit
// tests, filters, versions.
#include "platform/display/display_object.h"

#include <atomic>
#include <cmath>
#include <numbers>

#include "platform/display/container.h"
#include "platform/display/stage.h"

namespace plat {

// --- Helpers ---------------------------------------------------------------------------------
namespace {

std::atomic<std::uint64_t> nextId{1};

constexpr double kDegToRad = std::numbers::pi / 180.0;

// Angle in (-180, 180].
double normaliseDegrees(double deg) {
  if (!std::isfinite(deg)) return 0;
  double r = std::fmod(deg, 360.0);
  if (r > 180)
    r -= 360;
  else if (r <= -180)
    r += 360;
  return r;
}

// sin and cos that are exact at multiples of 90 degrees, so right angles give clean matrices.
void sinCosDegrees(double deg, double& s, double& c) {
  double q = deg / 90.0;
  if (q == std::floor(q)) {
    long k = static_cast<long>(std::fmod(q, 4.0));
    if (k < 0) k += 4;
    static constexpr double kSin[4] = {0, 1, 0, -1};
    static constexpr double kCos[4] = {1, 0, -1, 0};
    s = kSin[k];
    c = kCos[k];
    return;
  }
  s = std::sin(deg * kDegToRad);
  c = std::cos(deg * kDegToRad);
}

bool finite(double v) {
  return std::isfinite(v);
}

}  // namespace

// --- Construction ----------------------------------------------------------------------------
DisplayObject::DisplayObject() : id_(nextId.fetch_add(1, std::memory_order_relaxed)) {}

DisplayObject::~DisplayObject() {
  if (mask_) mask_->maskOwner_ = nullptr;
}

// --- Transform -------------------------------------------------------------------------------
void DisplayObject::setX(double v) {
  if (!finite(v) || v == x_) return;
  x_ = v;
  visualChanged();
}

void DisplayObject::setY(double v) {
  if (!finite(v) || v == y_) return;
  y_ = v;
  visualChanged();
}

void DisplayObject::setScaleX(double v) {
  if (!finite(v) || v == scaleX_) return;
  scaleX_ = v;
  visualChanged();
}

void DisplayObject::setScaleY(double v) {
  if (!finite(v) || v == scaleY_) return;
  scaleY_ = v;
  visualChanged();
}

void DisplayObject::setRotation(double degrees) {
  double r = normaliseDegrees(degrees);
  if (r == rotation_) return;
  rotation_ = r;
  visualChanged();
}

void DisplayObject::setAlpha(double v) {
  if (!finite(v) || v == alpha_) return;
  alpha_ = v;
  visualChanged();
}

void DisplayObject::setVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  visualChanged();
}

double DisplayObject::width() const {
  bool any = false;
  return boundsIn(displayMatrix(), any).width;
}

double DisplayObject::height() const {
  bool any = false;
  return boundsIn(displayMatrix(), any).height;
}

// Axis-aligned objects get the exact scale (from their own bounds, so a zero scale recovers).
// Rotated or skewed ones scale the local axis that contributes most to the size in the parent
// (the height of an object turned by 90 degrees gives its width) by the ratio of new to current.
void DisplayObject::setWidth(double w) {
  if (!finite(w)) return;
  bool any = false;
  Rect own = boundsIn({}, any);
  if (!any || (own.width <= 0 && own.height <= 0)) return;
  Matrix m = matrix();
  if (m.b == 0 && m.c == 0) {
    if (own.width > 0) setScaleX((scaleX_ < 0 ? -w : w) / own.width);
    return;
  }
  double cur = width();
  if (cur <= 0) return;
  if (std::abs(m.a) * own.width >= std::abs(m.c) * own.height)
    setScaleX(scaleX_ * w / cur);
  else
    setScaleY(scaleY_ * w / cur);
}

void DisplayObject::setHeight(double h) {
  if (!finite(h)) return;
  bool any = false;
  Rect own = boundsIn({}, any);
  if (!any || (own.width <= 0 && own.height <= 0)) return;
  Matrix m = matrix();
  if (m.b == 0 && m.c == 0) {
    if (own.height > 0) setScaleY((scaleY_ < 0 ? -h : h) / own.height);
    return;
  }
  double cur = height();
  if (cur <= 0) return;
  if (std::abs(m.d) * own.height >= std::abs(m.b) * own.width)
    setScaleY(scaleY_ * h / cur);
  else
    setScaleX(scaleX_ * h / cur);
}

Matrix DisplayObject::matrix() const {
  double sy, cy, sx, cx;
  sinCosDegrees(rotation_, sy, cy);
  if (skew_ == 0) {
    sx = sy, cx = cy;
  } else {
    double ax = rotation_ * kDegToRad + skew_;
    sx = std::sin(ax), cx = std::cos(ax);
  }
  return {scaleX_ * cy, scaleX_ * sy, -scaleY_ * sx, scaleY_ * cx, x_, y_};
}

void DisplayObject::setMatrix(const Matrix& m) {
  if (!finite(m.a) || !finite(m.b) || !finite(m.c) || !finite(m.d) || !finite(m.tx) ||
      !finite(m.ty)) {
    return;
  }
  double sx = std::sqrt(m.a * m.a + m.b * m.b);
  double sy = std::sqrt(m.c * m.c + m.d * m.d);
  // A mirrored matrix keeps its x axis flipped (negative scaleX), so that mirroring by scaleX
  // survives a matrix round trip.
  double angX = m.determinant() < 0 ? std::atan2(-m.b, -m.a) : std::atan2(m.b, m.a);
  if (m.determinant() < 0) sx = -sx;
  double angY = std::atan2(-m.c, m.d);
  if (sx == 0) angX = angY;
  if (sy == 0) angY = angX;
  double skew = angY - angX;
  // Keep the skew in (-pi, pi] so that an unskewed matrix reads back with skew 0.
  skew = normaliseDegrees(skew / kDegToRad) * kDegToRad;
  if (std::abs(skew) < 1e-12) skew = 0;
  x_ = m.tx, y_ = m.ty, scaleX_ = sx, scaleY_ = sy;
  rotation_ = normaliseDegrees(angX / kDegToRad);
  skew_ = skew;
  visualChanged();
}

Matrix DisplayObject::displayMatrix() const {
  Matrix m = matrix();
  if (scrollRect_) {
    Matrix shift{1, 0, 0, 1, -scrollRect_->x, -scrollRect_->y};
    return shift.then(m);
  }
  return m;
}

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = displayMatrix();
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = m.then(p->displayMatrix());
  return m;
}

// --- Tree links ------------------------------------------------------------------------------
void DisplayObject::removeFromParent() {
  if (parent_) parent_->removeChild(this);
}

DisplayObject* DisplayObject::root() const {
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return const_cast<DisplayObject*>(o);
}

Stage* DisplayObject::stage() const {
  DisplayObject* r = root();
  return r->isStage_ ? static_cast<Stage*>(r) : nullptr;
}

EventDispatcher* DisplayObject::eventParent() const {
  return parent_;
}

// --- Clipping and masks ----------------------------------------------------------------------
void DisplayObject::setScrollRect(std::optional<Rect> r) {
  if (r && (!finite(r->x) || !finite(r->y) || !finite(r->width) || !finite(r->height))) return;
  if (r == scrollRect_) return;
  scrollRect_ = r;
  visualChanged();
}

void DisplayObject::setMask(DisplayObjectPtr m) {
  if (m.get() == this) m.reset();  // an object cannot clip itself
  if (m == mask_) return;
  if (mask_) mask_->maskOwner_ = nullptr;
  if (m && m->maskOwner_) {
    DisplayObject* previous = m->maskOwner_;
    previous->mask_.reset();
    previous->visualChanged();
  }
  mask_ = std::move(m);
  if (mask_) mask_->maskOwner_ = this;
  visualChanged();
}

bool DisplayObject::clipAllows(Point local) const {
  if (scrollRect_ && !scrollRect_->contains(local.x, local.y)) return false;
  if (mask_) {
    Point global = concatenatedMatrix().apply(local);
    Matrix maskToStage = mask_->concatenatedMatrix();
    if (maskToStage.determinant() == 0) return false;  // a collapsed mask shows nothing
    if (!mask_->hitTestLocal(maskToStage.inverted().apply(global))) return false;
  }
  return true;
}

// --- Bounds and hit tests --------------------------------------------------------------------
Rect DisplayObject::boundsIn(const Matrix& toTarget, bool& any, bool visibleOnly) const {
  if (scrollRect_) {
    any = true;
    return toTarget.transformRect(
        {scrollRect_->x, scrollRect_->y, scrollRect_->width, scrollRect_->height});
  }
  Rect r;
  Rect own = contentBounds();
  if (own.width > 0 || own.height > 0) {
    r = toTarget.transformRect(own);
    any = true;
  }
  if (auto* c = asContainer(this)) {
    for (const auto& child : c->children()) {
      if (visibleOnly && (!child->visible() || child->isMask())) continue;
      bool childAny = false;
      Rect cr = child->boundsIn(child->displayMatrix().then(toTarget), childAny, visibleOnly);
      if (!childAny) continue;
      if (!any) {
        r = cr;
        any = true;
      } else {
        double l = std::min(r.x, cr.x), t = std::min(r.y, cr.y);
        double rr = std::max(r.right(), cr.right()), b = std::max(r.bottom(), cr.bottom());
        r = {l, t, rr - l, b - t};
      }
    }
  }
  return r;
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
  Matrix m;
  if (targetSpace && targetSpace != this) {
    m = concatenatedMatrix().then(targetSpace->concatenatedMatrix().inverted());
  }
  bool any = false;
  Rect r = boundsIn(m, any);
  if (!any) {
    Point o = m.apply({0, 0});
    return {o.x, o.y, 0, 0};
  }
  return r;
}

Rect DisplayObject::getGlobalBounds() const {
  bool any = false;
  Matrix m = concatenatedMatrix();
  Rect r = boundsIn(m, any);
  if (!any) {
    Point o = m.apply({0, 0});
    return {o.x, o.y, 0, 0};
  }
  return r;
}

Rect DisplayObject::getVisibleGlobalBounds() const {
  bool any = false;
  Matrix m = concatenatedMatrix();
  Rect r = boundsIn(m, any, true);
  if (!any) {
    Point o = m.apply({0, 0});
    return {o.x, o.y, 0, 0};
  }
  return r;
}

Point DisplayObject::localToGlobal(Point p) const {
  return concatenatedMatrix().apply(p);
}

Point DisplayObject::globalToLocal(Point p) const {
  return concatenatedMatrix().inverted().apply(p);
}

bool DisplayObject::hitTestLocal(Point local) const {
  if (!clipAllows(local)) return false;
  if (hitContent(local)) return true;
  if (auto* c = asContainer(this)) {
    const auto& kids = c->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      const DisplayObject& child = **it;
      if (!child.visible() || child.isMask()) continue;
      Matrix m = child.displayMatrix();
      if (m.determinant() == 0) continue;  // collapsed to a line or a point: covers nothing
      if (child.hitTestLocal(m.inverted().apply(local))) return true;
    }
  }
  return false;
}

bool DisplayObject::ancestorsShow(Point stagePoint) const {
  for (const DisplayObject* p = parent_; p; p = p->parent_) {
    if (!p->scrollRect_ && !p->mask_) continue;
    Matrix toStage = p->concatenatedMatrix();
    if (toStage.determinant() == 0) return false;
    if (!p->clipAllows(toStage.inverted().apply(stagePoint))) return false;
  }
  return true;
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
  if (!shapeFlag) {
    Rect b = getGlobalBounds();
    return b.contains(stageX, stageY);
  }
  Point p{stageX, stageY};
  Matrix toStage = concatenatedMatrix();
  if (toStage.determinant() == 0 || !ancestorsShow(p)) return false;
  return hitTestLocal(toStage.inverted().apply(p));
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  return getGlobalBounds().intersects(other.getGlobalBounds());
}

// --- Filters ---------------------------------------------------------------------------------
void DisplayObject::setFilters(std::vector<BlurFilter> f) {
  if (f == filters_) return;
  filters_ = std::move(f);
  visualChanged();
}

// --- Versions --------------------------------------------------------------------------------
void DisplayObject::contentChanged() {
  ++contentVersion_;
  visualChanged();
}

// A mask's change shows on the object it masks, which may sit elsewhere in the tree, so that
// object's chain bumps too (a few levels at most: masks that mask each other's owners end).
// A change inside a hidden ancestor shows nowhere: the bump stops there (a hidden clip that
// keeps playing must not make every frame draw again). The hidden object's own changes,
// its visibility above all, still go up.
void DisplayObject::visualChanged() {
  bumpTree(this, 0);
}

void DisplayObject::bumpTree(DisplayObject* from, int depth) {
  for (DisplayObject* o = from; o; o = o->parent_) {
    ++o->treeVersion_;
    if (o->maskOwner_ && depth < 4) bumpTree(o->maskOwner_, depth + 1);
    if (!o->visible_ && o != from && !o->maskOwner_) break;
  }
}

}  // namespace plat
