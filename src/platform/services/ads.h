// Advertising service stand-in: set-up with a ready report, interstitial and rewarded adverts
// (load, loaded, load error, show, shown, reward, dismissed, failed to show).
//
// Who calls what: the app's ads handler asks isAvailable, sets the network up, calls initialise
// and waits for READY on the service; then it creates adverts, listens on each one and calls
// load and show. Every report comes on a later frame. destroy() ends an advert's reports.
//
// DesktopAds:
//   [x] reports "not available"; supports no format
//   [x] initialise never reports READY (traced); an advert made anyway fails its load and show
//   [ ] no real advert network on the desktop
// AdsStandIn (the setting "ads.standIn" true; tests and demos that want to see adverts):
//   [x] available, READY on the next frame, both formats; a load answers LOADED after
//       "ads.standIn.loadMs" (default 500)
//   [x] a show puts the full-stage card "advertCard" on top ("Advert (stand-in)", the format, a
//       countdown of "ads.standIn.countdownMs", default 5000) with its close button
//       "advertCard.close": an interstitial's once the countdown ends, a rewarded's at once, the
//       reward granted when the countdown ends; the back key acts as the close button when shown
//   [x] "ads.standIn.failures" lists steps that always fail: "interstitialLoad",
//       "interstitialShow", "rewardedLoad", "rewardedShow" (load error code 3)
//   [ ] no real advert is fetched or shown
// AdsDouble (tests, chosen by name): scripted availability, READY, supports flags, per-format
// queues of create/load/show answers, and a call log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events/event_dispatcher.h"
#include "platform/events/token.h"
#include "platform/services/scripted_answer.h"
#include "platform/services/service_events.h"

namespace plat {

enum class AdFormat { Interstitial, Rewarded };
const char* adFormatName(AdFormat f);

struct AdRequestConfiguration {
  bool childDirected = false;
  std::string maxAdContentRating;  // "G"
};

// One advert of one format. Reports: LOADED, LOAD_ERROR(code); SHOWN, REWARD (rewarded only),
// DISMISSED, FAILED_TO_SHOW(code, message).
class Advert : public EventDispatcher {
 public:
  virtual AdFormat format() const = 0;
  virtual void setUnitId(const std::string& id) = 0;
  virtual const std::string& unitId() const = 0;
  // May throw std::runtime_error (a failing network); otherwise reports later.
  virtual void load() = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
  // No report reaches anyone after this; safe to call twice.
  virtual void destroy() = 0;
};

// Reports on the service: READY (once, after initialise).
class AdsService : public EventDispatcher {
 public:
  virtual bool isAvailable() const = 0;
  virtual void setupNetwork(const std::string& network) = 0;
  virtual void initialise() = 0;
  virtual void setRequestConfiguration(const AdRequestConfiguration& config) = 0;
  virtual bool supportsInterstitial() const = 0;
  virtual bool supportsRewarded() const = 0;
  // May throw std::runtime_error.
  virtual std::shared_ptr<Advert> createInterstitial() = 0;
  virtual std::shared_ptr<Advert> createRewarded() = 0;
};

class DesktopAds final : public AdsService {
 public:
  bool isAvailable() const override { return false; }
  void setupNetwork(const std::string& network) override;
  void initialise() override;
  void setRequestConfiguration(const AdRequestConfiguration& config) override;
  bool supportsInterstitial() const override { return false; }
  bool supportsRewarded() const override { return false; }
  std::shared_ptr<Advert> createInterstitial() override;
  std::shared_ptr<Advert> createRewarded() override;
};

class Settings;

class AdsStandIn final : public AdsService {
 public:
  explicit AdsStandIn(const Settings& settings);
  ~AdsStandIn() override;
  bool isAvailable() const override { return true; }
  void setupNetwork(const std::string& network) override;
  void initialise() override;
  void setRequestConfiguration(const AdRequestConfiguration& config) override;
  bool supportsInterstitial() const override { return true; }
  bool supportsRewarded() const override { return true; }
  std::shared_ptr<Advert> createInterstitial() override;
  std::shared_ptr<Advert> createRewarded() override;

  struct Config {
    double loadMs = 500;
    double countdownMs = 5000;
    std::vector<std::string> failures;
    bool fails(AdFormat f, const char* step) const;
  };

 private:
  Config config_;
  Scope scope_;
};

// Scripted double. Defaults: available, READY on the next frame, both formats supported, every
// load answers LOADED and every show SHOWN then DISMISSED (rewarded: SHOWN, REWARD, DISMISSED),
// each on the next frame. Tests push answers to the queues to change that.
class AdsDouble final : public AdsService {
 public:
  struct Script {
    bool available = true;
    bool interstitial = true;
    bool rewarded = true;
    AnswerQueue initialise{ScriptedAnswer::report(svc::READY)};
    AnswerQueue createInterstitial{ScriptedAnswer::never()};  // only "throws" answers matter
    AnswerQueue createRewarded{ScriptedAnswer::never()};
    AnswerQueue loadInterstitial{ScriptedAnswer::report(svc::LOADED)};
    AnswerQueue loadRewarded{ScriptedAnswer::report(svc::LOADED)};
    AnswerQueue showInterstitial{
        ScriptedAnswer::sequence({{svc::SHOWN, 0, 0, {}}, {svc::DISMISSED, 0, 0, {}}})};
    AnswerQueue showRewarded{ScriptedAnswer::sequence(
        {{svc::SHOWN, 0, 0, {}}, {svc::REWARD, 0, 0, {}}, {svc::DISMISSED, 0, 0, {}}})};
    CallLog log;
    std::vector<std::weak_ptr<Advert>> adverts;
  };

  AdsDouble();
  ~AdsDouble() override;
  Script& script() { return *script_; }
  CallLog& log() { return script_->log; }
  // Adverts of a format that were created and not destroyed (and are still alive).
  int liveAdverts(AdFormat f) const;

  bool isAvailable() const override;
  void setupNetwork(const std::string& network) override;
  void initialise() override;
  void setRequestConfiguration(const AdRequestConfiguration& config) override;
  bool supportsInterstitial() const override;
  bool supportsRewarded() const override;
  std::shared_ptr<Advert> createInterstitial() override;
  std::shared_ptr<Advert> createRewarded() override;

 private:
  std::shared_ptr<Advert> create(AdFormat f);
  std::shared_ptr<Script> script_;
  bool initialised_ = false;
  Scope scope_;
};

}  // namespace plat
