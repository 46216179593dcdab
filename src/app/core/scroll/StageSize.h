// The stage size the scroll registry sizes its default touch areas and viewports by.
#pragma once

#include "platform/display/geom.h"

namespace app {

// Width and height of the current runtime's stage.
// FIXME(scroll-stage-size): read Global's _width and _height once Global is defined in the app;
// until then this asks the runtime's stage directly, which holds the same size on the desktop.
plat::Point scrollStageSize();

}  // namespace app
