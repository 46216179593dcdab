// ScrollRegistry: the named scroll areas. Screens attach a scroller to their content through
// addScroll, find its position again by name, and take the area down with removeScroll.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/core/scroll/ScrollController.h"
#include "platform/display/container.h"
#include "platform/display/geom.h"

namespace app {

// Static only; the registry lives for the whole run. Names are the scroll-area ids the screens
// use ("scroll1", "scroll2", ..., "scrollPanel").
class ScrollRegistry {
 public:
  ScrollRegistry() = delete;

  // Makes a scroll area: the scroll container (`scroll`, or a new invisible stage-sized
  // RectangleSprite at (0, 0), W x H of Global) goes on top of `container` and takes `content`; a
  // new scroller scrolls the chosen axes, with both bars off, through `viewPort` (default: the
  // stage rectangle), its extent `scrollUpto` times the content's measured size; the window starts
  // at `scrollPoint` (default (0, 0)). A name already registered is replaced: the earlier scroller
  // stays attached to its content (its touch area keeps it) but is no longer found by name.
  static std::shared_ptr<ScrollController> addScroll(
      plat::DisplayObjectPtr content,
      const std::shared_ptr<plat::DisplayObjectContainer>& container, bool isHorizontal,
      bool isVertical, const std::string& scrollName,
      std::shared_ptr<plat::DisplayObjectContainer> scroll = nullptr,
      std::optional<plat::Rect> viewPort = std::nullopt,
      std::optional<plat::Point> scrollPoint = std::nullopt, double scrollUpto = 1);

  // Empties the area's scroll container (the content among its children), detaches the scroller
  // and forgets the name. The scroll container stays in its parent. Unknown names are ignored.
  static void removeScroll(const std::string& scrollName);

  // The named scroller's window position, (0, 0) for a name not registered.
  static plat::Point getScrollPosition(const std::string& scrollName);
};

}  // namespace app
