// PlayScreen: the home screen's build, intro, taps and teardown.
#include "app/home/PlayScreen.h"

#include <memory>
#include <string>

#include "app/core/AnimController.h"
#include "app/core/AppSafeArea.h"
#include "app/core/AssetLoader.h"
#include "app/core/Constants.h"
#include "app/core/GeneralButtons.h"
#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/Main.h"
#include "app/core/Screens.h"
#include "app/core/SoundManager.h"
#include "app/core/Utilities.h"
#include "app/home/HomeHooks.h"
#include "app/promo/MoreApps.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/util/trace.h"

namespace app {
namespace {

constexpr const char* PHONE_MOVIE = "AppSWFs/HomeScreen_iphone";
constexpr const char* TABLET_MOVIE = "AppSWFs/HomeScreen_ipad";
constexpr const char* PLAY_SOUND = "AppSounds/PlayButton.mp3";
constexpr const char* TAP_SOUND = "AppSounds/TapSound.mp3";
constexpr const char* RATE_SOUND = "AppSounds/ButtonSound.mp3";

// Everything the screen holds while it is up. One at a time; show() makes a new one.
struct State {
  std::shared_ptr<plat::DisplayObjectContainer> m_container;
  std::unique_ptr<AssetLoader> m_assetLoader;
  std::shared_ptr<plat::MovieClip> m_homeClip;   // "playMc"
  std::shared_ptr<plat::MovieClip> m_videoMc;    // "videoMc", the intro and the play target
  std::shared_ptr<plat::MovieClip> m_logo;       // "logo"
  std::shared_ptr<plat::MovieClip> m_logoWords;  // "logo1"
  plat::DisplayObjectPtr m_rateUs;
  std::shared_ptr<plat::MovieClip> m_bundleButton;  // "upgradeTD_IOS", when made
  plat::DisplayObjectPtr m_sidePanel;
  plat::Scope m_rateScope;    // the rate-us tap
  plat::Scope m_bundleScope;  // the bundle-apps tap
  plat::Scope m_playScope;    // the play tap
  bool m_introEnded = false;
};

std::unique_ptr<State> s_state;
const std::shared_ptr<plat::DisplayObjectContainer> s_noContainer;

std::shared_ptr<plat::MovieClip> asClip(const plat::DisplayObjectPtr& o) {
  return std::dynamic_pointer_cast<plat::MovieClip>(o);
}

// Shows the frame of the wording labelled with the current language; a language the movie has
// no frame for keeps the frame it shows (traced, since the movie and the texts disagree).
void showLanguageFrame(const std::shared_ptr<plat::MovieClip>& words) {
  if (!words) return;
  if (words->frameOfLabel(Global::currentLanguage) < 1) {
    plat::trace("PlayScreen: the logo has no frame for the language " + Global::currentLanguage);
    return;
  }
  words->gotoAndStop(Global::currentLanguage);
}

// Puts the object's bounds centre on the stage centre.
void centreOnStage(const plat::DisplayObjectPtr& obj) {
  if (!obj || !obj->parent()) return;
  const plat::Rect b = obj->getBounds(obj->parent());
  obj->setX(obj->x() + Global::_width / 2 - (b.x + b.width / 2));
  obj->setY(obj->y() + Global::_height / 2 - (b.y + b.height / 2));
}

void onRateTap() {
  SoundManager::getInstance().playSound(RATE_SOUND);
  if (HomeHooks::showRateBox) {
    HomeHooks::showRateBox();
  } else {
    plat::trace("PlayScreen: no rate-us box to open");
  }
}

void onBundleTap() {
  if (!s_state || !s_state->m_bundleButton) return;
  auto text = asClip(s_state->m_bundleButton->getChildByName("textButton"));
  if (text && text->currentLabel() != "explore") return;
  Main::getInstance().showParentalLock([] {
    if (HomeHooks::showPremiumAppsPage) {
      HomeHooks::showPremiumAppsPage();
    } else {
      plat::trace("PlayScreen: the bundle-apps page is not built yet");
    }
  });
}

void onPlayTap() {
  SoundManager::getInstance().playSound(PLAY_SOUND);
  SoundManager::getInstance().playSound(TAP_SOUND);
  if (!HomeHooks::addSelectionScreen) {
    // Taking the home screen down with nothing to follow would leave an empty stage.
    plat::trace("PlayScreen: no selection screen to open; the home screen stays");
    return;
  }
  PlayScreen::destroy();
  HomeHooks::addSelectionScreen();
}

void onIntroEnd() {
  State* st = s_state.get();
  if (!st) return;
  st->m_introEnded = true;
  if (st->m_logo) st->m_logo->gotoAndStop(std::max(1, st->m_logo->totalFrames() - 1));
  showLanguageFrame(st->m_logoWords);
  if (st->m_videoMc) {
    st->m_videoMc->setButtonMode(true);
    st->m_playScope +=
        st->m_videoMc->addEventListener(plat::ev::CLICK, [](plat::Event&) { onPlayTap(); });
  }
  if (st->m_rateUs) {
    const double w = st->m_rateUs->width();
    const double h = st->m_rateUs->height();
    Utilities::placing(st->m_rateUs, Global::_width - Global::moreAppsBgWidth - 0.6 * w, 0.6 * h);
  }
}

// The bundle-apps button, set up hidden: frame 1 at (0, 0), or frame 2 at the safe area's left
// edge on a phone-shaped stage.
void makeBundleButton(const std::shared_ptr<plat::MovieClip>& content) {
  State* st = s_state.get();
  st->m_bundleButton = asClip(Utilities::getDisplayObjectFromSWF(content, "upgradeTD_IOS", 1.0));
  auto& b = st->m_bundleButton;
  if (!b) return;
  b->setVisible(false);
  if (Global::isIPhone) {
    b->gotoAndStop(2);
    Utilities::placing(b, AppSafeArea::getX(), 0);
  } else {
    b->gotoAndStop(1);
    Utilities::placing(b, 0, 0);
  }
  if (auto text = asClip(b->findChild("textButton"))) text->gotoAndStop("explore");
  if (auto sticker = b->findChild("sticker")) sticker->setVisible(false);
  if (auto inner = asClip(b->getChildByName("innerPanel"))) inner->gotoAndStop(2);
}

void onMovieLoaded(const AssetLoadResult& result) {
  State* st = s_state.get();
  if (!st || !result.content) return;
  const auto& content = result.content;
  auto container = st->m_container;

  st->m_homeClip =
      asClip(Utilities::getDisplayObjectFromSWF(content, "playMc", 1.01, nullptr, container));
  st->m_rateUs = Utilities::getDisplayObjectFromSWF(
      content, "rateUs", 0.13, [](plat::Event&) { onRateTap(); }, container, &st->m_rateScope);
  // Its caption, where the drawing has one, in the current language.
  GeneralButtons::caption(st->m_rateUs, Language::CUSTOM_RATEBOX, "Rate Us");

  if (st->m_homeClip) {
    centreOnStage(st->m_homeClip);
    st->m_homeClip->gotoAndStop(2);
    st->m_videoMc = st->m_homeClip->find<plat::MovieClip>("videoMc");
  }
  if (st->m_videoMc) st->m_logo = st->m_videoMc->find<plat::MovieClip>("logo");
  if (st->m_logo) st->m_logoWords = st->m_logo->find<plat::MovieClip>("logo1");
  showLanguageFrame(st->m_logoWords);

  if (st->m_videoMc) {
    AnimController::getInstance().fastForward(st->m_videoMc, [] { onIntroEnd(); });
  } else {
    onIntroEnd();  // no intro to wait for: the rate-us button still moves to its corner
  }

  if (Global::platform == SupportedPlatforms::IOS && Global::currentLanguage == "en") {
    makeBundleButton(content);
  }

  // The side panel of the maker's other apps, once its promotion list has loaded this run.
  if ((MoreApps::isLoadingDone() || PremiumMoreApps::isTdPlusMoreAppsLoadingDone()) &&
      HomeHooks::makeSidePanel) {
    try {
      st->m_sidePanel = HomeHooks::makeSidePanel();
      if (st->m_sidePanel) container->addChild(st->m_sidePanel);
    } catch (const std::exception& e) {
      plat::trace(std::string("PlayScreen: no side panel: ") + e.what());
      st->m_sidePanel.reset();
    }
  }

  if (st->m_bundleButton) {
    container->addChild(st->m_bundleButton);
    st->m_bundleButton->setVisible(true);
    st->m_bundleScope +=
        st->m_bundleButton->addEventListener(plat::ev::CLICK, [](plat::Event&) { onBundleTap(); });
  }
}

}  // namespace

void PlayScreen::show() {
  if (s_state) destroy();  // one home screen at a time
  Utilities::playAppBgMusic();
  Global::currentScreen = Screens::HOME_SCREEN;

  s_state = std::make_unique<State>();
  s_state->m_container = std::make_shared<plat::Sprite>();
  if (Global::_stage) {
    Global::_stage->addChild(s_state->m_container);
  } else {
    plat::trace("PlayScreen: no stage to show the home screen on");
  }
  s_state->m_assetLoader = std::make_unique<AssetLoader>();
  s_state->m_assetLoader->load(
      Global::isIPhone ? PHONE_MOVIE : TABLET_MOVIE,
      [](const AssetLoadResult& r) { onMovieLoaded(r); },
      [](const std::string& error) {
        // Nothing to show: the empty container and the screen id stay, so back still leaves.
        plat::trace("PlayScreen: the home movie did not load: " + error);
      });
}

void PlayScreen::destroy() {
  if (!s_state) return;
  std::unique_ptr<State> st = std::move(s_state);
  if (st->m_videoMc) AnimController::getInstance().stopClip(st->m_videoMc);
  if (st->m_assetLoader) st->m_assetLoader->unloadLoader();
  st->m_assetLoader.reset();

  st->m_rateScope.destroy();
  if (st->m_rateUs) st->m_rateUs->removeFromParent();
  st->m_bundleScope.destroy();
  if (st->m_bundleButton) st->m_bundleButton->removeFromParent();
  st->m_playScope.destroy();

  if (st->m_container) {
    Utilities::clean(st->m_container);
    st->m_container->removeFromParent();
  }
  if (st->m_sidePanel && HomeHooks::destroySidePanel) HomeHooks::destroySidePanel(st->m_sidePanel);
}

const std::shared_ptr<plat::DisplayObjectContainer>& PlayScreen::container() {
  return s_state ? s_state->m_container : s_noContainer;
}

bool PlayScreen::introEnded() {
  return s_state && s_state->m_introEnded;
}

}  // namespace app
