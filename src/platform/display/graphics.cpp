// Graphics: recording of drawing commands, shape expansion, and bounds and hit tests on the
// flattened paths.
#include "platform/display/graphics.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace plat {
namespace {

// Control-point distance for a quarter ellipse drawn as one cubic.
constexpr double kKappa = 0.5522847498307936;
// Segments per curve when flattening.
constexpr int kCurveSteps = 16;

bool finite(double v) {
  return std::isfinite(v);
}

// Projects p onto the line through a and b and clamps t to [0, 1], so beyond either end the
// distance is measured to the end point. Strokes tested with it therefore have round ends and
// joins. A zero-length segment takes t = 0 and becomes a distance to a.
double distanceToSegment(Point p, Point a, Point b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  double qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
  return std::sqrt(qx * qx + qy * qy);
}

// Winding number contribution of the closed ring around p.
int winding(const std::vector<Point>& ring, Point p) {
  int w = 0;
  std::size_t n = ring.size();
  // The modulo supplies the edge from the last point to the first, so rings need no repeated start
  // point. Each edge includes its smaller y and excludes its larger one: a vertex shared by two
  // edges is not counted twice, and horizontal edges count for nothing. For the square (0,0)
  // (10,0) (10,10) (0,10) and p = (5,5), the edge at x = 10 has cross = 50 and adds 1, while the
  // edge at x = 0 also has cross = 50 but runs towards smaller y and adds nothing, giving 1.
  for (std::size_t i = 0; i < n; ++i) {
    Point a = ring[i], b = ring[(i + 1) % n];
    double cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    if (a.y <= p.y) {
      if (b.y > p.y && cross > 0) ++w;
    } else if (b.y <= p.y && cross < 0) {
      --w;
    }
  }
  return w;
}

}  // namespace

// Geometry derived from the command list for bounds() and hitTest() alone. Colours and alpha are
// not carried over, so a fully transparent fill still takes hits.
struct Graphics::Flat {
  struct Fill {
    std::vector<std::vector<Point>> rings;
  };
  struct Segment {
    Point a, b;
    double half;  // half the stroke width
  };
  std::vector<Fill> fills;
  std::vector<Segment> strokes;
  Rect bounds;
  // False until the first include(); it tells "nothing drawn" from a drawing whose bounds are a
  // zero-size rectangle at the origin.
  bool any = false;

  // Grows the bounds by hand because Rect::united ignores empty rectangles, and closeRing() passes
  // single points, which have zero width and height.
  void include(double l, double t, double r, double b) {
    if (!any) {
      bounds = {l, t, r - l, b - t};
      any = true;
      return;
    }
    double nl = std::min(bounds.x, l), nt = std::min(bounds.y, t);
    double nr = std::max(bounds.right(), r), nb = std::max(bounds.bottom(), b);
    bounds = {nl, nt, nr - nl, nb - nt};
  }
};

namespace {

// Walks the commands, keeping the pen, the open fill and the line style.
class Flattener {
 public:
  explicit Flattener(Graphics::Flat& out) : out_(out) {}

  void run(const std::vector<GraphicsCommand>& cmds) {
    using K = GraphicsCommand::Kind;
    for (const auto& c : cmds) {
      switch (c.kind) {
        case K::BeginFill:
          // The open ring has to be stored before emplace_back(), since closeRing() appends to
          // fills.back(). The new fill's first ring starts at the current pen, so a LineTo may
          // follow without a MoveTo.
          endFill();
          inFill_ = true;
          out_.fills.emplace_back();
          ring_ = {pen_};
          break;
        case K::EndFill:
          endFill();
          break;
        case K::LineStyle:
          // Affects later segments only; those already emitted have stored their own half width.
          line_ = c.line;
          break;
        case K::MoveTo:
          // Ends the current ring but not the fill, so one fill can hold several rings, which
          // hitTest() sums to find holes.
          closeRing();
          pen_ = start_ = {c.x, c.y};
          if (inFill_) ring_ = {pen_};
          break;
        case K::LineTo:
          lineTo({c.x, c.y});
          break;
        case K::CurveTo: {
          // Copied because each lineTo() below moves pen_, while the curve formula needs the
          // original start. At i = 16, t is exactly 1 and the last point is the curve's end. From
          // (0,0) with control (10,20) and end (20,0), i = 8 gives (10,10).
          Point p0 = pen_;
          for (int i = 1; i <= kCurveSteps; ++i) {
            double t = double(i) / kCurveSteps, u = 1 - t;
            lineTo({u * u * p0.x + 2 * u * t * c.cx + t * t * c.x,
                    u * u * p0.y + 2 * u * t * c.cy + t * t * c.y});
          }
          break;
        }
        case K::CubicTo: {
          Point p0 = pen_;
          for (int i = 1; i <= kCurveSteps; ++i) {
            double t = double(i) / kCurveSteps, u = 1 - t;
            double k0 = u * u * u, k1 = 3 * u * u * t, k2 = 3 * u * t * t, k3 = t * t * t;
            lineTo({k0 * p0.x + k1 * c.cx + k2 * c.cx2 + k3 * c.x,
                    k0 * p0.y + k1 * c.cy + k2 * c.cy2 + k3 * c.y});
          }
          break;
        }
        case K::ClosePath:
          // Goes through lineTo() so that the closing edge is stroked too. The ring stays open
          // until the next move or fill command; its repeated start point adds only a zero-length
          // edge, which winding() ignores.
          lineTo(start_);
          break;
      }
    }
    // A fill still open when the commands run out counts as if it had been ended.
    endFill();
  }

