// Visible advert stand-in: adverts that load and show as a card over the stage, so a person (or
// a flow test) sees where an advert would come and closes it as one would.
#include <algorithm>
#include <cmath>

#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/loop/runtime.h"
#include "platform/loop/timer.h"
#include "platform/services/ads.h"
#include "platform/services/settings.h"
#include "platform/services/standin_card.h"
#include "platform/util/trace.h"

namespace plat {

// Plays adverts as a card with a countdown, driven by timers. A load waits loadMs and then marks
// the advert loaded; a show uses that up, puts up the card and counts down in steps of at most one
// second. At zero a rewarded advert reports REWARD, while an interstitial only then gets its close
// button. Closing removes the card and reports DISMISSED on a later frame. Failures are picked by
// format and step joined, so "rewardedLoad" in the list makes rewarded loads fail.
bool AdsStandIn::Config::fails(AdFormat f, const char* step) const {
  const std::string name =
      std::string(f == AdFormat::Interstitial ? "interstitial" : "rewarded") + step;
  return std::find(failures.begin(), failures.end(), name) != failures.end();
}

namespace {

class StandInAdvert final : public Advert {
 public:
  // The configuration is held by value, so an advert does not depend on the service that made it
  // staying alive.
  StandInAdvert(AdFormat f, AdsStandIn::Config config) : format_(f), config_(std::move(config)) {}
  ~StandInAdvert() override { destroy(); }
  AdFormat format() const override { return format_; }
  void setUnitId(const std::string& id) override { unit_ = id; }
  const std::string& unitId() const override { return unit_; }

  void load() override {
    if (config_.fails(format_, "Load")) {
      // A failed load takes as long as a successful one, so callers see the same timing either
      // way.
      later(config_.loadMs, svc::LOAD_ERROR, 3, "the stand-in was told to fail this load");
      return;
    }
    scope_ += delayedCall(config_.loadMs, [this] {
      // Set before the dispatch, so a LOADED listener can call show straight away.
      loaded_ = true;
      ServiceEvent e(svc::LOADED);
      dispatchEvent(e);
    });
  }
  bool isLoaded() const override { return loaded_; }

  void show() override {
    // The runtime is needed because the back key listener below is added to its stage.
    if (!loaded_ || config_.fails(format_, "Show") || !Runtime::exists()) {
      later(0, svc::FAILED_TO_SHOW, 1, "the stand-in advert could not be shown");
      return;
    }
    loaded_ = false;  // an advert is shown once
    const bool rewarded = format_ == AdFormat::Rewarded;
    card_ = std::make_unique<StandInCard>(
        "advertCard", "Advert (stand-in)",
        std::string(rewarded ? "Rewarded advert" : "Interstitial advert"),
        std::vector<StandInCard::Button>{{"close", "Close"}});
    // A rewarded advert can be left at any time; an interstitial hides the button until
    // countdownOver.
    card_->setButtonVisible("close", rewarded);
    card_->onButton("close", [this] { close(); });
    card_->show();
    remainingMs_ = config_.countdownMs;
    showCountdown();
    trace(std::string("ads stand-in: ") + adFormatName(format_) + " card shown");
    later(0, svc::SHOWN);
    tick();
    // Back works only while the close button is visible, so it cannot skip an interstitial's
    // countdown. The card_ test makes the listener do nothing once the card is gone.
    scope_ += Runtime::current().stage().addEventListener(ev::KEY_DOWN, [this](Event& e) {
      auto* k = dynamic_cast<KeyEvent*>(&e);
      if (!k || k->keyCode != key::BACK || !card_) return;
      if (card_->buttonVisible("close")) close();
    });
  }

  // Takes the card away without a DISMISSED report, which comes from close alone.
  void destroy() override {
    scope_.destroy();
    card_.reset();
    loaded_ = false;
  }

 private:
  void later(double ms, const char* type, int code = 0, std::string message = {}) {
    scope_ += delayedCall(ms, [this, type, code, message] {
      ServiceEvent e(type, code, message);
      dispatchEvent(e);
    });
  }

  void showCountdown() {
    if (!card_) return;
    const std::string format =
        format_ == AdFormat::Rewarded ? "Rewarded advert" : "Interstitial advert";
    if (remainingMs_ > 0) {
      // Rounded up, so 1500 ms left reads "2 s" and the text never shows "0 s" while time remains.
      const int seconds = static_cast<int>(std::ceil(remainingMs_ / 1000));
      card_->setBody(format + "\n" + std::to_string(seconds) + " s");
    } else {
      card_->setBody(format + (format_ == AdFormat::Rewarded ? "\nReward earned" : ""));
    }
  }

  // Each step is a second or whatever is left: 2500 ms runs as 1000, 1000 and 500, showing 3, 2
  // and 1 s, and ends exactly at zero.
  void tick() {
    const double step = std::min(1000.0, remainingMs_);
    if (remainingMs_ <= 0) {
      countdownOver();
      return;
    }
    // Kept in its own token rather than in the scope, so that close can cancel the running step
    // alone.
    countdown_ = delayedCall(step, [this, step] {
      remainingMs_ -= step;
      showCountdown();
      tick();
    });
  }

  void countdownOver() {
    if (!card_) return;
    if (format_ == AdFormat::Rewarded) {
      // The flag is never reset, so one advert object reports REWARD at most once.
      if (!rewarded_) {
        rewarded_ = true;
        ServiceEvent e(svc::REWARD);
        dispatchEvent(e);
      }
    } else {
      card_->setButtonVisible("close", true);
    }
  }

  // The card_ test makes a second close do nothing, so each card gives one DISMISSED. Cancelling
  // the countdown means that a rewarded advert closed early earns no reward.
  void close() {
    if (!card_) return;
    countdown_.cancel();
    card_->remove();
    card_.reset();
    trace(std::string("ads stand-in: ") + adFormatName(format_) + " card closed");
    later(0, svc::DISMISSED);
  }

  AdFormat format_;
  AdsStandIn::Config config_;
  std::string unit_;
  bool loaded_ = false;
  bool rewarded_ = false;
  double remainingMs_ = 0;
  std::unique_ptr<StandInCard> card_;
  Token countdown_;
  Scope scope_;
};

}  // namespace

// Settings are read once, here; a later change to them does not reach this service or its adverts.
AdsStandIn::AdsStandIn(const Settings& s) {
  config_.loadMs = s.getNumber("ads.standIn.loadMs", 500);
  config_.countdownMs = s.getNumber("ads.standIn.countdownMs", 5000);
  config_.failures = s.getStringList("ads.standIn.failures");
}

AdsStandIn::~AdsStandIn() { scope_.destroy(); }

void AdsStandIn::setupNetwork(const std::string& network) {
  trace("ads stand-in: set up (" + network + ")");
}

void AdsStandIn::initialise() {
  // Reported from a timer, so a listener added right after this call still hears READY.
  scope_ += delayedCall(0, [this] {
    ServiceEvent e(svc::READY);
    dispatchEvent(e);
  });
}

void AdsStandIn::setRequestConfiguration(const AdRequestConfiguration& config) {
  trace(std::string("ads stand-in: child-directed ") + (config.childDirected ? "on" : "off") +
        ", rating " + config.maxAdContentRating);
}

std::shared_ptr<Advert> AdsStandIn::createInterstitial() {
  return std::make_shared<StandInAdvert>(AdFormat::Interstitial, config_);
}

std::shared_ptr<Advert> AdsStandIn::createRewarded() {
  return std::make_shared<StandInAdvert>(AdFormat::Rewarded, config_);
}

}  // namespace plat
