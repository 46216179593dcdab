// UMPLoadingScene: the consent waiting scene and the one PROCEED_ANDROID_FLOW of its removal.
#include "app/promo/UMPLoadingScene.h"

#include <memory>

#include "app/core/AppEvents.h"
#include "app/core/Global.h"
#include "platform/display/container.h"
#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/events/token.h"
#include "platform/loop/timer.h"
#include "platform/util/trace.h"

namespace app {

namespace {

constexpr double kLateMs = 2000;

struct SceneState {
  std::shared_ptr<plat::Sprite> scene;
  bool shown = false;
  bool removed = false;
  bool endedEarly = false;  // the consent step ended before the scene was shown
  std::function<void()> pendingForm;
  plat::Scope scope;
};

SceneState& state() {
  static SceneState* s = new SceneState;  // never destroyed: tokens outlive no runtime here
  return *s;
}

std::shared_ptr<plat::Sprite> buildScene() {
  const double h = Global::_height * 1.01;
  const double w = std::max(Global::_width * 1.01, h);
  auto scene = std::make_shared<plat::Sprite>();
  scene->setName("umpLoadingScene");
  auto bg = std::make_shared<plat::Shape>();
  bg->setName("background");
  bg->graphics().beginFill(0x14213D);
  bg->graphics().drawRect(-w / 2, -h / 2, w, h);
  scene->addChild(bg);
  auto loader = std::make_shared<plat::Sprite>();
  loader->setName("loader");
  const double r = h * 0.05;
  for (int i = 0; i < 8; ++i) {
    auto dot = std::make_shared<plat::Shape>();
    dot->graphics().beginFill(0xF1FAEE, 0.3 + 0.7 * i / 7.0);
    dot->graphics().drawCircle(0, -r * 2, r * 0.35);
    dot->setRotation(i * 45.0);
    loader->addChild(dot);
  }
  scene->addChild(loader);
  scene->setX(Global::stageCenterX);
  scene->setY(Global::stageCenterY);
  std::weak_ptr<plat::Sprite> weak = loader;
  state().scope += loader->addEventListener(plat::ev::ENTER_FRAME, [weak](plat::Event&) {
    if (auto l = weak.lock()) l->setRotation(l->rotation() + 6);
  });
  return scene;
}

}  // namespace

void UMPLoadingScene::addLoadingScene() {
  SceneState& s = state();
  if (s.shown || s.removed) return;
  s.shown = true;
  s.scene = buildScene();
  if (Global::_stage) Global::_stage->addChild(s.scene);
  plat::trace("UMPLoadingScene: waiting for consent");
  if (s.pendingForm) {
    auto show = std::move(s.pendingForm);
    s.pendingForm = nullptr;
    s.scope += plat::delayedCall(kLateMs, std::move(show));
  } else if (s.endedEarly) {
    s.scope += plat::delayedCall(kLateMs, [] { removeLoadingScene(); });
  }
}

void UMPLoadingScene::removeLoadingScene() {
  SceneState& s = state();
  if (s.removed) return;
  if (!s.shown) {
    s.endedEarly = true;
    return;
  }
  s.removed = true;
  if (auto scene = std::move(s.scene)) scene->removeFromParent();
  s.scene.reset();
  s.scope.destroy();
  plat::trace("UMPLoadingScene: consent step over");
  AppEvents::send(AppEvents::PROCEED_ANDROID_FLOW);
}

void UMPLoadingScene::formLoaded(std::function<void()> showForm) {
  SceneState& s = state();
  if (s.removed) return;
  if (s.shown)
    showForm();
  else
    s.pendingForm = std::move(showForm);
}

bool UMPLoadingScene::isShown() { return state().shown && !state().removed; }
bool UMPLoadingScene::isRemoved() { return state().removed; }

void UMPLoadingScene::reset() {
  SceneState& s = state();
  s.scope.destroy();
  if (s.scene) s.scene->removeFromParent();
  s.scene.reset();
  s.shown = s.removed = s.endedEarly = false;
  s.pendingForm = nullptr;
}

}  // namespace app
