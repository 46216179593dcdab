// Cairo drawing of display objects: Graphics replay, leaves, subtrees (scroll windows, masks,
// group alpha, blur) and the geometry helpers shared with the compositor.
//
// Sections: tree geometry, Graphics replay, leaves, subtrees, blur.
#include "platform/render/cairo_draw.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/bitmap.h"
#include "platform/display/container.h"
#include "platform/display/text_field.h"
#include "platform/util/trace.h"

namespace plat::render {

// --- Tree geometry -------------------------------------------------------------------------

namespace {

// Gathers each object that serves as a mask somewhere in the subtree. Bounds and drawing then
// leave these objects out as ordinary children; a mask contributes only coverage, when the object
// it masks is drawn.
void collectMasksInto(const DisplayObject& o, MaskSet& out) {
  if (o.mask()) out.insert(o.mask().get());
  if (o.kind() == DisplayKind::Container) {
    for (auto& c : static_cast<const DisplayObjectContainer&>(o).children())
      if (c) collectMasksInto(*c, out);
  }
}

const std::vector<DisplayObjectPtr>* childrenOf(const DisplayObject& o) {
  if (o.kind() != DisplayKind::Container) return nullptr;
  return &static_cast<const DisplayObjectContainer&>(o).children();
}

// Own space to the top of the tree (the parent space of the topmost ancestor).
Matrix localToTop(const DisplayObject& obj) {
  // then() applies the left matrix first, so at each ancestor the scroll shift, which moves
  // children within the ancestor's own space, comes before the ancestor's matrix.
  Matrix m = obj.matrix();
  for (const DisplayObject* p = obj.parent(); p; p = p->parent())
    m = m.then(scrollShift(*p)).then(p->matrix());
  return m;
}

}  // namespace

MaskSet collectMasks(const DisplayObject& root) {
  MaskSet out;
  collectMasksInto(root, out);
  return out;
}

// Moves the corner of the scroll rectangle to the object's origin: a rectangle at (10, 20) shifts
// the content by (-10, -20).
Matrix scrollShift(const DisplayObject& o) {
  if (!o.scrollRect()) return {};
  return translation(-o.scrollRect()->x, -o.scrollRect()->y);
}

Matrix localToRootLocal(const DisplayObject& obj, const DisplayObject& root) {
  if (&obj == &root) return {};
  Matrix m = obj.matrix();
  for (const DisplayObject* p = obj.parent(); p; p = p->parent()) {
    m = m.then(scrollShift(*p));
    // Stops after root's scroll shift but before root's own matrix, since drawNode appends the
    // matrix that drawTree was given for root.
    if (p == &root) return m;
    m = m.then(p->matrix());
  }
  // Not below root: through the top spaces of both trees.
  return localToTop(obj).then(localToTop(root).inverted());
}

const Graphics* graphicsOf(const DisplayObject& o) {
  if (o.kind() == DisplayKind::Shape) return &static_cast<const Shape&>(o).graphics();
  // The cast rather than the kind picks out sprites, so classes derived from Sprite are found too.
  if (auto* s = dynamic_cast<const Sprite*>(&o)) return &s->graphics();
  return nullptr;
}

bool hasContent(const DisplayObject& o) {
  switch (o.kind()) {
    case DisplayKind::Text: return true;
    case DisplayKind::Bitmap: return static_cast<const Bitmap&>(o).bitmapData() != nullptr;
    default: {
      const Graphics* g = graphicsOf(o);
      return g && !g->empty();
    }
  }
}

Rect ownBounds(const DisplayObject& o) {
  switch (o.kind()) {
    case DisplayKind::Text: return o.contentBounds();
    case DisplayKind::Bitmap: {
      auto& d = static_cast<const Bitmap&>(o).bitmapData();
      return d ? d->rect() : Rect{};
    }
    default: {
      const Graphics* g = graphicsOf(o);
      return g ? g->bounds() : Rect{};
    }
  }
}

// m maps o's own space to the space of the result. The visibility, alpha and mask role of o itself
// are not looked at, only those of its descendants, so a caller can measure an object that is
// hidden in its parent.
Rect subtreeBounds(const DisplayObject& o, const Matrix& m, const MaskSet& masks) {
  Matrix content = scrollShift(o).then(m);
  Rect r;
  if (hasContent(o)) r = content.transformRect(ownBounds(o));
  if (auto* kids = childrenOf(o)) {
    for (auto& c : *kids) {
      // These are the tests by which drawNode skips a child, so an object that is not drawn does
      // not enlarge the bounds.
      if (!c || !c->visible() || c->alpha() <= 0 || masks.count(c.get())) continue;
      r = r.united(subtreeBounds(*c, c->matrix().then(content), masks));
    }
  }
  // The rectangle is given in content coordinates, so it goes through content and not m. With m
  // the identity, a scroll rectangle (10, 20, 100, 50) is shifted to (0, 0, 100, 50) and cuts the
  // result to that.
  if (o.scrollRect()) r = r.intersection(content.transformRect(*o.scrollRect()));
  return r;
}

// --- Graphics replay -----------------------------------------------------------------------

namespace {

struct PathOp {
  enum Kind { Move, Line, Cubic, Close } kind;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x = 0, y = 0;
};

// Adds to the context's current path, so callers start with cairo_new_path.
void appendPath(cairo_t* cr, const std::vector<PathOp>& ops) {
  for (auto& op : ops) {
    switch (op.kind) {
      case PathOp::Move: cairo_move_to(cr, op.x, op.y); break;
      case PathOp::Line: cairo_line_to(cr, op.x, op.y); break;
      case PathOp::Cubic: cairo_curve_to(cr, op.x1, op.y1, op.x2, op.y2, op.x, op.y); break;
      case PathOp::Close: cairo_close_path(cr); break;
    }
  }
}

cairo_surface_t* surfaceOver(const BitmapData& d) {
  // Cairo only reads from it here; the data outlives the surface.
  return cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(d.data())), CAIRO_FORMAT_ARGB32,
      d.width(), d.height(), d.stride());
}

