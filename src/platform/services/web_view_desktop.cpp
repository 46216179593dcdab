// Desktop web view: a card over the stage while the view has a viewport, with the page's
// address and a "back" link, so nobody is left behind a page the desktop cannot draw.
#include <memory>

#include "platform/services/link_opener.h"
#include "platform/services/service_events.h"
#include "platform/services/standin_card.h"
#include "platform/services/web_view.h"
#include "platform/util/trace.h"

namespace plat {

namespace {

class DesktopWebView final : public WebView {
 public:
  ~DesktopWebView() override { card_.reset(); }
  void setViewport(const ViewRect& rect) override {
    rect_ = rect;
    if (rect.empty()) {
      if (card_) card_->remove();
      return;
    }
    showCard();
  }
  ViewRect viewport() const override { return rect_; }
  void loadURL(const std::string& url) override {
    url_ = url;
    trace(std::string("web view: page ") + (isAllowedLink(url) ? "noted" : "refused") +
          " (the desktop draws no page, only its address)");
    if (card_) card_->setBody(shown(url_));
  }
  const std::string& loadedURL() const override { return url_; }
  void detach() override {
    if (card_) card_->remove();
  }
  void dispose() override {
    card_.reset();
    url_.clear();
  }

 private:
  // The address without its query, as a person would read it.
  static std::string shown(const std::string& url) { return url.substr(0, url.find('?')); }

  void showCard() {
    if (!card_) {
      card_ = std::make_unique<StandInCard>("webViewCard", "Web page", shown(url_),
                                            std::vector<StandInCard::Button>{{"back", "Back"}});
      card_->onButton("back", [this] { navigate(url_.substr(0, url_.rfind('/') + 1) + "back"); });
    }
    card_->setBody(shown(url_));
    card_->show();
  }

  // The page starts a navigation: a listener may cancel it; an uncancelled one leaves the page.
  void navigate(const std::string& url) {
    ServiceEvent e(svc::LOCATION_CHANGING, 0, {}, url, true);
    dispatchEvent(e);
    if (!e.isDefaultPrevented() && card_) card_->remove();
  }

  ViewRect rect_;
  std::string url_;
  std::unique_ptr<StandInCard> card_;
};

}  // namespace

std::shared_ptr<WebView> DesktopWebViews::create() {
  return std::make_shared<DesktopWebView>();
}

}  // namespace plat
