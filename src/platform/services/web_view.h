// Hidden web view stand-in: a page loaded with a view rectangle (zero size: hidden), and the
// page's own navigations reported as LOCATION_CHANGING (cancelable: preventDefault() stops it).
//
// Who calls what: the app creates a view, sets its viewport, loads links, listens for
// LOCATION_CHANGING and WEB_ERROR, and detaches and disposes it when its panel goes.
//
// Desktop web view:
//   [x] records the viewport and the last link loaded
//   [x] while its viewport is not empty, a card "webViewCard" over the stage shows the page's
//       address and a "back" link ("webViewCard.back"), reported as the page's navigation
//   [ ] never fetches or draws the page itself
// WebViewDouble (tests): records loads, viewports, detach and dispose; pageNavigates(url) and
// pageError() play the page's part.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events/event_dispatcher.h"
#include "platform/services/service_events.h"

namespace plat {

struct ViewRect {
  double x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

class WebView : public EventDispatcher {
 public:
  virtual void setViewport(const ViewRect& rect) = 0;
  virtual ViewRect viewport() const = 0;
  virtual void loadURL(const std::string& url) = 0;
  virtual const std::string& loadedURL() const = 0;
  virtual void detach() = 0;
  virtual void dispose() = 0;
};

class WebViews {
 public:
  virtual ~WebViews() = default;
  virtual std::shared_ptr<WebView> create() = 0;
};

class DesktopWebViews final : public WebViews {
 public:
  std::shared_ptr<WebView> create() override;
};

class WebViewDouble final : public WebView {
 public:
  explicit WebViewDouble(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
  void setViewport(const ViewRect& rect) override;
  ViewRect viewport() const override { return rect_; }
  void loadURL(const std::string& url) override;
  const std::string& loadedURL() const override { return url_; }
  void detach() override;
  void dispose() override;
  bool disposed() const { return disposed_; }

  // The page starts a navigation: dispatches LOCATION_CHANGING; true when a listener cancelled it.
  bool pageNavigates(const std::string& url);
  void pageError(const std::string& message = "page error");

 private:
  std::shared_ptr<CallLog> log_;
  ViewRect rect_;
  std::string url_;
  bool disposed_ = false;
};

// Makes WebViewDouble views sharing one call log; keeps them so tests can reach them.
class WebViewsDouble final : public WebViews {
 public:
  std::shared_ptr<WebView> create() override;
  CallLog& log() { return *log_; }
  const std::vector<std::shared_ptr<WebViewDouble>>& views() const { return views_; }
  // The most recently created view, or null.
  WebViewDouble* last() const { return views_.empty() ? nullptr : views_.back().get(); }

 private:
  std::shared_ptr<CallLog> log_ = std::make_shared<CallLog>();
  std::vector<std::shared_ptr<WebViewDouble>> views_;
};

}  // namespace plat
