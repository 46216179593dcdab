// BookScreen: W x H by the manufacturer rule.
#include "app/rhymes/BookScreen.h"

#include <utility>

#include "app/core/Global.h"
#include "platform/services/device.h"
#include "platform/services/service_registry.h"

namespace app {

// Works out the books' landscape layout size. current collects the device's manufacturer and
// screen counts, or an empty manufacturer and the stage size when no service registry exists, and
// measure picks a pair from them.
BookScreen BookScreen::measure(const std::string& manufacturer, double screenX, double screenY,
                               double stageWidth, double stageHeight) {
  BookScreen s;
  if (manufacturer.find("iOS") != std::string::npos) {
    s = {screenY, screenX};
  } else if (manufacturer.find("Android") != std::string::npos) {
    s = {screenX, screenY};
  } else {
    s = {stageWidth, stageHeight};
  }
  // On Android, 1080 x 1920 becomes 1920 x 1080; a screen already wide is left alone.
  if (s.height > s.width) std::swap(s.width, s.height);
  return s;
}

BookScreen BookScreen::current() {
  std::string manufacturer;
  double sx = Global::_width, sy = Global::_height;
  if (plat::ServiceRegistry::exists()) {
    const auto& d = plat::ServiceRegistry::current().device();
    manufacturer = d.manufacturer;
    sx = d.screenWidth;
    sy = d.screenHeight;
  }
  return measure(manufacturer, sx, sy, Global::_width, Global::_height);
}

}  // namespace app
