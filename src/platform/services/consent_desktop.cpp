// Desktop consent service: answers from the settings on the next frame (start-up never waits) and
// shows its form as a card whose answer it keeps for later starts.
#include <memory>

#include "platform/io/kv_store.h"
#include "platform/loop/timer.h"
#include "platform/services/consent.h"
#include "platform/services/settings.h"
#include "platform/services/standin_card.h"
#include "platform/util/trace.h"

namespace plat {

// Plays the consent service from settings, with a card as its form. The service reads the settings
// once and hands the same values to each info object, which starts as Unknown and takes its real
// status when an update is reported. The status after a form is stored by name and read back on
// later updates, so the names written and the names parsed must stay matched. Reports go through a
// zero-delay timer, after any state change they announce.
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

// The match is exact: "required" in lower case gives Unknown, as does any other unlisted text,
// without an error.
ConsentStatus consentStatusFromName(std::string_view n) {
  if (n == "REQUIRED") return ConsentStatus::Required;
  if (n == "NOT_REQUIRED") return ConsentStatus::NotRequired;
  if (n == "OBTAINED") return ConsentStatus::Obtained;
  return ConsentStatus::Unknown;
}

namespace {

constexpr const char* kStoreName = "ConsentStandIn";
constexpr const char* kStatusKey = "status";

// The answer the stand-in keeps between runs (in memory when no store is open).
std::string& memoryAnswer() {
  // Lives as long as the process, so without a store the answer is lost at exit.
  static std::string answer;
  return answer;
}

// An empty result means that no answer was kept, which requestUpdate relies on.
std::string storedAnswer() {
  if (auto* store = KvStore::current())
    return store->open(kStoreName)->getText(kStatusKey).value_or("");
  return memoryAnswer();
}

void storeAnswer(ConsentStatus status) {
  // The name is never empty, even for Unknown, so a stored answer cannot be mistaken for none.
  const std::string name = consentStatusName(status);
  if (auto* store = KvStore::current()) {
    auto object = store->open(kStoreName);
    object->set(kStatusKey, name);
    object->flush();
  } else {
    memoryAnswer() = name;
  }
}

class DesktopConsentInfo final : public ConsentInfo {
 public:
  DesktopConsentInfo(ConsentStatus s, bool form, ConsentStatus afterForm)
      : answer_(s), form_(form), afterForm_(afterForm) {}
  ~DesktopConsentInfo() override { scope_.destroy(); }
  ConsentStatus status() const override { return status_; }
  void requestUpdate() override {
    later(svc::UPDATE_SUCCESS, [this] {
      // An answer given on an earlier start stands; else the first start's status.
      const std::string kept = storedAnswer();
      // A kept "OBTAINED" wins even when the settings say "REQUIRED". It is read when the report
      // is due, so an answer stored since the call counts too.
      status_ = kept.empty() ? answer_ : consentStatusFromName(kept);
    });
  }
  bool isConsentFormAvailable() const override { return form_; }
  // The empty function means that loading a form changes no state.
  void loadForm() override { later(form_ ? svc::FORM_LOADED : svc::FORM_LOAD_FAILED, {}); }
  // Does not ask whether loadForm was called: form_ alone decides whether the card appears.
  void showForm() override {
    if (!form_) {
      trace("consent: no consent form on the desktop");
      return;
    }
    card_ = std::make_unique<StandInCard>(
        "consentForm", "Your privacy",
        "This app may show adverts chosen for children.\nParents can change this choice in the "
        "settings.",
        std::vector<StandInCard::Button>{{"agree", "Agree"}, {"decline", "Decline"}});
    // Both buttons lead to the same afterForm_ status; only the traced word differs.
    card_->onButton("agree", [this] { answer("agreed"); });
    card_->onButton("decline", [this] { answer("declined"); });
    card_->show();
    trace("consent stand-in: form shown");
  }

 private:
  // Either button records the user's choice: the status the form ends with is stored.
  void answer(const char* how) {
    // Once the card is gone a further press does nothing, so one form gives one DISMISSED.
    if (!card_) return;
    card_->remove();
    card_.reset();
    trace(std::string("consent stand-in: the user ") + how);
    later(svc::DISMISSED, [this] {
      status_ = afterForm_;
      storeAnswer(afterForm_);
    });
  }
  // Runs the state change just before the dispatch, so a listener that calls status() in its
  // handler reads the new value.
  void later(const char* type, std::function<void()> before) {
    scope_ += delayedCall(0, [this, type, before] {
      if (before) before();
      ServiceEvent e(type);
      dispatchEvent(e);
    });
  }
  ConsentStatus status_ = ConsentStatus::Unknown;
  // Kept apart from status_, so the configured status stays hidden until an update has been
  // reported.
  ConsentStatus answer_;
  bool form_;
  ConsentStatus afterForm_;
  std::unique_ptr<StandInCard> card_;
  Scope scope_;
};

}  // namespace

// The defaults apply to settings that are absent; a name that is present but not recognised
// becomes Unknown.
DesktopConsent::DesktopConsent(const Settings& s)
    : status_(consentStatusFromName(s.getString("consent.status", "NOT_REQUIRED"))),
      formAvailable_(s.getBool("consent.formAvailable", false)),
      afterForm_(consentStatusFromName(s.getString("consent.statusAfterForm", "OBTAINED"))) {}

std::shared_ptr<ConsentInfo> DesktopConsent::getConsentInformation() {
  return std::make_shared<DesktopConsentInfo>(status_, formAvailable_, afterForm_);
}

}  // namespace plat
