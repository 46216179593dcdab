// Renderer: the raster cache (one Cairo raster per leaf at its on-screen scale, LRU-bounded),
// the per-frame list of rasters to compose, damage between frames, and captures.
//
// Sections: helpers, cache, frame list (walk), layers (masks, filters, rotated scroll windows),
// damage and composition, public API.
//
// A frame: walk the tree, making each visible leaf's draw item (its raster, where its corners
// land, alpha, clip); a subtree with a mask, a filter or a rotated scroll window is flattened
// into one raster by the Cairo tree drawer. Items are compared with the last frame's: only the
// rectangles of items that changed are cleared and composed again (everything, when the list's
// order changed), and only those rectangles are read back into the in-memory frame.
#include "platform/render/renderer.h"

#include <cairo.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/display/container.h"
#include "platform/render/cairo_draw.h"
#include "platform/render/compositor.h"
#include "platform/util/trace.h"

namespace plat {

using namespace render;

namespace {

// --- Helpers -------------------------------------------------------------------------------

// Largest raster the cache makes (pixels); a bigger leaf is drawn at a lower resolution.
constexpr double kMaxRasterPixels = 16.0 * 1024 * 1024;
// Rasters not used for this many frames are dropped even under the memory bound.
constexpr std::uint64_t kIdleFrames = 600;
// One pixel of transparent margin around each raster, for antialiased edges.
constexpr int kPad = 1;

struct Hash {
  std::uint64_t h = 1469598103934665603ull;
  void add(std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  }
  void add(double d) { add(std::bit_cast<std::uint64_t>(d)); }
  void add(const Matrix& m) {
    add(m.a), add(m.b), add(m.c), add(m.d), add(m.tx), add(m.ty);
  }
};

// Whether the machine has a GPU render node (/dev/dri/renderD*).
bool gpuRenderNode() {
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

IRect roundRect(const Rect& r) {
  if (r.isEmpty() || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
      !std::isfinite(r.height))
    return {};
  double l = std::clamp(std::floor(r.x), -1e8, 1e8), t = std::clamp(std::floor(r.y), -1e8, 1e8);
  double rr = std::clamp(std::ceil(r.right()), -1e8, 1e8);
  double b = std::clamp(std::ceil(r.bottom()), -1e8, 1e8);
  return {int(l), int(t), int(rr - l), int(b - t)};
}

IRect nearestRect(const Rect& r) {
  if (r.isEmpty() || !std::isfinite(r.x) || !std::isfinite(r.y)) return {};
  double l = std::clamp(std::round(r.x), -1e8, 1e8), t = std::clamp(std::round(r.y), -1e8, 1e8);
  double rr = std::clamp(std::round(r.right()), -1e8, 1e8);
  double b = std::clamp(std::round(r.bottom()), -1e8, 1e8);
  return {int(l), int(t), int(rr - l), int(b - t)};
}

bool finiteMatrix(const Matrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}

using BitmapVersions = std::vector<std::pair<std::weak_ptr<BitmapData>, std::uint64_t>>;

// Hash of everything that changes how a flattened subtree looks in its own space; the bitmap
// data drawn in it is listed too (its pixels can change without the tree knowing).
void hashSubtree(Hash& h, const DisplayObject& o, bool root, BitmapVersions& bitmaps) {
  h.add(o.id()), h.add(o.contentVersion());
  if (!root) h.add(o.matrix()), h.add(o.alpha()), h.add(std::uint64_t(o.visible()));
  if (o.scrollRect()) h.add(o.scrollRect()->x), h.add(o.scrollRect()->y),
      h.add(o.scrollRect()->width), h.add(o.scrollRect()->height);
  for (auto& f : o.filters()) h.add(f.blurX), h.add(f.blurY), h.add(std::uint64_t(f.quality));
  if (o.kind() == DisplayKind::Bitmap) {
    auto& d = static_cast<const Bitmap&>(o).bitmapData();
    h.add(std::uint64_t(reinterpret_cast<std::uintptr_t>(d.get()))), h.add(d ? d->version() : 0);
    if (d) bitmaps.emplace_back(d, d->version());
  }
  if (o.mask()) {
    h.add(o.mask()->id());
    hashSubtree(h, *o.mask(), false, bitmaps);
  }
  if (o.kind() == DisplayKind::Container)
    for (auto& c : static_cast<const DisplayObjectContainer&>(o).children())
      if (c) hashSubtree(h, *c, false, bitmaps);
}

// A raster of size w x h drawn by draw(cr) into a fresh image surface; null on failure.
template <class Fn>
cairo_surface_t* rasterise(int w, int h, Fn draw) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  cairo_t* cr = cairo_create(s);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

}  // namespace

// --- Cache ---------------------------------------------------------------------------------

struct Renderer::Impl {
  struct Entry {
    std::uint64_t signature = 0;
    double sx = 1, sy = 1;     // raster pixels per unit of the object's space
    Rect local;                // the part of the object's space the raster covers
    std::unique_ptr<Texture> texture;
    std::size_t bytes = 0;
    std::uint64_t serial = 0;  // new for every raster made
    std::uint64_t lastFrame = 0;
    std::list<std::uint64_t>::iterator lru;
  };
  struct Item {
    std::uint64_t key = 0, serial = 0;
    Texture* texture = nullptr;
    Corners corners;
    float alpha = 1;
    IRect clip, box;
  };

