// Main: the screen switcher singleton. For now it holds only the host of the parental gate
// (showParentalLock, killParentalLock, parentalLock), so that the gate can open before the rest
// of the switcher exists.
// FIXME(main-switcher): the screens, the shared back / home / settings buttons, onBack and the
// start-up operations are not here yet; the start-up work extends this class.
#pragma once

#include <any>
#include <functional>
#include <memory>

#include "app/core/ParentalLock.h"

namespace app {

class Main {
 public:
  static Main& getInstance();
  // Closes an open gate without its actions (tests, a host that starts the app twice).
  static void resetInstance();

  Main(const Main&) = delete;
  Main& operator=(const Main&) = delete;

  // Closes any open gate (killParentalLock), then opens a new one with these arguments on top
  // of the stage. Without a stage the gate is made but shown nowhere (traced).
  void showParentalLock(ParentalLock::SuccessFn successFn, ParentalLock::ClosureFn closureFn = {},
                        std::any callbackData = {}, bool showCloseButton = true);
  // Takes the open gate off the stage and destroys it, running neither of its actions. Does
  // nothing when no gate is open.
  void killParentalLock();
  // The open gate, or null.
  const std::shared_ptr<ParentalLock>& parentalLock() const { return m_parentalLock; }

 private:
  Main() = default;
  std::shared_ptr<ParentalLock> m_parentalLock;
};

}  // namespace app
