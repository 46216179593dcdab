// Web view double: records what the app asks and plays the page's navigations and errors.
#include <sstream>

#include "platform/services/web_view.h"

namespace plat {

// Turns each call on the view into a text line in a log, and dispatches navigation and error
// events on demand, standing in for a page. The factory hands its own log_ to every view it
// creates, so their lines mix in call order.
void WebViewDouble::setViewport(const ViewRect& r) {
  rect_ = r;
  std::ostringstream s;
  s << "setViewport " << r.x << " " << r.y << " " << r.width << " " << r.height;
  log_->add(s.str());
}

void WebViewDouble::loadURL(const std::string& url) {
  url_ = url;
  log_->add("loadURL " + url);
}

void WebViewDouble::detach() {
  log_->add("detach");
}

void WebViewDouble::dispose() {
  log_->add("dispose");
  disposed_ = true;
}

// Returns true when a listener cancelled the navigation.
bool WebViewDouble::pageNavigates(const std::string& url) {
  ServiceEvent e(svc::LOCATION_CHANGING, 0, {}, url, true);
  dispatchEvent(e);
  return e.isDefaultPrevented();
}

void WebViewDouble::pageError(const std::string& message) {
  ServiceEvent e(svc::WEB_ERROR, 0, message);
  dispatchEvent(e);
}

std::shared_ptr<WebView> WebViewsDouble::create() {
  log_->add("create");
  auto v = std::make_shared<WebViewDouble>(log_);
  views_.push_back(v);
  return v;
}

}  // namespace plat