// The first usable source wins: a bitmap with pixels, then a gradient, then the plain colour. A
// bitmap of zero width or height falls through to the next one.
void setFillSource(cairo_t* cr, const FillStyle& f, bool smoothing) {
  if (f.bitmap && f.bitmap->width() > 0 && f.bitmap->height() > 0) {
    cairo_surface_t* s = surfaceOver(*f.bitmap);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
    // A Cairo pattern matrix maps user space to the pattern, the opposite direction of
    // bitmapMatrix, hence the inverse. If bitmapMatrix moves the bitmap right by 10, user x = 10
    // has to read bitmap x = 0.
    cairo_matrix_t pm = toCairo(f.bitmapMatrix.inverted());
    cairo_pattern_set_matrix(p, &pm);
    cairo_pattern_set_extend(p, f.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(p, f.smooth && smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, p);
    // The context keeps its own reference to the pattern and the pattern one to the surface, so
    // both local references are dropped here. The pixels are still borrowed from the bitmap, which
    // has to live until the source is replaced.
    cairo_pattern_destroy(p);
    cairo_surface_destroy(s);
    return;
  }
  if (f.gradient) {
    const Gradient& g = *f.gradient;
    // A radial gradient runs from a circle of radius 0 at the focal point (fx, fy) to the circle
    // around (cx, cy). A negative radius is raised to 0, as Cairo takes no negative radii.
    cairo_pattern_t* p = g.type == Gradient::Type::Radial
                             ? cairo_pattern_create_radial(g.fx, g.fy, 0, g.cx, g.cy, std::max(g.r, 0.0))
                             : cairo_pattern_create_linear(g.x0, g.y0, g.x1, g.y1);
    for (auto& stop : g.stops) {
      cairo_pattern_add_color_stop_rgba(p, stop.ratio, ((stop.color >> 16) & 0xFF) / 255.0,
                                        ((stop.color >> 8) & 0xFF) / 255.0,
                                        (stop.color & 0xFF) / 255.0, stop.alpha * f.alpha);
    }
    if (g.stops.empty()) cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    return;
  }
  double a = std::clamp(f.alpha, 0.0, 1.0);
  cairo_set_source_rgba(cr, ((f.color >> 16) & 0xFF) / 255.0, ((f.color >> 8) & 0xFF) / 255.0,
                        (f.color & 0xFF) / 255.0, a);
}

void setLineStyle(cairo_t* cr, const LineStyle& l) {
  double a = std::clamp(l.alpha, 0.0, 1.0);
  cairo_set_source_rgba(cr, ((l.color >> 16) & 0xFF) / 255.0, ((l.color >> 8) & 0xFF) / 255.0,
                        (l.color & 0xFF) / 255.0, a);
  double width = l.thickness;
  if (width <= 0) {  // a hairline: one device pixel at any scale
    double dx = 1, dy = 0;
    // Measures one device pixel under the current matrix, so the drawing matrix has to be set
    // before this call. At a scale of 4 the device vector (1, 0) becomes (0.25, 0) and the width
    // 0.25, which is one pixel again once scaled.
    cairo_device_to_user_distance(cr, &dx, &dy);
    width = std::hypot(dx, dy);
  }
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, l.caps == LineStyle::Caps::Round  ? CAIRO_LINE_CAP_ROUND
                         : l.caps == LineStyle::Caps::None ? CAIRO_LINE_CAP_BUTT
                                                           : CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(cr, l.joints == LineStyle::Joints::Round   ? CAIRO_LINE_JOIN_ROUND
                          : l.joints == LineStyle::Joints::Miter ? CAIRO_LINE_JOIN_MITER
                                                                 : CAIRO_LINE_JOIN_BEVEL);
}

// Replays commands the way the classic drawing API does: a fill collects the path until the
// fill ends (closing it), and the lines drawn meanwhile are stroked on top of it.
class GraphicsReplay {
 public:
  GraphicsReplay(cairo_t* cr, bool smoothing) : cr_(cr), smoothing_(smoothing) {}

  void run(const std::vector<GraphicsCommand>& commands) {
    for (auto& c : commands) {
      switch (c.kind) {
        case GraphicsCommand::Kind::BeginFill:
          // Paints what was collected so far while fill_ still holds the old style; replacing the
          // style first would paint the earlier path with the new one.
          flush();
          fill_ = c.fill;
          break;
        case GraphicsCommand::Kind::EndFill:
          flush();
          fill_.reset();
          break;
        case GraphicsCommand::Kind::LineStyle:
          // A style change opens a new stroke run without a flush, so a fill in progress keeps its
          // path whole while its outline changes colour or width.
          line_ = c.line;
          startStroke();
          break;
        case GraphicsCommand::Kind::MoveTo:
          fillOps_.push_back({PathOp::Move, 0, 0, 0, 0, c.x, c.y});
          // The pen is tracked here, not read from Cairo, because nothing reaches the context
          // before flush. The start point is kept for ClosePath.
          px_ = startX_ = c.x, py_ = startY_ = c.y;
          if (stroking()) strokes_.back().ops.push_back({PathOp::Move, 0, 0, 0, 0, c.x, c.y});
          break;
        case GraphicsCommand::Kind::LineTo:
          segment({PathOp::Line, 0, 0, 0, 0, c.x, c.y});
          break;
        case GraphicsCommand::Kind::CurveTo: {
          // Quadratic to cubic: controls at 2/3 of the way to the quadratic control.
          double c1x = px_ + 2.0 / 3.0 * (c.cx - px_), c1y = py_ + 2.0 / 3.0 * (c.cy - py_);
          // With the pen at (0, 0), control (30, 0) and end (30, 30), the cubic controls are (20,
          // 0) and (30, 10). The pen has to be the end of the previous segment here; segment()
          // moves it only afterwards.
          double c2x = c.x + 2.0 / 3.0 * (c.cx - c.x), c2y = c.y + 2.0 / 3.0 * (c.cy - c.y);
          segment({PathOp::Cubic, c1x, c1y, c2x, c2y, c.x, c.y});
          break;
        }
        case GraphicsCommand::Kind::CubicTo:
          segment({PathOp::Cubic, c.cx, c.cy, c.cx2, c.cy2, c.x, c.y});
          break;
        case GraphicsCommand::Kind::ClosePath:
          fillOps_.push_back({PathOp::Close});
          if (stroking()) strokes_.back().ops.push_back({PathOp::Close});
          // Closing takes the pen back to the start of the subpath, where the next segment or
          // stroke run begins.
          px_ = startX_, py_ = startY_;
          break;
      }
    }
    flush();
  }

 private:
  // The lines drawn under one style. A run opens with a Move to the pen, so it can be stroked
  // apart from the runs before it.
  struct StrokeRun {
    LineStyle style;
    std::vector<PathOp> ops;
  };
  bool stroking() const { return line_.thickness >= 0 && !strokes_.empty(); }
  void startStroke() {
    // A negative thickness means no line, while 0 is a hairline.
    if (line_.thickness < 0) return;
    strokes_.push_back({line_, {{PathOp::Move, 0, 0, 0, 0, px_, py_}}});
  }
  // The fill path collects each segment even when no fill is active; flush then discards it
  // unpainted.
  void segment(const PathOp& op) {
    fillOps_.push_back(op);
    if (line_.thickness >= 0) {
      // Makes sure that back() has a run to append to, begun at the pen position before this
      // segment.
      if (strokes_.empty()) startStroke();
      strokes_.back().ops.push_back(op);
    }
    px_ = op.x, py_ = op.y;
  }
  // Paints the collected fill and then the stroke runs in the order they were opened, so lines lie
  // over their fill. Both lists are empty afterwards, except for a fresh run if a line style is
  // active.
  void flush() {
    if (fill_ && !fillOps_.empty()) {
      cairo_new_path(cr_);
      appendPath(cr_, fillOps_);
      cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
      setFillSource(cr_, *fill_, smoothing_);
      cairo_fill(cr_);
    }
    fillOps_.clear();
    for (auto& run : strokes_) {
      // A run with one entry holds only its opening Move, so there is no line to stroke.
      if (run.ops.size() < 2) continue;
      cairo_new_path(cr_);
      appendPath(cr_, run.ops);
      setLineStyle(cr_, run.style);
      cairo_stroke(cr_);
    }
    strokes_.clear();
    // The line style outlives a fill, so lines drawn after EndFill are still stroked, from the
    // current pen position.
    if (line_.thickness >= 0) startStroke();
    // cairo_restore does not bring back a path, so none may be left behind for the caller's next
    // drawing.
    cairo_new_path(cr_);
  }

  cairo_t* cr_;
  bool smoothing_;
  std::optional<FillStyle> fill_;
  LineStyle line_;
  std::vector<PathOp> fillOps_;
  std::vector<StrokeRun> strokes_;
  double px_ = 0, py_ = 0, startX_ = 0, startY_ = 0;
};

}  // namespace