  RendererOptions options;
  bool cacheFollowsFrame = false;
  std::unique_ptr<Compositor> compositor;
  std::unordered_map<std::uint64_t, Entry> cache;
  std::list<std::uint64_t> lru;  // most recently used first
  std::size_t cacheBytes = 0;
  std::uint64_t frame = 0, nextSerial = 1;
  RenderStats stats;

  // What the last composed frame showed, for damage and for skipping unchanged frames.
  std::vector<Item> lastItems;
  std::uint64_t lastRootId = 0, lastTreeVersion = 0;
  std::uint32_t lastBackground = 0;
  bool needFull = true;
  BitmapVersions lastBitmaps;

  // Root to frame pixels, and the frame's part that shows the root (empty: all of it).
  Matrix view;
  IRect shown;

  // This frame.
  std::vector<Item> items;
  BitmapVersions bitmaps;
  MaskSet masks;
  IRect screen;

  std::shared_ptr<BitmapData> pixels;  // the in-memory frame
  std::vector<IRect> unread;           // damaged rectangles not yet read back

  static constexpr std::uint64_t kLayerBit = 1ull << 63;

  // The bound that follows the frame size (RendererOptions::cacheBytes 0).
  void fitCache() {
    if (!cacheFollowsFrame) return;
    std::size_t frameBytes = std::size_t(options.width) * std::size_t(options.height) * 4;
    options.cacheBytes = std::max<std::size_t>(16u << 20, frameBytes * kCacheScreens);
  }

  void touch(std::uint64_t key, Entry& e) {
    e.lastFrame = frame;
    lru.splice(lru.begin(), lru, e.lru);
    (void)key;
  }

  void erase(std::unordered_map<std::uint64_t, Entry>::iterator it) {
    cacheBytes -= it->second.bytes;
    lru.erase(it->second.lru);
    cache.erase(it);
  }

  // Drops least recently used rasters until `incoming` more bytes fit; rasters used in this
  // frame stay unless keepCurrent is false.
  void evict(std::size_t incoming, bool keepCurrent) {
    while (!lru.empty() && cacheBytes + incoming > options.cacheBytes) {
      auto it = cache.find(lru.back());
      if (keepCurrent && it->second.lastFrame == frame) break;
      erase(it);
    }
  }

  void dropIdle() {
    for (auto it = cache.begin(); it != cache.end();) {
      auto next = std::next(it);
      if (frame - it->second.lastFrame > kIdleFrames) erase(it);
      it = next;
    }
  }

  Entry* store(std::uint64_t key, std::uint64_t signature, double sx, double sy, const Rect& local,
               std::unique_ptr<Texture> texture, std::size_t bytes) {
    if (!texture) return nullptr;
    auto old = cache.find(key);
    if (old != cache.end()) erase(old);
    evict(bytes, true);
    lru.push_front(key);
    Entry& e = cache[key];
    e.signature = signature, e.sx = sx, e.sy = sy, e.local = local, e.texture = std::move(texture);
    e.bytes = bytes, e.serial = nextSerial++, e.lastFrame = frame, e.lru = lru.begin();
    cacheBytes += bytes;
    ++stats.leavesRasterised;
    return &e;
  }

