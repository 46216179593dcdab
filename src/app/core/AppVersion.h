// The app's version number, as the analytics events and the feedback mail report it.
//
// Email here holds only appVersion; the mail composer of the settings pages adds the rest of
// the class when it is built (FIXME(email-composer): move into the settings' Email class).
#pragma once

#include <string>

namespace app {

// The version of this build (the application descriptor's version number).
inline constexpr const char* APP_VERSION = "1.0.0";

class Email {
 public:
  Email() = delete;
  static std::string appVersion() { return APP_VERSION; }
};

}  // namespace app
