// PointerEvent: local coordinates worked out for each display object the event reaches.
#include "platform/display/display_object.h"
#include "platform/events/event.h"

namespace plat {

void PointerEvent::reached(EventDispatcher& current) {
  if (auto* obj = dynamic_cast<DisplayObject*>(&current)) {
    const Point p = obj->globalToLocal({stageX, stageY});
    localX = p.x;
    localY = p.y;
  }
}

}  // namespace plat