  Entry* find(std::uint64_t key, std::uint64_t signature, double sx, double sy) {
    auto it = cache.find(key);
    if (it == cache.end() || it->second.signature != signature) return nullptr;
    auto close = [](double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(1.0, b); };
    if (!close(it->second.sx, sx) || !close(it->second.sy, sy)) return nullptr;
    touch(key, it->second);
    return &it->second;
  }

  int maxSide() const { return std::min(compositor ? compositor->maxTextureSide() : 8192, 8192); }

  bool fitsOneRaster(const Rect& b, double sx, double sy) const {
    double rw = b.width * sx + 2 * kPad, rh = b.height * sy + 2 * kPad;
    return rw <= maxSide() && rh <= maxSide() && rw * rh <= kMaxRasterPixels;
  }

  // Raster size for area b at scales (sx, sy), the scales reduced when it cannot fit.
  bool fitScale(const Rect& b, double& sx, double& sy, int& w, int& h, const char* what) {
    int side = maxSide();
    double rw = b.width * sx + 2 * kPad, rh = b.height * sy + 2 * kPad;
    double k = 1;
    if (rw > side) k = std::min(k, (side - 2 * kPad) / (b.width * sx));
    if (rh > side) k = std::min(k, (side - 2 * kPad) / (b.height * sy));
    if (rw * rh * k * k > kMaxRasterPixels) k = std::min(k, std::sqrt(kMaxRasterPixels / (rw * rh)));
    if (k < 1) {
      // FIXME(render-huge-leaf): even its visible part is too big for one raster (an extreme
      // skew); it loses resolution instead of being tiled.
      trace(std::string("render: ") + what + " too large for one raster; drawn at reduced resolution");
      sx *= k, sy *= k;
    }
    w = static_cast<int>(std::ceil(b.width * sx)) + 2 * kPad;
    h = static_cast<int>(std::ceil(b.height * sy)) + 2 * kPad;
    return w > 0 && h > 0 && w <= side && h <= side;
  }

  // The cached raster of `bounds` (in the space m maps to the frame) at m's scale, made by
  // draw(cr, toRaster) when missing or stale. A raster larger than the limits covers only the
  // part inside clip, and is made again when that part changes.
  template <class Draw>
  Entry* cachedRaster(std::uint64_t key, std::uint64_t signature, const Rect& bounds,
                      const Matrix& m, const IRect& clip, const char* what, Draw draw) {
    double sx = m.scaleXAbs(), sy = m.scaleYAbs();
    if (!(sx > 1e-6) || !(sy > 1e-6) || !std::isfinite(sx) || !std::isfinite(sy)) return nullptr;
    Rect area = bounds;
    // Cairo's fixed-point coordinates hold about +-8 million pixels: beyond that a path cannot
    // be drawn at screen scale at all, and the whole leaf is drawn at a reduced resolution.
    bool drawableAtScale = std::max(std::abs(bounds.x), std::abs(bounds.right())) * sx < 4e6 &&
                           std::max(std::abs(bounds.y), std::abs(bounds.bottom())) * sy < 4e6;
    if (!fitsOneRaster(bounds, sx, sy) && drawableAtScale) {
      Rect seen = m.inverted().transformRect(
          {clip.x - 2.0, clip.y - 2.0, clip.w + 4.0, clip.h + 4.0});
      area = seen.intersection(bounds);
      if (area.isEmpty()) return nullptr;
      Hash h;
      h.add(signature), h.add(area.x), h.add(area.y), h.add(area.width), h.add(area.height);
      signature = h.h;
    }
    if (Entry* e = find(key, signature, sx, sy)) return e;
    int w = 0, h = 0;
    double rsx = sx, rsy = sy;
    if (!fitScale(area, rsx, rsy, w, h, what)) return nullptr;
    Matrix toRaster = scaling(rsx, rsy).then(translation(kPad - area.x * rsx, kPad - area.y * rsy));
    cairo_surface_t* s = rasterise(w, h, [&](cairo_t* cr) { draw(cr, toRaster); });
    if (!s) return nullptr;
    Rect local{area.x - kPad / rsx, area.y - kPad / rsy, w / rsx, h / rsy};
    auto tex = compositor->upload(reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s)),
                                  w, h, cairo_image_surface_get_stride(s), true);
    cairo_surface_destroy(s);
    // Keyed on the asked scale, so that a reduced raster is not remade every frame.
    return store(key, signature, sx, sy, local, std::move(tex), std::size_t(w) * h * 4);
  }

