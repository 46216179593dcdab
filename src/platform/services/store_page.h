// In-app store page stand-in: a product page or a bottom overlay for a store id.
//
// Who calls what: the app checks supportsProductView / supportsProductOverlay, listens on the
// service and calls showProductView(id) (LOADED, DISPLAYED, later DISMISSED; or FAILED) or
// showProductOverlay(id, position) (LOADED, DISPLAYED, DISMISSED after dismissOverlay; or
// FAILED). Every report comes on a later frame.
//
// DesktopStorePage:
//   [x] supported when the setting "store.productPageUrl" is an https address holding "{id}"
//   [x] opens that address, with the id in place of "{id}", with the link opener, and reports
//       LOADED, DISPLAYED and DISMISSED; an id other than letters, digits, ".", "_", "-" fails
//   [ ] nothing is drawn inside the app: the page opens in the desktop's browser
// StorePageDouble (tests): scripted flags and report sequences, and a call log.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/events/event_dispatcher.h"
#include "platform/events/token.h"
#include "platform/services/scripted_answer.h"
#include "platform/services/service_events.h"

namespace plat {

class LinkOpener;
class Settings;

// Store ids are short public identifiers: letters, digits, ".", "_", "-" only.
bool isPlainStoreId(std::string_view id);

class StorePage : public EventDispatcher {
 public:
  virtual bool supportsProductView() const = 0;
  virtual bool supportsProductOverlay() const = 0;
  virtual void showProductView(const std::string& storeId) = 0;
  virtual void showProductOverlay(const std::string& storeId, const std::string& position) = 0;
  virtual void dismissOverlay() = 0;
};

class DesktopStorePage final : public StorePage {
 public:
  DesktopStorePage(const Settings& settings, std::shared_ptr<LinkOpener> links);
  ~DesktopStorePage() override;
  bool supportsProductView() const override;
  bool supportsProductOverlay() const override { return supportsProductView(); }
  void showProductView(const std::string& storeId) override;
  void showProductOverlay(const std::string& storeId, const std::string& position) override;
  void dismissOverlay() override;

 private:
  bool openPage(const std::string& storeId);
  void report(const char* type);
  std::string urlTemplate_;
  std::shared_ptr<LinkOpener> links_;
  bool overlayUp_ = false;
  Scope scope_;
};

class StorePageDouble final : public StorePage {
 public:
  struct Script {
    bool productView = true;
    bool productOverlay = true;
    AnswerQueue view{ScriptedAnswer::sequence(
        {{svc::LOADED, 0, 0, {}}, {svc::DISPLAYED, 0, 0, {}}, {svc::DISMISSED, 0, 0, {}}})};
    AnswerQueue overlay{
        ScriptedAnswer::sequence({{svc::LOADED, 0, 0, {}}, {svc::DISPLAYED, 0, 0, {}}})};
    AnswerQueue dismissOverlay{ScriptedAnswer::report(svc::DISMISSED)};
    CallLog log;
  };
  ~StorePageDouble() override;
  Script& script() { return script_; }
  CallLog& log() { return script_.log; }

  bool supportsProductView() const override;
  bool supportsProductOverlay() const override;
  void showProductView(const std::string& storeId) override;
  void showProductOverlay(const std::string& storeId, const std::string& position) override;
  void dismissOverlay() override;

 private:
  void answer(AnswerQueue& q);
  mutable Script script_;
  Scope scope_;
};

}  // namespace plat
