// PreHomeScreen: the pre-home grid's load, layout, scroll area, gated links and teardown.
#include "app/home/PreHomeScreen.h"

#include <cstdlib>
#include <string>

#include "app/core/AssetLoader.h"
#include "app/core/Constants.h"
#include "app/core/Global.h"
#include "app/core/Main.h"
#include "app/core/Utilities.h"
#include "app/core/scroll/RectangleSprite.h"
#include "app/home/HomeHooks.h"
#include "app/home/PlayScreen.h"
#include "app/promo/MoreApps.h"
#include "app/promo/PromoAppRecord.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/services/link_opener.h"
#include "platform/services/service_registry.h"
#include "platform/services/web_view.h"
#include "platform/util/trace.h"

namespace app {

// Builds a grid of promoted app icons over a loaded movie and tears it down again. show() starts
// the load, onLoaded() puts the movie on the stage and copies the already loaded icons into
// m_entries, and layoutGrid() places them and wires their taps, handing over to addScrollArea()
// when the grid is too tall. An icon tap goes through the parental gate to openEntry(), which
// opens the app's page or link; a play tap destroys the grid and shows the home screen. Tap
// handlers carry an index into m_entries, so that list must keep its order while the screen is up.
struct PreHomeScreen::Entry {
  PromoIcon data;
  std::shared_ptr<plat::Sprite> icon;  // holds the loaded icon
  plat::Token tap;                     // the icon tap ("appstore" entries)
};

namespace {

constexpr const char* MOVIE = "AppSWFs/PreHomeScreen";
constexpr double GRID_SCROLL_THRESHOLD = 0.78;  // of the stage height
constexpr double SCROLL_TOP = 0.13;             // of the stage height

std::unique_ptr<PreHomeScreen> s_instance;

// Gives null both for a missing child and for one that is not a MovieClip, so callers have a
// single result to test.
std::shared_ptr<plat::MovieClip> asClip(const plat::DisplayObjectPtr& o) {
  return std::dynamic_pointer_cast<plat::MovieClip>(o);
}

// The icon's height as a fraction of the stage height, read without the locale; a field that
// is not a positive number gives 0.1 so that the icon still shows.
double iconScale(const PromoAppRecord& record) {
  const std::string text = record.get("scale");
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // An end pointer still at the start means no number was read, and !(v > 0) also catches NaN,
  // which v <= 0 would let through. "0.25" gives 0.25; "", "abc", "0" and "-1" give 0.1.
  if (text.empty() || end == text.c_str() || !(v > 0)) {
    plat::trace("PreHomeScreen: icon scale \"" + text + "\" is not a positive number; using 0.1");
    return 0.1;
  }
  return v;
}

}  // namespace

PreHomeScreen& PreHomeScreen::GetInstance() {
  // The constructor is private, so std::make_unique could not call it.
  if (!s_instance) s_instance.reset(new PreHomeScreen());
  return *s_instance;
}

void PreHomeScreen::resetInstance() {
  // The destructor only clears the alive flag, so destroy() has to release the stage, the scroll
  // area and the feed first.
  if (s_instance) s_instance->destroy();
  s_instance.reset();
}

PreHomeScreen::PreHomeScreen() : m_isIPhone(Global::isIPhone) {}

PreHomeScreen::~PreHomeScreen() {
  *m_alive = false;
}

void PreHomeScreen::show() {
  // m_loader is set from the start of a load and m_container from the movie's arrival, so this
  // also drops a load still under way.
  if (m_loader || m_container) destroy();  // at most one grid on the stage
  // The flag is global, so a gate passed during an earlier showing would otherwise still count
  // here.
  Global::isParentalGateisShown = false;
  m_loader = std::make_unique<AssetLoader>();
  m_loader->load(
      MOVIE,
      [this](const AssetLoadResult& r) {
        if (r.content) onLoaded(r.content);
      },
      [](const std::string&) { plat::trace("Failed Loading Moreapps"); });
}

void PreHomeScreen::onLoaded(const std::shared_ptr<plat::MovieClip>& content) {
  const double W = Global::_width;
  const double H = Global::_height;
  m_gap = 0.05 * H;
  m_movie = content;

  m_container = std::make_shared<plat::Sprite>();
  if (Global::_stage) Global::_stage->addChild(m_container);
  m_container->addChild(m_movie);

  m_bg = asClip(m_movie->findChild("bg"));
  if (m_bg) {
    Utilities::scalingHeight(m_bg, 1.01);
    Utilities::placing(m_bg, Global::stageCenterX, Global::stageCenterY);
  }
  for (const PromoIcon& icon : PreHomeScreen_MoreApps::getLoadedImages()) {
    // The icon clip and the tap are filled in by layoutGrid(), once the list has stopped growing.
    m_entries.push_back(Entry{icon, nullptr, {}});
  }
  m_babyMoreApp = asClip(m_movie->findChild("BabyMoreApp"));
  if (m_babyMoreApp) {
    Utilities::scalingHeight(m_babyMoreApp, m_isIPhone ? 0.82 : 0.75);
    Utilities::placing(m_babyMoreApp, 0.12 * W, 0.1 * H);
  }

  // The hidden web view: loads the "html" entries' links with nothing of it showing.
  if (plat::ServiceRegistry::exists()) {
    m_webView = plat::ServiceRegistry::current().webViews().create();
    if (m_webView) m_webView->setViewport({0, 0, 0, 0});
  }

  layoutGrid();

  if (m_bg) {
    if (auto play = m_bg->findChild("playClickableArea")) {
      play->setButtonMode(true);
      m_playTap = play->addEventListener(plat::ev::CLICK, [this](plat::Event&) { onPlayTap(); });
    }
  }
}

void PreHomeScreen::layoutGrid() {
  const double H = Global::_height;
  // Without "BabyMoreApp" or its "temp1" the grid is still built, but has no parent here;
  // addScrollArea() allows for that.
  auto holder = m_babyMoreApp ? asClip(m_babyMoreApp->findChild("temp1")) : nullptr;
  m_grid = std::make_shared<plat::Sprite>();
  m_grid->setName("grid");
  if (holder) holder->addChild(m_grid);

  double x = 0;
  // With a gap of 50 and icons of 100 by 100, entries 0 to 2 get x 0, 150 and 300 at y 50; entry 3
  // opens the next row at x 0, y 50 + 100 + 50 = 200.
  double y = m_gap;
  double lastW = 0;
  double lastH = 0;
  for (std::size_t c = 0; c < m_entries.size(); ++c) {
    Entry& e = m_entries[c];
    e.icon = std::make_shared<plat::Sprite>();
    e.icon->setName("icon" + std::to_string(c));
    if (e.data.icon) e.icon->addChild(e.data.icon);
    // The icon is put in and scaled before w and h are read, because the spacing is worked out
    // from the final size.
    Utilities::scalingHeight(e.icon, iconScale(e.data.record));
    const double w = e.icon->width();
    const double h = e.icon->height();
    // Each step right uses the width of the icon being placed; a new row steps down by the
    // height of its first icon.
    if (c == 0) {
      x = 0;
    } else if (c % 3 == 0) {
      x = 0;
      y = y + h + m_gap;
    } else {
      x = x + w + m_gap;
    }
    Utilities::placing(e.icon, x, y);

    const std::string type = e.data.record.get("type");
    if (type == "appstore") {
      e.icon->setButtonMode(true);
      // Captures the index, not the entry: onIconTap() checks it against the list, which destroy()
      // empties.
      e.tap = e.icon->addEventListener(plat::ev::CLICK, [this, c](plat::Event&) { onIconTap(c); });
    } else if (type == "html") {
      // Only web addresses go to the hidden view; anything else would make it run a scheme
      // handler from a downloaded list.
      const std::string link = e.data.record.get("clickLink");
      // rfind from position 0 can match only at the start, so this is a prefix test; it turns away
      // mail links, which the link opener would take.
      if (!plat::isAllowedLink(link) || link.rfind("mailto:", 0) == 0) {
        plat::trace("PreHomeScreen: refused to load \"" + link + "\" in the hidden web view");
      } else if (m_webView) {
        m_webView->loadURL(link);
      }
    }
    m_grid->addChild(e.icon);
    lastW = w;
    lastH = h;
  }

  if (auto blank = m_movie->findChild("blankMclip")) {
    Utilities::scalingHeight(blank, 0.05);
    const double bgHalf = m_bg ? m_bg->width() / 2 : 0;
    // The spacer joins the grid before the height test below, so it counts towards whether the
    // grid scrolls.
    m_grid->addChild(blank);
    Utilities::placing(blank, bgHalf, y + lastH + m_gap);
  }
  // Three columns and two gaps by the last icon's width, for example 3 * 100 + 2 * 50 = 400.
  // addScrollArea() uses it as the width of the view, so it must be set before that call.
  m_gridWidth = 3 * lastW + 2 * m_gap;

  // On a stage 1000 high the grid scrolls above 780; at exactly 780 it is simply placed.
  if (m_grid->height() > GRID_SCROLL_THRESHOLD * H) {
    addScrollArea();
  } else {
    const double bgHalfH = m_bg ? m_bg->height() / 2 : 0;
    Utilities::placing(m_grid, 0.08 * Global::_width, Global::stageCenterY - bgHalfH);
  }
}

void PreHomeScreen::addScrollArea() {
  const double W = Global::_width;
  const double H = Global::_height;
  auto holder = m_grid->parent();
  const double T = holder ? holder->height() : m_grid->height();
  double left = 0;
  double viewH = 0;
  if (Global::platform == SupportedPlatforms::IOS) {
    left = (m_isIPhone ? 0.19 : 0.21) * W;
    viewH = (m_isIPhone ? 0.46 : 0.48) * T;
  } else {
    left = (m_isIPhone ? 0.17 : 0.16) * W;
    viewH = (m_isIPhone ? 0.28 : 0.27) * T;
  }
  // The view shows part of T, while the touch area spans all of it. On a phone with the IOS
  // setting, W = 1000 and T = 2000 give left 190 and a view 0.46 * 2000 = 920 high.
  const plat::Rect viewPort{left, SCROLL_TOP * H, m_gridWidth, viewH};
  auto touchArea =
      std::make_shared<RectangleSprite>(0xFFFFFF, left, SCROLL_TOP * H, m_gridWidth, T, 0);
  auto sc = Utilities::addScroll(m_grid, m_container, false, true, ScrollName::PREHOME_MOREAPPS,
                                 touchArea, viewPort);
  // Remembered so that destroy() removes the scroll area only if one was made.
  m_scrolls = sc != nullptr;
  if (sc) {
    // The grid opens with a short roll from its end back to its start.
    sc->scrollToBottom();
    sc->scrollToTop(true);
  }
}

void PreHomeScreen::onIconTap(std::size_t index) {
  if (index >= m_entries.size()) return;
  if (Global::isParentalGateisShown) {
    openEntry(index);
    return;
  }
  // Every link out of the app waits for the gate, on every platform setting; once passed on
  // this screen, later taps go straight on.
  std::weak_ptr<bool> alive = m_alive;
  Main::getInstance().showParentalLock([this, alive, index] {
    // The gate may answer after this object is gone, so the flag is tested before any member is
    // touched. If only destroy() has run, openEntry() stops at its index check because m_entries
    // is empty.
    if (alive.expired() || !*alive.lock()) return;
    Global::isParentalGateisShown = true;
    openEntry(index);
  });
}

void PreHomeScreen::openEntry(std::size_t index) {
  if (index >= m_entries.size()) return;
  const PromoAppRecord& record = m_entries[index].data.record;
  const std::string link = record.get("clickLink");
  const std::string id = record.get("id");
  // The in-app page needs the IOS setting, an id and a hook that has been set; otherwise the link
  // is opened directly. The callback holds its own copy of the link and calls a static method, so
  // it does not need this screen to be up.
  if (Global::platform == SupportedPlatforms::IOS && !id.empty() && HomeHooks::showAppInApp) {
    HomeHooks::showAppInApp(id, [link] { openApp(link); });
    return;
  }
  openApp(link);
}

void PreHomeScreen::openApp(const std::string& link) {
  if (!plat::ServiceRegistry::exists()) {
    plat::trace("PreHomeScreen: no link opener for " + link);
    return;
  }
  if (!plat::ServiceRegistry::current().links().open(link)) {
    plat::trace("PreHomeScreen: the link \"" + link + "\" was not opened");
  }
}

void PreHomeScreen::onPlayTap() {
  m_playTap.cancel();
  // The grid is taken down before the home screen is built, so the two do not share the stage.
  destroy();
  PlayScreen::show();
}

void PreHomeScreen::destroy() {
  if (m_webView) {
    m_webView->setViewport({0, 0, 0, 0});
    m_webView->detach();
    m_webView->dispose();
    m_webView.reset();
  }
  if (m_scrolls) Utilities::removeScroll(ScrollName::PREHOME_MOREAPPS);
  m_scrolls = false;
  if (m_container) {
    m_container->removeFromParent();
    Utilities::clean(m_container);
  }
  // This test must come before the resets below: both pointers are null after a teardown, which
  // keeps a second destroy() from reaching the feed again.
  if (m_loader || m_movie) PreHomeScreen_MoreApps::destroy();
  m_playTap.cancel();
  for (Entry& e : m_entries) e.tap.cancel();
  m_entries.clear();
  m_scope.destroy();
  // The movie is unloaded only once its clips are off the stage and the taps are cancelled.
  if (m_loader) m_loader->unloadLoader();
  m_loader.reset();
  m_container.reset();
  m_grid.reset();
  m_bg.reset();
  m_babyMoreApp.reset();
  m_movie.reset();
  m_gridWidth = 0;
}

}  // namespace app
