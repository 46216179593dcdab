// PremiumAppsPage: the bundle page, its tap rules and its close.
#include "app/promo/PremiumAppsPage.h"

#include <vector>

#include "app/core/AppSafeArea.h"
#include "app/core/AssetLoader.h"
#include "app/core/Constants.h"
#include "app/core/EmbeddedAssets.h"
#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "app/core/Main.h"
#include "app/core/SoundManager.h"
#include "app/core/Utilities.h"
#include "app/core/scroll/RectangleSprite.h"
#include "app/promo/AppViewInApp.h"
#include "app/promo/InstalledApps.h"
#include "app/promo/PromoTables.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/events/event.h"
#include "platform/events/token.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

namespace {

// Runs one full-screen page at a time from a movie that loads asynchronously, with everything the
// page holds kept in one shared state. show() closes an earlier page, adds an empty container and
// starts the load; onLoaded fills the container, hooks up the taps and swaps the music for the
// voice-over; destroy() takes it all down again. A non-null container is the sign that a page is
// open, and both onLoaded and destroy() test it first. Taps on the apps go through onAppTap, which
// decides between launching, the store page and the landing page.
struct PageState {
  std::shared_ptr<plat::Sprite> container;
  std::shared_ptr<plat::MovieClip> page;
  std::shared_ptr<plat::MovieClip> crossButton;
  std::shared_ptr<ScrollController> scroller;
  std::unique_ptr<AssetLoader> loader;
  plat::Scope appTaps;
  plat::Token crossTap;
  int voiceOverId = 0;
  bool musicPaused = false;
};

// Allocated on first use and never deleted, so no destructor runs on it at exit. The accessors at
// the end hand out references into it: they stay valid, but what they refer to turns null at
// destroy().
PageState& state() {
  static PageState* s = new PageState;
  return *s;
}

void openLandingPage(const std::string& appKey) {
  // Two suffixes build the table key, the kind here and the platform setting inside getLink:
  // "AbcLetters" on ANDROID is looked up as "AbcLetters_PremiumLandingPage_ANDROID".
  const std::string link = MoreAppsLink().getLink(appKey + "_PremiumLandingPage");
  if (link.empty()) {
    plat::trace("PremiumAppsPage: no landing page for " + appKey + " on " + Global::platform +
                "; nothing opens");
    return;
  }
  if (!plat::ServiceRegistry::exists()) return;
  plat::trace("PremiumAppsPage: landing page of " + appKey);
  plat::ServiceRegistry::current().links().open(link, plat::LinkTarget::Browser);
}

void onLoaded(const std::shared_ptr<plat::MovieClip>& content) {
  PageState& s = state();
  if (!s.container || !content) return;
  auto page = content->find<plat::MovieClip>("page");
  if (!page) {
    plat::trace("PremiumAppsPage: the movie has no \"page\"; nothing is shown");
    return;
  }
  s.page = page;
  Utilities::scalingwidth(page, 1);
  // The frame has to be chosen before the children are looked up below, because each platform
  // setting has its own frame with its own apps.
  page->gotoAndStop(Global::platform);
  Utilities::placing(page, 0, 0);

  // The white area is the scroll area's touch surface: it takes every touch on the page, so
  // nothing of the home screen underneath can be reached through it.
  auto area = std::make_shared<RectangleSprite>(0xFFFFFF, 0, 0, Global::_width, Global::_height);
  area->setName("premiumAppsArea");
  s.scroller = Utilities::addScroll(page, s.container, false, true,
                                    ScrollName::PREMIUM_APPS_PAGE, area);

  if (auto heading = page->find<plat::TextField>("downloadApps"); heading && Global::fontLoader)
    Global::fontLoader->initFont(heading, Language::getText(Language::HOME_SCREEN, PremiumAppsPage::HEADING_KEY));

  int listed = 0;
  int installed = 0;
  if (auto apps = page->find<plat::MovieClip>("apps")) {
    // A child's instance name is its app key. The same string goes to the installed check and into
    // the link table's keys, so renaming a clip in the movie breaks both.
    for (const auto& child : apps->children()) {
      auto clip = std::dynamic_pointer_cast<plat::DisplayObjectContainer>(child);
      if (!clip) continue;
      const std::string key = clip->name();
      // The key is captured by value because the handler outlives this loop. The token joins
      // appTaps, so destroy() can drop all the app handlers in one call.
      s.appTaps += clip->addEventListener(plat::ev::CLICK,
                                          [key](plat::Event&) { PremiumAppsPage::onAppTap(key); });
      ++listed;
      auto tick = clip->find<plat::DisplayObject>("installed");
      if (!tick) {
        plat::trace("PremiumAppsPage: app " + key +
                    " has no \"installed\" tick; the apps after it stay as they are");
        // This app already has its tap handler and is counted, but the loop ends here. With four
        // apps and no tick on the second, listed is 2 and the third and fourth get neither a
        // handler nor a tick state.
        break;
      }
      const bool isInstalled = InstalledApps::isAppInstalled(key);
      tick->setVisible(isInstalled);
      if (isInstalled) ++installed;
    }
  } else {
    plat::trace("PremiumAppsPage: the page has no \"apps\"");
  }

  if (auto cross = EmbeddedAssets::CrossButton.create()) {
    Utilities::scalingHeight(cross, 0.1);
    // Scaling comes first because the position is computed from the scaled size: a cross 100 wide
    // with the safe area's right edge at 1000 gets x = 1000 - 60 = 940.
    Utilities::placing(cross, AppSafeArea::getRight() - 0.6 * cross->width(),
                       0.6 * cross->height());
    cross->setName("crossButton");
    // The cross hangs on the container and not on the scrolled page, so it keeps its corner while
    // the apps move.
    s.container->addChild(cross);
    s.crossButton = cross;
    s.crossTap =
        cross->addEventListener(plat::ev::CLICK, [](plat::Event&) { PremiumAppsPage::destroy(); });
  }

  SoundManager& sounds = SoundManager::getInstance();
  sounds.pauseBG();
  // Reached only after the early returns above, so a movie without its "page" clip leaves the flag
  // false and destroy() does not touch the music.
  s.musicPaused = true;
  s.voiceOverId = sounds.playSound(PremiumAppsPage::VOICE_OVER);
  plat::trace("PremiumAppsPage: shown on " + Global::platform + ", " + std::to_string(listed) +
              " apps, " + std::to_string(installed) + " installed");
}

}  // namespace

