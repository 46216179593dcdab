// Native rating prompt stand-in: supported?, set-up, launch count, in-app review and the rate
// dialog with its outcome.
//
// Who calls what: the app's rating code checks isSupported, calls init with its configuration
// and userDidLaunch once per run; later requestReview (REVIEW_COMPLETE, which may never come) or
// showRateDialog (DIALOG_DISPLAYED, then one of DIALOG_CANCELLED / DECLINED / LATER / RATE).
// Any call may throw std::runtime_error, as a failing native prompt does.
//
// DesktopRating:
//   [x] supported when the setting "rating.storeUrl" holds an https address
//   [x] requestReview and showRateDialog open that address with the link opener, then report
//       REVIEW_COMPLETE, or DIALOG_DISPLAYED and DIALOG_RATE, on the next frames
//   [ ] no native dialog on the desktop: "later" and "declined" are never reported
// RatingDouble (tests): scripted flags, answers and throws, and a call log.
#pragma once

#include <memory>
#include <string>

#include "platform/events/event_dispatcher.h"
#include "platform/events/token.h"
#include "platform/services/scripted_answer.h"
#include "platform/services/service_events.h"

namespace plat {

class LinkOpener;
class Settings;

struct RatingConfig {
  bool autoPrompt = false;
  int daysUntilPrompt = 0;
  int launchesUntilPrompt = 1;
  double timeUntilRemind = 0;
  std::string title, message, rateLabel, laterLabel, declineLabel;
  std::string applicationId;  // the store's id of this app; empty where the store has none
};

class RatingService : public EventDispatcher {
 public:
  virtual bool isSupported() const = 0;
  virtual void init(const RatingConfig& config) = 0;
  virtual void userDidLaunch() = 0;
  virtual bool isInAppReviewSupported() const = 0;
  virtual void requestReview() = 0;
  virtual void showRateDialog() = 0;
};

class DesktopRating final : public RatingService {
 public:
  DesktopRating(const Settings& settings, std::shared_ptr<LinkOpener> links);
  ~DesktopRating() override;
  bool isSupported() const override;
  void init(const RatingConfig&) override {}
  void userDidLaunch() override {}
  bool isInAppReviewSupported() const override { return isSupported(); }
  void requestReview() override;
  void showRateDialog() override;

 private:
  void report(const char* type, double afterMs);
  std::string storeUrl_;
  std::shared_ptr<LinkOpener> links_;
  Scope scope_;
};

class RatingDouble final : public RatingService {
 public:
  struct Script {
    bool supported = true;
    bool inAppReview = true;
    AnswerQueue init;    // only "throws" answers matter
    AnswerQueue launch;  // only "throws" answers matter
    AnswerQueue review{ScriptedAnswer::report(svc::REVIEW_COMPLETE)};
    AnswerQueue dialog{ScriptedAnswer::sequence(
        {{svc::DIALOG_DISPLAYED, 0, 0, {}}, {svc::DIALOG_RATE, 0, 0, {}}})};
    CallLog log;
  };
  ~RatingDouble() override;
  Script& script() { return script_; }
  CallLog& log() { return script_.log; }

  bool isSupported() const override;
  void init(const RatingConfig& config) override;
  void userDidLaunch() override;
  bool isInAppReviewSupported() const override;
  void requestReview() override;
  void showRateDialog() override;

 private:
  mutable Script script_;
  Scope scope_;
};

}  // namespace plat
