// ScrollRegistry: the map from scroll names to their scroller and scroll container.
#include "app/core/ScrollRegistry.h"

#include <map>

#include "app/core/scroll/RectangleSprite.h"
#include "app/core/scroll/StageSize.h"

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

}  // namespace

std::shared_ptr<ScrollController> ScrollRegistry::addScroll(
    plat::DisplayObjectPtr content, const std::shared_ptr<plat::DisplayObjectContainer>& container,
    bool isHorizontal, bool isVertical, const std::string& scrollName,
    std::shared_ptr<plat::DisplayObjectContainer> scroll, std::optional<plat::Rect> viewPort,
    std::optional<plat::Point> scrollPoint, double scrollUpto) {
  plat::Point stage = scrollStageSize();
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
  ScrollEntry entry = std::move(it->second);
  entries().erase(it);
  entry.container->removeChildren();
  entry.scroller->removeScrollControll();
}

plat::Point ScrollRegistry::getScrollPosition(const std::string& scrollName) {
  auto it = entries().find(scrollName);
  if (it == entries().end()) return {0, 0};
  return it->second.scroller->scrollPosition();
}

}  // namespace app
