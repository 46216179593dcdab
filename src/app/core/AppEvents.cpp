// AppEvents: construction fills the shared data slot; send dispatches on the app's stage.
#include "app/core/AppEvents.h"

#include "app/core/Global.h"
#include "platform/display/stage.h"
#include "platform/util/trace.h"

namespace app {

std::any AppEvents::m_params;

AppEvents::AppEvents(const std::string& name, std::any data, bool bubbles, bool cancelable)
    : plat::Event(name, bubbles, cancelable), data_(std::move(data)) {
  m_params = data_;
}

void AppEvents::send(const std::string& name, std::any data) {
  AppEvents event(name, std::move(data));
  if (!Global::_stage) {
    plat::trace("AppEvents: no stage to send " + name + " on; dropped");
    return;
  }
  Global::_stage->dispatchEvent(event);
}

}  // namespace app