 private:
  void lineTo(Point p) {
    if (inFill_) ring_.push_back(p);
    // A negative thickness means no line, yet the point still joins the ring. Thinner lines are
    // treated as one unit wide: thickness 0 gives half = 0.5, thickness 4 gives 2.
    if (line_.thickness >= 0) {
      double half = std::max(line_.thickness, 1.0) / 2;
      out_.strokes.push_back({pen_, p, half});
      out_.include(std::min(pen_.x, p.x) - half, std::min(pen_.y, p.y) - half,
                   std::max(pen_.x, p.x) + half, std::max(pen_.y, p.y) + half);
    }
    pen_ = p;
  }

  void closeRing() {
    if (!inFill_) return;
    // Fewer than three points enclose no area, so such a ring is dropped and does not widen the
    // bounds. A lone MoveTo inside a fill ends up here.
    if (ring_.size() >= 3) {
      for (auto& p : ring_) out_.include(p.x, p.y, p.x, p.y);
      out_.fills.back().rings.push_back(std::move(ring_));
    }
    // A moved-from vector has unspecified contents, so it is cleared before reuse.
    ring_.clear();
  }

  void endFill() {
    closeRing();
    inFill_ = false;
  }

  Graphics::Flat& out_;
  Point pen_, start_;
  bool inFill_ = false;
  std::vector<Point> ring_;
  LineStyle line_;
};

}  // namespace

// Built on the first query after a change and kept until changed() drops it, so a run of drawing
// calls costs no flattening.
const Graphics::Flat& Graphics::flat() const {
  if (!flat_) {
    auto f = std::make_shared<Flat>();
    Flattener(*f).run(commands());
    flat_ = std::move(f);
  }
  return *flat_;
}

const std::vector<GraphicsCommand>& Graphics::commands() const {
  static const std::vector<GraphicsCommand> none;
  return commands_ ? *commands_ : none;
}

// Copy on write: if anyone else holds the list, it is cloned first and the other holder keeps the
// commands it had. Every write must go through here, followed by changed().
std::vector<GraphicsCommand>& Graphics::edit() {
  if (!commands_) {
    commands_ = std::make_shared<std::vector<GraphicsCommand>>();
  } else if (commands_.use_count() > 1) {
    commands_ = std::make_shared<std::vector<GraphicsCommand>>(*commands_);
  } else {
    // The last other owner may have been a renderer's copy, released on its worker: see its
    // reads finished before writing in place.
    std::atomic_thread_fence(std::memory_order_acquire);
  }
  return *commands_;
}

void Graphics::changed() {
  // Dropped before the callback runs, so a listener that asks for bounds() gets the new drawing.
  flat_.reset();
  if (onChange_) onChange_();
}

void Graphics::record(GraphicsCommand c) {
  edit().push_back(std::move(c));
  changed();
}

void Graphics::clear() {
  // Clearing an empty drawing raises no change notification. Otherwise only this object's
  // reference is released, and other holders keep their list.
  if (empty()) return;
  commands_.reset();
  changed();
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha) {
  LineStyle s;
  // A non-finite thickness becomes -1, which the flattener takes as no line.
  s.thickness = finite(thickness) ? thickness : -1;
  s.color = color;
  s.alpha = alpha;
  lineStyle(s);
}

