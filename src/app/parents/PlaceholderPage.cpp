// PlaceholderPage: loading, showing and taking apart a movie-only page.
#include "app/parents/PlaceholderPage.h"

#include "app/core/AssetLoader.h"
#include "app/core/Global.h"
#include "app/core/Utilities.h"
#include "app/home/SelectionHooks.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/util/trace.h"

namespace app {

// Loads one movie, centres it on the stage in a container of its own and asks for the shared back
// button. show() begins with destroy(), so a second call replaces the page. The container is made
// when the movie arrives, so isShown() stays false until then. The three names are kept as bare
// pointers and must outlive the page.
PlaceholderPage::PlaceholderPage(const char* movie, const char* screenId, const char* traceName)
    : m_movie(movie), m_screenId(screenId), m_traceName(traceName) {}

// Defined here because the header only declares AssetLoader, and unique_ptr needs the full type to
// delete it.
PlaceholderPage::~PlaceholderPage() = default;

void PlaceholderPage::show() {
  destroy();
  m_loader = std::make_unique<AssetLoader>();
  // The loader belongs to this page and is unloaded in destroy(), so its callbacks never run
  // after the page is gone.
  m_loader->load(
      m_movie,
      [this](const AssetLoadResult& r) {
        if (!Global::_stage || !r.content) return;
        m_container = std::make_shared<plat::Sprite>();
        Utilities::scalingHeight(r.content, 1.01);
        r.content->setX(Global::stageCenterX);
        r.content->setY(Global::stageCenterY);
        m_container->addChild(r.content);
        Global::_stage->addChild(m_container);
        Global::currentScreen = m_screenId;
        SelectionHooks::call(SelectionHooks::addBackButton, "addBackButton");
      },
      [this](const std::string& error) {
        plat::trace(std::string(m_traceName) + " did not load: " + error);
      });
}

void PlaceholderPage::destroy() {
  if (m_loader) m_loader->unloadLoader();
  m_loader.reset();
  // The move empties m_container first, so isShown() is already false during the display calls.
  if (auto c = std::move(m_container)) {
    c->removeFromParent();
    c->removeChildren();
  }
  m_container.reset();
}

bool PlaceholderPage::isShown() const { return m_container && m_container->onStage(); }

}  // namespace app
