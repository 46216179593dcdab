// RectangleSprite: a container holding one filled rectangle; the touch area of a scroll area.
#pragma once

#include <cstdint>

#include "platform/display/container.h"

namespace app {

// Sits at (rsX, rsY) in its parent and draws one rectangle from (0, 0) to (rsWidth, rsHeight)
// in `color` at opacity `myalpha`. Position and size are cut toward zero to whole numbers. An
// opacity of 0 shows nothing but still takes the pointer everywhere inside the rectangle, which
// is what scroll areas use it for.
class RectangleSprite : public plat::Sprite {
 public:
  RectangleSprite(std::uint32_t color, double rsX, double rsY, double rsWidth, double rsHeight,
                  double myalpha = 1);
};

}  // namespace app
