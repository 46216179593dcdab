// NativeRateUs: the native rating prompt: its set-up at start-up and its showing after a story
// (the in-app review where the service offers one, else the service's own rate dialog).
#pragma once

#include "platform/events/token.h"

namespace app {

// Static only.
class NativeRateUs {
 public:
  NativeRateUs() = delete;
  // When the rating service is supported: sets it up (no automatic prompt, 0 days and 1 launch
  // before a prompt, 0 days before reminding, the dialog's texts, this app's store id from the
  // setting "rating.applicationId") and reports the launch. An error is traced, never thrown.
  static void init();
  // The in-app review where supported (one more stored request; a completed review stores the
  // rating as done), else the rate dialog (its "rate" answer stores the rating as done). The
  // listeners are added before the request. Errors are traced ("Native rating not supported: ")
  // and change nothing; no app event follows.
  static void show();
  // Stops listening to the service.
  static void reset();

 private:
  static void stopListening();
  static plat::Scope s_listeners;
};

}  // namespace app
