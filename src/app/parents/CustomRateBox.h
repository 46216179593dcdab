// CustomRateBox: the app's own rate-us box.
//
// Staged: FIXME(rating): show (the two-button box with its store and feedback actions) comes
// with the rating's own issue; until then no box opens and popup() stays null.
#pragma once

#include <memory>

namespace plat {
class Sprite;
}

namespace app {

// Static only.
class CustomRateBox {
 public:
  CustomRateBox() = delete;
  // The open rate-us box, or null. The device back key does nothing while it is open.
  static const std::shared_ptr<plat::Sprite>& popup() { return s_popup; }

 private:
  static std::shared_ptr<plat::Sprite> s_popup;
};

}  // namespace app