  // --- Frame list ------------------------------------------------------------------------

  void addItem(std::uint64_t key, Entry& e, const Matrix& m, float alpha, const IRect& clip) {
    Item it;
    it.key = key, it.serial = e.serial, it.texture = e.texture.get(), it.alpha = alpha,
    it.clip = clip;
    const Rect& r = e.local;
    Point p[4] = {m.apply({r.x, r.y}), m.apply({r.right(), r.y}), m.apply({r.right(), r.bottom()}),
                  m.apply({r.x, r.bottom()})};
    // Axis-aligned at the raster's own scale: texels land on whole pixels, so text stays crisp.
    bool oneToOne = m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0 &&
                    std::abs(m.a * r.width - e.texture->width) < 1e-3 &&
                    std::abs(m.d * r.height - e.texture->height) < 1e-3;
    if (oneToOne) {
      double x0 = std::round(p[0].x), y0 = std::round(p[0].y);
      double x1 = x0 + e.texture->width, y1 = y0 + e.texture->height;
      p[0] = {x0, y0}, p[1] = {x1, y0}, p[2] = {x1, y1}, p[3] = {x0, y1};
    }
    double l = p[0].x, t = p[0].y, rr = p[0].x, b = p[0].y;
    for (int i = 0; i < 4; ++i) {
      it.corners.x[i] = static_cast<float>(p[i].x), it.corners.y[i] = static_cast<float>(p[i].y);
      l = std::min(l, p[i].x), t = std::min(t, p[i].y), rr = std::max(rr, p[i].x),
      b = std::max(b, p[i].y);
    }
    // A pixel more around, for filtering at the edges.
    it.box = roundRect({l - 1, t - 1, rr - l + 2, b - t + 2}).intersect(clip);
    if (it.box.empty()) return;
    items.push_back(it);
  }

  void addLeaf(const DisplayObject& o, const Matrix& content, float alpha, const IRect& clip) {
    Rect lb = ownBounds(o);
    if (lb.isEmpty()) return;
    if (roundRect(content.transformRect(lb)).intersect(clip).empty()) return;
    if (o.kind() == DisplayKind::Bitmap) {
      auto& b = static_cast<const Bitmap&>(o);
      auto& d = b.bitmapData();
      bitmaps.emplace_back(d, d->version());
      Hash h;
      h.add(std::uint64_t(reinterpret_cast<std::uintptr_t>(d.get()))), h.add(d->version()),
          h.add(std::uint64_t(b.smoothing()));
      // Shown well below its size, a smoothed bitmap is reduced by Cairo at its screen scale
      // (averaging its pixels); otherwise its own pixels are the raster and the compositor
      // scales them.
      if (b.smoothing() && (content.scaleXAbs() < 0.75 || content.scaleYAbs() < 0.75)) {
        Entry* e = cachedRaster(o.id(), h.h, lb, content, clip, "a bitmap",
                                [&](cairo_t* cr, const Matrix& toRaster) {
                                  cairo_matrix_t cm = toCairo(toRaster);
                                  cairo_set_matrix(cr, &cm);
                                  drawContent(cr, o, true);
                                });
        if (e) addItem(o.id(), *e, content, alpha, clip);
        return;
      }
      Entry* e = find(o.id(), h.h, 1, 1);
      if (!e) {
        if (d->width() > compositor->maxTextureSide() || d->height() > compositor->maxTextureSide()) {
          trace("render: bitmap larger than the largest texture; not drawn");
          return;
        }
        e = store(o.id(), h.h, 1, 1, d->rect(),
                  compositor->upload(d->data(), d->width(), d->height(), d->stride(), b.smoothing()),
                  std::size_t(d->width()) * d->height() * 4);
        if (!e) return;
      }
      addItem(o.id(), *e, content, alpha, clip);
      return;
    }
    Entry* e = cachedRaster(o.id(), o.contentVersion(), lb, content, clip, "a shape or text",
                            [&](cairo_t* cr, const Matrix& toRaster) {
                              cairo_matrix_t cm = toCairo(toRaster);
                              cairo_set_matrix(cr, &cm);
                              drawContent(cr, o, true);
                            });
    if (e) addItem(o.id(), *e, content, alpha, clip);
  }

