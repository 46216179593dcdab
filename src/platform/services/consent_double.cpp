// Scripted consent double: each info object answers from the shared script and logs its calls.
#include "platform/services/consent.h"

namespace plat {

namespace {

// Answers consent calls from a script that the service shares with its info objects. Each call is
// logged first; update, load and show then take the next queued answer, raise if told to, and
// otherwise schedule its reports. Queues and log are common to all objects, but each keeps its own
// status, which starts at statusBefore.
class DoubleConsentInfo final : public ConsentInfo {
 public:
  explicit DoubleConsentInfo(std::shared_ptr<ConsentDouble::Script> s)
      : script_(std::move(s)), status_(script_->statusBefore) {}
  ~DoubleConsentInfo() override { scope_.destroy(); }

  ConsentStatus status() const override {
    // Reading the status is logged too, so a check of the whole log must count these reads.
    script_->log.add(std::string("status ") + consentStatusName(status_));
    return status_;
  }
  void requestUpdate() override {
    script_->log.add("requestUpdate");
    ScriptedAnswer a = script_->update.next();
    raiseIfScripted(a);
    scheduleReports(*this, scope_, a, [this](const ScriptedReport& r) {
      // The script is read when the report arrives, so a test can still change statusAfterUpdate
      // after the call. Any other report leaves the status as it was.
      if (r.type == svc::UPDATE_SUCCESS) status_ = script_->statusAfterUpdate;
    });
  }
  bool isConsentFormAvailable() const override {
    script_->log.add("isConsentFormAvailable");
    return script_->formAvailable;
  }
  void loadForm() override {
    script_->log.add("loadForm");
    ScriptedAnswer a = script_->loadForm.next();
    raiseIfScripted(a);
    // No hook is passed, because loading a form does not change the status.
    scheduleReports(*this, scope_, a);
  }
  void showForm() override {
    script_->log.add("showForm");
    // Nothing checks that a form was loaded or is available; the queue alone decides the outcome.
    ScriptedAnswer a = script_->showForm.next();
    raiseIfScripted(a);
    scheduleReports(*this, scope_, a, [this](const ScriptedReport& r) {
      if (r.type == svc::DISMISSED) status_ = script_->statusAfterForm;
    });
  }

 private:
  // Must stay declared before status_: members are initialised in this order, and status_ takes
  // its first value through script_.
  std::shared_ptr<ConsentDouble::Script> script_;
  ConsentStatus status_;
  Scope scope_;
};

}  // namespace

ConsentDouble::ConsentDouble() : script_(std::make_shared<Script>()) {}

std::shared_ptr<ConsentInfo> ConsentDouble::getConsentInformation() {
  script_->log.add("getConsentInformation");
  return std::make_shared<DoubleConsentInfo>(script_);
}

}  // namespace plat
