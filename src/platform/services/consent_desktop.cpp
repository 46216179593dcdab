// Desktop consent service: answers from the settings on the next frame, so start-up never waits.
#include "platform/loop/timer.h"
#include "platform/services/consent.h"
#include "platform/services/settings.h"
#include "platform/util/trace.h"

namespace plat {

const char* consentStatusName(ConsentStatus s) {
  switch (s) {
    case ConsentStatus::Required:
      return "REQUIRED";
    case ConsentStatus::NotRequired:
      return "NOT_REQUIRED";
    case ConsentStatus::Obtained:
      return "OBTAINED";
    case ConsentStatus::Unknown:
      break;
  }
  return "UNKNOWN";
}

ConsentStatus consentStatusFromName(std::string_view n) {
  if (n == "REQUIRED") return ConsentStatus::Required;
  if (n == "NOT_REQUIRED") return ConsentStatus::NotRequired;
  if (n == "OBTAINED") return ConsentStatus::Obtained;
  return ConsentStatus::Unknown;
}

namespace {

class DesktopConsentInfo final : public ConsentInfo {
 public:
  DesktopConsentInfo(ConsentStatus s, bool form, ConsentStatus afterForm)
      : answer_(s), form_(form), afterForm_(afterForm) {}
  ~DesktopConsentInfo() override { scope_.destroy(); }
  ConsentStatus status() const override { return status_; }
  void requestUpdate() override {
    later(svc::UPDATE_SUCCESS, [this] { status_ = answer_; });
  }
  bool isConsentFormAvailable() const override { return form_; }
  void loadForm() override { later(form_ ? svc::FORM_LOADED : svc::FORM_LOAD_FAILED, {}); }
  void showForm() override {
    if (!form_) {
      trace("consent: no consent form on the desktop");
      return;
    }
    later(svc::DISMISSED, [this] { status_ = afterForm_; });
  }

 private:
  void later(const char* type, std::function<void()> before) {
    scope_ += delayedCall(0, [this, type, before] {
      if (before) before();
      ServiceEvent e(type);
      dispatchEvent(e);
    });
  }
  ConsentStatus status_ = ConsentStatus::Unknown;
  ConsentStatus answer_;
  bool form_;
  ConsentStatus afterForm_;
  Scope scope_;
};

}  // namespace

DesktopConsent::DesktopConsent(const Settings& s)
    : status_(consentStatusFromName(s.getString("consent.status", "NOT_REQUIRED"))),
      formAvailable_(s.getBool("consent.formAvailable", false)),
      afterForm_(consentStatusFromName(s.getString("consent.statusAfterForm", "OBTAINED"))) {}

std::shared_ptr<ConsentInfo> DesktopConsent::getConsentInformation() {
  return std::make_shared<DesktopConsentInfo>(status_, formAvailable_, afterForm_);
}

}  // namespace plat
