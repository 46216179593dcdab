// TickMessagePopup: the one-message popup with a tick and a cross over the whole stage; either
// button closes it and then runs the caller's callback once. At most one is shown: showing a
// second one closes the first (running its callback) before the new one appears.
//
// The popup is the embedded symbol TickMarkPopup (parts descriptionText, tickButton,
// crossButton), scaled to 1.01 of the stage height at the stage centre.
// Static only; main thread only.
#pragma once

#include <any>
#include <memory>

#include "app/core/TextEntry.h"
#include "app/core/Utilities.h"

namespace plat {
class Event;
class Sprite;
class MovieClip;
}  // namespace plat

namespace app {

class TickMessagePopup {
 public:
  TickMessagePopup() = delete;

  // onOk runs after the popup has gone, with onOkParams when that is set (isCallbackDataSet).
  static void show(const TextEntry& messageObject, DataCallback<> onOk = {},
                   std::any onOkParams = {});
  // Closes the popup and runs the callback (the buttons' tap handler). Nothing shown: only a
  // held callback runs, once.
  static void destroy(const plat::Event* = nullptr);

  static bool isShown();
  static std::shared_ptr<plat::Sprite> container();
  static std::shared_ptr<plat::MovieClip> popup();
};

}  // namespace app
