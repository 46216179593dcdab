// Layout: places a list of tiles in one row or in columns of two, from a start x along a centre
// line (the thumbnails panel's two shapes).
#pragma once

#include <optional>
#include <vector>

#include "platform/display/display_object.h"
#include "platform/display/geom.h"

namespace app {

// Static only. Every argument after the list may be left out. Defaults: spacing 0.04 x H,
// start x 0.08 x H plus the safe area's left edge, centre line H / 2 (H: the stage height of
// Global). A start point, when given, supplies both the start x and the centre line. The scale
// argument is accepted and has no effect: tiles keep the size they have. Null tiles are skipped.
class Layout {
 public:
  Layout() = delete;

  // Each tile in turn at (x, centre - its height / 2); x moves on by the tile's width + spacing.
  static void inSingleRow(const std::vector<plat::DisplayObjectPtr>& tiles,
                          std::optional<plat::Point> startPoint = std::nullopt,
                          std::optional<double> scale = std::nullopt,
                          std::optional<double> spacing = std::nullopt,
                          std::optional<double> startX = std::nullopt,
                          std::optional<double> centreLine = std::nullopt);
  // Columns of two, top first: an even index goes above the centre line (its bottom at
  // centre - spacing / 2), an odd one below it (its top at centre + spacing / 2), and x moves on
  // after the lower tile by its width + spacing. With an odd count the last column holds one
  // tile, in the top place.
  static void grid2x2(const std::vector<plat::DisplayObjectPtr>& tiles,
                      std::optional<plat::Point> startPoint = std::nullopt,
                      std::optional<double> scale = std::nullopt,
                      std::optional<double> spacing = std::nullopt,
                      std::optional<double> startX = std::nullopt,
                      std::optional<double> centreLine = std::nullopt);
};

}  // namespace app
