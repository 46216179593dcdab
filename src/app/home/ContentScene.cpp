// ContentScene: the content screen (see ContentScene.h).
#include "app/home/ContentScene.h"

#include <algorithm>

#include "app/core/AssetLoader.h"
#include "app/core/Constants.h"
#include "app/core/Global.h"
#include "app/core/LoadingScreen.h"
#include "app/core/RemoteConfigFirebase.h"
#include "app/core/SoundManager.h"
#include "app/core/Utilities.h"
#include "app/home/CategoryTopPanel.h"
#include "app/home/ContentHooks.h"
#include "app/home/MainButtons.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/util/trace.h"

namespace app {

ContentScene::ContentScene() {
  setName("ContentScene");
  LoadingScreen::addLoadingScreen();
  m_overlayUp = true;
  m_loader = std::make_unique<AssetLoader>();
  const std::string movie = movieFor(RemoteConfigFirebase::storySelectionType());
  plat::trace("ContentScene: loading " + movie);
  m_loader->load(
      movie,
      [this](const AssetLoadResult& result) { onLoaded(result.content); },
      [this](const std::string& error) { onFailed(error); });
}

ContentScene::~ContentScene() {
  destroy();
}

std::string ContentScene::movieFor(const std::string& colour) {
  if (colour == RemoteConfigConstants::PURPLE) return MOVIE_PURPLE;
  if (colour != RemoteConfigConstants::RED)
    plat::trace("ContentScene: unknown colour \"" + colour + "\"; the red screen is shown");
  return MOVIE_RED;
}

// With the keys "a", "surprise", "b", the key after "a" is "b", and the one after "b" wraps round
// to "a". A list holding only "surprise" has no other key to offer, so current comes back
// unchanged.
std::string ContentScene::nextKey(const std::string& current,
                                  const std::vector<std::string>& keys) {
  if (keys.empty()) return current;
  auto it = std::find(keys.begin(), keys.end(), current);
  if (it == keys.end()) return keys[0];
  // "surprise" is never a category to open on: it is skipped, and after the last key the
  // first other one follows.
  for (auto next = std::next(it); next != keys.end(); ++next)
    if (*next != AppConstants::SURPRISE_SECTION) return *next;
  for (const auto& key : keys)
    if (key != AppConstants::SURPRISE_SECTION) return key;
  return current;
}

// With the keys "surprise", "a", "b", an empty current gives "a", the second key, and "surprise"
// also gives "a", through nextKey. Any other current is returned without checking that it is in
// the list.
std::string ContentScene::chooseCategory(const std::string& current,
                                         const std::vector<std::string>& keys) {
  if (keys.empty()) return current;
  if (current.empty()) return keys.size() > 1 ? keys[1] : keys[0];
  if (current != AppConstants::SURPRISE_SECTION) return current;
  return nextKey(current, keys);
}

// Before the movie has loaded m_keys is empty, and nextKey then leaves CurrentIcon as it was.
void ContentScene::moveToNextIcon() {
  Global::CurrentIcon = nextKey(Global::CurrentIcon, m_keys);
}

// The order matters: the category is settled first, then the strip is built around it and sets its
// height, and the thumbnails are asked for last, because they depend on both.
void ContentScene::onLoaded(const std::shared_ptr<plat::MovieClip>& content) {
  if (m_destroyed || !content) return;
  auto& sounds = SoundManager::getInstance();
  sounds.stopBG();
  Utilities::playAppBgMusic();

  // shared_from_this needs the scene to be owned by a shared_ptr by the time the movie arrives.
  auto self = std::static_pointer_cast<plat::DisplayObjectContainer>(shared_from_this());
  if (auto bg = Utilities::getDisplayObjectFromSWF(content, "MainPanelBG", BG_HEIGHT, nullptr, self))
    Utilities::placing(bg, Global::stageCenterX, Global::stageCenterY);

  auto keys = MainButtons::getCurrentIconsArr();
  // Stored before the category is chosen, because moveToNextIcon reads m_keys and not the local
  // list.
  m_keys = keys;
  if (Global::CurrentIcon == AppConstants::SURPRISE_SECTION)
    moveToNextIcon();  // back from an item the surprise pick started
  else
    Global::CurrentIcon = chooseCategory(Global::CurrentIcon, keys);

  // The value is global, so without this a height set by an earlier screen's strip would remain
  // when the strip is switched off.
  Global::iconPanelHeight = 0;  // no strip: the thumbnails take the whole height
  if (RemoteConfigFirebase::canShowTopPanel()) {
    m_topPanel = std::make_shared<CategoryTopPanel>();
    // The strip is a child of the stage and not of this scene, so destroy() has to take it off by
    // itself; removeChildren() would not reach it.
    if (Global::_stage) Global::_stage->addChild(m_topPanel);
    m_topPanel->build(content, keys);
  }
  if (m_overlayUp) LoadingScreen::removeLoadingScreen();
  m_overlayUp = false;
  m_ready = true;
  ContentHooks::callAddThumbNails();
  ContentHooks::callAddBackButton();
}

void ContentScene::onFailed(const std::string& error) {
  if (m_destroyed) return;
  // Without its movie the screen has nothing to show; the overlay goes and the back button
  // stays, so the child is not left on a screen with no way out.
  plat::trace("ContentScene: the content screen cannot be shown (" + error + ")");
  if (m_overlayUp) LoadingScreen::removeLoadingScreen();
  m_overlayUp = false;
  ContentHooks::callAddBackButton();
}

// Runs once, whether called by the owner or by the destructor. The flag is set first so that a
// load callback arriving later returns at once. The overlay is still up here only if the load had
// not finished. The thumbnails panel and the back button are not taken down here.
void ContentScene::destroy() {
  if (m_destroyed) return;
  m_destroyed = true;
  if (m_overlayUp) LoadingScreen::removeLoadingScreen();
  m_overlayUp = false;
  if (m_topPanel) {
    m_topPanel->destroy();
    m_topPanel->removeFromParent();
    m_topPanel.reset();
  }
  if (m_loader) m_loader->unloadLoader();
  m_loader.reset();
  removeChildren();
}

}  // namespace app
