// CamFlash: the white cover that fades out over the screen after a coloured picture has been
// saved: a W x H white rectangle from (0, 0), fully opaque at first, 0.05 less opaque each
// frame; at 0 it stops and removes itself. It takes no pointer hits.
#pragma once

#include "platform/display/container.h"
#include "platform/events/token.h"

namespace app {

class CamFlash : public plat::Sprite {
 public:
  static constexpr double STEP = 0.05;
  CamFlash(int width, int height);
  ~CamFlash() override;
  // Stops the fade and takes the cover off its parent. Safe to call twice.
  void destroy();

 private:
  plat::Token m_frame;
};

}  // namespace app
