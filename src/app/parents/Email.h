// Email: the feedback mail to the maker's support address, and the device facts and app
// version that the mail, the help form and the analytics report.
#pragma once

#include <string>
#include <string_view>

namespace app {

// Static only.
class Email {
 public:
  Email() = delete;
  static constexpr const char* SUBJECT = "Feedback for Stories";
  static constexpr const char* BODY = "Hello,\n\nYour feedback for us :";

  // Opens "mailto:<support.mail>?subject=...&body=..." with the desktop's handler. The setting
  // must be a bare address (no query of its own); otherwise nothing opens and a trace says why.
  static void prepareMail();
  // The link prepareMail opens, or "" when the support address is not a bare address.
  static std::string mailLink();

  // IOS: the OS string's last word; else "".
  static std::string deviceType();
  // IOS: the third word of an OS string naming "iPhone", else the second of one naming "iPad",
  // else ""; "" on the other platform settings.
  static std::string osVersion();
  static std::string appVersion();

  // The same rules on given facts (tests).
  static std::string deviceTypeOf(std::string_view platform, std::string_view os);
  static std::string osVersionOf(std::string_view platform, std::string_view os);
  // URI-encodes: UTF-8 bytes outside the unreserved and reserved characters become %XX, so
  // blanks and line breaks are encoded and ":", "/", "?", "&", "=", "(", ")", "@" stay.
  static std::string encodeURI(std::string_view text);
};

}  // namespace app