  // --- Layers ----------------------------------------------------------------------------

  // Flattens o (children, scroll window, mask, filters) into one raster in o's own space.
  void addLayer(const DisplayObject& o, const Matrix& m, float alpha, const IRect& clip) {
    Rect lb = subtreeBounds(o, {}, masks);
    double sx = m.scaleXAbs(), sy = m.scaleYAbs();
    if (!(sx > 1e-6) || !(sy > 1e-6)) return;
    double padX = 0, padY = 0;
    for (auto& f : o.filters()) {
      int q = std::clamp(f.quality, 1, 15);
      padX += std::ceil(std::clamp(f.blurX, 0.0, 255.0) / 2) * q;
      padY += std::ceil(std::clamp(f.blurY, 0.0, 255.0) / 2) * q;
    }
    lb = {lb.x - padX / sx, lb.y - padY / sy, lb.width + 2 * padX / sx, lb.height + 2 * padY / sy};
    if (lb.isEmpty() || roundRect(m.transformRect(lb)).intersect(clip).empty()) return;
    Hash h;
    hashSubtree(h, o, true, bitmaps);
    std::uint64_t key = o.id() | kLayerBit;
    Entry* e = cachedRaster(key, h.h, lb, m, clip, "a masked or filtered object",
                            [&](cairo_t* cr, const Matrix& toRaster) {
                              drawTree(cr, o, toRaster, true, masks);
                            });
    if (e) addItem(key, *e, m, alpha, clip);
  }

  // Whether a faded container is flattened, so that it fades as one picture (its children do
  // not show through each other): when it draws more than one thing and covers at most a
  // quarter of the frame.
  // FIXME(render-group-alpha): larger faded containers fade each child on its own, since
  // flattening a busy full-screen scene again on every animated frame would cost too much.
  bool fadesAsGroup(const DisplayObject& o, const Matrix& m) const {
    if (o.alpha() >= 1 || o.kind() != DisplayKind::Container) return false;
    int drawn = 0;
    auto count = [&](auto&& self, const DisplayObject& n) -> void {
      if (drawn > 1 || !n.visible() || n.alpha() <= 0) return;
      if (hasContent(n) || n.mask() || !n.filters().empty()) ++drawn;
      if (n.kind() == DisplayKind::Container)
        for (auto& c : static_cast<const DisplayObjectContainer&>(n).children())
          if (c) self(self, *c);
    };
    count(count, o);
    if (drawn < 2) return false;
    Rect onScreen = subtreeBounds(o, m, masks);
    return onScreen.width * onScreen.height <= 0.25 * double(screen.area());
  }

  void walk(const DisplayObject& o, const Matrix& m, float alpha, IRect clip) {
    if (!o.visible() || masks.count(&o)) return;
    float a = alpha * static_cast<float>(std::clamp(o.alpha(), 0.0, 1.0));
    if (a <= 0 || !finiteMatrix(m)) return;
    Matrix content = scrollShift(o).then(m);
    bool axisAligned = content.b == 0 && content.c == 0;
    if (o.mask() || !o.filters().empty() || (o.scrollRect() && !axisAligned) ||
        fadesAsGroup(o, m)) {
      addLayer(o, m, a, clip);
      return;
    }
    if (o.scrollRect()) {
      clip = nearestRect(content.transformRect(*o.scrollRect())).intersect(clip);
      if (clip.empty()) return;
    }
    if (hasContent(o)) addLeaf(o, content, a, clip);
    if (o.kind() == DisplayKind::Container)
      for (auto& c : static_cast<const DisplayObjectContainer&>(o).children())
        if (c) walk(*c, c->matrix().then(content), a, clip);
  }

  // --- Damage and composition ------------------------------------------------------------

  static bool sameItem(const Item& a, const Item& b) {
    return a.key == b.key && a.serial == b.serial && a.corners == b.corners && a.alpha == b.alpha &&
           a.clip == b.clip;
  }

