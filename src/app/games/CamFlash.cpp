// CamFlash: the white fade after a saving.
#include "app/games/CamFlash.h"

#include "platform/events/event.h"

namespace app {

CamFlash::CamFlash(int width, int height) {
  setMouseEnabled(false);
  setMouseChildren(false);
  graphics().beginFill(0xFFFFFF);
  graphics().drawRect(0, 0, width, height);
  graphics().endFill();
  setAlpha(1);
  m_frame = addEventListener(plat::ev::ENTER_FRAME, [this](plat::Event&) {
    setAlpha(alpha() - STEP);
    if (alpha() <= 0) destroy();
  });
}

CamFlash::~CamFlash() {
  m_frame.cancel();
}

// Cancelling the frame listener first means no later step touches the alpha once the cover is off
// its parent. The owner's shared pointer can still keep the object alive after that.
void CamFlash::destroy() {
  m_frame.cancel();
  removeFromParent();
}

}  // namespace app
