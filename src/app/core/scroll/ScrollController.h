// ScrollController: the kinetic touch scroller. A content clip is shown through a window that
// follows the finger, glides on with friction after release, springs back when pulled beyond an
// end, scrolls to a point at once or animated, can snap to whole pages, and has two fading bars.
//
// Sections: constants and settings, attach and detach, scrolling to points, paging, inspection.
//
// Who calls what: a screen (normally through addScroll of the scroll registry) makes one with
// create(), attaches it to a content and a touch area (the container, which receives the
// pointer and holds the content and the bars), and detaches it when the screen goes. The
// scroller then reacts to presses on the container on its own.
//
// Lifetime: while attached, the container's press listener holds the scroller, so an attached
// scroller keeps working as long as its container lives even if nobody else keeps it;
// removeScrollControll lets go. The scroller holds the container weakly and the content strongly.
//
// Per-frame work (ENTER_FRAME on the container) runs only from a press or an animated scroll
// until the window is at rest within the content; the bar fade then runs a few frames more.
// Times come from the runtime's millisecond clock (plat::getTimer). Main thread only.
#pragma once

#include <memory>
#include <optional>

#include "platform/display/container.h"
#include "platform/display/geom.h"
#include "platform/events/event_dispatcher.h"
#include "platform/events/token.h"

