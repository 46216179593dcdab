// SelectionHooks: calling a hook, or tracing that nobody set it.
#include "app/home/SelectionHooks.h"

#include "platform/util/trace.h"

namespace app {

// Runs a hook if its owner has set one and otherwise traces its name, so callers need no check of
// their own and an unset hook does not throw std::bad_function_call.
void SelectionHooks::call(const std::function<void()>& hook, const char* name) {
  if (hook) {
    hook();
  } else {
    plat::trace(std::string("selection: ") + name + " is not built yet (no handler set)");
  }
}

void SelectionHooks::call(const std::function<void(const std::string&)>& hook, const char* name,
                          const std::string& arg) {
  if (hook) {
    hook(arg);
  } else {
    plat::trace(std::string("selection: ") + name + " is not built yet (no handler set; " + arg +
                ")");
  }
}

// Assigning nullptr empties a std::function; a hook added to the struct has to be cleared here
// too.
void SelectionHooks::reset() {
  killSelectionScreen = nullptr;
  addcontentScreen = nullptr;
  destroyWholeSelectionScreen = nullptr;
  addBackButton = nullptr;
  killBackButton = nullptr;
  onBack = nullptr;
  showAnimatedMoreApps = nullptr;
  showRateBox = nullptr;
}

}  // namespace app
