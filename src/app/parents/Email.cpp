// Email: the feedback mail link and the device facts.
#include "app/parents/Email.h"

#include <sstream>
#include <vector>

#include "app/core/AppVersion.h"
#include "app/core/Constants.h"
#include "app/core/Global.h"
#include "app/core/Utilities.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

namespace {

// Builds the feedback mail link from the settings and picks device facts out of the OS string.
// prepareMail() opens what mailLink() returns and treats an empty link as a refusal. The device
// functions read the current platform and OS, then leave the parsing to deviceTypeOf() and
// osVersionOf(), which depend only on their arguments and split the string into words here.
std::vector<std::string> words(std::string_view s) {
  std::vector<std::string> out;
  std::istringstream in{std::string(s)};
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

std::string osString() {
  return plat::ServiceRegistry::exists() ? plat::ServiceRegistry::current().device().os
                                         : std::string();
}

}  // namespace

std::string Email::encodeURI(std::string_view text) {
  static constexpr std::string_view kept = ";,/?:@&=+$-_.!~*'()#";
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: a byte above 127 in a signed char would give a negative index into
  // the hex digits. A blank (0x20) becomes "%20", and "%" itself becomes "%25", so text that is
  // already encoded would be encoded twice.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
        kept.find(static_cast<char>(c)) != std::string_view::npos) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string Email::mailLink() {
  std::string address;
  if (plat::ServiceRegistry::exists())
    address = plat::ServiceRegistry::current().settings().getString("support.mail");
  // Only a bare address: a setting with its own query or parameters could add to the mail.
  if (!Utilities::isValidEmail(address) || address.find_first_of("?&=%#") != std::string::npos)
    return "";
  const std::string subject =
      std::string(SUBJECT) + "(" + Global::platform + "-" + appVersion() + ")";
  // The whole link is encoded in one pass, and its separators survive because encodeURI() keeps
  // them. For the same reason a "&" or "#" added to the subject or body would cut that text short.
  return encodeURI("mailto:" + address + "?subject=" + subject + "&body=" + BODY);
}

void Email::prepareMail() {
  const std::string link = mailLink();
  if (link.empty()) {
    plat::trace("Email: the setting support.mail is not a mail address; no mail opened");
    return;
  }
  plat::trace("Email: feedback mail opened");
  if (plat::ServiceRegistry::exists())
    plat::ServiceRegistry::current().links().open(link, plat::LinkTarget::SameWindow);
}

std::string Email::deviceTypeOf(std::string_view platform, std::string_view os) {
  if (platform != SupportedPlatforms::IOS) return "";
  auto w = words(os);
  return w.empty() ? "" : w.back();
}

std::string Email::osVersionOf(std::string_view platform, std::string_view os) {
  if (platform != SupportedPlatforms::IOS) return "";
  auto w = words(os);
  // "iPhone a b" gives "b" and "iPad a b" gives "a"; a string with too few words gives "". iPhone
  // is tested first, so it decides when both names occur.
  if (os.find("iPhone") != std::string_view::npos) return w.size() > 2 ? w[2] : "";
  if (os.find("iPad") != std::string_view::npos) return w.size() > 1 ? w[1] : "";
  return "";
}

std::string Email::deviceType() { return deviceTypeOf(Global::platform, osString()); }
std::string Email::osVersion() { return osVersionOf(Global::platform, osString()); }
std::string Email::appVersion() { return APP_VERSION; }

}  // namespace app
