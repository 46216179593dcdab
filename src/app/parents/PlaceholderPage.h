// PlaceholderPage: a full-screen page that only shows its movie with the shared back button.
// The staged settings page and trophy board each hold one until their real pages are built.
#pragma once

#include <memory>
#include <string>

namespace plat {
class Sprite;
}  // namespace plat

namespace app {

class AssetLoader;

class PlaceholderPage {
 public:
  PlaceholderPage(const char* movie, const char* screenId, const char* traceName);
  ~PlaceholderPage();

  // Loads the movie; once loaded adds its container on top of the stage, sets the screen id and
  // adds the shared back button. A movie that fails to load is traced and nothing is shown.
  void show();
  // Takes the page apart (movie, container); safe when none is open.
  void destroy();
  bool isShown() const;

 private:
  const char* m_movie;
  const char* m_screenId;
  const char* m_traceName;
  std::unique_ptr<AssetLoader> m_loader;
  std::shared_ptr<plat::Sprite> m_container;
};

}  // namespace app
