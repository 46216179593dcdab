// AppLogo: loads, plays and hands over from the logo animation.
#include "app/core/AppLogo.h"

#include <memory>

#include "app/core/AnimController.h"
#include "app/core/AssetLoader.h"
#include "app/core/Global.h"
#include "app/core/Main.h"
#include "app/core/Screens.h"
#include "app/core/SoundManager.h"
#include "app/core/Utilities.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/loop/timer.h"
#include "platform/util/trace.h"

namespace app {

namespace {

struct LogoState {
  std::unique_ptr<AssetLoader> loader;
  std::shared_ptr<plat::Sprite> container;
  std::shared_ptr<plat::MovieClip> logo;
};

LogoState& st() {
  static LogoState* s = new LogoState;
  return *s;
}

void failed(const std::string& why) {
  plat::traceWarning("Failed Loading App Logo" + (why.empty() ? std::string() : ": " + why));
  // The app still counts as on its logo (back leaves the app there, also during the consent
  // wait that follows), whatever became of the logo itself.
  Global::currentScreen = Screens::APP_LOGO;
  // The loader stays until destroy: this runs inside its own callback.
  Main::getInstance().startApp();
}

void onLoaded(const AssetLoadResult& r) {
  LogoState& s = st();
  auto logo = r.content ? r.content->find<plat::MovieClip>("mainLogo") : nullptr;
  if (!logo || !Global::_stage) {
    failed("no mainLogo");
    return;
  }
  Global::currentScreen = Screens::APP_LOGO;
  s.container = std::make_shared<plat::Sprite>();
  s.container->setName("appLogo");
  Global::_stage->addChild(s.container);
  logo->removeFromParent();
  Utilities::scalingHeight(logo, 1.01);
  logo->setX(Global::stageCenterX);
  logo->setY(Global::stageCenterY);
  s.container->addChild(logo);
  s.logo = logo;
  SoundManager::getInstance().playSound(AppLogo::SOUND);
  AnimController::getInstance().fastForward(logo, [] {
    AppLogo::destroy();
    Main::getInstance().startApp();
  });
}

}  // namespace

void AppLogo::show() {
  LogoState& s = st();
  s.loader = std::make_unique<AssetLoader>();
  s.loader->load(MOVIE, [](const AssetLoadResult& r) { onLoaded(r); },
                 [](const std::string& error) { failed(error); });
}

void AppLogo::destroy() {
  LogoState& s = st();
  if (s.logo) AnimController::getInstance().stopClip(s.logo);
  s.logo.reset();
  if (s.loader) s.loader->unloadLoader();
  s.loader.reset();
  if (auto c = std::move(s.container)) {
    c->removeChildren();
    c->removeFromParent();
  }
  s.container.reset();
}

bool AppLogo::isShown() { return st().container && st().container->onStage(); }

}  // namespace app
