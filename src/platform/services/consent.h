// Consent service stand-in: a fresh consent information object per request, its update, the
// status, and the consent form (available, load, show, dismissed).
//
// Who calls what: the app's consent flow gets an info object, listens on it and calls
// requestUpdate; after UPDATE_SUCCESS it reads status() and isConsentFormAvailable(), then may
// loadForm (FORM_LOADED / FORM_LOAD_FAILED) and showForm (DISMISSED; the status after it is read
// from the same object). Every report comes on a later frame.
//
// DesktopConsent:
//   [x] answers from settings: "consent.status" (default "NOT_REQUIRED") on the next frame,
//       "consent.formAvailable" (default false)
//   [x] a form, when a setting says one exists, loads and shows the card "consentForm" with
//       "consentForm.agree" and "consentForm.decline"; either ends the form with
//       "consent.statusAfterForm" (default "OBTAINED"), which is kept in the store
//       "ConsentStandIn" and answers every later start's update
//   [ ] no real consent provider on the desktop
// ConsentDouble (tests): scripted update/load/show answers and statuses, and a call log.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/events/event_dispatcher.h"
#include "platform/events/token.h"
#include "platform/services/scripted_answer.h"
#include "platform/services/service_events.h"

namespace plat {

class Settings;

enum class ConsentStatus { Unknown = 0, Required = 1, NotRequired = 2, Obtained = 3 };
const char* consentStatusName(ConsentStatus s);  // "UNKNOWN", "REQUIRED", ...
// "REQUIRED", "NOT_REQUIRED", "OBTAINED", "UNKNOWN"; anything else is Unknown.
ConsentStatus consentStatusFromName(std::string_view name);

class ConsentInfo : public EventDispatcher {
 public:
  virtual ConsentStatus status() const = 0;
  virtual void requestUpdate() = 0;
  virtual bool isConsentFormAvailable() const = 0;
  virtual void loadForm() = 0;
  virtual void showForm() = 0;
};

class ConsentService {
 public:
  virtual ~ConsentService() = default;
  virtual std::shared_ptr<ConsentInfo> getConsentInformation() = 0;
};

class DesktopConsent final : public ConsentService {
 public:
  explicit DesktopConsent(const Settings& settings);
  std::shared_ptr<ConsentInfo> getConsentInformation() override;

 private:
  ConsentStatus status_;
  bool formAvailable_;
  ConsentStatus afterForm_;
};

class ConsentDouble final : public ConsentService {
 public:
  struct Script {
    ConsentStatus statusBefore = ConsentStatus::Unknown;
    ConsentStatus statusAfterUpdate = ConsentStatus::Required;  // set when UPDATE_SUCCESS arrives
    bool formAvailable = true;
    ConsentStatus statusAfterForm = ConsentStatus::Obtained;  // set when DISMISSED arrives
    AnswerQueue update{ScriptedAnswer::report(svc::UPDATE_SUCCESS)};
    AnswerQueue loadForm{ScriptedAnswer::report(svc::FORM_LOADED)};
    AnswerQueue showForm{ScriptedAnswer::report(svc::DISMISSED)};
    CallLog log;
  };
  ConsentDouble();
  Script& script() { return *script_; }
  CallLog& log() { return script_->log; }
  std::shared_ptr<ConsentInfo> getConsentInformation() override;

 private:
  std::shared_ptr<Script> script_;
};

}  // namespace plat
