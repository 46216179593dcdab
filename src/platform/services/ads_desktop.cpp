// Desktop advertising service: no advert network exists here, so everything is "not available".
#include "platform/loop/timer.h"
#include "platform/services/ads.h"
#include "platform/util/trace.h"

namespace plat {

const char* adFormatName(AdFormat f) {
  return f == AdFormat::Interstitial ? "interstitial" : "rewarded";
}

namespace {

// An advert that can never fill: its load reports LOAD_ERROR and its show FAILED_TO_SHOW, each
// on the next frame, so a caller that asks anyway still gets its one answer.
class DesktopAdvert final : public Advert {
 public:
  explicit DesktopAdvert(AdFormat f) : format_(f) {}
  ~DesktopAdvert() override { scope_.destroy(); }
  AdFormat format() const override { return format_; }
  void setUnitId(const std::string& id) override { unit_ = id; }
  const std::string& unitId() const override { return unit_; }
  void load() override { later(svc::LOAD_ERROR, "adverts are not available on the desktop"); }
  bool isLoaded() const override { return false; }
  void show() override { later(svc::FAILED_TO_SHOW, "adverts are not available on the desktop"); }
  void destroy() override { scope_.destroy(); }

 private:
  void later(const char* type, const char* message) {
    scope_ += delayedCall(0, [this, type, message] {
      ServiceEvent e(type, 0, message);
      dispatchEvent(e);
    });
  }
  AdFormat format_;
  std::string unit_;
  Scope scope_;
};

}  // namespace

void DesktopAds::setupNetwork(const std::string& network) {
  trace("ads: no advert network on the desktop (asked for " + network + ")");
}

void DesktopAds::initialise() {
  trace("ads: not available on the desktop; no ready report");
}

void DesktopAds::setRequestConfiguration(const AdRequestConfiguration&) {}

std::shared_ptr<Advert> DesktopAds::createInterstitial() {
  return std::make_shared<DesktopAdvert>(AdFormat::Interstitial);
}

std::shared_ptr<Advert> DesktopAds::createRewarded() {
  return std::make_shared<DesktopAdvert>(AdFormat::Rewarded);
}

}  // namespace plat
