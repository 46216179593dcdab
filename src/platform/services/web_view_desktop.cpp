// Desktop hidden web view: keeps what it was told and loads nothing.
#include "platform/services/link_opener.h"
#include "platform/services/web_view.h"
#include "platform/util/trace.h"

namespace plat {

namespace {

class DesktopWebView final : public WebView {
 public:
  void setViewport(const ViewRect& rect) override { rect_ = rect; }
  ViewRect viewport() const override { return rect_; }
  void loadURL(const std::string& url) override {
    url_ = url;
    // FIXME(desktop-web-view): no page is fetched or drawn on the desktop.
    trace(std::string("web view: not loading a page on the desktop") +
          (isAllowedLink(url) ? "" : " (and the address would be refused)"));
  }
  const std::string& loadedURL() const override { return url_; }
  void detach() override {}
  void dispose() override { url_.clear(); }

 private:
  ViewRect rect_;
  std::string url_;
};

}  // namespace

std::shared_ptr<WebView> DesktopWebViews::create() {
  return std::make_shared<DesktopWebView>();
}

}  // namespace plat
