// Main: the screen switcher singleton, for now the host of the parental gate (see Main.h).
#include "app/core/Main.h"

#include "app/core/Global.h"
#include "platform/display/stage.h"
#include "platform/util/trace.h"

namespace app {

Main& Main::getInstance() {
  // Never destroyed: an open gate must not be torn down after the runtime at process exit.
  static Main* instance = new Main;
  return *instance;
}

void Main::resetInstance() {
  getInstance().killParentalLock();
}

void Main::showParentalLock(ParentalLock::SuccessFn successFn, ParentalLock::ClosureFn closureFn,
                            std::any callbackData, bool showCloseButton) {
  killParentalLock();
  m_parentalLock = std::make_shared<ParentalLock>(std::move(successFn), std::move(closureFn),
                                                  std::move(callbackData), showCloseButton);
  if (Global::_stage)
    Global::_stage->addChild(m_parentalLock);
  else
    plat::trace("Main: no stage to show the parental gate on");
}

void Main::killParentalLock() {
  // Forget the gate first: its destroy must not find itself still open.
  std::shared_ptr<ParentalLock> gate = std::move(m_parentalLock);
  m_parentalLock.reset();
  if (!gate) return;
  gate->removeFromParent();
  gate->destroy();
}

}  // namespace app
