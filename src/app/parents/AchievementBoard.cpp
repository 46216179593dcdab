// AchievementBoard: the trophy board and its bubbles.
#include "app/parents/AchievementBoard.h"

#include <algorithm>

#include "app/core/AssetLoader.h"
#include "app/core/Constants.h"
#include "app/core/Global.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "app/core/Screens.h"
#include "app/core/SharedObjectController.h"
#include "app/core/Utilities.h"
#include "app/home/SelectionHooks.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/events/event.h"
#include "platform/util/trace.h"

namespace app {

// Loads the trophy movie and turns the clips of its panel into trophies that can be tapped. show()
// clears any earlier board and starts the load; onLoaded() then builds the container, fills the
// scrolling panel and marks each clip by looking its name up in the stored list. The static vector
// of clips ties display and taps together: each listener knows only an index into it, which
// onTrophyTap() uses to find the bubble to open. destroy() drops listeners, clips, loader and
// container, so that show() can start afresh.
std::unique_ptr<AssetLoader> AchievementBoard::s_loader;
std::shared_ptr<plat::Sprite> AchievementBoard::s_container;
std::vector<std::shared_ptr<plat::MovieClip>> AchievementBoard::s_trophies;
plat::Scope AchievementBoard::s_scope;

namespace {

void setText(const std::shared_ptr<plat::TextField>& field, const char* block,
             const std::string& key) {
  if (!field || !Global::fontLoader) return;
  Global::fontLoader->initFont(field, Language::getText(block, key), "", "", "", true);
}

void goStop(const std::shared_ptr<plat::MovieClip>& clip, int frame) {
  if (clip) clip->gotoAndStop(frame);
}

plat::KvList wonTrophies() {
  auto v = SharedObjectController::getIns().getData(SharedObjectController::ACHIEVEMENTS);
  if (v)
    if (const auto* l = std::get_if<plat::KvList>(&*v)) return *l;
  // Nothing stored, or a stored value of another type, counts as an empty list, so every trophy
  // then shows as not won.
  return {};
}

}  // namespace

void AchievementBoard::show() {
  destroy();
  s_loader = std::make_unique<AssetLoader>();
  // The loader is unloaded in destroy(), so its callbacks never reach a board that is gone.
  s_loader->load(
      MOVIE, [](const AssetLoadResult& r) { onLoaded(r.content); },
      [](const std::string& error) {
        plat::trace("AchievementBoard: the board did not load (" + error +
                    "); the screen underneath stays");
      });
}

void AchievementBoard::onLoaded(const std::shared_ptr<plat::MovieClip>& content) {
  if (!Global::_stage || !content) return;
  s_container = std::make_shared<plat::Sprite>();
  s_container->setName("achievementBoard");
  Global::_stage->addChild(s_container);
  auto bg = std::dynamic_pointer_cast<plat::MovieClip>(
      Utilities::getDisplayObjectFromSWF(content, "bg", 1.01, nullptr, s_container));
  if (bg) Utilities::placing(bg, Global::stageCenterX, Global::stageCenterY);
  Global::currentScreen = Screens::ACHIEVEMNET_BOARD;
  SelectionHooks::call(SelectionHooks::addBackButton, "addBackButton");

  auto panel = std::dynamic_pointer_cast<plat::MovieClip>(
      Utilities::getDisplayObjectFromSWF(content, "panel", 1.01));
  if (panel) {
    Utilities::placing(panel, 0, 0);
    auto scroller = Utilities::addScroll(panel, s_container, true, false,
                                         ScrollName::ACHIEVEMENTBOARD);
    if (scroller) scroller->scrollTo({0, 0});
  }
  if (bg) setText(bg->find<plat::TextField>("txt"), Language::ACHIEVEMENT_BOARD, "board");

  const plat::KvList won = wonTrophies();
  // Without a panel the background, screen id and back button are already in place, so the board
  // can still be left; it just has no trophies.
  if (!panel) return;
  for (const auto& child : panel->children()) {
    auto clip = std::dynamic_pointer_cast<plat::MovieClip>(child);
    if (!clip) continue;
    const std::string id = clip->name();
    auto tag = clip->find<plat::MovieClip>("_tag");
    auto trophy = clip->find<plat::MovieClip>("trophy");
    if (tag) setText(tag->find<plat::TextField>("_label.txt"), Language::ACHIEVEMENT_BOARD, id);
    // The clip's instance name is the key for everything: its label text, its description and its
    // entry in the stored list. Renaming a clip in the movie therefore makes a won trophy show as
    // not won.
    if (std::find(won.begin(), won.end(), id) != won.end()) {
      goStop(tag, 2);
      goStop(trophy, 2);
    } else {
      goStop(clip, 1);
      goStop(trophy, 1);
      goStop(tag, 1);
    }
    if (auto info = clip->find<plat::DisplayObject>("trophy_info")) info->setVisible(false);
    // The index counts only the movie clips kept, not the panel's children: with a plain shape
    // first and two clips after it, the clips get 0 and 1. Capturing the index rather than the
    // clip also keeps the clip's own listener from holding a shared pointer to it.
    const std::size_t index = s_trophies.size();
    s_trophies.push_back(clip);
    s_scope += clip->addEventListener(plat::ev::CLICK,
                                      [index](plat::Event&) { onTrophyTap(index); });
  }
  plat::trace("AchievementBoard: " + std::to_string(s_trophies.size()) + " trophies, " +
              std::to_string(won.size()) + " won");
}

void AchievementBoard::onTrophyTap(std::size_t index) {
  if (index >= s_trophies.size()) return;
  // Every bubble is hidden first, which is what keeps at most one open. Tapping the same trophy
  // again leaves its bubble showing.
  for (const auto& t : s_trophies)
    if (auto info = t->find<plat::DisplayObject>("trophy_info")) info->setVisible(false);
  const auto& clip = s_trophies[index];
  auto info = clip->find<plat::MovieClip>("trophy_info");
  if (!info) return;
  setText(info->find<plat::TextField>("txt"), Language::TROPHY_DESC, clip->name());
  info->setVisible(true);
  plat::trace("AchievementBoard: bubble of " + clip->name());
}

void AchievementBoard::destroy() {
  s_scope.destroy();
  s_trophies.clear();
  if (s_loader) s_loader->unloadLoader();
  s_loader.reset();
  // The scroll is created only after the container, so it is removed only when there is one. The
  // container moves to a local first: isShown() is already false while the sprite is being emptied
  // and taken off the stage.
  if (s_container) {
    Utilities::removeScroll(ScrollName::ACHIEVEMENTBOARD);
    auto c = std::move(s_container);
    s_container.reset();
    c->removeChildren();
    c->removeFromParent();
  }
}

bool AchievementBoard::isShown() { return s_container && s_container->onStage(); }

}  // namespace app
