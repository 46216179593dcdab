// ScrollController: attach and detach, the touch model, the finger, glide, spring and animated
// steps, paging and the scroll bars.
//
// Sections: geometry helpers, attach and detach, scrolling to points, touch model, frame steps,
// paging, scroll bars.
#include "app/core/scroll/ScrollController.h"

#include <algorithm>
#include <cmath>

#include "platform/events/event.h"
#include "platform/loop/timer.h"
#include "platform/util/trace.h"

namespace app {

using plat::Point;
using plat::Rect;

namespace {

// Keyed so that detaching can remove them although their tokens are not kept (they hold the
// scroller alive while attached).
constexpr std::string_view kPressKey = "ScrollController.press";
constexpr std::string_view kRestrictKey = "ScrollController.restrict";

Rect truncated(const Rect& r) {
  return {std::trunc(r.x), std::trunc(r.y), std::trunc(r.width), std::trunc(r.height)};
}

double sign(double v) {
  return v < 0 ? -1 : 1;
}

}  // namespace

std::shared_ptr<ScrollController> ScrollController::create() {
  // The constructor is private, so std::make_shared cannot reach it. The shared_ptr must exist
  // before attaching, which calls shared_from_this.
  return std::shared_ptr<ScrollController>(new ScrollController());
}

ScrollController::~ScrollController() {
  removeScrollControll();
}

// --- Geometry helpers ----------------------------------------------------------------------------

Rect ScrollController::contentExtent() const {
  // An attach sets exactly one of the two: the caller's rectangle, or the extent measured from the
  // content.
  if (contentRect_) return *contentRect_;
  if (measuredExtent_) return *measuredExtent_;
  return {};
}

Point ScrollController::windowSize() const {
  if (!content_ || !content_->scrollRect()) return {};
  return {content_->scrollRect()->width, content_->scrollRect()->height};
}

Point ScrollController::scrollPosition() const {
  if (!content_ || !content_->scrollRect()) return {0, 0};
  return {content_->scrollRect()->x, content_->scrollRect()->y};
}

ScrollController::Axis ScrollController::axisX() const {
  Rect e = contentExtent();
  return {scrollPosition().x, e.x, e.width, windowSize().x};
}

ScrollController::Axis ScrollController::axisY() const {
  Rect e = contentExtent();
  return {scrollPosition().y, e.y, e.height, windowSize().y};
}

// 0 at the start, 1 at the end; for an extent no longer than the window: 0 exactly at the
// start, -1 before it, 2 after it.
double ScrollController::relative(const Axis& a) {
  // With extent 1000 from 0 and window 400, position 300 gives 300 / 600 = 0.5, -60 gives -0.1 and
  // 660 gives 1.1. The cases below also keep an extent equal to the window from dividing by zero.
  if (a.extent > a.window) return (a.pos - a.start) / (a.extent - a.window);
  if (a.pos == a.start) return 0;
  return a.pos < a.start ? -1 : 2;
}

bool ScrollController::withinContentArea() const {
  double rx = relative(axisX()), ry = relative(axisY());
  return rx >= 0 && rx <= 1 && ry >= 0 && ry <= 1;
}

Rect ScrollController::viewport() {
  // Computed once and kept until the next attach or detach, so a container that changes size while
  // attached keeps its old viewport here.
  if (!viewport_) {
    auto c = container_.lock();
    viewport_ = c ? truncated(c->getBounds(c.get())) : Rect{};
  }
  return *viewport_;
}

// --- Attach and detach ---------------------------------------------------------------------------

void ScrollController::addScrollControll(
    plat::DisplayObjectPtr content, const std::shared_ptr<plat::DisplayObjectContainer>& container,
    std::optional<Rect> containerViewport, std::optional<Rect> contentRect, double scaleRatio,
    double scrollratio) {
  scrollUpto_ = scrollratio;
  if (scaleRatio > 0) scaleRatio_ = scaleRatio;
  if (content_ || !container_.expired()) {
    plat::trace("ScrollController Error - This controller is already in use.");
    return;
  }
  if (!content || !container) {
    plat::trace("ScrollController Error - content and container can't be null.");
    return;
  }
  content_ = std::move(content);
  container_ = container;
  measuredExtent_.reset();
  viewport_.reset();

  // Where the window may stop.
  if (contentRect) {
    Rect own = truncated(container->getBounds(container.get()));
    Rect r = truncated(*contentRect);
    // The extent is never smaller than the container seen in content units: a container 800 wide
    // with a scaleRatio of 2 gives at least 400.
    r.width = std::max(r.width, own.width / scaleRatio_);
    r.height = std::max(r.height, own.height / scaleRatio_);
    contentRect_ = r;
  } else {
    contentRect_.reset();
    Rect onStage = content_->getGlobalBounds();
    double w = onStage.width * scrollUpto_, h = onStage.height * scrollUpto_;
    // Turns stage lengths into content units. Subtracting the mapped origin removes the content's
    // offset, and hypot gives the length even when the content is rotated. A content 300 wide on
    // stage at scale 0.5 measures 600.
    Point o = content_->globalToLocal({0, 0});
    Point px = content_->globalToLocal({w, 0});
    Point py = content_->globalToLocal({0, h});
    measuredExtent_ = Rect{0, 0, std::trunc(std::hypot(px.x - o.x, px.y - o.y)),
                           std::trunc(std::hypot(py.x - o.x, py.y - o.y))};
  }
  Point at = scrollPosition();
  if (!contentExtent().contains(at.x, at.y)) scrollToOrigin(false);

  // The window: the viewport's size in content units, at the extent's top-left.
  viewport_ = containerViewport ? *containerViewport : viewport();
  Rect vp = *viewport_;
  if (contentRect_) {
    contentRect_->width = std::max(contentRect_->width, vp.width);
    contentRect_->height = std::max(contentRect_->height, vp.height);
  }
  // The corners go from container to stage to content coordinates, so the window shrinks as the
  // content is scaled up: a viewport 800 wide over content at scale 2 makes a window of 400.
  Point tl = content_->globalToLocal(container->localToGlobal({vp.left(), vp.top()}));
  Point br = content_->globalToLocal(container->localToGlobal({vp.right(), vp.bottom()}));
  Rect extent = contentExtent();
  content_->setScrollRect(
      Rect{extent.x, extent.y, std::trunc(br.x - tl.x), std::trunc(br.y - tl.y)});
  // Two equal positions mean no velocity to glideStep, so the scroller starts at rest.
  t1_ = t2_ = scrollPosition();
  speed_ = {};

  makeScrollbars();

  // The press and restrict listeners keep the scroller alive while it is attached.
  auto self = shared_from_this();
  container
      ->addEventListener(plat::ev::MOUSE_DOWN,
                         [self](plat::Event& e) {
                           if (auto* p = dynamic_cast<plat::PointerEvent*>(&e)) self->onPress(*p);
                         },
                         {.key = {this, kPressKey}})
      .detach();
  // An event of this type without pointer data counts as a release at the last known finger
  // position.
  container
      ->addEventListener(SCROLL_RESTRICT,
                         [self](plat::Event& e) {
                           auto* p = dynamic_cast<plat::PointerEvent*>(&e);
                           self->onRelease(p ? Point{p->stageX, p->stageY} : self->currentFinger_);
                         },
                         {.key = {this, kRestrictKey}})
      .detach();
}

void ScrollController::removeScrollControll() {
  // Removing the press listener may drop the last reference to this scroller.
  auto keep = weak_from_this().lock();
  auto container = container_.lock();
  if (content_) content_->setScrollRect(std::nullopt);
  moveToken_.cancel();
  outToken_.cancel();
  upToken_.cancel();
  frameToken_.cancel();
  fadeDelayToken_.cancel();
  fadeFrameToken_.cancel();
  if (container) {
    container->removeEventListener(plat::ev::MOUSE_DOWN, {this, kPressKey});
    container->removeEventListener(SCROLL_RESTRICT, {this, kRestrictKey});
    // frameStep turns the children's pointer input off during a glide; detaching in the middle of
    // one would otherwise leave them without taps.
    container->setMouseChildren(true);
    for (auto* bar : {&vBar_, &hBar_}) {
      if (*bar && (*bar)->parent() == container.get()) container->removeChild(*bar);
    }
  }
  vBar_.reset();
  hBar_.reset();
  content_.reset();
  container_.reset();
  viewport_.reset();
  contentRect_.reset();
  measuredExtent_.reset();
  touching_ = pendingMove_ = false;
  animated_ = false;
  pagingLock_ = false;
  speed_ = t1_ = t2_ = {};
}

// --- Scrolling to points -------------------------------------------------------------------------

void ScrollController::scrollTo(Point position, bool animated) {
  if (!content_ || !content_->scrollRect()) return;
  if (animated) {
    startAnimatedScroll(position);
    return;
  }
  setWindowPosition(position);
  // Both history points move along with the window, or the next glide would read the jump as
  // velocity.
  t1_ = t2_ = position;
  updateScrollbars();
}

void ScrollController::scrollToOrigin(bool animated, double duration) {
  // Written even for an immediate scroll. The other animated scrolls, paging included, take
  // whatever duration was written last.
  FORCED_ANIMATED_SCROLLING_MIN_DURATION = duration;
  Rect e = contentExtent();
  scrollTo({e.x, e.y}, animated);
}

void ScrollController::scrollToTop(bool animated, double duration) {
  FORCED_ANIMATED_SCROLLING_MIN_DURATION = duration;
  scrollTo({scrollPosition().x, contentExtent().y}, animated);
}

void ScrollController::scrollToBottom(bool animated) {
  scrollTo({scrollPosition().x, contentExtent().bottom() - windowSize().y}, animated);
}

void ScrollController::scrollToLeft(bool animated) {
  scrollTo({contentExtent().x, scrollPosition().y}, animated);
}

void ScrollController::scrollToRight(bool animated) {
  scrollTo({contentExtent().right() - windowSize().x, scrollPosition().y}, animated);
}

void ScrollController::setWindowPosition(Point p) {
  // Only the origin changes; the size stays as attached. The scroll rectangle must exist: scrollTo
  // and frameStep return early without one.
  Rect r = *content_->scrollRect();
  r.x = p.x;
  r.y = p.y;
  content_->setScrollRect(r);
}

void ScrollController::startAnimatedScroll(Point target) {
  Point at = scrollPosition();
  double d = FORCED_ANIMATED_SCROLLING_MIN_DURATION;
  animTarget_ = target;
  // Speed is distance over duration, capped for each axis. 500 units in 100 ms run at 5 per ms;
  // 2000 would need 20, are capped at 10 and take 200 ms, which is why the duration is a minimum.
  animSpeed_ = {std::min(FORCED_ANIMATED_SCROLLING_MAX_SPEED, std::abs(target.x - at.x) / d),
                std::min(FORCED_ANIMATED_SCROLLING_MAX_SPEED, std::abs(target.y - at.y) / d)};
  animated_ = true;
  // The first step measures its time from here; without this it would count the whole idle time
  // since the last frame and jump.
  lastFrameTime_ = plat::getTimer();
  startFrames();
}

// --- Touch model ---------------------------------------------------------------------------------

void ScrollController::startFrames() {
  auto c = container_.lock();
  // At most one frame listener is active, so a press during a glide does not make the motion step
  // twice per frame.
  if (!c || frameToken_.active()) return;
  frameToken_ = c->addEventListener(plat::ev::ENTER_FRAME, [this](plat::Event&) {
    // The lock keeps the scroller alive for the whole step, since a listener of the position event
    // may detach it and drop the last reference.
    if (auto keep = weak_from_this().lock()) frameStep();
  });
}

void ScrollController::stopFrames() {
  frameToken_.cancel();
}

void ScrollController::onPress(const plat::PointerEvent& e) {
  auto c = container_.lock();
  // While a page snap is under way presses are ignored; frameStep lifts the lock once the window
  // is at rest.
  if (!c || pagingLock_) return;
  touching_ = true;
  // lastFrameTime_ is left alone here, so onRelease can compare the two and tell whether a frame
  // has run since the press.
  lastPressTime_ = plat::getTimer();
  previousFinger_ = currentFinger_ = {e.stageX, e.stageY};
  auto weak = weak_from_this();
  // Wraps a member function as a listener that holds the scroller weakly, unlike the press
  // listener, and ignores events that carry no pointer data.
  auto pointer = [weak](void (ScrollController::*fn)(const plat::PointerEvent&)) {
    return [weak, fn](plat::Event& e) {
      auto self = weak.lock();
      auto* p = dynamic_cast<plat::PointerEvent*>(&e);
      if (self && p) (self.get()->*fn)(*p);
    };
  };
  if (!moveToken_.active())
    moveToken_ = c->addEventListener(plat::ev::MOUSE_MOVE, pointer(&ScrollController::onMove));
  if (!outToken_.active())
    outToken_ = c->addEventListener(plat::ev::MOUSE_OUT, pointer(&ScrollController::onOut));
  if (!upToken_.active()) {
    upToken_ = c->addEventListener(plat::ev::MOUSE_UP, [weak](plat::Event& e) {
      auto self = weak.lock();
      auto* p = dynamic_cast<plat::PointerEvent*>(&e);
      if (self && p) self->onRelease({p->stageX, p->stageY});
    });
  }
  startFrames();
}

void ScrollController::onMove(const plat::PointerEvent& e) {
  // Moves are only recorded. The next frame step covers the whole way from previousFinger_ at
  // once, however many moves arrived in between, and pendingMove_ lets it do so even if the finger
  // has been lifted by then.
  currentFinger_ = {e.stageX, e.stageY};
  pendingMove_ = true;
}

// Moving between children of the container sends outs too; only leaving its area counts.
void ScrollController::onOut(const plat::PointerEvent& e) {
  auto c = container_.lock();
  if (!c) return;
  if (!c->getGlobalBounds().contains(e.stageX, e.stageY)) onRelease({e.stageX, e.stageY});
}

void ScrollController::onRelease(Point stagePoint) {
  if (!content_) return;
  // The step and the paging below dispatch events whose listeners may detach the scroller; this
  // reference keeps it alive until the end.
  auto keep = shared_from_this();
  touching_ = false;
  moveToken_.cancel();
  outToken_.cancel();
  upToken_.cancel();
  // A press at 1016 after a frame at 1000 has had no step yet.
  if (lastPressTime_ > lastFrameTime_) {
    // No frame ran since the press: a still tap halts a glide; a quick swipe still counts.
    if (currentFinger_ == stagePoint)
      stopAllMovement();
    else
      frameStep();
  }
  // content_ is tested again because the step above may have let a listener detach the scroller.
  if (pagingEnabled && content_) {
    // Dropped so that a leftover finger move is not applied once the page animation has ended.
    pendingMove_ = false;
    applyPaging();
  }
}

// --- Frame steps ---------------------------------------------------------------------------------

void ScrollController::frameStep() {
  if (!content_ || !content_->scrollRect()) return;
  double now = plat::getTimer();
  double dt = now - lastFrameTime_;
  // A release can run a step in the same millisecond as a frame. Skipping it keeps the divisions
  // by dt defined.
  if (dt == 0) return;
  lastFrameTime_ += dt;

  // An animated scroll wins over the finger, and the finger over the glide, so dragging does not
  // disturb a running animation.
  if (animated_)
    animatedStep(dt);
  else if (touching_ || pendingMove_)
    fingerStep(dt);
  else
    glideStep(dt);
  if (!content_) return;  // a listener of the position event detached us

  bool still = speed_.x == 0 && speed_.y == 0;
  // Frames go on while the finger is down, while the smoothed speed is still decaying, or while
  // the window is beyond an edge and has to spring back.
  if (!animated_ && !touching_ && still && withinContentArea()) {
    pagingLock_ = false;
    stopFrames();
    fadeScrollbars();
  }
  // Items of the content take taps only while nothing glides.
  if (auto c = container_.lock()) c->setMouseChildren(still);
}

void ScrollController::fingerStep(double dt) {
  // Both points go through the same transform, so their difference is the finger's travel in
  // content units. It is taken as old minus new because the window moves against the finger: a
  // finger going up from 300 to 280 moves the window 20 down at scale 1.
  Point a = content_->globalToLocal(previousFinger_);
  Point b = content_->globalToLocal(currentFinger_);
  Point move{a.x - b.x, a.y - b.y};
  if (!horizontalScrollingEnabled) move.x = 0;
  if (!verticalScrollingEnabled) move.y = 0;
  double rx = relative(axisX()), ry = relative(axisY());
  // Beyond an edge the window follows at half the finger's travel, 10 units for 20, which feels
  // like resistance.
  if (rx < 0 || rx > 1) move.x *= BOUNCING_FINGER_SLOW_DOWN_COEF;
  if (ry < 0 || ry > 1) move.y *= BOUNCING_FINGER_SLOW_DOWN_COEF;
  moveStep(move, {SCROLLING_MAX_SPEED, SCROLLING_MAX_SPEED}, false, dt);
  previousFinger_ = currentFinger_;
  pendingMove_ = false;
}

// A unit mass on a damped spring, stepped implicitly: free glide with light friction inside the
// extent; beyond an edge heavy friction and a spring toward a point just inside it.
void ScrollController::glideStep(double dt) {
  bool stopAfter = false;
  auto axis = [&](const Axis& a, double x1, double x2) {
    double r = relative(a);
    double f = FREE_SCROLLING_FRICTION_COEF, k = 0, x0 = 0;
    if (r < 0) {
      // The anchor lies 10 units inside so that the spring carries the window across the edge
      // instead of creeping up to it. From rest at the edge a 16 ms step still moves about 1.36
      // units, above SCROLLING_MIN_AMPLITUDE, so moveStep does not drop it.
      f = BOUNCING_FRICTION_COEF, k = BOUNCING_SPRING_RATE, x0 = a.start + SPRING_ANCHOR_OFFSET;
    } else if (r > 1) {
      f = BOUNCING_FRICTION_COEF, k = BOUNCING_SPRING_RATE;
      x0 = a.start + a.extent - a.window - SPRING_ANCHOR_OFFSET;
    }
    double dt2 = dt * dt;
    // Solves (x - 2*x1 + x2) / dt2 + f * (x - x1) / dt + k * (x - x0) = 0 for the new position x,
    // with velocity implied by x1 - x2. Inside the extent, x2 = 90, x1 = 100 and dt = 10 give
    // about 109.99. Beyond the start at 0, resting at -50 with dt = 16 gives about -41.9.
    double x = (x1 * (f / dt + 2 / dt2) - x2 / dt2 + k * x0) / (1 / dt2 + f / dt + k);
    double end = a.start + a.extent;
    // Coming back from outside, the window lands exactly on the edge and all motion ends. Crossing
    // outward is not cut, so a fast glide overshoots and then springs back.
    if (x1 < a.start && x >= a.start) {
      x = a.start;
      stopAfter = true;
    } else if (x1 + a.window > end && x + a.window <= end) {
      x = end - a.window;
      stopAfter = true;
    }
    return x - a.pos;
  };
  Point move{axis(axisX(), t1_.x, t2_.x), axis(axisY(), t1_.y, t2_.y)};
  moveStep(move, {SCROLLING_MAX_SPEED, SCROLLING_MAX_SPEED}, stopAfter, dt);
}

void ScrollController::animatedStep(double dt) {
  Point at = scrollPosition();
  Point rest{animTarget_.x - at.x, animTarget_.y - at.y};
  // moveStep caps the remaining distance by animSpeed_, so the last step covers just what is left
  // and the frame after it ends the animation here. A distance of 500 at 5 per ms takes 80 units
  // per 16 ms frame, then a final 20.
  if (rest.x == 0 && rest.y == 0) {
    stopAllMovement();
    animated_ = false;
    return;
  }
  // A step that starts inside the extent stops on its edge for this frame.
  bool stopAfter = false;
  auto cut = [&](const Axis& a, double last, double& r) {
    double endPos = a.start + a.extent - a.window;
    // Going from 30 toward -50 the window first comes to rest on 0. The next step starts on the
    // edge, not inside, so it is not cut and the scroll goes on to -50; after the animation the
    // spring brings the window back.
    if (last > a.start && a.pos + r < a.start) {
      r = a.start - a.pos;
      stopAfter = true;
    } else if (last < endPos && a.pos + r > endPos) {
      r = endPos - a.pos;
      stopAfter = true;
    }
  };
  cut(axisX(), t1_.x, rest.x);
  cut(axisY(), t1_.y, rest.y);
  moveStep(rest, animSpeed_, stopAfter, dt);
}

void ScrollController::moveStep(Point move, Point caps, bool stopAfter, double dt) {
  auto limit = [&](double m, const Axis& a, double cap) {
    double to = a.pos + m;
    // Moves under one unit are dropped so that a glide ends instead of creeping. Exempt are
    // animated scrolls, which must reach their target, and moves that land exactly on an edge.
    if (std::abs(m) < SCROLLING_MIN_AMPLITUDE && !animated_ && to != a.start &&
        to != a.start + a.extent - a.window)
      m = 0;
    // 200 units in 16 ms would be 12.5 per ms; with a cap of 6 the step becomes 96.
    if (std::abs(m) / dt > cap) m = cap * dt * sign(m);
    return m;
  };
  move.x = limit(move.x, axisX(), caps.x);
  move.y = limit(move.y, axisY(), caps.y);
  bool moved = move.x != 0 || move.y != 0;
  if (moved && touching_) showScrollbars();
  Point at = scrollPosition();
  Point now{at.x + move.x, at.y + move.y};
  if (moved) setWindowPosition(now);
  if (stopAfter) {
    stopAllMovement();
  } else {
    auto smooth = [&](double s, double m) {
      // Averages the new speed with the old one. A move of 32 in 16 ms from rest gives 1, a second
      // one 1.5. Without movement the value halves each step, so from 1 it falls under the minimum
      // and becomes 0 after seven, which is what frameStep waits for.
      double v = SPEED_SMOOTHING * (m / dt + s);
      return std::abs(v) < SCROLLING_MIN_SPEED ? 0.0 : v;
    };
    speed_ = {smooth(speed_.x, move.x), smooth(speed_.y, move.y)};
    // The older point takes over the previous position before t1_ is overwritten; swapped, both
    // would be equal and the glide would lose its velocity.
    t2_ = t1_;
    t1_ = now;
  }
  updateScrollbars();
  // Dispatched last, when position, history and bars agree, because a listener may scroll or
  // detach from here.
  if (moved) dispatchEvent(SCROLL_POSITION_CHANGE);
}

void ScrollController::stopAllMovement() {
  // Both parts are needed: speed_ drives the rest test and the paging direction, while the glide
  // takes its velocity from t1_ and t2_.
  speed_ = {};
  t1_ = t2_ = scrollPosition();
}

// --- Paging --------------------------------------------------------------------------------------

void ScrollController::applyPaging() {
  // Beyond an edge no page is chosen; the spring brings the window back instead.
  if (!withinContentArea() || pagingLock_) return;
  pagingLock_ = true;
  Rect e = contentExtent();
  Point win = windowSize(), at = scrollPosition();
  auto page = [](double pos, double start, double window, double speed, double current) {
    // Picks the nearest page: position 500 with window 400 gives floor(700 / 400) = 1. If that is
    // already the current page, a release with speed left turns one page further in its direction,
    // so a short flick is enough.
    double p = window > 0 ? std::floor((pos - start + window / 2) / window) : 0;
    if (speed > 0 && p == current) return p + 1;
    if (speed < 0 && p == current) return p - 1;
    return p;
  };
  setPage({page(at.x, e.x, win.x, speed_.x, currentPage.x),
           page(at.y, e.y, win.y, speed_.y, currentPage.y)},
          true);
}

void ScrollController::scrollToPage(int position, bool animated) {
  if (!attached() || horizontalScrollingEnabled == verticalScrollingEnabled) return;
  Point page = horizontalScrollingEnabled ? Point{double(position), currentPage.y}
                                          : Point{currentPage.x, double(position)};
  setPage(page, animated);
}

void ScrollController::setPage(Point page, bool animated) {
  if (!(page == currentPage)) {
    currentPage = page;
    // Sent before the scroll starts, so a listener sees the new currentPage with the old window
    // position. If it detaches the scroller, scrollTo below finds no content and returns.
    dispatchEvent(PAGE_CHANGE);
  }
  Rect e = contentExtent();
  Point win = windowSize();
  // Runs even when the page is unchanged, which pulls a slightly dragged window back to its page.
  scrollTo({e.x + page.x * win.x, e.y + page.y * win.y}, animated);
}

// --- Scroll bars ---------------------------------------------------------------------------------

void ScrollController::makeScrollbars() {
  for (auto* bar : {&vBar_, &hBar_}) {
    *bar = std::make_shared<plat::Shape>();
    (*bar)->setCacheAsBitmap(true);
    (*bar)->setAlpha(1);
  }
  updateScrollbars();
}

void ScrollController::updateScrollbars() {
  auto c = container_.lock();
  if (!c || !vBar_ || !hBar_ || !content_) return;
  for (auto* bar : {&vBar_, &hBar_}) {
    // A bar that was taken out of the container is put back at the next update.
    if ((*bar)->parent() != c.get()) c->addChild(*bar);
  }
  Rect e = contentExtent();
  Point win = windowSize();
  // Requiring an extent longer than the window also keeps the length and position formulas in draw
  // from dividing by zero.
  bool showV = verticalScrollingEnabled && displayVerticalScrollbar && e.height > win.y;
  bool showH = horizontalScrollingEnabled && displayHorizontalScrollbar && e.width > win.x;
  vBar_->setVisible(showV);
  hBar_->setVisible(showH);
  if (!showV && !showH) return;

  Rect vp = viewport();
  plat::Matrix m = content_->matrix();
  // The bars take on the content's scale but not its offset, so their sizes are in content units:
  // a thickness of 10 appears as 20 in the container when the content is scaled by 2.
  m.tx = m.ty = 0;
  // Bar length, shortened by how far the window is pulled beyond an edge; r in [0, 1] places it.
  auto draw = [&](plat::Shape& bar, const Axis& a, bool vertical) {
    // The bar is to the window as the window is to the extent: window 400 in extent 800 gives 200.
    // An extent of 3200 would give 50 and is raised to the minimum of 100.
    double len = std::max(SCROLLBAR_MIN_LENGTH_WHEN_FREE, a.window * a.window / a.extent);
    double r = relative(a);
    // With window 400 and r = -0.1 the bar loses 40 units, going from 200 to 160.
    double over = r < 0 ? a.window * -r : r > 1 ? a.window * (r - 1) : 0;
    if (over != 0) len = std::max(SCROLLBAR_MIN_LENGTH_WHEN_BOUNCING, len - over);
    bar.setMatrix(m);
    auto& g = bar.graphics();
    g.clear();
    g.beginFill(SCROLLBAR_COLOR, SCROLLBAR_ALPHA);
    if (vertical)
      g.drawRoundRect(0, 0, SCROLLBAR_THICKNESS, len, SCROLLBAR_CORNER_RADIUS,
                      SCROLLBAR_CORNER_RADIUS);
    else
      g.drawRoundRect(0, 0, len, SCROLLBAR_THICKNESS, SCROLLBAR_CORNER_RADIUS,
                      SCROLLBAR_CORNER_RADIUS);
    g.endFill();
    // Beyond an edge the shortened bar stays at the end of its track instead of leaving the
    // viewport.
    double rc = std::clamp(r, 0.0, 1.0);
    if (vertical) {
      bar.setX(vp.right() - bar.width() - SCROLLBAR_SIDE_MARGIN);
      bar.setY(vp.top() + (vp.height - len * bar.scaleY()) * rc);
    } else {
      bar.setX(vp.left() + (vp.width - len * bar.scaleX()) * rc);
      bar.setY(vp.bottom() - bar.height() - SCROLLBAR_SIDE_MARGIN);
    }
  };
  if (showV) draw(*vBar_, axisY(), true);
  if (showH) draw(*hBar_, axisX(), false);
}

void ScrollController::showScrollbars() {
  // Cancels both phases, the waiting delay and the running fade, so a bar shown again by a drag
  // does not go on fading.
  fadeDelayToken_.cancel();
  fadeFrameToken_.cancel();
  if (vBar_) vBar_->setAlpha(1);
  if (hBar_) hBar_->setAlpha(1);
}

void ScrollController::fadeScrollbars() {
  if (!vBar_ || !hBar_) return;
  fadeDelayToken_.cancel();
  fadeFrameToken_.cancel();
  fadeDelayToken_ = plat::delayedCall(SCROLLBAR_FADEOUT_DELAY, [this] {
    auto keep = weak_from_this().lock();
    if (!keep || !vBar_) return;
    // The motion's frame listener has stopped by now, so the fade runs on a listener of its own;
    // the one on the vertical bar fades both.
    fadeFrameToken_ = vBar_->addEventListener(plat::ev::ENTER_FRAME, [this](plat::Event&) {
      if (auto keep = weak_from_this().lock()) fadeFrame();
    });
  });
}

void ScrollController::fadeFrame() {
  bool done = true;
  for (auto* bar : {&vBar_, &hBar_}) {
    if (!*bar) continue;
    double a = std::max(0.0, (*bar)->alpha() - SCROLLBAR_FADE_STEP);
    // Five steps of 0.2 from 1 can leave a tiny rounding remainder; taking it as 0 ends the fade
    // on the fifth frame.
    if (a < 1e-9) a = 0;
    (*bar)->setAlpha(a);
    if (a > 0) done = false;
  }
  if (done) fadeFrameToken_.cancel();
}

}  // namespace app
