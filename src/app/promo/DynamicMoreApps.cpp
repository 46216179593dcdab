// DynamicMoreApps: the side panel's build, taps and teardown.
#include "app/promo/DynamicMoreApps.h"

#include <algorithm>

#include "app/core/Constants.h"
#include "app/core/EmbeddedAssets.h"
#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "app/core/Main.h"
#include "app/core/Utilities.h"
#include "app/core/scroll/RectangleSprite.h"
#include "app/core/scroll/ScrollController.h"
#include "app/promo/AppViewInApp.h"
#include "app/promo/InstalledApps.h"
#include "app/promo/MoreApps.h"
#include "app/promo/PromoTables.h"
#include "platform/display/container.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/events/event.h"
#include "platform/io/xml.h"
#include "platform/services/service_registry.h"
#include "platform/services/web_view.h"
#include "platform/util/trace.h"

namespace app {

namespace {

void openInBrowser(const std::string& link) {
  if (link.empty() || !plat::ServiceRegistry::exists()) return;
  plat::ServiceRegistry::current().links().open(link, plat::LinkTarget::Browser);
}

// The result is a fraction of the stage height. Zero, negative, above 1, unreadable and NaN values
// all fail the test and give 0.14.
double recordScale(const PromoAppRecord& r) {
  auto n = plat::parseNumber(r.get("scale"));
  return n && *n > 0 && *n <= 1 ? *n : 0.14;  // a bad scale gets the usual icon height
}

bool isIos() { return Global::platform == SupportedPlatforms::IOS; }

// The tick in build() and the tap handler both take their key from here, so they ask about the
// same app.
std::string installedKeyOf(const PromoAppRecord& r) {
  return MoreAppsAppName().getAppName(r.get("appName"));
}

}  // namespace

// Building is a second step because build() calls shared_from_this(), which works only once a
// shared_ptr owns the panel.
std::shared_ptr<DynamicMoreApps> DynamicMoreApps::create() {
  auto panel = std::make_shared<DynamicMoreApps>();
  if (!panel->build()) return nullptr;
  return panel;
}

DynamicMoreApps::DynamicMoreApps() { setName("dynamicMoreApps"); }

DynamicMoreApps::~DynamicMoreApps() { m_scope.destroy(); }

bool DynamicMoreApps::build() {
  // The copied entries still point to the feed's own icon containers, which outlive this panel.
  // Handlers set below go into the copy only.
  m_list = isIos() ? PremiumMoreApps::getPremiumLoadedImages() : MoreApps::getLoadedImages();
  if (m_list.empty()) return false;
  const double W = Global::_width, H = Global::_height;
  if (plat::ServiceRegistry::exists()) {
    m_webView = plat::ServiceRegistry::current().webViews().create();
    // An empty viewport keeps the view invisible while its page loads.
    if (m_webView) m_webView->setViewport({0, 0, 0, 0});
  }

  m_bg = EmbeddedAssets::MoreAppsPanelBG();
  if (!m_bg) return false;
  Utilities::scalingHeight(m_bg, 1.0);
  const double bgW = m_bg->width();
  auto bounds = m_bg->getBounds(m_bg.get());
  // The art may not start at its own origin, so the scaled bounds offset is taken off. With W
  // 1024, bgW 200, bounds.x -10 and scale 0.5, x is 829: the art spans 824 to 1024.
  m_bg->setX(W - bgW - bounds.x * m_bg->scaleX());
  m_bg->setY((H - m_bg->height()) / 2 - bounds.y * m_bg->scaleY());
  addChild(m_bg);
  Global::moreAppsBgWidth = bgW;

  double h = 0;
  m_heading = EmbeddedAssets::Ads();
  if (m_heading) {
    Utilities::scalingwidth(m_heading, bgW / W);
    auto hb = m_heading->getBounds(m_heading.get());
    m_heading->setX(W - bgW / 2 - (hb.x + hb.width / 2) * m_heading->scaleX());
    m_heading->setY(-hb.y * m_heading->scaleY());
    h = m_heading->height();
    if (auto txt = std::dynamic_pointer_cast<plat::TextField>(m_heading->getChildByName("newApps"));
        txt && Global::fontLoader) {
      Global::fontLoader->initFont(
          txt, Language::getText(Language::DYNAMIC_MORE_APPS, isIos() ? "TrundliaPlus App" : "New Apps"),
          "", "", "", /*isUpdate=*/true);
    }
    addChild(m_heading);
  }

  const double n = static_cast<double>(m_list.size());
  const double q0 = H / (2 * n);
  // p is the stage y that each icon is placed around. With H 768, four icons and h 68, q0 is 96
  // and p starts at 198; each later icon adds (768 - 68) / 5 = 140, whatever the number of icons.
  double p = q0 + 1.5 * h;
  // The scroll area's top: icons are placed in its coordinates (stage y minus q).
  const double q = q0 - 0.1 * recordScale(m_list.back().record) * H + h;
  m_column = std::make_shared<plat::Sprite>();
  m_column->setName("moreAppsColumn");
  // The handlers are stored in m_list, so a strong pointer in them would make the panel own itself
  // and never be freed.
  std::weak_ptr<DynamicMoreApps> weak = std::static_pointer_cast<DynamicMoreApps>(shared_from_this());
  for (std::size_t i = 0; i < m_list.size(); ++i) {
    PromoIcon& entry = m_list[i];
    // An entry without an icon is skipped before p moves, so it leaves no gap, though n still
    // counts it.
    if (!entry.icon) continue;
    if (i > 0) p += (H - h) / 5;
    // Flows and scripts find an icon by its file name up to the first ".".
    const std::string file = entry.record.get("name");
    entry.icon->setName(file.substr(0, file.find('.')));
    // The container may still carry the scale of an earlier panel, so it goes back to its natural
    // size before being measured and scaled.
    entry.icon->setScaleX(1);
    entry.icon->setScaleY(1);
    Utilities::scalingHeight(entry.icon, recordScale(entry.record));
    const double iw = entry.icon->width(), ih = entry.icon->height();
    entry.icon->setX(bgW / 2 - iw / 2);
    // Up to five icons are centred on p; with more, the top sits 1.2 icon heights above it. For p
    // 300 and ih 100 that is 250 or 180, before q turns it into a column coordinate.
    entry.icon->setY((n <= 5 ? p - ih / 2 : p - 1.2 * ih) - q);
    m_column->addChild(entry.icon);
    const std::string type = entry.record.get("type");
    if (type == "appstore") {
      // The handler keeps its own copy, because destroy() clears m_list.
      const PromoAppRecord record = entry.record;
      entry.clickFunction = [weak, record](plat::Event&) {
        if (auto panel = weak.lock()) panel->onAppStoreTap(record);
      };
      m_scope += entry.icon->addEventListener(plat::ev::CLICK, entry.clickFunction);
    } else if (type == "html") {
      // One load per such entry, in list order: the last one's page is the one that stays.
      if (m_webView) m_webView->loadURL(entry.record.get("clickLink"));
      entry.clickFunction = [weak](plat::Event&) {
        if (auto panel = weak.lock()) panel->showWebView();
      };
      m_scope += entry.icon->addEventListener(plat::ev::CLICK, entry.clickFunction);
    }
    if (isIos() && InstalledApps::isAppInstalled(installedKeyOf(entry.record))) {
      if (auto tick = EmbeddedAssets::GreenTick()) {
        Utilities::scalingHeight(tick, 0.3 * recordScale(entry.record));
        tick->setX(bgW / 2 + iw / 2);
        tick->setY(p - 1.1 * ih - q);
        m_column->addChild(tick);
        m_tick = tick;
      }
    }
  }

  // The placement above can put the first icon (and its tick) above the top of the scroll
  // window, where the scroller never reaches, so the scroll back would end with that icon cut:
  // the whole column moves down until its top is the window's top, its spacing unchanged.
  if (m_column->numChildren() > 0) {
    // With the numbers above and a scale of 0.14, q is 153.25 and ih 107.52, so the first icon
    // lands at 198 - 53.76 - 153.25 = -9.01 and every child moves down by 9.01.
    const double top = m_column->getBounds(m_column.get()).y;
    if (top < 0)
      for (const auto& child : m_column->children()) child->setY(child->y() - top);
  }

  // The column scrolls in its own area at the right edge, vertically only.
  auto touch = std::make_shared<RectangleSprite>(0, W - bgW, q, bgW, H - q, 0);
  touch->setName("moreAppsTouchArea");
  auto scroller = Utilities::addScroll(m_column, std::static_pointer_cast<plat::DisplayObjectContainer>(shared_from_this()),
                                       false, true, ScrollName::DYNAMIC_MOREAPPS, touch,
                                       plat::Rect{0, 0, bgW, H - q});
  if (scroller) {
    scroller->scrollToBottom(false);
    scroller->scrollToTop(true, 1000);
  }
  // A new panel starts with the gate unanswered, so its first tap on an entry with an id asks
  // again.
  Global::isParentalGateisShown = false;
  plat::trace("DynamicMoreApps: side panel with " + std::to_string(m_list.size()) + " apps");
  return true;
}

void DynamicMoreApps::onAppStoreTap(const PromoAppRecord& record) {
  if (m_destroyed) return;
  const std::string link = record.get("clickLink");
  if (!isIos()) {
    openInBrowser(link);
    return;
  }
  const std::string id = record.get("id");
  if (id.empty()) {
    Main::getInstance().showParentalLock([link] { openInBrowser(link); });
    return;
  }
  m_installedKey = installedKeyOf(record);
  const std::string key = m_installedKey;
  // Everything is captured by value, so the action can still run from the gate's callback after
  // the panel is gone.
  auto act = [key, id, link] {
    if (InstalledApps::isAppInstalled(key))
      InstalledApps::launchApp(key);
    else
      AppViewInApp::showApp(id, [link] { openInBrowser(link); });
  };
  if (Global::isParentalGateisShown) {
    act();
    return;
  }
  // The flag is set inside the callback, not before the gate opens, so a gate that was not passed
  // is asked again at the next tap.
  Main::getInstance().showParentalLock([act] {
    Global::isParentalGateisShown = true;
    act();
  });
}

// The store-link prefix: "https://" + the promotion server's first host label + ".".
std::string storeLinkPrefix() {
  if (!plat::ServiceRegistry::exists()) return "";
  std::string base = plat::ServiceRegistry::current().settings().getString("promo.serverBase");
  const auto scheme = base.find("://");
  if (scheme == std::string::npos) return "";
  std::string host = base.substr(scheme + 3);
  // The port and path go first, then all after the first dot: "one.two.three:8080/x" becomes
  // "one.two.three", then "one".
  host = host.substr(0, host.find_first_of("/:"));
  const std::string label = host.substr(0, host.find('.'));
  return label.empty() ? "" : "https://" + label + ".";
}

void DynamicMoreApps::showWebView() {
  if (m_destroyed || !m_webView) return;
  // The listener holds the panel weakly and is added on showing, not in build().
  m_webView->setViewport({0, 0, Global::_width, Global::_height});
  std::weak_ptr<DynamicMoreApps> weak =
      std::static_pointer_cast<DynamicMoreApps>(shared_from_this());
  m_navigation = m_webView->addEventListener(plat::svc::LOCATION_CHANGING, [weak](plat::Event& e) {
    auto* nav = dynamic_cast<plat::ServiceEvent*>(&e);
    // Cancelled before any test, so the page never leaves by itself; onNavigation() decides what
    // the address leads to.
    e.preventDefault();
    if (auto panel = weak.lock(); panel && nav) panel->onNavigation(nav->url);
  });
}

// Only the viewport shrinks. The page stays loaded, so showWebView() can bring it back without a
// new load.
void DynamicMoreApps::hideWebView() {
  if (m_webView) m_webView->setViewport({0, 0, 0, 0});
}

void DynamicMoreApps::onNavigation(const std::string& url) {
  hideWebView();
  const std::string prefix = storeLinkPrefix();
  // The prefix may stand anywhere in the address, not just at its start.
  const auto at = prefix.empty() ? std::string::npos : url.find(prefix);
  if (at == std::string::npos) return;  // a "back" link, or any other page: only hidden
  std::string target;
  if (Global::platform == SupportedPlatforms::AMAZON) {
    const auto asin = url.find("asin=");
    const std::string id = asin == std::string::npos ? "" : url.substr(asin + 5, 10);
    // Exactly ten capitals or digits are accepted: "asin=B00ABCDEF1&x=2" gives "B00ABCDEF1". A
    // shorter id or one with other characters leaves the target empty.
    const bool plain = id.size() == 10 && std::all_of(id.begin(), id.end(), [](char c) {
                         return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
                       });
    if (plain && plat::ServiceRegistry::exists())
      target = plat::ServiceRegistry::current().settings().getString("promo.amazonStoreLink");
    if (!target.empty()) target += id;
  } else {
    std::string rest = url.substr(at + prefix.size());
    // If the prefix occurs again, the rest ends there: prefix + "a/b" + prefix + "c" leaves "a/b".
    rest = rest.substr(0, rest.find(prefix));
    target = "https://" + rest;
    if (rest.empty() || !isAllowedFeedAddress(target)) target.clear();
  }
  std::weak_ptr<DynamicMoreApps> weak =
      std::static_pointer_cast<DynamicMoreApps>(shared_from_this());
  auto follow = [weak, target] {
    if (target.empty())
      plat::trace("DynamicMoreApps: the page's store link is not one the app opens");
    else
      openInBrowser(target);
    if (auto panel = weak.lock()) panel->showWebView();
  };
  // No test for an empty target is needed on this path, since openInBrowser() ignores one. The
  // gate's second callback brings the page back.
  if (Global::platform == SupportedPlatforms::IOS)
    Main::getInstance().showParentalLock([target] { openInBrowser(target); },
                                         [weak] {
                                           if (auto panel = weak.lock()) panel->showWebView();
                                         });
  else
    follow();
}

void DynamicMoreApps::destroy() {
  if (m_destroyed) return;
  // Set first, so that a tap or a page callback arriving during the teardown returns early.
  m_destroyed = true;
  // The icon containers live on in the feed, so handlers left on them would pile up with each new
  // panel.
  m_scope.destroy();
  m_navigation.cancel();
  if (m_webView) {
    hideWebView();
    m_webView->detach();
    m_webView->dispose();
    m_webView.reset();
  }
  removeChildren();
  Utilities::removeScroll(ScrollName::DYNAMIC_MOREAPPS);
  // Frees the shared icons from this column, ready for the next panel to place them.
  if (m_column) m_column->removeChildren();
  for (auto& entry : m_list) entry.clickFunction = nullptr;
  m_list.clear();
  m_tick.reset();
}

}  // namespace app
