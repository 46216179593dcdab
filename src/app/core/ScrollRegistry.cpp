// ScrollRegistry: the map from scroll names to their scroller and scroll container.
#include "app/core/ScrollRegistry.h"

#include <map>

#include "app/core/Global.h"
#include "app/core/scroll/RectangleSprite.h"
#include "platform/display/stage.h"
#include "platform/loop/runtime.h"

namespace app {

namespace {

struct ScrollEntry {
  std::shared_ptr<ScrollController> scroller;
  std::shared_ptr<plat::DisplayObjectContainer> container;
};

// Never destroyed: entries left at exit must not be torn down after the runtime is gone.
std::map<std::string, ScrollEntry>& entries() {
  static auto* map = new std::map<std::string, ScrollEntry>();
  return *map;
}

// W x H of Global; the runtime's stage until Global has been given the stage.
plat::Point stageSize() {
  if (Global::_width > 0 && Global::_height > 0) return {Global::_width, Global::_height};
  if (!plat::Runtime::exists()) return {0, 0};
  auto& stage = plat::Runtime::current().stage();
  return {stage.stageWidth(), stage.stageHeight()};
}

}  // namespace

std::shared_ptr<ScrollController> ScrollRegistry::addScroll(
    plat::DisplayObjectPtr content, const std::shared_ptr<plat::DisplayObjectContainer>& container,
    bool isHorizontal, bool isVertical, const std::string& scrollName,
    std::shared_ptr<plat::DisplayObjectContainer> scroll, std::optional<plat::Rect> viewPort,
    std::optional<plat::Point> scrollPoint, double scrollUpto) {
  plat::Point stage = stageSize();
  // Transparent, yet it takes the pointer over the whole stage.
  if (!scroll) scroll = std::make_shared<RectangleSprite>(0x000000, 0, 0, stage.x, stage.y, 0);
  plat::Rect viewport = viewPort.value_or(plat::Rect{0, 0, stage.x, stage.y});
  plat::Point start = scrollPoint.value_or(plat::Point{0, 0});

  if (container) container->addChild(scroll);
  if (content) scroll->addChild(content);

  auto scroller = ScrollController::create();
  scroller->horizontalScrollingEnabled = isHorizontal;
  scroller->verticalScrollingEnabled = isVertical;
  scroller->displayHorizontalScrollbar = false;
  scroller->displayVerticalScrollbar = false;
  scroller->addScrollControll(content, scroll, viewport, std::nullopt, 1, scrollUpto);
  scroller->scrollTo(start, false);

  entries()[scrollName] = ScrollEntry{scroller, scroll};
  return scroller;
}

void ScrollRegistry::removeScroll(const std::string& scrollName) {
  auto it = entries().find(scrollName);
  if (it == entries().end()) return;
  ScrollEntry entry = it->second;
  entry.container->removeChildren();
  entry.scroller->removeScrollControll();
  auto now = entries().find(scrollName);  // listeners may have changed the map meanwhile
  if (now != entries().end() && now->second.scroller == entry.scroller) entries().erase(now);
}

plat::Point ScrollRegistry::getScrollPosition(const std::string& scrollName) {
  auto it = entries().find(scrollName);
  if (it == entries().end()) return {0, 0};
  return it->second.scroller->scrollPosition();
}

}  // namespace app