void drawGraphics(cairo_t* cr, const Graphics& g, bool smoothing) {
  if (g.empty()) return;
  // Keeps the source, line settings and fill rule of the replay from the caller. Restoring also
  // lets go of a pattern that borrows the pixels of a fill bitmap.
  cairo_save(cr);
  GraphicsReplay(cr, smoothing).run(g.commands());
  cairo_restore(cr);
}

// --- Leaves --------------------------------------------------------------------------------

bool drawContent(cairo_t* cr, const DisplayObject& o, bool smoothing) {
  switch (o.kind()) {
    case DisplayKind::Text:
      static_cast<const TextField&>(o).renderTo(cr);
      return true;
    case DisplayKind::Bitmap: {
      auto& b = static_cast<const Bitmap&>(o);
      auto& d = b.bitmapData();
      if (!d || d->width() <= 0 || d->height() <= 0) return false;
      cairo_save(cr);
      cairo_surface_t* s = surfaceOver(*d);
      cairo_set_source_surface(cr, s, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), smoothing && b.smoothing() ? CAIRO_FILTER_GOOD
                                                                                : CAIRO_FILTER_NEAREST);
      // Padding repeats the edge pixels, so filtering at the border does not mix in transparent
      // ones; the rectangle below confines the result to the bitmap's area.
      cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
      cairo_rectangle(cr, 0, 0, d->width(), d->height());
      cairo_fill(cr);
      cairo_surface_destroy(s);
      cairo_restore(cr);
      return true;
    }
    default: {
      const Graphics* g = graphicsOf(o);
      if (!g || g->empty()) return false;
      drawGraphics(cr, *g, smoothing);
      return true;
    }
  }
}

