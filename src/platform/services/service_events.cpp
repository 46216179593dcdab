// The doubles' call log: entries stamped with the Runtime's clock.
#include "platform/services/service_events.h"

#include "platform/loop/runtime.h"

namespace plat {

void CallLog::add(std::string entry) {
  entries_.push_back(std::move(entry));
  times_.push_back(Runtime::exists() ? Runtime::current().clock().nowMs() : 0);
}

}  // namespace plat
