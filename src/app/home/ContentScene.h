// ContentScene: the content screen of one category: the background, the optional category strip
// along the top, the thumbnails panel below it and the shared back button. The movie follows the
// remote colour switch ("red" or "purple").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/container.h"

namespace plat {
class MovieClip;
}

namespace app {

class AssetLoader;
class CategoryTopPanel;

class ContentScene : public plat::Sprite {
 public:
  static constexpr const char* MOVIE_RED = "AppSWFs/StorySelectionScreen_RED";
  static constexpr const char* MOVIE_PURPLE = "AppSWFs/StorySelectionScreen_PURPLE";
  static constexpr double BG_HEIGHT = 1.01;  // of the stage height

  // Puts up the loading overlay and starts loading the movie of the colour switch.
  ContentScene();
  ~ContentScene() override;

  // The movie of a colour value. A value that is neither "red" nor "purple" (a broken cache)
  // falls back to the red movie.
  static std::string movieFor(const std::string& colour);
  // The category to open on for the current one and the strip's keys: the second key when none
  // is chosen, the key after "surprise" when coming back from a surprise item (the first key
  // when "surprise" is not in the list, the first other key when it is the last); otherwise the
  // current one.
  static std::string chooseCategory(const std::string& current,
                                    const std::vector<std::string>& keys);
  // The key after `current` in `keys`, skipping "surprise" (after the last key, the first other
  // one); the first key when `current` is not in the list.
  static std::string nextKey(const std::string& current, const std::vector<std::string>& keys);

  // Sets Global::CurrentIcon to the key that follows it in this screen's list of keys (known
  // once the movie has loaded).
  void moveToNextIcon();

  // Takes the strip off the stage, unloads the movie and lets go of everything.
  void destroy();

  // Inspection.
  bool ready() const { return m_ready; }
  const std::shared_ptr<CategoryTopPanel>& topPanel() const { return m_topPanel; }

 private:
  void onLoaded(const std::shared_ptr<plat::MovieClip>& content);
  void onFailed(const std::string& error);

  std::unique_ptr<AssetLoader> m_loader;
  std::shared_ptr<CategoryTopPanel> m_topPanel;
  std::vector<std::string> m_keys;  // the strip's category keys, in file order
  bool m_overlayUp = false;
  bool m_ready = false;
  bool m_destroyed = false;
};

}  // namespace app
