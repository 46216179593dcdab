// SettingsScreen: the placeholder settings page (see the header for what it lacks).
#include "app/parents/SettingsScreen.h"

#include "app/core/AssetLoader.h"
#include "app/core/Global.h"
#include "app/core/Screens.h"
#include "app/core/Utilities.h"
#include "app/home/SelectionHooks.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/util/trace.h"

namespace app {

std::unique_ptr<AssetLoader> SettingsScreen::s_loader;
std::shared_ptr<plat::Sprite> SettingsScreen::s_container;

void SettingsScreen::show() {
  destroy();
  s_loader = std::make_unique<AssetLoader>();
  s_loader->load(
      MOVIE,
      [](const AssetLoadResult& r) {
        if (!Global::_stage || !r.content) return;
        s_container = std::make_shared<plat::Sprite>();
        Utilities::scalingHeight(r.content, 1.01);
        r.content->setX(Global::stageCenterX);
        r.content->setY(Global::stageCenterY);
        s_container->addChild(r.content);
        Global::_stage->addChild(s_container);
        Global::currentScreen = Screens::SETTING_PAGE;
        SelectionHooks::call(SelectionHooks::addBackButton, "addBackButton");
      },
      [](const std::string& error) { plat::trace("SettingsScreen: page did not load: " + error); });
}

void SettingsScreen::destroy() {
  if (s_loader) s_loader->unloadLoader();
  s_loader.reset();
  if (auto c = std::move(s_container)) {
    c->removeFromParent();
    c->removeChildren();
  }
  s_container.reset();
}

bool SettingsScreen::isShown() { return s_container && s_container->onStage(); }

}  // namespace app
