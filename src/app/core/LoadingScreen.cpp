// LoadingScreen: the plain and star loading overlays (see LoadingScreen.h).
#include "app/core/LoadingScreen.h"

#include <string>

#include "app/core/AssetLoader.h"
#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "app/core/Utilities.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/util/trace.h"

namespace app {

namespace {

struct Overlay {
  std::shared_ptr<plat::MovieClip> clip;
  int count = 0;

  bool onStage() const { return clip && Global::_stage && clip->parent() == Global::_stage.get(); }

  // Puts the overlay on top of the stage; false when it was there already (or cannot be shown).
  bool add() {
    ++count;
    if (!clip || !Global::_stage || onStage()) return false;
    Global::_stage->addChild(clip);
    return true;
  }

  void remove() {
    if (count < 1) return;
    --count;
    if (onStage()) Global::_stage->removeChild(clip);
  }
};

struct State {
  Overlay plain;
  Overlay star;
  std::unique_ptr<AssetLoader> loader;  // keeps the overlay movie loaded for the run
};

// Never destroyed: the overlays are display objects that must not outlive their runtime's
// teardown order at process exit.
State& state() {
  static State* s = new State();
  return *s;
}

std::shared_ptr<plat::MovieClip> takeOverlay(const std::shared_ptr<plat::MovieClip>& root,
                                             const char* name) {
  auto clip = std::dynamic_pointer_cast<plat::MovieClip>(
      Utilities::getDisplayObjectFromSWF(root, name, LoadingScreen::HEIGHT_FRACTION));
  Utilities::placing(clip, Global::stageCenterX, Global::stageCenterY);
  // Out of the movie's timeline for good: the overlay lives for the run and is reused.
  if (clip) clip->removeFromParent();
  return clip;
}

}  // namespace

void LoadingScreen::init() {
  reset();  // a second init must not leave an earlier overlay on the stage
  auto& s = state();
  s.loader = std::make_unique<AssetLoader>();
  s.loader->load(
      MOVIE,
      [](const AssetLoadResult& result) {
        auto& st = state();
        st.plain.clip = takeOverlay(result.content, "loadingScreen");
        st.star.clip = takeOverlay(result.content, "StarLoadingScreen");
      },
      [](const std::string& error) {
        // The app goes on without overlays: the counts still move.
        plat::trace("LoadingScreen: overlay movie failed: " + error);
      });
}

void LoadingScreen::addLoadingScreen() {
  auto& plain = state().plain;
  if (!plain.add()) return;
  // Set each time it is shown, so the word follows a language change.
  auto txt = plain.clip->find<plat::TextField>("txt");
  if (txt && Global::fontLoader) {
    Global::fontLoader->initFont(txt, Language::getText(Language::LOADINGSCREEN, "loading"), "", "",
                                 "", true);
  }
}

void LoadingScreen::removeLoadingScreen() {
  state().plain.remove();
}
void LoadingScreen::addStarLoadingScreen() {
  state().star.add();
}
void LoadingScreen::removeStarLoadingScreen() {
  state().star.remove();
}

int LoadingScreen::loadingCount() {
  return state().plain.count;
}
int LoadingScreen::starLoadingCount() {
  return state().star.count;
}
std::shared_ptr<plat::MovieClip> LoadingScreen::loadingScreen() {
  return state().plain.clip;
}
std::shared_ptr<plat::MovieClip> LoadingScreen::starLoadingScreen() {
  return state().star.clip;
}

void LoadingScreen::reset() {
  auto& s = state();
  if (s.plain.onStage()) Global::_stage->removeChild(s.plain.clip);
  if (s.star.onStage()) Global::_stage->removeChild(s.star.clip);
  s.plain = {};
  s.star = {};
  s.loader.reset();
}

}  // namespace app