// The container must exist before the load starts, since onLoaded drops the content when there is
// none. If the load fails, the empty container stays on the stage until destroy() or the next
// show().
void PremiumAppsPage::show() {
  destroy();
  PageState& s = state();
  s.container = std::make_shared<plat::Sprite>();
  s.container->setName("premiumAppsPage");
  if (Global::_stage) Global::_stage->addChild(s.container);
  s.loader = std::make_unique<AssetLoader>();
  // destroy() unloads the loader, so a late arrival never reaches a page that is gone.
  s.loader->load(
      MOVIE, [](const AssetLoadResult& r) { onLoaded(r.content); },
      [](const std::string& error) {
        plat::trace("PremiumAppsPage: the page did not load (" + error +
                    "); nothing is shown and the music plays on");
      });
}

// The installed check is made again at the tap and not read from the tick, so the choice does not
// depend on what was drawn when the page opened.
void PremiumAppsPage::onAppTap(const std::string& appKey) {
  if (InstalledApps::isAppInstalled(appKey)) {
    InstalledApps::launchApp(appKey);
    return;
  }
  if (Global::platform != SupportedPlatforms::IOS) {
    openLandingPage(appKey);
    return;
  }
  // "AbcLetters" is looked up as "AbcLetters_ID_IOS". Without a store id the tap ends here; the
  // landing page is not tried instead.
  const std::string storeId = MoreAppsLink().getLink(appKey + "_ID");
  if (storeId.empty()) {
    plat::trace("PremiumAppsPage: no store id for " + appKey + "; nothing opens");
    return;
  }
  plat::trace("PremiumAppsPage: store page of " + appKey);
  // The second argument is the fallback, which puts the parental gate before the browser. Both
  // lambdas hold their own copy of the key, because they may run after the page and its tap
  // handlers are gone.
  AppViewInApp::showApp(storeId, [appKey] {
    Main::getInstance().showParentalLock([appKey] { openLandingPage(appKey); });
  });
}

void PremiumAppsPage::destroy() {
  PageState& s = state();
  if (!s.container) return;
  // Taken out of the state before anything is torn down, so a destroy() reached from inside the
  // teardown returns at the check above. The local pointer keeps the container alive until this
  // function ends.
  auto container = std::move(s.container);
  s.container.reset();
  Utilities::clean(container);
  container->removeFromParent();
  s.appTaps.destroy();
  Utilities::removeScroll(ScrollName::PREMIUM_APPS_PAGE);
  s.scroller.reset();
  if (s.loader) s.loader->unloadLoader();
  s.loader.reset();
  s.page.reset();
  // After a tap on the cross, this cancels the very listener that is still running. Its lambda
  // captures nothing, so it needs no data that could vanish with it.
  s.crossTap.cancel();
  s.crossButton.reset();
  SoundManager& sounds = SoundManager::getInstance();
  // Zero stands for no voice-over, which is the case when the page closes before its movie has
  // arrived.
  if (s.voiceOverId != 0) sounds.stopSound(s.voiceOverId);
  s.voiceOverId = 0;
  // A page whose movie never arrived never paused the music; resuming then would start music
  // that something else paused.
  if (s.musicPaused) sounds.resumeBG();
  s.musicPaused = false;
  plat::trace("PremiumAppsPage: closed");
}

const std::shared_ptr<plat::Sprite>& PremiumAppsPage::container() { return state().container; }
const std::shared_ptr<plat::MovieClip>& PremiumAppsPage::page() { return state().page; }
const std::shared_ptr<ScrollController>& PremiumAppsPage::scroller() { return state().scroller; }
int PremiumAppsPage::voiceOverId() { return state().voiceOverId; }

}  // namespace app