// --- Subtrees ------------------------------------------------------------------------------

namespace {

// A transform Cairo accepts: finite and invertible (anything else would put the context into an
// error state and stop all later drawing). A flattened object draws nothing anyway.
bool drawable(const Matrix& m) {
  // A scale of 0 on either axis gives a determinant of 0 and is refused. The determinant is tested
  // for finiteness too, because finite entries can overflow when multiplied.
  double det = m.determinant();
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty) && std::isfinite(det) && std::abs(det) > 1e-12;
}

struct TreeContext {
  cairo_t* cr;
  bool smoothing;
  const MaskSet& masks;
  const DisplayObject& root;
  Matrix rootMatrix;
};

// Declared early because drawNode and drawFiltered call each other. m takes o's space to device
// space. asRoot ignores o's visible flag, alpha and presence in the mask set; skipFilters draws o
// without its own filters, which is what ends the recursion.
void drawNode(const TreeContext& t, cairo_t* cr, const DisplayObject& o, const Matrix& m, bool asRoot,
              bool skipFilters);

// Draws o into an offscreen image over its device-space bounds (padded by the blur), blurs it
// and paints the result.
void drawFiltered(const TreeContext& t, cairo_t* cr, const DisplayObject& o, const Matrix& m,
                  bool asRoot) {
  double padX = 0, padY = 0;
  for (auto& f : o.filters()) {
    int q = std::clamp(f.quality, 1, 15);
    // Each box pass spreads pixels by its radius, so the reach is radius times passes, added up
    // over the filters. A blur of 10 at quality 3 pads ceil(5) * 3 = 15 pixels a side. boxBlur
    // rounds the radius to nearest, which never exceeds the ceil used here.
    padX += std::ceil(std::clamp(f.blurX, 0.0, 255.0) / 2) * q;
    padY += std::ceil(std::clamp(f.blurY, 0.0, 255.0) / 2) * q;
  }
  Rect b = subtreeBounds(o, m, t.masks);
  b = {b.x - padX, b.y - padY, b.width + 2 * padX, b.height + 2 * padY};
  cairo_save(cr);
  // Under the identity matrix the clip extents come out in device pixels, the space b is in.
  cairo_identity_matrix(cr);
  double cx1, cy1, cx2, cy2;
  cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
  cairo_restore(cr);
  // Keep the blur's reach beyond the visible area, so edges blur as they would on screen.
  Rect visible{cx1 - padX, cy1 - padY, cx2 - cx1 + 2 * padX, cy2 - cy1 + 2 * padY};
  b = b.intersection(visible);
  if (b.isEmpty()) return;
  // A whole-pixel origin lets the layer be painted back without resampling. Bounds from 3.4 to
  // 10.2 give x0 = 3 and w = 11 - 3 = 8.
  int x0 = static_cast<int>(std::floor(b.x)), y0 = static_cast<int>(std::floor(b.y));
  int w = static_cast<int>(std::ceil(b.right())) - x0, h = static_cast<int>(std::ceil(b.bottom())) - y0;
  // A layer of more than 67108864 pixels is not made and the object is left undrawn. The product
  // is taken in double because it could overflow an int.
  if (w <= 0 || h <= 0 || double(w) * h > 64.0 * 1024 * 1024) return;
  cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(layer) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(layer);
    return;
  }
  cairo_t* lc = cairo_create(layer);
  // Passing asRoot leaves o's alpha out of the layer, as it is applied once when the blurred layer
  // is painted; skipFilters keeps this call from coming back here. The shift puts device pixel
  // (x0, y0) at layer pixel (0, 0).
  drawNode(t, lc, o, m.then(translation(-x0, -y0)), true, true);
  cairo_destroy(lc);
  // boxBlur works on the raw pixels, so Cairo has to finish its drawing before and be told of the
  // change after.
  cairo_surface_flush(layer);
  for (auto& f : o.filters()) boxBlur(layer, f.blurX, f.blurY, f.quality);
  cairo_surface_mark_dirty(layer);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, layer, x0, y0);
  double alpha = asRoot ? 1.0 : std::clamp(o.alpha(), 0.0, 1.0);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
  cairo_surface_destroy(layer);
}