  // Rectangles to compose again; one full-frame rectangle when most of it changed. Items are
  // matched to the last frame's by key: added, removed and changed items damage where they are
  // and were; a change of stacking order among the items kept redraws everything.
  std::vector<IRect> damage(bool full) {
    if (full) return {screen};
    std::vector<IRect> rects;
    auto addRect = [&](IRect r) {
      r = r.intersect(screen);
      if (r.empty()) return;
      // Merge with any rectangle it touches, until none does.
      for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size(); ++i) {
          IRect grown{rects[i].x - 1, rects[i].y - 1, rects[i].w + 2, rects[i].h + 2};
          if (!grown.intersect(r).empty()) {
            r = r.unite(rects[i]);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
            merged = true;
            break;
          }
        }
      }
      rects.push_back(r);
    };
    std::unordered_map<std::uint64_t, std::size_t> before;
    before.reserve(lastItems.size());
    for (std::size_t i = 0; i < lastItems.size(); ++i) before[lastItems[i].key] = i;
    std::vector<bool> kept(lastItems.size(), false);
    std::size_t lastIndex = 0;
    bool first = true;
    for (auto& it : items) {
      auto found = before.find(it.key);
      if (found == before.end()) {
        addRect(it.box);
        continue;
      }
      std::size_t j = found->second;
      if (!first && j < lastIndex) return {screen};  // restacked
      first = false, lastIndex = j, kept[j] = true;
      if (!sameItem(it, lastItems[j])) addRect(lastItems[j].box), addRect(it.box);
    }
    for (std::size_t j = 0; j < lastItems.size(); ++j)
      if (!kept[j]) addRect(lastItems[j].box);
    long long area = 0;
    for (auto& r : rects) area += r.area();
    if (area * 2 > screen.area()) return {screen};
    return rects;
  }

  void compose(const std::vector<IRect>& rects, std::uint32_t background) {
    for (auto& r : rects) {
      stats.pixelsComposed += r.area();
      compositor->fill(r, background);
      for (auto& it : items) {
        IRect clip = it.clip.intersect(r);
        if (clip.empty() || it.box.intersect(r).empty()) continue;
        compositor->draw(*it.texture, it.corners, it.alpha, clip);
      }
      unread.push_back(r);
    }
    if (unread.size() > 64) unread = {screen};
  }

  bool unchanged(const DisplayObject& root, std::uint32_t background) const {
    if (needFull || root.id() != lastRootId || root.treeVersion() != lastTreeVersion ||
        background != lastBackground)
      return false;
    for (auto& [weak, version] : lastBitmaps) {
      auto d = weak.lock();
      if (!d || d->version() != version) return false;
    }
    return true;
  }

  void renderFrame(const DisplayObject& root, std::uint32_t background) {
    stats = {};
    if (!compositor) return;
    if (unchanged(root, background)) {
      stats.skipped = true;
      stats.leavesDrawn = static_cast<int>(lastItems.size());
      stats.cacheBytes = cacheBytes;
      return;
    }
    ++frame;
    items.clear();
    bitmaps.clear();
    masks = collectMasks(root);
    screen = {0, 0, options.width, options.height};
    walk(root, root.matrix().then(view), 1.0f, shown.empty() ? screen : shown.intersect(screen));
    bool full = needFull || background != lastBackground;
    compose(damage(full), background & 0xFFFFFF);
    compositor->present();
    stats.leavesDrawn = static_cast<int>(items.size());
    lastItems = items;
    for (auto& it : lastItems) it.texture = nullptr;  // textures may be evicted after this frame
    items.clear();
    lastBitmaps = std::move(bitmaps);
    bitmaps.clear();
    lastRootId = root.id(), lastTreeVersion = root.treeVersion(), lastBackground = background;
    needFull = false;
    if (frame % 60 == 0) dropIdle();
    evict(0, false);
    stats.cacheBytes = cacheBytes;
  }

  std::shared_ptr<BitmapData> readPixels() {
    if (!pixels || pixels->width() != options.width || pixels->height() != options.height) {
      pixels = std::make_shared<BitmapData>(options.width, options.height, false, 0xFFFFFFFF);
      unread = {screen.empty() ? IRect{0, 0, options.width, options.height} : screen};
    } else if (pixels.use_count() > 1 && !unread.empty()) {
      pixels = std::make_shared<BitmapData>(*pixels);  // the caller keeps the frame it was given
    }
    if (compositor) {
      for (auto& r : unread) {
        IRect c = r.intersect({0, 0, pixels->width(), pixels->height()});
        if (!c.empty()) compositor->read(c, *pixels);
      }
    }
    if (!unread.empty()) pixels->markChanged();
    unread.clear();
    return pixels;
  }

  void open() {
    std::string why;
    // Without a GPU render node Mesa's GL can only be a software rasteriser: Auto does not
    // even load it (that alone is most of the start-up time and a hundred megabytes).
    if (options.compositor == CompositorChoice::Auto && !gpuRenderNode()) {
      why = "no GPU render node, so GL would be a software rasteriser";
    } else if (options.compositor != CompositorChoice::Cairo) {
      compositor = makeSdlCompositor(options.nativeWindow, options.width, options.height, why);
      if (compositor && options.compositor == CompositorChoice::Auto &&
          isSoftwareGl(compositor->glRenderer())) {
        why = "GL is " + compositor->glRenderer() +
              ", which composes on the CPU at a higher cost than Cairo";
        compositor.reset();
      }
    } else {
      why = "asked for";
    }
    if (!compositor) {
      trace("render: composing with Cairo in memory (" + why + ")");
      compositor = makeCairoCompositor(options.nativeWindow, options.width, options.height,
                                       options.compositor == CompositorChoice::Cairo ||
                                           options.compositor == CompositorChoice::Auto);
      if (!compositor) trace("render: no compositor; frames stay blank");
    }
    if (compositor)
      trace(std::string("render: composing with ") + compositor->name() + " at " +
            std::to_string(options.width) + "x" + std::to_string(options.height));
  }
};

