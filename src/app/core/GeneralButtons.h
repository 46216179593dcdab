// GeneralButtons: the shared back, home, close and settings-and-trophy clips at their standard
// heights (fractions of the stage height H), and the dimming cover that goes behind popups,
// pause layers and the parental gate.
//
// Every getter makes a new object each time: callers keep the object they got and place, add and
// remove that one. The getters place nothing. A symbol missing from the embedded library gives
// null (traced). Where a button's drawing carries a caption (a text field of its own), the home
// button and the settings and trophy buttons get theirs from the UI texts ("General Buttons")
// in the current language.
#pragma once

#include <memory>
#include <string_view>

namespace plat {
class DisplayObject;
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

  // Sets the caption of a button's drawing (the first text field among its own children) to
  // the UI text `key` of `block` in the current language; a drawing without one is left alone.
  static void caption(const std::shared_ptr<plat::DisplayObject>& button, std::string_view block,
                      std::string_view key);
};

}  // namespace app
