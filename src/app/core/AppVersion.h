// The app's version number, as the analytics events and the feedback mail report it (through
// Email::appVersion, src/app/parents/Email.h).
#pragma once

namespace app {

// The version of this build (the application descriptor's version number).
inline constexpr const char* APP_VERSION = "1.0.0";

}  // namespace app
