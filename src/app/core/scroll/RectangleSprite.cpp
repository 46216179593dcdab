// RectangleSprite: one filled rectangle in a container.
#include "app/core/scroll/RectangleSprite.h"

#include <cmath>

namespace app {

RectangleSprite::RectangleSprite(std::uint32_t color, double rsX, double rsY, double rsWidth,
                                 double rsHeight, double myalpha) {
  setX(std::trunc(rsX));
  setY(std::trunc(rsY));
  // The mask keeps the low 24 bits, so 0xFF336699 fills as 0x336699 and opacity comes from myalpha
  // alone.
  graphics().beginFill(color & 0xFFFFFFu, myalpha);
  graphics().drawRect(0, 0, std::trunc(rsWidth), std::trunc(rsHeight));
  graphics().endFill();
}

}  // namespace app
