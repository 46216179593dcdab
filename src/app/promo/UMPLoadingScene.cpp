// UMPLoadingScene: the consent waiting scene and the PROCEED_ANDROID_FLOW of its removal.
#include "app/promo/UMPLoadingScene.h"

#include "app/core/AppEvents.h"
#include "app/core/EmbeddedAssets.h"
#include "app/core/Global.h"
#include "app/core/Utilities.h"
#include "app/promo/AdsHandler.h"
#include "app/promo/UMPConsent.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/events/token.h"
#include "platform/loop/timer.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

// Covers the stage while the consent step runs and lets start-up go on when it is removed.
// addLoadingScene deals with an outcome that is already known after a delay, and otherwise waits
// for UMPConsent to end the step, with a timer as the upper limit. removeLoadingScene cancels the
// timers, tells AdsHandler and then sends PROCEED_ANDROID_FLOW; reset() clears up without telling
// anyone. The background's place on the stage decides whether the scene counts as active.
std::shared_ptr<plat::DisplayObject> UMPLoadingScene::m_bg;
std::shared_ptr<plat::MovieClip> UMPLoadingScene::m_loading;

namespace {

struct SceneState {
  plat::Scope scope;
  bool added = false;
  bool removed = false;
};

SceneState& st() {
  static SceneState* s = new SceneState;
  return *s;
}

void centreOnStage(const std::shared_ptr<plat::DisplayObject>& object) {
  if (!object) return;
  Utilities::scalingHeight(object, 1.01);
  object->setX(Global::stageCenterX);
  object->setY(Global::stageCenterY);
  if (Global::_stage) Global::_stage->addChild(object);
}

}  // namespace

void UMPLoadingScene::addLoadingScene() {
  SceneState& s = st();
  s.added = true;
  s.removed = false;
  m_bg = EmbeddedAssets::UMPBg();
  m_loading = EmbeddedAssets::CircularLoading();
  if (!m_bg) {
    // Without its background the scene cannot be told apart on the stage: a plain cover stands
    // in, so the wait still has its guard.
    m_bg = std::make_shared<plat::Sprite>();
    if (Global::_stage) Global::_stage->addChild(m_bg);
  } else {
    centreOnStage(m_bg);
  }
  if (m_loading) {
    // Added after the background, so it is drawn on top of it.
    centreOnStage(m_loading);
    m_loading->gotoAndPlay(1);
  }
  plat::trace("UMPLoadingScene: waiting for consent");
  // The form is tested first because both flags can be true: a form may still finish loading after
  // the time limit has set m_isLoadingFail.
  if (UMPConsent::m_isFormLoaded) {
    s.scope += plat::delayedCall(LATE_MS, [] {
      if (checkForLoadingActive()) UMPConsent::showFormAtStart();
    });
  } else if (UMPConsent::m_isLoadingFail) {
    s.scope += plat::delayedCall(LATE_MS, [] { removeLoadingScene(); });
  }
  const double limit = plat::ServiceRegistry::exists()
                           ? plat::ServiceRegistry::current().settings().getNumber(WAIT_LIMIT_KEY,
                                                                                   15000)
                           : 15000;
  s.scope += plat::delayedCall(limit, [] {
    // While the form is on show the limit lapses and is not set again, so a parent can take any
    // time to answer. From then on the form's dismissal ends the step.
    if (!checkForLoadingActive() || UMPConsent::formOnShow()) return;
    plat::trace("UMPLoadingScene: the consent step took too long; start-up goes on");
    // The request itself is not cancelled. A form that arrives later is kept loaded but not shown,
    // since the scene is gone by then.
    UMPConsent::m_isLoadingFail = true;
    removeLoadingScene();
  });
}

void UMPLoadingScene::removeLoadingScene() {
  SceneState& s = st();
  // Stops the timers still pending, so this scene's limit cannot remove one added later.
  s.scope.destroy();
  if (m_bg) m_bg->removeFromParent();
  if (m_loading) {
    m_loading->stop();
    m_loading->removeFromParent();
  }
  // Cleared before the two notices below, so checkForLoadingActive() is already false for code
  // that they run.
  m_bg.reset();
  m_loading.reset();
  // Stays false when no scene was added, although the notices below go out in that case too.
  if (s.added) s.removed = true;
  plat::trace("UMPLoadingScene: consent step over");
  AdsHandler::consentStepOver();
  AppEvents::send(AppEvents::PROCEED_ANDROID_FLOW);
}

bool UMPLoadingScene::checkForLoadingActive() {
  // Holding a background is not enough: one that has been taken off the stage, or was made while
  // there was no stage, counts as inactive.
  return m_bg && Global::_stage && m_bg->parent() == Global::_stage.get();
}

bool UMPLoadingScene::isRemoved() { return st().removed; }

void UMPLoadingScene::reset() {
  SceneState& s = st();
  s.scope.destroy();
  if (m_bg) m_bg->removeFromParent();
  if (m_loading) m_loading->removeFromParent();
  m_bg.reset();
  m_loading.reset();
  s.added = s.removed = false;
}

}  // namespace app