void drawNode(const TreeContext& t, cairo_t* cr, const DisplayObject& o, const Matrix& m, bool asRoot,
              bool skipFilters) {
  if (!asRoot && (!o.visible() || t.masks.count(&o))) return;
  double alpha = asRoot ? 1.0 : std::clamp(o.alpha(), 0.0, 1.0);
  if (alpha <= 0 || !drawable(m)) return;
  if (!skipFilters && !o.filters().empty()) {
    drawFiltered(t, cr, o, m, asRoot);
    return;
  }
  Matrix content = scrollShift(o).then(m);
  cairo_matrix_t cm = toCairo(content);
  // With alpha below 1 the object and its children are first drawn together and then faded as one.
  // Faded one by one, overlapping children would show through each other.
  bool group = alpha < 1 || o.mask();
  cairo_save(cr);
  if (o.scrollRect()) {
    cairo_set_matrix(cr, &cm);
    auto& sr = *o.scrollRect();
    // The clip is set under the content matrix and stays for the children until the final restore.
    // A negative size becomes 0, which clips everything away.
    cairo_rectangle(cr, sr.x, sr.y, std::max(0.0, sr.width), std::max(0.0, sr.height));
    cairo_clip(cr);
  }
  // Groups are pushed, popped and painted under the identity matrix, so their pixels return to
  // where they were drawn. Nodes set complete device matrices and do not build on the one in the
  // context.
  cairo_identity_matrix(cr);
  if (group) cairo_push_group(cr);
  // A masked object has two groups open here: the outer one receives the masked result, the inner
  // one the unmasked drawing. The inner is popped into drawn, a third collects the mask, and the
  // outer is popped last.
  if (o.mask()) cairo_push_group(cr);
  cairo_set_matrix(cr, &cm);
  drawContent(cr, o, t.smoothing);
  if (auto* kids = childrenOf(o)) {
    for (auto& c : *kids)
      if (c) drawNode(t, cr, *c, c->matrix().then(content), false, false);
  }
  cairo_identity_matrix(cr);
  if (o.mask()) {
    cairo_pattern_t* drawn = cairo_pop_group(cr);
    cairo_push_group(cr);
    const DisplayObject& mask = *o.mask();
    // asRoot is needed because the mask is itself in the mask set and would otherwise be skipped.
    // It also makes a mask with visible off or a low alpha count in full.
    drawNode(t, cr, mask, localToRootLocal(mask, t.root).then(t.rootMatrix), true, false);
    cairo_identity_matrix(cr);
    cairo_pattern_t* coverage = cairo_pop_group(cr);
    cairo_set_source(cr, drawn);
    // Only the alpha of the coverage matters to cairo_mask, not the colours the mask is drawn in.
    cairo_mask(cr, coverage);
    cairo_pattern_destroy(coverage);
    cairo_pattern_destroy(drawn);
  }
  if (group) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
  }
  cairo_restore(cr);
}

}  // namespace

