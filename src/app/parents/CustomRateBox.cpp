// CustomRateBox: the rate-us box's open state (staged, see the header).
#include "app/parents/CustomRateBox.h"

#include "platform/display/container.h"

namespace app {

std::shared_ptr<plat::Sprite> CustomRateBox::s_popup;

}  // namespace app
