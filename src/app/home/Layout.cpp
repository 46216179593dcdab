// Layout: the thumbnails' row and two-row grid (see Layout.h).
#include "app/home/Layout.h"

#include "app/core/AppSafeArea.h"
#include "app/core/Global.h"

namespace app {

namespace {

// Both placements turn their optional arguments into one Frame through frameOf, then walk the
// tiles once with a running x. Tiles are moved in place, and nothing is kept between calls.
struct Frame {
  double spacing, x, centre;
};

// With a stage height of 1000 and a safe area starting at 20, the defaults are spacing 40, x 100
// and centre 500.
Frame frameOf(std::optional<plat::Point> startPoint, std::optional<double> spacing,
              std::optional<double> startX, std::optional<double> centreLine) {
  const double h = Global::_height;
  Frame f{spacing.value_or(0.04 * h), startX.value_or(0.08 * h + AppSafeArea::getX()),
          centreLine.value_or(h / 2)};
  // The start point wins even over an explicit startX or centreLine; spacing is unaffected.
  if (startPoint) {
    f.x = startPoint->x;
    f.centre = startPoint->y;
  }
  return f;
}

}  // namespace

void Layout::inSingleRow(const std::vector<plat::DisplayObjectPtr>& tiles,
                         std::optional<plat::Point> startPoint, std::optional<double>,
                         std::optional<double> spacing, std::optional<double> startX,
                         std::optional<double> centreLine) {
  Frame f = frameOf(startPoint, spacing, startX, centreLine);
  double x = f.x;
  for (const auto& tile : tiles) {
    if (!tile) continue;
    tile->setX(x);
    tile->setY(f.centre - tile->height() / 2);
    x = tile->x() + tile->width() + f.spacing;
  }
}

void Layout::grid2x2(const std::vector<plat::DisplayObjectPtr>& tiles,
                     std::optional<plat::Point> startPoint, std::optional<double>,
                     std::optional<double> spacing, std::optional<double> startX,
                     std::optional<double> centreLine) {
  Frame f = frameOf(startPoint, spacing, startX, centreLine);
  double x = f.x;
  // Counts placed tiles, not list positions, so a null entry does not swap the upper and lower
  // places.
  std::size_t index = 0;
  for (const auto& tile : tiles) {
    if (!tile) continue;
    tile->setX(x);
    if (index % 2 == 0) {
      // With centre 500, spacing 40 and height 200, the upper tile starts at 280 and ends at 480,
      // and the lower one starts at 520.
      tile->setY(f.centre - tile->height() - f.spacing / 2);
    } else {
      tile->setY(f.centre + f.spacing / 2);
      x = tile->x() + tile->width() + f.spacing;
    }
    ++index;
  }
}

}  // namespace app
