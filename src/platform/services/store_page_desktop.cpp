// Desktop store page: the store's web page for an id, opened with the link opener.
#include "platform/loop/timer.h"
#include "platform/services/link_opener.h"
#include "platform/services/settings.h"
#include "platform/services/store_page.h"
#include "platform/util/trace.h"

namespace plat {

// Fills a store id into an address template and hands the result to the link opener, turning the
// outcome into service events. The template is read once, at construction, so later changes to the
// settings are not seen. Both show methods go through openPage, and a false from it becomes a
// single FAILED report. Reports wait in scope_ until after the call, and the destructor drops
// those still pending.
bool isPlainStoreId(std::string_view id) {
  if (id.empty() || id.size() > 200) return false;
  for (char c : id) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

DesktopStorePage::DesktopStorePage(const Settings& settings, std::shared_ptr<LinkOpener> links)
    : urlTemplate_(settings.getString("store.productPageUrl")), links_(std::move(links)) {}

DesktopStorePage::~DesktopStorePage() {
  scope_.destroy();
}

bool DesktopStorePage::supportsProductView() const {
  return links_ && urlTemplate_.find("{id}") != std::string::npos && isAllowedLink(urlTemplate_);
}

void DesktopStorePage::report(const char* type) {
  // Only the pointer is captured, so the text behind type must still exist when the delayed call
  // runs.
  scope_ += delayedCall(0, [this, type] {
    ServiceEvent e(type);
    dispatchEvent(e);
  });
}

bool DesktopStorePage::openPage(const std::string& storeId) {
  if (!supportsProductView()) {
    trace("store page: no store page address on the desktop");
    return false;
  }
  if (!isPlainStoreId(storeId)) {
    trace("store page: refused a store id that is not a plain id");
    return false;
  }
  std::string url = urlTemplate_;
  // The support check above guarantees that find succeeds; 4 is the length of "{id}", and only its
  // first occurrence is replaced.
  url.replace(url.find("{id}"), 4, storeId);
  return links_->open(url);
}

void DesktopStorePage::showProductView(const std::string& storeId) {
  if (!openPage(storeId)) {
    report(svc::FAILED);
    return;
  }
  report(svc::LOADED);
  report(svc::DISPLAYED);
  report(svc::DISMISSED);  // the page lives in the browser; the app is free at once
}

void DesktopStorePage::showProductOverlay(const std::string& storeId, const std::string&) {
  if (!openPage(storeId)) {
    report(svc::FAILED);
    return;
  }
  overlayUp_ = true;
  report(svc::LOADED);
  report(svc::DISPLAYED);
}

void DesktopStorePage::dismissOverlay() {
  // overlayUp_ is set only after a successful open, so a dismissal without an overlay, or a second
  // one, reports nothing.
  if (!overlayUp_) return;
  overlayUp_ = false;
  report(svc::DISMISSED);
}

}  // namespace plat