namespace app {

class ScrollController : public plat::EventDispatcher,
                         public std::enable_shared_from_this<ScrollController> {
 public:
  // --- Constants and settings --------------------------------------------------------------
  // Dispatched on the scroller after each frame step that moved the window.
  static constexpr const char* SCROLL_POSITION_CHANGE = "ScrollPositionChange";
  // Dispatched on the scroller when currentPage changes.
  static constexpr const char* PAGE_CHANGE = "PageChange";
  // A pointer event of this type dispatched on the container ends the drag as a release there.
  static constexpr const char* SCROLL_RESTRICT = "ScrollRestrict";

  // Motion, in content units and milliseconds.
  static constexpr double SCROLLING_MIN_AMPLITUDE = 1;
  static constexpr double SCROLLING_MIN_SPEED = 0.01;
  static constexpr double SCROLLING_MAX_SPEED = 6;
  static constexpr double FREE_SCROLLING_FRICTION_COEF = 0.0001;
  static constexpr double BOUNCING_FRICTION_COEF = 3;
  static constexpr double BOUNCING_SPRING_RATE = 0.03;
  static constexpr double BOUNCING_FINGER_SLOW_DOWN_COEF = 0.5;
  static constexpr double SPRING_ANCHOR_OFFSET = 10;
  static constexpr double SPEED_SMOOTHING = 0.5;

  // Animated scrolls: the least time one takes, shared by every scroller (written by
  // scrollToOrigin and scrollToTop, read when an animated scroll starts), and the top speed.
  static inline double FORCED_ANIMATED_SCROLLING_MIN_DURATION = 100;
  static constexpr double FORCED_ANIMATED_SCROLLING_MAX_SPEED = 10;

  // Scroll bars.
  static constexpr double SCROLLBAR_THICKNESS = 10;
  static constexpr double SCROLLBAR_MIN_LENGTH_WHEN_FREE = 100;
  static constexpr double SCROLLBAR_MIN_LENGTH_WHEN_BOUNCING = 10;
  static constexpr double SCROLLBAR_CORNER_RADIUS = 10;
  static constexpr double SCROLLBAR_SIDE_MARGIN = 2;
  static constexpr std::uint32_t SCROLLBAR_COLOR = 16777215;
  static constexpr double SCROLLBAR_ALPHA = 0.5;
  static constexpr double SCROLLBAR_FADEOUT_DELAY = 250;
  static constexpr double SCROLLBAR_FADE_STEP = 0.2;

  bool horizontalScrollingEnabled = true;
  bool verticalScrollingEnabled = true;
  bool displayHorizontalScrollbar = true;  // read at each bar update
  bool displayVerticalScrollbar = true;
  bool pagingEnabled = false;
  plat::Point currentPage{0, 0};  // horizontal and vertical page index

  // A detached scroller. Always owned by a shared_ptr (attaching relies on it).
  static std::shared_ptr<ScrollController> create();
  ~ScrollController() override;

  // --- Attach and detach ---------------------------------------------------------------------
  // Attaches to a content and its touch area. containerViewport is in the container's
  // coordinates (default: the container's own bounds); contentRect bounds where the window may
  // stop (default: the content's drawn extent, measured now, times scrollratio). A second attach,
  // or a missing content or container, is refused with a trace line and changes nothing.
  void addScrollControll(plat::DisplayObjectPtr content,
                         const std::shared_ptr<plat::DisplayObjectContainer>& container,
                         std::optional<plat::Rect> containerViewport = std::nullopt,
                         std::optional<plat::Rect> contentRect = std::nullopt,
                         double scaleRatio = 1, double scrollratio = 1);
  // The content is drawn whole again (not moved), the bars leave the container, every listener
  // and timer ends. Safe to call on a detached scroller.
  void removeScrollControll();

  // --- Scrolling to points -------------------------------------------------------------------
  // Puts the window's top-left at position (content coordinates): at once (not limited to the
  // extent, no event), or animated.
  void scrollTo(plat::Point position, bool animated = false);
  // The window's top-left, (0, 0) when detached.
  plat::Point scrollPosition() const;
  void scrollToOrigin(bool animated = false, double duration = 100);
  void scrollToTop(bool animated = false, double duration = 100);
  void scrollToBottom(bool animated = false);
  void scrollToLeft(bool animated = false);
  void scrollToRight(bool animated = false);

  // --- Paging ----------------------------------------------------------------------------------
  // Goes to page `position` on the one axis that scrolls; nothing when both or neither do.
  void scrollToPage(int position, bool animated = true);

  // --- Inspection ----------------------------------------------------------------------------
  bool attached() const { return content_ != nullptr; }
  // Whether per-frame processing of the motion runs (a press or an animated scroll under way).
  bool moving() const { return frameToken_.active(); }
  bool animating() const { return animated_; }
  // The extent the window may stop within (content coordinates); empty when detached.
  plat::Rect contentExtent() const;
  // The window's size in content units.
  plat::Point windowSize() const;
  const std::shared_ptr<plat::Shape>& verticalScrollbar() const { return vBar_; }
  const std::shared_ptr<plat::Shape>& horizontalScrollbar() const { return hBar_; }

 private:
  ScrollController() = default;

  // Per-axis view of the geometry: position, extent start and length, window length.
  struct Axis {
    double pos, start, extent, window;
  };
  Axis axisX() const;
  Axis axisY() const;
  static double relative(const Axis& a);
  bool withinContentArea() const;

  plat::Rect viewport();
  void startFrames();
  void stopFrames();

  void onPress(const plat::PointerEvent& e);
  void onMove(const plat::PointerEvent& e);
  void onOut(const plat::PointerEvent& e);
  void onRelease(plat::Point stagePoint);
  void frameStep();
  void fingerStep(double dt);
  void glideStep(double dt);
  void animatedStep(double dt);
  void moveStep(plat::Point move, plat::Point caps, bool stopAfter, double dt);
  void stopAllMovement();
  void setWindowPosition(plat::Point p);
  void startAnimatedScroll(plat::Point target);
  void applyPaging();
  void setPage(plat::Point page, bool animated);

  void makeScrollbars();
  void updateScrollbars();
  void showScrollbars();
  void fadeScrollbars();
  void fadeFrame();

  plat::DisplayObjectPtr content_;
  std::weak_ptr<plat::DisplayObjectContainer> container_;
  std::optional<plat::Rect> viewport_;
  std::optional<plat::Rect> contentRect_;
  std::optional<plat::Rect> measuredExtent_;
  double scrollUpto_ = 1;
  double scaleRatio_ = 1;

  bool touching_ = false;
  bool pendingMove_ = false;
  double lastFrameTime_ = 0;
  double lastPressTime_ = 0;
  plat::Point previousFinger_, currentFinger_;  // stage coordinates
  plat::Point speed_;                           // smoothed, units per ms
  plat::Point t1_, t2_;                         // the last two window positions (t1 newest)

  bool animated_ = false;
  plat::Point animTarget_, animSpeed_;
  bool pagingLock_ = false;

  std::shared_ptr<plat::Shape> vBar_, hBar_;

  plat::Token moveToken_, outToken_, upToken_, frameToken_;
  plat::Token fadeDelayToken_, fadeFrameToken_;
};

}  // namespace app
