// BookScreen: the landscape screen size W x H that the books and their song player lay out by.
// When the device's manufacturer string names iOS, W and H are the screen resolution's vertical
// and horizontal counts; when it names Android, its horizontal and vertical counts; otherwise
// (the desktop) the stage's width and height. Then, when H > W, the two are swapped; a square
// stays as it is.
#pragma once

#include <string>

namespace app {

struct BookScreen {
  double width = 0;
  double height = 0;

  // The rule above for given facts (tests), and for this device and the app's stage.
  static BookScreen measure(const std::string& manufacturer, double screenX, double screenY,
                            double stageWidth, double stageHeight);
  static BookScreen current();
};

}  // namespace app
