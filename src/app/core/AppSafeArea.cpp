// AppSafeArea: the safe-area edges on IOS, the stage edges elsewhere.
#include "app/core/AppSafeArea.h"

#include "app/core/Constants.h"
#include "app/core/Global.h"
#include "platform/services/service_registry.h"

namespace app {

// Keeps one snapshot of the device's safe area and OS string, and the edge getters answer from it.
// A change on the device shows only after setAppSafeArea runs again.
plat::SafeArea AppSafeArea::area_{};
std::string AppSafeArea::os_;

void AppSafeArea::setAppSafeArea() {
  if (plat::ServiceRegistry::exists()) {
    const auto& device = plat::ServiceRegistry::current().device();
    area_ = device.safeArea;
    os_ = device.os;
  } else {
    area_ = plat::SafeArea{0, 0, Global::_width, Global::_height};
    os_.clear();
  }
}

// The OS string is tested too because the IOS setting alone does not prove a mobile device. An
// empty string passes as mobile.
bool AppSafeArea::useSafeArea() {
  if (Global::platform != SupportedPlatforms::IOS) return false;
  return os_.find("Windows") == std::string::npos && os_.find("Mac OS") == std::string::npos;
}

double AppSafeArea::getX() {
  return useSafeArea() ? area_.x : 0;
}
double AppSafeArea::getY() {
  return useSafeArea() ? area_.y : 0;
}
// An x coordinate, not a width: x 44 and width 724 give 768.
double AppSafeArea::getRight() {
  return useSafeArea() ? area_.x + area_.width : Global::_width;
}

void AppSafeArea::reset() {
  area_ = {};
  os_.clear();
}

}  // namespace app
