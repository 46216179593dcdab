// NoInternetPopup: the single no-connection popup (see NoInternetPopup.h).
#include "app/core/NoInternetPopup.h"

#include "app/core/AssetLoader.h"
#include "app/core/GeneralButtons.h"
#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/events/token.h"
#include "platform/util/trace.h"

namespace app {

namespace {

struct PopupState {
  std::shared_ptr<plat::Sprite> container;
  std::unique_ptr<AssetLoader> loader;  // set from show() until the popup closes
  std::shared_ptr<plat::DisplayObjectContainer> panel;
  plat::Scope buttons;
};

PopupState& state() {
  static PopupState* s = new PopupState;  // never destroyed: may hold a load at exit
  return *s;
}

void onLoaded(const AssetLoadResult& result) {
  PopupState& s = state();
  auto panel = std::dynamic_pointer_cast<plat::DisplayObjectContainer>(
      Utilities::getDisplayObjectFromSWF(result.content, NoInternetPopup::PANEL, 0.4));
  if (!panel || !s.container) {
    plat::trace("NoInternetPopup: the popup movie has no panel; closing the popup");
    NoInternetPopup::close();
    return;
  }
  s.panel = panel;
  s.container->addChild(panel);  // above the cover
  Utilities::placing(panel, Global::stageCenterX, Global::stageCenterY);
  for (const char* name : {"okBtn", "cancelBtn"}) {
    if (auto b = panel->findChild(name))
      s.buttons +=
          b->addEventListener(plat::ev::CLICK, [](plat::Event& e) { NoInternetPopup::close(&e); });
  }
  if (Global::fontLoader) {
    if (auto t = panel->find<plat::TextField>("inappText"))
      Global::fontLoader->initFont(t, Language::getText(Language::NO_INTERNET, "No Connection"));
    if (auto t = panel->find<plat::TextField>("okBtn.okText"))
      Global::fontLoader->initFont(t, Language::getText(Language::NO_INTERNET, "Okay"), "0xffffff");
  }
  if (auto piggy = panel->find<plat::MovieClip>("piggy")) {
    piggy->stop();
    piggy->setVisible(false);
  }
}

}  // namespace

void NoInternetPopup::show() {
  PopupState& s = state();
  if (s.loader) {
    // A screen change clears the stage without closing the popup: that one is gone for the
    // user, so it no longer stands in the way of a new one.
    if (s.container && s.container->onStage()) return;
    close();
  }
  s.container = std::make_shared<plat::Sprite>();
  s.container->setName("NoInternetPopup");
  s.container->addChild(GeneralButtons::blackScreen());
  if (Global::_stage) Global::_stage->addChild(s.container);
  plat::trace("NoInternetPopup: shown");
  s.loader = std::make_unique<AssetLoader>();
  s.loader->load(
      MOVIE, [](const AssetLoadResult& result) { onLoaded(result); },
      [](const std::string& error) {
        plat::trace("NoInternetPopup: the popup movie failed to load (" + error +
                    "); closing the popup");
        close();
      });
}

void NoInternetPopup::close(const plat::Event*) {
  PopupState& s = state();
  s.buttons.destroy();
  if (s.container) {
    Utilities::clean(s.container);
    s.container->removeFromParent();
  }
  s.container.reset();
  s.panel.reset();
  // Unloading from inside the loader's own report is allowed: it touches nothing after it.
  if (auto loader = std::move(s.loader)) loader->unloadLoader();
}

bool NoInternetPopup::isOpen() {
  return state().loader != nullptr;
}
std::shared_ptr<plat::Sprite> NoInternetPopup::container() {
  return state().container;
}
std::shared_ptr<plat::DisplayObjectContainer> NoInternetPopup::panel() {
  return state().panel;
}

}  // namespace app