void Graphics::lineStyle(const LineStyle& style) {
  GraphicsCommand c{GraphicsCommand::Kind::LineStyle};
  c.line = style;
  record(std::move(c));
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
  GraphicsCommand c{GraphicsCommand::Kind::BeginFill};
  c.fill.color = color & 0xFFFFFF;
  c.fill.alpha = finite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1;
  record(std::move(c));
}

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix& m, bool repeat,
                               bool smooth) {
  GraphicsCommand c{GraphicsCommand::Kind::BeginFill};
  c.fill.bitmap = std::move(bitmap);
  c.fill.bitmapMatrix = m;
  c.fill.repeat = repeat;
  c.fill.smooth = smooth;
  record(std::move(c));
}

void Graphics::beginGradientFill(Gradient gradient) {
  // Ratios are made finite before sorting, because a NaN would break the ordering the sort relies
  // on. The stable sort keeps stops with equal ratios in the order given, which preserves a hard
  // colour edge.
  for (auto& stop : gradient.stops) {
    stop.ratio = finite(stop.ratio) ? std::clamp(stop.ratio, 0.0, 1.0) : 0;
    stop.alpha = finite(stop.alpha) ? std::clamp(stop.alpha, 0.0, 1.0) : 1;
    stop.color &= 0xFFFFFF;
  }
  std::stable_sort(gradient.stops.begin(), gradient.stops.end(),
                   [](const GradientStop& a, const GradientStop& b) { return a.ratio < b.ratio; });
  GraphicsCommand c{GraphicsCommand::Kind::BeginFill};
  c.fill.gradient = std::make_shared<const Gradient>(std::move(gradient));
  record(std::move(c));
}

void Graphics::endFill() {
  record(GraphicsCommand{GraphicsCommand::Kind::EndFill});
}

void Graphics::moveTo(double x, double y) {
  // A rejected call records nothing, so the pen stays where it was and no NaN reaches the bounds.
  if (!finite(x) || !finite(y)) return;
  GraphicsCommand c{GraphicsCommand::Kind::MoveTo};
  c.x = x, c.y = y;
  record(std::move(c));
}

void Graphics::lineTo(double x, double y) {
  if (!finite(x) || !finite(y)) return;
  GraphicsCommand c{GraphicsCommand::Kind::LineTo};
  c.x = x, c.y = y;
  record(std::move(c));
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
  if (!finite(cx) || !finite(cy) || !finite(x) || !finite(y)) return;
  GraphicsCommand c{GraphicsCommand::Kind::CurveTo};
  c.cx = cx, c.cy = cy, c.x = x, c.y = y;
  record(std::move(c));
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
  if (!finite(c1x) || !finite(c1y) || !finite(c2x) || !finite(c2y) || !finite(x) || !finite(y))
    return;
  GraphicsCommand c{GraphicsCommand::Kind::CubicTo};
  c.cx = c1x, c.cy = c1y, c.cx2 = c2x, c.cy2 = c2y, c.x = x, c.y = y;
  record(std::move(c));
}