void drawTree(cairo_t* cr, const DisplayObject& o, const Matrix& m, bool smoothing,
              const MaskSet& masks) {
  // The root is drawn with m in place of its own matrix, and m has to reach device space by
  // itself, since a matrix already set on cr is not applied.
  TreeContext t{cr, smoothing, masks, o, m};
  drawNode(t, cr, o, m, true, false);
  // A Cairo context keeps its first error and ignores later drawing, so one check at the end
  // covers the whole tree.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
    trace(std::string("render: drawing failed: ") + cairo_status_to_string(cairo_status(cr)));
}

// --- Blur ----------------------------------------------------------------------------------

namespace {

// One box pass along rows (step 1) or columns (step = stride in pixels); beyond the edges lie
// transparent pixels, or copies of the edge pixels (clampEdges).
void boxPass(std::uint32_t* px, int count, int lines, int step, int lineStep, int radius,
             bool clampEdges, std::vector<std::uint32_t>& tmp) {
  if (radius <= 0) return;
  // Holds a copy of the line being blurred, because the results overwrite pixels that the window
  // still has to subtract.
  tmp.resize(static_cast<std::size_t>(count));
  int window = 2 * radius + 1;
  for (int l = 0; l < lines; ++l) {
    std::uint32_t* line = px + static_cast<std::ptrdiff_t>(l) * lineStep;
    for (int i = 0; i < count; ++i) tmp[i] = line[static_cast<std::ptrdiff_t>(i) * step];
    std::uint32_t sum[4] = {0, 0, 0, 0};
    auto add = [&](int i, int sign) {
      if (clampEdges) i = std::clamp(i, 0, count - 1);
      if (i < 0 || i >= count) return;
      std::uint32_t p = tmp[i];
      // A sign of -1 wraps in unsigned arithmetic, but the sum stays exact because only values
      // added earlier are taken out.
      for (int c = 0; c < 4; ++c) sum[c] += sign * ((p >> (c * 8)) & 0xFF);
    };
    // Fills the window around pixel 0. The loop below then drops one pixel and adds one at each
    // step, so the cost per pixel does not grow with the radius.
    for (int i = -radius; i <= radius; ++i) add(i, 1);
    for (int i = 0; i < count; ++i) {
      std::uint32_t out = 0;
      // Adding half the window rounds to nearest. With radius 1, channel values 0, 255, 0 and
      // transparent edges, each sum is 255 and each result (255 + 1) / 3 = 85. Treating the four
      // channels alike keeps premultiplied colour from exceeding alpha.
      for (int c = 0; c < 4; ++c) out |= ((sum[c] + window / 2) / window) << (c * 8);
      line[static_cast<std::ptrdiff_t>(i) * step] = out;
      add(i - radius, -1);
      add(i + radius + 1, 1);
    }
  }
}

}  // namespace

