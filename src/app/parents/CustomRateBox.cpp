// CustomRateBox: the two-button rate-us box.
#include "app/parents/CustomRateBox.h"

#include "app/core/AppEvents.h"
#include "app/core/Constants.h"
#include "app/core/EmbeddedAssets.h"
#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "app/core/Main.h"
#include "app/core/Screens.h"
#include "app/core/SoundManager.h"
#include "app/core/Utilities.h"
#include "app/parents/Email.h"
#include "app/parents/RatingManager.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/events/event.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {

// Puts a two-button box on the stage and sends its actions through the parental gate. show()
// collects the store links, places the box and connects its buttons: the cross leads to destroy(),
// the other two go through behindGate() to onGiveFeedback() or onRateUs(). s_popup marks an open
// box: show() refuses while it is set, destroy() does nothing without it, and reset() clears it
// together with the listeners and links.
std::shared_ptr<plat::Sprite> CustomRateBox::s_popup;
std::shared_ptr<plat::MovieClip> CustomRateBox::s_box;
std::map<std::string, std::string> CustomRateBox::m_appLinks;
plat::Scope CustomRateBox::s_scope;

namespace {

void setText(const std::shared_ptr<plat::TextField>& field, const char* key) {
  if (!field || !Global::fontLoader) return;
  Global::fontLoader->initFont(field, Language::getText(Language::CUSTOM_RATEBOX, key));
}

}  // namespace

std::string CustomRateBox::storeLink(const std::string& platform) {
  if (!plat::ServiceRegistry::exists()) return "";
  const auto& settings = plat::ServiceRegistry::current().settings();
  if (platform == SupportedPlatforms::IOS) {
    std::string link = settings.getString("rating.iosStoreUrl");
    // An empty link stays empty, because onRateUs() takes that to mean there is no store page;
    // adding the action would hide it. A link that already has the action is not given a second
    // one.
    if (link.empty() || link.find("action=write-review") != std::string::npos) return link;
    // The joining character depends on whether the link has a query: one ending in "?id=5" becomes
    // "?id=5&action=write-review", one without a query gets "?action=write-review".
    return link + (link.find('?') == std::string::npos ? "?" : "&") + "action=write-review";
  }
  if (platform == SupportedPlatforms::AMAZON) return settings.getString("rating.amazonStoreUrl");
  return settings.getString("rating.storeUrl");
}

void CustomRateBox::show() {
  if (s_popup) {
    plat::trace("CustomRateBox: a box is open already; second one ignored");
    return;
  }
  if (!Global::_stage) return;
  m_appLinks.clear();
  // The links are read once for each opening, so a setting changed while the box is up takes
  // effect the next time it is shown.
  for (const char* p :
       {SupportedPlatforms::ANDROID, SupportedPlatforms::IOS, SupportedPlatforms::AMAZON})
    m_appLinks[p] = storeLink(p);
  auto box = EmbeddedAssets::TwoButtonPopup();
  // This check comes before s_popup is set. Otherwise a missing box would leave s_popup filled and
  // each later show() would be ignored as a second one.
  if (!box) {
    plat::trace("CustomRateBox: no TwoButtonPopup to show");
    return;
  }
  s_popup = std::make_shared<plat::Sprite>();
  s_popup->setName("rateBoxLayer");
  box->setName("rateBox");
  s_box = box;
  Utilities::scalingHeight(box, 1.01);
  Utilities::placing(box, Global::stageCenterX, Global::stageCenterY);
  s_popup->addChild(box);
  Global::_stage->addChild(s_popup);
  auto listen = [](const std::shared_ptr<plat::MovieClip>& clip, const char* name, auto fn) {
    // A part that the movie lacks is skipped, and the other buttons still work. The listeners
    // gather in s_scope, so reset() can end them all at once.
    if (auto part = clip->find<plat::DisplayObject>(name))
      s_scope += part->addEventListener(plat::ev::CLICK, [fn](plat::Event&) { fn(); });
  };
  listen(box, "crossButton", [] { destroy(); });
  listen(box, "fn1", [] {
    SoundManager::getInstance().playSound(BUTTON_SOUND);
    behindGate(&onGiveFeedback);
  });
  listen(box, "fn2", [] {
    SoundManager::getInstance().playSound(BUTTON_SOUND);
    behindGate(&onRateUs);
  });
  setText(box->find<plat::TextField>("descriptionText"), "Popup Heading");
  setText(box->find<plat::TextField>("fn1.buttontext"), "Give Feedback");
  setText(box->find<plat::TextField>("fn2.buttontext"), "Rate Us");
  plat::trace("CustomRateBox: custom prompt shown");
}

void CustomRateBox::behindGate(void (*action)()) {
  // The settings page is behind the gate already.
  if (Global::currentScreen == Screens::SETTING_PAGE) {
    action();
    return;
  }
  Main::getInstance().showParentalLock([action] {
    // The box may have been closed while the gate was up.
    if (s_popup) action();
  });
}

void CustomRateBox::onRateUs() {
  // Indexing the map with a platform that show() did not store yields an empty string, which is
  // handled like a link that is not set.
  const std::string link = m_appLinks[Global::platform];
  if (link.empty()) {
    plat::trace("CustomRateBox: no store link for " + Global::platform);
  } else if (plat::ServiceRegistry::exists()) {
    plat::trace("CustomRateBox: store page opened");
    plat::ServiceRegistry::current().links().open(link, plat::LinkTarget::Browser);
  }
  RatingManager::setRated();
}

void CustomRateBox::onGiveFeedback() { Email::prepareMail(); }

void CustomRateBox::destroy() {
  if (!s_popup) return;
  plat::trace("CustomRateBox: RATING_CANCELLED");
  AppEvents::send(AppEvents::RATING_CANCELLED);
  SoundManager::getInstance().playSound(BUTTON_SOUND);
  reset();
}

void CustomRateBox::reset() {
  s_scope.destroy();
  // The local pointer keeps the container alive until it has been emptied and taken off the stage,
  // while s_popup already reads as null.
  if (auto c = std::move(s_popup)) {
    c->removeChildren();
    c->removeFromParent();
  }
  s_popup.reset();
  s_box.reset();
  m_appLinks.clear();
}

}  // namespace app
