// AppViewInApp: the in-app store page behind its cover, or the caller's failure callback.
#include "app/promo/AppViewInApp.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "app/core/ConnectivityProbe.h"
#include "app/core/EmbeddedAssets.h"
#include "app/core/Global.h"
#include "platform/display/container.h"
#include "platform/display/graphics.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/events/token.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

// Tries to show a store page inside the app and hands over to the caller's failure callback when
// that cannot be done. showApp puts up a cover, checks the system version and device, then probes
// the connection; onProbeSuccess listens to the store page and asks for the view or the overlay.
// Failures in that chain meet in fail, which takes the cover down before calling back. The statics
// hold the one request under way, and its serial number makes answers to earlier requests count
// for nothing.
DataCallback<> AppViewInApp::m_onFailure;
std::any AppViewInApp::m_onFailureParams;
std::shared_ptr<plat::Sprite> AppViewInApp::m_container;
std::shared_ptr<plat::MovieClip> AppViewInApp::m_loadingScreen;

namespace {

// View is the iPad's product view, Overlay the iPhone's product overlay. They differ in when the
// cover goes: as soon as the view is displayed, but not until the overlay is dismissed.
enum class Kind { View, Overlay };

struct ViewState {
  plat::Scope reports;  // the store view's reports and the cover's tap
  int serial = 0;
};

ViewState& st() {
  static ViewState* s = new ViewState;
  return *s;
}

std::string osString() {
  return plat::ServiceRegistry::exists() ? plat::ServiceRegistry::current().device().os
                                         : std::string();
}

bool holds(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// Drops the store page listeners along with the cover, so after this a report from the page
// reaches nothing here. With no cover up it does just that and returns.
void removeCover() {
  st().reports.destroy();
  auto container = std::move(AppViewInApp::m_container);
  AppViewInApp::m_container.reset();
  AppViewInApp::m_loadingScreen.reset();
  if (!container) return;
  container->removeChildren();
  container->removeFromParent();
}

void fail() {
  removeCover();
  // Callback and data are taken out and the statics cleared before the call, so the callback may
  // start a new showApp without its fresh values being wiped.
  auto callback = std::move(AppViewInApp::m_onFailure);
  auto data = std::move(AppViewInApp::m_onFailureParams);
  AppViewInApp::m_onFailure = {};
  AppViewInApp::m_onFailureParams.reset();
  plat::trace("AppViewInApp: no store page inside the app; the caller's way out runs");
  if (callback) callback(data);
}

void listen(Kind kind) {
  auto& page = plat::ServiceRegistry::current().storePage();
  auto& reports = st().reports;
  reports += page.addEventListener(plat::svc::FAILED, [](plat::Event&) { fail(); });
  if (kind == Kind::View) {
    reports += page.addEventListener(plat::svc::DISPLAYED, [](plat::Event&) {
      plat::trace("AppViewInApp: store page displayed");
      // Ends the listening as well, so a FAILED after the view was displayed does not run the
      // caller's callback.
      removeCover();
    });
    return;
  }
  reports += page.addEventListener(plat::svc::DISPLAYED, [](plat::Event&) {
    plat::trace("AppViewInApp: store overlay displayed");
    if (auto& spinner = AppViewInApp::m_loadingScreen)
      if (auto circles = spinner->find<plat::DisplayObject>("whiteCircles"))
        circles->setVisible(false);
    if (auto& cover = AppViewInApp::m_container) {
      // Added once the overlay is displayed; taps before that land on the cover without effect.
      // The tap only asks for dismissal, and the cover itself goes with the DISMISSED report.
      st().reports += cover->addEventListener(plat::ev::CLICK, [](plat::Event&) {
        if (plat::ServiceRegistry::exists())
          plat::ServiceRegistry::current().storePage().dismissOverlay();
      });
    }
  });
  reports += page.addEventListener(plat::svc::DISMISSED, [](plat::Event&) {
    plat::trace("AppViewInApp: store overlay dismissed");
    removeCover();
  });
}

void onProbeSuccess(int serial, const std::string& link) {
  // The answer may belong to a replaced or reset request, or the cover may already be gone; in
  // either case no store page opens.
  if (serial != st().serial || !AppViewInApp::m_container) return;
  const std::string os = osString();
  auto& page = plat::ServiceRegistry::current().storePage();
  if (holds(os, "iPad")) {
    // Listening starts before the page is asked for, so a report sent during the call is not
    // missed.
    listen(Kind::View);
    page.showProductView(link);
  } else if (holds(os, "iPhone")) {
    listen(Kind::Overlay);
    page.showProductOverlay(link, "bottom");
  } else {
    fail();
  }
}

}  // namespace

// Reads the version from the last word but one, up to its first dot. "iPhone OS 17.2 iPhone15,3"
// has four words; the third, "17.2", is cut to "17" and gives 17. Fewer than two words, or a piece
// that is not wholly a number, such as "17b", gives NaN.
double AppViewInApp::osMajorVersion(const std::string& os) {
  std::vector<std::string> words;
  std::istringstream in(os);
  for (std::string w; in >> w;) words.push_back(w);
  if (words.size() < 2) return std::numeric_limits<double>::quiet_NaN();
  const std::string& word = words[words.size() - 2];
  const std::string head = word.substr(0, word.find('.'));
  double major = 0;
  const char* end = head.data() + head.size();
  auto [ptr, ec] = std::from_chars(head.data(), end, major);
  if (head.empty() || ec != std::errc() || ptr != end)
    return std::numeric_limits<double>::quiet_NaN();
  return major;
}

void AppViewInApp::showApp(const std::string& link, DataCallback<> onFailure,
                           std::any onFailureParams) {
  // One request at a time: the one under way ends without its callback.
  removeCover();
  // Makes the probe answers of the earlier request stale, so they cannot act on the cover and
  // callback set up below.
  const int serial = ++st().serial;
  m_onFailure = std::move(onFailure);
  m_onFailureParams = std::move(onFailureParams);
  m_container = std::make_shared<plat::Sprite>();
  m_container->setName("appViewInAppCover");
  // The cover takes every tap over the stage while it is up (the overlay's dismiss tap too).
  auto area = std::make_shared<plat::Shape>();
  area->graphics().beginFill(0x000000, 0);
  area->graphics().drawRect(0, 0, Global::_width, Global::_height);
  m_container->addChild(area);
  m_loadingScreen = EmbeddedAssets::CircularLoading();
  if (m_loadingScreen) {
    Utilities::scalingHeight(m_loadingScreen, 1.01);
    m_loadingScreen->setX(Global::stageCenterX);
    m_loadingScreen->setY(Global::stageCenterY);
    m_container->addChild(m_loadingScreen);
    m_loadingScreen->gotoAndPlay(1);
  }
  if (Global::_stage) Global::_stage->addChild(m_container);

  if (!plat::ServiceRegistry::exists()) {
    fail();
    return;
  }
  const std::string os = osString();
  const double major = osMajorVersion(os);
  auto& page = plat::ServiceRegistry::current().storePage();
  // Compares the major number alone: 13.7 gives 13 and is refused, 14.0 gives 14 and passes. An
  // unreadable version counts as too old.
  const bool newEnough = !std::isnan(major) && major > 13;
  // The device must match the feature it supports, in the same pairs that onProbeSuccess chooses
  // by.
  const bool inApp = newEnough && ((page.supportsProductView() && holds(os, "iPad")) ||
                                   (page.supportsProductOverlay() && holds(os, "iPhone")));
  if (!inApp) {
    fail();
    return;
  }
  ConnectivityProbe::checkInternetConnection(
      [serial](const std::any& data) {
        // The pointer form of any_cast gives null instead of throwing when the data is not a
        // string; the id is then empty.
        const std::string* id = std::any_cast<std::string>(&data);
        onProbeSuccess(serial, id ? *id : std::string());
      },
      [serial] {
        // A probe that fails for an older request must not take down the newer cover or use up its
        // callback.
        if (serial == st().serial) fail();
      },
      std::any(link));
}

bool AppViewInApp::coverUp() { return static_cast<bool>(m_container); }

// Unlike fail, this drops the callback without running it; the raised serial silences a probe
// still under way.
void AppViewInApp::reset() {
  ++st().serial;
  removeCover();
  m_onFailure = {};
  m_onFailureParams.reset();
}

}  // namespace app