// Blurs in place; the caller flushes the surface before and marks it dirty after. Images of
// another format are left unchanged.
void boxBlur(cairo_surface_t* image, double blurX, double blurY, int quality, bool clampEdges) {
  if (cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32) return;
  int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  // The stride is turned from bytes into pixels, as boxPass steps through 32-bit values.
  int stride = cairo_image_surface_get_stride(image) / 4;
  auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(image));
  if (!px || w <= 0 || h <= 0) return;
  // The blur is a width and the radius half of it: 4 gives radius 2 and a window of 5 pixels, 5
  // rounds up to radius 3 and a window of 7, and 0 makes boxPass return at once.
  int rx = static_cast<int>(std::lround(std::clamp(blurX, 0.0, 255.0) / 2));
  int ry = static_cast<int>(std::lround(std::clamp(blurY, 0.0, 255.0) / 2));
  // The same range as in drawFiltered, whose padding counts on this number of passes.
  int passes = std::clamp(quality, 1, 15);
  std::vector<std::uint32_t> tmp;
  for (int p = 0; p < passes; ++p) {
    boxPass(px, w, h, 1, stride, rx, clampEdges, tmp);
    // The column pass swaps the roles: h pixels a line, w lines, stride pixels from one to the
    // next. Rows followed by columns equal a two-dimensional box apart from rounding, and repeated
    // passes come closer to a Gaussian blur.
    boxPass(px, h, w, stride, 1, ry, clampEdges, tmp);
  }
}

}  // namespace plat::render
