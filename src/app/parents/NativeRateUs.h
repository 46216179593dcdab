// NativeRateUs: the native rating prompt's set-up at start-up.
//
// Staged: FIXME(rating): show (the in-app review or rate dialog after a story, with its stored
// counters) comes with the rating's own issue; RatingManager and CustomRateBox are not here yet
// beyond what the device back key reads.
#pragma once

namespace app {

// Static only.
class NativeRateUs {
 public:
  NativeRateUs() = delete;
  // When the rating service is supported: sets it up (no automatic prompt, 0 days and 1 launch
  // before a prompt, 0 days before reminding, the dialog's texts, this app's store id from the
  // setting "rating.applicationId") and reports the launch. An error is traced, never thrown.
  static void init();
};

}  // namespace app
