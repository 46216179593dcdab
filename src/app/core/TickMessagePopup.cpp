// TickMessagePopup: the one-message popup (see TickMessagePopup.h).
#include "app/core/TickMessagePopup.h"

#include "app/core/EmbeddedAssets.h"
#include "app/core/Global.h"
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
  std::shared_ptr<plat::MovieClip> popup;
  DataCallback<> onOk;
  std::any onOkParams;
  plat::Scope buttons;
};

PopupState& state() {
  static PopupState* s = new PopupState;  // never destroyed: may hold listeners at exit
  return *s;
}

}  // namespace

void TickMessagePopup::show(const TextEntry& messageObject, DataCallback<> onOk,
                            std::any onOkParams) {
  // One popup at a time: the previous one closes first, and its caller hears of it.
  if (state().container || state().onOk) destroy();
  PopupState& s = state();
  s.onOk = std::move(onOk);
  s.onOkParams = std::move(onOkParams);
  s.container = std::make_shared<plat::Sprite>();
  s.container->setName("TickMessagePopup");
  if (Global::_stage) Global::_stage->addChild(s.container);

  s.popup = EmbeddedAssets::TickMarkPopup();
  if (!s.popup) {
    // Without the symbol there is nothing to tap: close at once rather than hold the callback.
    plat::trace("TickMessagePopup: no TickMarkPopup symbol; closing at once");
    destroy();
    return;
  }
  Utilities::scalingHeight(s.popup, 1.01);
  Utilities::placing(s.popup, Global::stageCenterX, Global::stageCenterY);
  s.container->addChild(s.popup);
  for (const char* name : {"tickButton", "crossButton"}) {
    if (auto b = s.popup->findChild(name))
      s.buttons += b->addEventListener(plat::ev::CLICK, [](plat::Event& e) { destroy(&e); });
  }
  if (auto text = s.popup->find<plat::TextField>("descriptionText"); text && Global::fontLoader)
    Global::fontLoader->initFont(text, messageObject);
}

void TickMessagePopup::destroy(const plat::Event*) {
  PopupState& s = state();
  s.buttons.destroy();
  s.popup.reset();
  if (s.container) s.container->removeFromParent();
  s.container.reset();
  // Forget the callback before it runs, so that it may show the next popup.
  DataCallback<> onOk = std::move(s.onOk);
  std::any params = std::move(s.onOkParams);
  s.onOk = {};
  s.onOkParams.reset();
  if (onOk) onOk(params);
}

bool TickMessagePopup::isShown() {
  return state().container != nullptr;
}
std::shared_ptr<plat::Sprite> TickMessagePopup::container() {
  return state().container;
}
std::shared_ptr<plat::MovieClip> TickMessagePopup::popup() {
  return state().popup;
}

}  // namespace app
