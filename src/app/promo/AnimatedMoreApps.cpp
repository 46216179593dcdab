// AnimatedMoreApps: the promotion popup's container and its close (staged, see the header).
#include "app/promo/AnimatedMoreApps.h"

#include "platform/display/container.h"

namespace app {

std::shared_ptr<plat::Sprite> AnimatedMoreApps::s_container;

void AnimatedMoreApps::destroy() {
  auto c = std::move(s_container);
  s_container.reset();
  if (!c) return;
  c->removeFromParent();
  c->removeChildren();
}

}  // namespace app
