// AnimatedMoreApps: the animated cross-promotion popup over the selection screen.
//
// Staged: only what the device back key needs. FIXME(promo-popup): show (loading and playing a
// label's promotion movie with its close button) comes with the selection screen's promotion
// tiles; until then no popup ever opens and container() stays null.
#pragma once

#include <memory>

namespace plat {
class Sprite;
}

namespace app {

// Static only.
class AnimatedMoreApps {
 public:
  AnimatedMoreApps() = delete;
  // The open popup, or null when none is open (null again once destroy has closed it).
  static const std::shared_ptr<plat::Sprite>& container() { return s_container; }
  // Closes the popup: takes its container off the stage, empties it and forgets it. Does
  // nothing when no popup is open.
  static void destroy();

 private:
  static std::shared_ptr<plat::Sprite> s_container;
};

}  // namespace app
