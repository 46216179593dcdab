// StagedPlayer: loading and showing a staged player's one movie.
#include "app/home/StagedPlayer.h"

#include "app/core/Global.h"
#include "app/core/LoadingScreen.h"
#include "app/core/Utilities.h"
#include "app/home/SelectionHooks.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/util/trace.h"

namespace app {

// Shows one loaded movie at a time in a sprite of its own on the stage. open() first closes
// whatever was there, then raises the overlay and starts the load. Success and failure both end in
// arrive(), which gets a null result on failure, and close() undoes the whole setup. m_overlayUp
// pairs the overlay that was added with one removal, whichever of arrive() and close() gets there
// first.
StagedPlayer::StagedPlayer() = default;

StagedPlayer::~StagedPlayer() {
  close();
}

void StagedPlayer::open(const std::string& path, std::string screenId, ArrivedFn onArrived) {
  close();
  m_screenId = std::move(screenId);
  m_onArrived = std::move(onArrived);
  m_container = std::make_shared<plat::Sprite>();
  if (Global::_stage) Global::_stage->addChild(m_container);
  LoadingScreen::addLoadingScreen();
  m_overlayUp = true;
  m_loader = std::make_unique<AssetLoader>();
  m_loader->load(
      path, [this](const AssetLoadResult& r) { arrive(&r); },
      [this, path](const std::string& error) {
        plat::trace("player: \"" + path + "\" could not be opened (" + error + ")");
        arrive(nullptr);
      });
}

void StagedPlayer::arrive(const AssetLoadResult* result) {
  m_arrived = true;
  if (result && result->content && m_container) {
    m_content = result->content;
    Utilities::scalingHeight(m_content, 1.01);
    m_container->addChild(m_content);
    const auto b = m_content->getBounds(m_container.get());
    // Centres the visible bounds, not the movie's origin, so the bounds must be measured after
    // scaling and adding. With x 0, bounds from -50 and 200 wide, the middle lies at 50; for a
    // stage centre of 400 the movie moves to x 350.
    Utilities::placing(m_content, m_content->x() + Global::stageCenterX - (b.x + b.width / 2),
                       m_content->y() + Global::stageCenterY - (b.y + b.height / 2));
    if (m_onArrived) m_onArrived(*result);
  }
  Global::currentScreen = m_screenId;
  if (m_overlayUp) {
    m_overlayUp = false;
    LoadingScreen::removeLoadingScreen();
  }
  SelectionHooks::call(SelectionHooks::addBackButton, "addBackButton");
}

void StagedPlayer::close() {
  if (m_loader) m_loader->unloadLoader();
  m_loader.reset();
  if (m_container) {
    if (auto parent = m_container->parent()) parent->removeChild(m_container.get());
    m_container->removeChildren();
  }
  m_container.reset();
  m_content.reset();
  if (m_overlayUp) {
    m_overlayUp = false;
    LoadingScreen::removeLoadingScreen();
  }
  m_onArrived = nullptr;
  m_arrived = false;
}

}  // namespace app
