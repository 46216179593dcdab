// CategoryTopPanel: the strip of category icons along the top of the content screen, with which
// the child switches category without going back. It marks the icon of Global::CurrentIcon and
// changes CurrentIcon before it asks for the new category's thumbnails.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/container.h"
#include "platform/events/token.h"

namespace plat {
class MovieClip;
}

namespace app {

class ScrollController;

class CategoryTopPanel : public plat::Sprite {
 public:
  static constexpr double ICON_HEIGHT = 0.27;  // of the stage height, for every part

  CategoryTopPanel();
  ~CategoryTopPanel() override;

  // Takes the backing "panel", the spacers and one icon per key out of the content screen's
  // movie into the strip, sets Global::iconPanelHeight, opens the strip's scroll ("scroll2")
  // and jumps it so that the current icon is in view. A key without an icon in the movie is
  // left out (traced). A CurrentIcon that is not one of the keys marks no icon and leaves the
  // strip at its start.
  void build(const std::shared_ptr<plat::MovieClip>& movie, const std::vector<std::string>& keys);
  // Removes the scroll and the icons' tap handlers.
  void destroy();

  // Where the strip starts for a current icon at x (width w) in a row of width rowWidth on a
  // stage of width stageWidth.
  static double startPosition(double x, double w, double rowWidth, double stageWidth);

  // Inspection.
  std::shared_ptr<plat::MovieClip> icon(const std::string& key) const;
  const std::shared_ptr<plat::Sprite>& row() const { return m_row; }
  bool takesTaps(const std::string& key) const;

 private:
  void listen(const std::string& key);
  void onIconTap(const std::string& key);

  std::shared_ptr<plat::Sprite> m_row;
  std::map<std::string, std::shared_ptr<plat::MovieClip>> m_icons;
  std::map<std::string, plat::Token> m_taps;
  std::shared_ptr<ScrollController> m_scroller;
  bool m_destroyed = false;
};

}  // namespace app