void Graphics::drawRect(double x, double y, double w, double h) {
  if (!finite(x) || !finite(y) || !finite(w) || !finite(h)) return;
  using K = GraphicsCommand::Kind;
  auto seg = [](K k, double px, double py) {
    GraphicsCommand c{k};
    c.x = px, c.y = py;
    return c;
  };
  // Appends directly instead of through record(), so the five commands cause one change
  // notification.
  edit().push_back(seg(K::MoveTo, x, y));
  edit().push_back(seg(K::LineTo, x + w, y));
  edit().push_back(seg(K::LineTo, x + w, y + h));
  edit().push_back(seg(K::LineTo, x, y + h));
  edit().push_back(GraphicsCommand{K::ClosePath});
  changed();
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ellipseWidth,
                             double ellipseHeight) {
  if (!finite(ellipseWidth)) ellipseWidth = 0;
  if (!finite(ellipseHeight) || ellipseHeight < 0) ellipseHeight = ellipseWidth;
  // The ellipse sizes are full diameters, and a radius may not exceed half its side. With
  // ellipseWidth 40, w = 100 gives rx = 20, while w = 30 gives 15 and leaves the horizontal edges
  // with zero length.
  double rx = std::min(ellipseWidth / 2, std::abs(w) / 2);
  double ry = std::min(ellipseHeight / 2, std::abs(h) / 2);
  if (rx <= 0 || ry <= 0 || !finite(x) || !finite(y) || !finite(w) || !finite(h)) {
    // Also reached with non-finite input, which drawRect() then rejects.
    drawRect(x, y, w, h);
    return;
  }
  // Negative sizes draw towards the other side, as drawRect does.
  double sx = w < 0 ? -1 : 1, sy = h < 0 ? -1 : 1;
  rx *= sx, ry *= sy;
  using K = GraphicsCommand::Kind;
  auto move = [&](double px, double py) {
    GraphicsCommand c{K::MoveTo};
    c.x = px, c.y = py;
    edit().push_back(c);
  };
  auto line = [&](double px, double py) {
    GraphicsCommand c{K::LineTo};
    c.x = px, c.y = py;
    edit().push_back(c);
  };
  // Quarter ellipse from the pen to (px, py), bulging towards the corner (kx, ky).
  auto corner = [&](Point from, double kx, double ky, double px, double py) {
    // The from point must equal the pen left by the preceding line, because the recorded command
    // holds no start point of its own.
    GraphicsCommand c{K::CubicTo};
    c.cx = from.x + (kx - from.x) * kKappa, c.cy = from.y + (ky - from.y) * kKappa;
    c.cx2 = px + (kx - px) * kKappa, c.cy2 = py + (ky - py) * kKappa;
    c.x = px, c.y = py;
    edit().push_back(c);
  };
  double r = x + w, b = y + h;
  move(x + rx, y);
  line(r - rx, y);
  corner({r - rx, y}, r, y, r, y + ry);
  line(r, b - ry);
  corner({r, b - ry}, r, b, r - rx, b);
  line(x + rx, b);
  corner({x + rx, b}, x, b, x, b - ry);
  line(x, y + ry);
  corner({x, y + ry}, x, y, x + rx, y);
  edit().push_back(GraphicsCommand{K::ClosePath});
  changed();
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
  if (!finite(x) || !finite(y) || !finite(w) || !finite(h)) return;
  double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
  using K = GraphicsCommand::Kind;
  GraphicsCommand m{K::MoveTo};
  m.x = cx + rx, m.y = cy;
  edit().push_back(m);
  // Four quarters: right -> bottom -> left -> top -> right.
  const double qx[5] = {1, 0, -1, 0, 1}, qy[5] = {0, 1, 0, -1, 0};
  for (int i = 0; i < 4; ++i) {
    double ax = cx + rx * qx[i], ay = cy + ry * qy[i];
    double bx = cx + rx * qx[i + 1], by = cy + ry * qy[i + 1];
    // The sum of two neighbouring axis directions is the corner of the bounding box between them.
    // For i = 0, (1,0) and (0,1) give (cx + rx, cy + ry).
    double kx = cx + rx * (qx[i] + qx[i + 1]), ky = cy + ry * (qy[i] + qy[i + 1]);
    GraphicsCommand c{K::CubicTo};
    c.cx = ax + (kx - ax) * kKappa, c.cy = ay + (ky - ay) * kKappa;
    c.cx2 = bx + (kx - bx) * kKappa, c.cy2 = by + (ky - by) * kKappa;
    c.x = bx, c.y = by;
    edit().push_back(c);
  }
  edit().push_back(GraphicsCommand{K::ClosePath});
  changed();
}

void Graphics::drawCircle(double x, double y, double radius) {
  // A negative radius traces the same circle from its opposite side, and a non-finite one is
  // rejected by drawEllipse().
  drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
}

Rect Graphics::bounds() const {
  const Flat& f = flat();
  return f.any ? f.bounds : Rect{};
}

bool Graphics::hitTest(Point p) const {
  const Flat& f = flat();
  // Cheap rejection before the walk over every edge. All four sides are inclusive, unlike
  // Rect::contains, so a point exactly on a stroke's outer edge can still hit.
  if (!f.any || p.x < f.bounds.x || p.y < f.bounds.y || p.x > f.bounds.right() ||
      p.y > f.bounds.bottom()) {
    return false;
  }
  for (const auto& fill : f.fills) {
    // Non-zero rule, applied to each fill separately. An inner ring drawn against the outer one
    // gives 1 - 1 = 0, a hole; drawn the same way it gives 2 and stays solid. A hole in one fill
    // does not hide another fill beneath it.
    int w = 0;
    for (const auto& ring : fill.rings) w += winding(ring, p);
    if (w != 0) return true;
  }
  for (const auto& s : f.strokes) {
    if (distanceToSegment(p, s.a, s.b) <= s.half) return true;
  }
  return false;
}

}  // namespace plat
