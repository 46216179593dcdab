// AnimatedMoreApps: the promotion popup, its animation, close button and store flow.
#include "app/promo/AnimatedMoreApps.h"

#include "app/core/AnimController.h"
#include "app/core/AppSafeArea.h"
#include "app/core/AssetLoader.h"
#include "app/core/Constants.h"
#include "app/core/Global.h"
#include "app/core/Main.h"
#include "app/core/Utilities.h"
#include "app/promo/AppViewInApp.h"
#include "app/promo/PromoTables.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/events/token.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

// Loads a promotion movie, puts its clip and close button on the stage and sends taps on the clip
// through the parental gate to a store page. show starts an asynchronous load, onLoaded builds the
// popup from the result and storeFlow handles the taps, all sharing one PopupState. A serial
// number ties each load to its show, so an answer that arrives after destroy or a newer show is
// ignored.
std::shared_ptr<plat::Sprite> AnimatedMoreApps::s_container;

namespace {

struct PopupState {
  std::unique_ptr<AssetLoader> loader;
  std::string key;
  std::shared_ptr<plat::MovieClip> clip;
  std::shared_ptr<plat::DisplayObject> closeBtn;
  plat::Scope scope;
  // Raised by destroy and again by show, which calls destroy first. From 0, the first show loads
  // under 2 and the next under 4, so a late answer carrying 2 no longer matches.
  int serial = 0;
};

PopupState& st() {
  static PopupState* s = new PopupState;
  return *s;
}

void openInBrowser(const std::string& link) {
  if (link.empty()) {
    plat::trace("AnimatedMoreApps: no store link for this platform; nothing opens");
    return;
  }
  if (plat::ServiceRegistry::exists())
    plat::ServiceRegistry::current().links().open(link, plat::LinkTarget::Browser);
}

// The lambda holds its own copy of the key, because the popup can be closed and its state cleared
// before the gate is answered. Table lookups wait until the gate has been passed.
void storeFlow(const std::string& key) {
  Main::getInstance().showParentalLock([key] {
    const auto& apps = PromoTables::promotionApps();
    auto it = apps.find(key);
    if (it == apps.end()) {
      plat::trace("No app store name found for: " + key);
      return;
    }
    const std::string app = it->second;
    MoreAppsLink links;
    if (Global::platform == SupportedPlatforms::IOS) {
      const std::string id = links.getLink(app + "_ID");
      if (id.empty()) {
        plat::trace("AnimatedMoreApps: no store id for " + app);
        return;
      }
      // The callback runs when the page cannot be shown in the app. It holds a copy of the app
      // name, as this function has long returned by then.
      AppViewInApp::showApp(id, [app] {
        // The page cannot be shown inside the app: the store link outside it, behind the gate.
        Main::getInstance().showParentalLock(
            [app] { openInBrowser(MoreAppsLink().getLink(app + "_PremiumLandingPage")); });
      });
      return;
    }
    openInBrowser(links.getLink(app + "_ID"));
  });
}

// Either part may be missing from the movie: without the clip there is nothing to tap for the
// store, without the button the back key remains. Both listeners go into scope, so destroy removes
// them together.
void onLoaded(int serial, const std::shared_ptr<plat::MovieClip>& content) {
  PopupState& s = st();
  if (serial != s.serial || !content) return;
  auto container = std::make_shared<plat::Sprite>();
  container->setName("animatedMoreApps");
  AnimatedMoreApps::s_container = container;
  if (Global::_stage) Global::_stage->addChild(container);

  s.clip = content->find<plat::MovieClip>("clip");
  if (!s.clip) {
    // Without its animation the popup still closes by its button or the back key.
    plat::trace("AnimatedMoreApps: the movie has no \"clip\"");
  } else {
    Utilities::scalingHeight(s.clip, 1.01);
    s.clip->setX(Global::stageCenterX);
    s.clip->setY(Global::stageCenterY);
    container->addChild(s.clip);
    AnimController::getInstance().fastForward(s.clip);
    const std::string key = s.key;
    s.scope += s.clip->addEventListener(plat::ev::CLICK, [key](plat::Event&) { storeFlow(key); });
  }
  s.closeBtn = content->find<plat::DisplayObject>("closeBtn");
  if (s.closeBtn) {
    Utilities::scalingHeight(s.closeBtn, 0.075);
    const double w = s.closeBtn->width();
    // Uses the button's width after scaling, for both axes. At a width of 80 it sits 60 left of
    // the safe right edge and 60 down; if it is drawn around its centre, that leaves a gap of 20
    // at the side and, if square, at the top.
    s.closeBtn->setX(AppSafeArea::getRight() - 0.75 * w);
    s.closeBtn->setY(0.75 * w);
    container->addChild(s.closeBtn);
    s.scope += s.closeBtn->addEventListener(plat::ev::CLICK,
                                            [](plat::Event&) { AnimatedMoreApps::destroy(); });
  } else {
    plat::trace("AnimatedMoreApps: the movie has no \"closeBtn\"; the back key closes it");
  }
  plat::trace("AnimatedMoreApps: popup of " + s.key + " open");
}

}  // namespace

void AnimatedMoreApps::show(const std::string& key) {
  // Must come before the new state is stored, since destroy clears the key and the loader.
  destroy();
  PopupState& s = st();
  s.key = key;
  const int serial = ++s.serial;
  const bool known = AppConstants::isAnimatedMoreApp(key);
  // A key that is not a known animated promotion is used as the path itself, without the movie
  // folder.
  const std::string path = known ? std::string(MOVIE_FOLDER) + key : key;
  s.loader = std::make_unique<AssetLoader>();
  s.loader->load(
      path, [serial](const AssetLoadResult& r) { onLoaded(serial, r.content); },
      [serial, key](const std::string& error) {
        // A failure of an older load must not throw away the loader and key of the popup that
        // replaced it.
        if (serial != st().serial) return;
        plat::trace("AnimatedMoreApps: the popup of " + key + " could not be loaded: " + error);
        st().loader.reset();
        st().key.clear();
      });
}

void AnimatedMoreApps::destroy() {
  PopupState& s = st();
  // Raised even when no popup is open, so a load still under way can no longer build one.
  ++s.serial;
  s.scope.destroy();
  // The clip is stopped while it is still held; after the resets below there would be no pointer
  // left to stop it by.
  if (s.clip) AnimController::getInstance().stopClip(s.clip);
  if (s.loader) s.loader->unloadLoader();
  s.loader.reset();
  s.closeBtn.reset();
  s.clip.reset();
  s.key.clear();
  auto c = std::move(s_container);
  s_container.reset();
  // A popup that was still loading has no container, so it ends here with its loader already
  // unloaded.
  if (!c) return;
  c->removeFromParent();
  c->removeChildren();
}

const std::string& AnimatedMoreApps::key() { return st().key; }

}  // namespace app
