// GeneralButtons: the shared back, home, close and settings-and-trophy clips at their standard
// heights (fractions of the stage height H), and the dimming cover that goes behind popups,
// pause layers and the parental gate.
//
// Every getter makes a new object each time: callers keep the object they got and place, add and
// remove that one. The getters place nothing. A symbol missing from the embedded library gives
// null (traced).
#pragma once

#include <memory>

namespace plat {
class MovieClip;
class Sprite;
}  // namespace plat

namespace app {

class GeneralButtons {
 public:
  GeneralButtons() = delete;

  // A container holding one black rectangle from (0, 0) to (W, H) of the stage at opacity 0.8.
  static std::shared_ptr<plat::Sprite> blackScreen();
  static std::shared_ptr<plat::MovieClip> backBtn();                      // 0.12 H
  static std::shared_ptr<plat::MovieClip> homeBtn();                      // 0.11 H
  static std::shared_ptr<plat::MovieClip> settings_trophy_Btns_yellow();  // 0.11 H
  static std::shared_ptr<plat::MovieClip> settings_trophy_Btns_purple();  // 0.27 H
  static std::shared_ptr<plat::MovieClip> Cross_btn();                    // 0.13 H
};

}  // namespace app