// --- Public API ----------------------------------------------------------------------------

Renderer::Renderer(RendererOptions options) : impl_(std::make_unique<Impl>()) {
  options.width = std::clamp(options.width, 1, 16384);
  options.height = std::clamp(options.height, 1, 16384);
  impl_->cacheFollowsFrame = options.cacheBytes == 0;
  impl_->options = options;
  impl_->fitCache();
  impl_->open();
}

Renderer::~Renderer() {
  // Textures go before the compositor that made them.
  impl_->cache.clear();
  impl_->compositor.reset();
}

void Renderer::resize(int width, int height) {
  width = std::clamp(width, 1, 16384), height = std::clamp(height, 1, 16384);
  if (width == impl_->options.width && height == impl_->options.height) return;
  impl_->options.width = width, impl_->options.height = height;
  impl_->fitCache();
  if (impl_->compositor && !impl_->compositor->resize(width, height))
    trace("render: cannot resize the frame to " + std::to_string(width) + "x" + std::to_string(height));
  impl_->needFull = true;
  impl_->unread.clear();
  impl_->pixels.reset();
}

void Renderer::setView(const Matrix& view, const Rect& shown) {
  IRect r = nearestRect(shown);
  if (!finiteMatrix(view) || (view == impl_->view && r == impl_->shown)) return;
  impl_->view = view;
  impl_->shown = r;
  impl_->needFull = true;
}

void Renderer::renderFrame(const DisplayObject& root, std::uint32_t background) {
  impl_->renderFrame(root, background);
}

std::shared_ptr<BitmapData> Renderer::readPixels() { return impl_->readPixels(); }

const RenderStats& Renderer::lastStats() const { return impl_->stats; }

void Renderer::drawInto(BitmapData& target, const DisplayObject& source, const Matrix& m,
                        bool smoothing) {
  if (target.width() <= 0 || target.height() <= 0 || !finiteMatrix(m)) return;
  cairo_surface_t* s = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(target.data()), CAIRO_FORMAT_ARGB32, target.width(),
      target.height(), target.stride());
  cairo_t* cr = cairo_create(s);
  drawTree(cr, source, m, smoothing, collectMasks(source));
  cairo_destroy(cr);
  cairo_surface_flush(s);
  cairo_surface_destroy(s);
  target.markChanged();
}

void applyFilter(BitmapData& data, const BlurFilter& filter) {
  if (data.width() <= 0 || data.height() <= 0) return;
  cairo_surface_t* s = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(data.data()), CAIRO_FORMAT_ARGB32, data.width(),
      data.height(), data.stride());
  // Opaque data stays opaque: its edges blur against copies of themselves.
  boxBlur(s, filter.blurX, filter.blurY, filter.quality, !data.transparent());
  cairo_surface_destroy(s);
  data.markChanged();
}

}  // namespace plat
