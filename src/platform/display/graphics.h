// Graphics: a recorded list of vector drawing commands (fills, lines, paths, rectangles,
// rounded rectangles, circles, ellipses). Shapes and sprites own one; the renderer replays it
// with Cairo; bounds and hit tests are computed from the recorded paths.
//
// How the commands draw (the renderer and the hit test agree on this):
// - a fill covers every subpath recorded from its BeginFill to the next BeginFill, EndFill or
//   the end of the list; each subpath is closed implicitly; non-zero winding;
// - MoveTo starts a new subpath; a fill's first subpath starts at the pen position;
// - each segment is stroked with the line style in force when it was recorded (thickness < 0:
//   none; 0: a hairline); ClosePath strokes back to the subpath's start.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/geom.h"

namespace plat {

class BitmapData;

// A gradient fill: colour stops along a line (linear, from (x0, y0) to (x1, y1)) or out from a
// focal point (fx, fy) to a circle of radius r around (cx, cy) (radial), in the shape's own space.
// Beyond the ends the end colours continue.
struct GradientStop {
  double ratio = 0;  // 0..1 along the gradient
  std::uint32_t color = 0;
  double alpha = 1;
};
struct Gradient {
  enum class Type { Linear, Radial } type = Type::Linear;
  std::vector<GradientStop> stops;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // linear
  double cx = 0, cy = 0, r = 0, fx = 0, fy = 0;  // radial
};

// 0xRRGGBB colour with a separate alpha in [0, 1].
struct FillStyle {
  std::uint32_t color = 0;
  double alpha = 1;
  std::shared_ptr<BitmapData> bitmap;  // bitmap fill when set
  Matrix bitmapMatrix{};
  bool repeat = true;
  bool smooth = false;
  std::shared_ptr<const Gradient> gradient;  // gradient fill when set (and no bitmap)
};

struct LineStyle {
  double thickness = -1;  // < 0: no line
  std::uint32_t color = 0;
  double alpha = 1;
  enum class Caps { Round, None, Square } caps = Caps::Round;
  enum class Joints { Round, Miter, Bevel } joints = Joints::Round;
};

// One recorded command. Paths are kept as drawn; rect/circle/ellipse/round-rect are expanded
// into path segments when recorded, so that every consumer sees only these kinds.
struct GraphicsCommand {
  enum class Kind { BeginFill, EndFill, LineStyle, MoveTo, LineTo, CurveTo, CubicTo, ClosePath };
  Kind kind;
  double x = 0, y = 0;      // end point
  double cx = 0, cy = 0;    // control point (CurveTo; first control for CubicTo)
  double cx2 = 0, cy2 = 0;  // second control (CubicTo)
  FillStyle fill;           // BeginFill
  LineStyle line;           // LineStyle
};

class Graphics {
 public:
  Graphics() = default;
  // Copies the drawing only: the change callback stays with its owner (assigning a drawing to
  // a shape's graphics notifies that shape, never the one it was copied from). The commands and
  // the flattened paths (bounds, hit tests) depend on the drawing alone and are shared with the
  // copy until one of them draws more (every instance of a movie's shape copies its drawing).
  Graphics(const Graphics& other) : commands_(other.commands_), flat_(other.flat_) {}
  Graphics& operator=(const Graphics& other) {
    if (this != &other) {
      commands_ = other.commands_;
      changed();
      flat_ = other.flat_;
    }
    return *this;
  }

  // Called on every change (owners bump their content version).
  void setOnChange(std::function<void()> fn) { onChange_ = std::move(fn); }

  void clear();
  void lineStyle(double thickness = -1, std::uint32_t color = 0, double alpha = 1);
  void lineStyle(const LineStyle& style);
  void beginFill(std::uint32_t color, double alpha = 1);
  void beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix& m = {}, bool repeat = true,
                       bool smooth = false);
  // Ratios are clamped to 0..1 and sorted; a gradient without stops fills nothing visible.
  void beginGradientFill(Gradient gradient);
  void endFill();
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double cx, double cy, double x, double y);  // quadratic
  void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
  void drawRect(double x, double y, double w, double h);
  // ellipseWidth/Height are the corner ellipse's full diameters (height defaults to width).
  void drawRoundRect(double x, double y, double w, double h, double ellipseWidth,
                     double ellipseHeight = -1);
  void drawCircle(double x, double y, double radius);
  void drawEllipse(double x, double y, double w, double h);

  const std::vector<GraphicsCommand>& commands() const;
  bool empty() const { return !commands_ || commands_->empty(); }

  // Bounds of everything drawn (fills and strokes, half the line width outside).
  Rect bounds() const;
  // Whether a point hits a fill (non-zero winding; a fill of alpha 0 still hits) or lies within
  // half a line width of a stroke.
  bool hitTest(Point p) const;

  // Internal: the commands flattened into polygons and stroke segments (graphics.cpp).
  struct Flat;

 private:
  const Flat& flat() const;
  void record(GraphicsCommand c);
  void changed();
  // The commands to append to, made this drawing's own first when a copy shares them.
  std::vector<GraphicsCommand>& edit();
  std::shared_ptr<std::vector<GraphicsCommand>> commands_;  // null: nothing drawn
  std::function<void()> onChange_;
  mutable std::shared_ptr<const Flat> flat_;
};

}  // namespace plat
