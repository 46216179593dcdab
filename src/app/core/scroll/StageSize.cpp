// The stage size the scroll registry uses, from the current runtime.
#include "app/core/scroll/StageSize.h"

#include "platform/display/stage.h"
#include "platform/loop/runtime.h"

namespace app {

plat::Point scrollStageSize() {
  if (!plat::Runtime::exists()) return {0, 0};
  auto& stage = plat::Runtime::current().stage();
  return {stage.stageWidth(), stage.stageHeight()};
}

}  // namespace app
