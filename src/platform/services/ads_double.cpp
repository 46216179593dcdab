// Scripted advertising double: answers from per-operation queues on the manual clock and logs
// every call.
#include "platform/services/ads.h"

namespace plat {

namespace {

// Answers advert calls from scripted queues, so a test decides each outcome. The service and the
// adverts it creates share one Script, so the log and the queues run across all adverts and
// outlive the service while an advert still holds them. Calls that have a queue log first, take
// the next answer, raise if it says so, and otherwise schedule its reports on the caller's own
// scope. An advert's loaded state follows the reports, not the calls.
class DoubleAdvert final : public Advert {
 public:
  DoubleAdvert(AdFormat f, std::shared_ptr<AdsDouble::Script> s)
      : format_(f), script_(std::move(s)) {}
  ~DoubleAdvert() override { scope_.destroy(); }

  AdFormat format() const override { return format_; }
  void setUnitId(const std::string& id) override {
    unit_ = id;
    log("setUnitId", id);
  }
  const std::string& unitId() const override { return unit_; }

  void load() override {
    log("load", unit_);
    // A call after destroy is still logged but takes no answer, so the queue keeps its place for
    // other adverts.
    if (destroyed_) return;
    ScriptedAnswer a =
        (format_ == AdFormat::Interstitial ? script_->loadInterstitial : script_->loadRewarded)
            .next();
    raiseIfScripted(a);
    scheduleReports(*this, scope_, a, [this](const ScriptedReport& r) {
      if (r.type == svc::LOADED) loaded_ = true;
      if (r.type == svc::LOAD_ERROR) loaded_ = false;
    });
  }
  bool isLoaded() const override { return loaded_ && !destroyed_; }

  void show() override {
    log("show", unit_);
    if (destroyed_) return;
    // The loaded state is not checked here: the queue alone decides what a show without a load
    // reports.
    ScriptedAnswer a =
        (format_ == AdFormat::Interstitial ? script_->showInterstitial : script_->showRewarded)
            .next();
    raiseIfScripted(a);
    // A shown advert is used up: it must be loaded again before the next show.
    scheduleReports(*this, scope_, a, [this](const ScriptedReport& r) {
      // Other reports leave the flag alone, so after a scripted FAILED_TO_SHOW a loaded advert
      // still counts as loaded.
      if (r.type == svc::SHOWN) loaded_ = false;
    });
  }

  void destroy() override {
    // A repeated destroy adds no log line. The destructor ends the scope without logging, so
    // "destroy" lines stand for explicit calls only.
    if (destroyed_) return;
    destroyed_ = true;
    log("destroy", unit_);
    scope_.destroy();
  }
  bool destroyed() const { return destroyed_; }

 private:
  // With unit "u1" a load logs "load interstitial u1"; with no unit set it logs "load
  // interstitial", without a trailing space.
  void log(const char* op, const std::string& arg) {
    script_->log.add(std::string(op) + " " + adFormatName(format_) +
                     (arg.empty() ? "" : " " + arg));
  }
  AdFormat format_;
  std::shared_ptr<AdsDouble::Script> script_;
  std::string unit_;
  bool loaded_ = false;
  bool destroyed_ = false;
  Scope scope_;
};

}  // namespace

AdsDouble::AdsDouble() : script_(std::make_shared<Script>()) {}
AdsDouble::~AdsDouble() {
  scope_.destroy();
}

bool AdsDouble::isAvailable() const {
  script_->log.add("isAvailable");
  return script_->available;
}

void AdsDouble::setupNetwork(const std::string& network) {
  script_->log.add("setupNetwork " + network);
}

void AdsDouble::initialise() {
  script_->log.add("initialise");
  if (initialised_) return;  // READY comes once
  // Set before the scripted raise, so an initialise that raises also counts as the one that takes
  // an answer.
  initialised_ = true;
  ScriptedAnswer a = script_->initialise.next();
  raiseIfScripted(a);
  scheduleReports(*this, scope_, a);
}

void AdsDouble::setRequestConfiguration(const AdRequestConfiguration& c) {
  script_->log.add(std::string("setRequestConfiguration childDirected=") +
                   (c.childDirected ? "true" : "false") +
                   " maxAdContentRating=" + c.maxAdContentRating);
}

bool AdsDouble::supportsInterstitial() const {
  return script_->interstitial;
}
bool AdsDouble::supportsRewarded() const {
  return script_->rewarded;
}

std::shared_ptr<Advert> AdsDouble::create(AdFormat f) {
  script_->log.add(std::string("create ") + adFormatName(f));
  // Raising comes before the advert is made, so a create that fails adds nothing to the list.
  raiseIfScripted(
      (f == AdFormat::Interstitial ? script_->createInterstitial : script_->createRewarded).next());
  auto ad = std::make_shared<DoubleAdvert>(f, script_);
  // The list holds weak pointers so that it keeps no advert alive; dropping the expired ones here
  // stops it growing with every create.
  std::erase_if(script_->adverts, [](const std::weak_ptr<Advert>& w) { return w.expired(); });
  script_->adverts.push_back(ad);
  return ad;
}

std::shared_ptr<Advert> AdsDouble::createInterstitial() {
  return create(AdFormat::Interstitial);
}
std::shared_ptr<Advert> AdsDouble::createRewarded() {
  return create(AdFormat::Rewarded);
}

// Counts adverts that someone still owns and that were not destroyed. The cast below relies on
// create adding only DoubleAdvert objects to the list.
int AdsDouble::liveAdverts(AdFormat f) const {
  int n = 0;
  for (auto& w : script_->adverts)
    if (auto a = w.lock())
      if (a->format() == f && !static_cast<DoubleAdvert&>(*a).destroyed()) ++n;
  return n;
}

}  // namespace plat
