// Renderer: the raster cache (one Cairo raster per leaf at its on-screen scale, LRU-bounded),
// the per-frame list of rasters to compose, damage between frames, and captures.
//
// Sections: helpers, content keys, preparing ahead (the board and the worker), cache, frame
// list (walk), layers (masks, filters, rotated scroll windows), damage and composition, public
// API.
//
// A frame: walk the tree, making each visible leaf's draw item (its raster, where its corners
// land, alpha, clip); a subtree with a mask, a filter or a rotated scroll window is flattened
// into one raster by the Cairo tree drawer. Items are compared with the last frame's: only the
// rectangles of items that changed are cleared and composed again (everything, when the list's
// order changed), and only those rectangles are read back into the in-memory frame.
//
// Keys: a shape's raster is keyed on its drawing and scale, not on the object, so instances of
// one drawing share a raster and a raster made ahead for an object not yet shown (the next page
// of a book, built off the stage) serves the object that later shows that drawing. An object
// that changes its drawing or scale gives its old raster up at once when nothing else used it.
// Texts, bitmaps and flattened subtrees are keyed on the object. A shape larger than the frame
// is made for its visible part until it moves.
//
// Preparing ahead: content the app will show soon (prepareAhead) is walked like a frame, its
// shapes rasterised on a worker thread from copies of their drawings, and the rasters taken
// into the cache where the bound has room besides what the frame shows. After a cheap frame
// whose tree changed (at most every kNearbyFrames), leaves of the drawn tree that lie just
// outside the frame (a box parked below the screen before it slides up) are made the same way.
#include "platform/render/renderer.h"

#include <cairo.h>

#include <bit>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <list>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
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
// Bytes of rasters made ahead that one frame takes into the cache (a GPU backend uploads them).
constexpr std::size_t kPreparedBytesPerFrame = 16u << 20;
// One pixel of transparent margin around each raster, for antialiased edges.
constexpr int kPad = 1;

struct Hash {
  std::uint64_t h = 1469598103934665603ull;
  Hash() = default;
  explicit Hash(std::uint64_t seed) : h(seed) {}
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

// --- Content keys --------------------------------------------------------------------------

// Two hashes of a drawing, with different seeds, over every field the replay reads; and whether
// it fills with a bitmap (whose pixels the worker must not read while the app may change them).
struct ContentId {
  std::uint64_t h1 = 0, h2 = 0;
  bool bitmapFill = false;
};

ContentId hashGraphics(const Graphics& g) {
  Hash a(0x243f6a8885a308d3ull), b(0x13198a2e03707344ull);
  ContentId id;
  auto add = [&](auto v) { a.add(v), b.add(v); };
  for (const GraphicsCommand& c : g.commands()) {
    add(std::uint64_t(c.kind));
    switch (c.kind) {
      case GraphicsCommand::Kind::BeginFill: {
        const FillStyle& f = c.fill;
        add(std::uint64_t(f.color)), add(f.alpha);
        if (f.bitmap) {
          id.bitmapFill = true;
          add(std::uint64_t(reinterpret_cast<std::uintptr_t>(f.bitmap.get())));
          a.add(f.bitmapMatrix), b.add(f.bitmapMatrix);
          add(std::uint64_t(f.repeat) * 2 + std::uint64_t(f.smooth));
        } else if (f.gradient) {
          const Gradient& gr = *f.gradient;
          add(std::uint64_t(gr.type) + 7);
          for (double v : {gr.x0, gr.y0, gr.x1, gr.y1, gr.cx, gr.cy, gr.r, gr.fx, gr.fy}) add(v);
          add(std::uint64_t(gr.stops.size()));
          for (const GradientStop& st : gr.stops) add(st.ratio), add(std::uint64_t(st.color)), add(st.alpha);
        }
        break;
      }
      case GraphicsCommand::Kind::LineStyle: {
        const LineStyle& l = c.line;
        add(l.thickness), add(std::uint64_t(l.color)), add(l.alpha);
        add(std::uint64_t(l.caps) * 8 + std::uint64_t(l.joints));
        break;
      }
      case GraphicsCommand::Kind::EndFill:
      case GraphicsCommand::Kind::ClosePath:
        break;
      default:
        add(c.x), add(c.y), add(c.cx), add(c.cy), add(c.cx2), add(c.cy2);
    }
  }
  id.h1 = a.h, id.h2 = b.h;
  return id;
}

constexpr std::uint64_t kLayerBit = 1ull << 63;    // flattened subtrees: the object's id
constexpr std::uint64_t kContentBit = 1ull << 62;  // shapes: their drawing and scale

std::uint64_t contentKey(const ContentId& id, double sx, double sy) {
  Hash h(id.h1);
  h.add(sx), h.add(sy);
  return (h.h & ~kLayerBit) | kContentBit;
}

// --- Preparing ahead -----------------------------------------------------------------------

// What the app asked to prepare and no renderer has taken yet (main thread only).
struct AheadBoard {
  std::vector<std::shared_ptr<const DisplayObject>> content;
  std::uint64_t generation = 0;
};

AheadBoard& aheadBoard() {
  static AheadBoard* board = new AheadBoard;  // never destroyed: no display object dies at exit
  return *board;
}

// A shape's raster to make off the main thread: a copy of its drawing and where it goes.
struct PrepareJob {
  std::uint64_t key = 0, signature = 0, base = 0, batch = 0;
  bool keep = true;  // kept for its batch like the frame's rasters (content the app asked for)
  double sx = 1, sy = 1;
  Rect local;
  int w = 0, h = 0;
  Matrix toRaster;
  std::shared_ptr<const Graphics> graphics;
  cairo_surface_t* surface = nullptr;  // the raster, once made
  std::size_t bytes() const { return std::size_t(w) * std::size_t(h) * 4; }
};

// One worker thread that rasterises prepare jobs in order. Jobs own everything they read.
class PrepareWorker {
 public:
  ~PrepareWorker() {
    {
      std::lock_guard lock(m_);
      stop_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
    for (auto& j : done_)
      if (j.surface) cairo_surface_destroy(j.surface);
  }
  void add(PrepareJob job) {
    {
      std::lock_guard lock(m_);
      bytes_ += job.bytes();
      queue_.push_back(std::move(job));
      if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    cv_.notify_all();
  }
  // Drops the jobs not started yet.
  void dropQueued() {
    std::lock_guard lock(m_);
    for (auto& j : queue_) bytes_ -= j.bytes();
    queue_.clear();
  }
  // Finished rasters, up to `budget` bytes (at least one when any).
  std::vector<PrepareJob> takeDone(std::size_t budget) {
    std::vector<PrepareJob> out;
    std::lock_guard lock(m_);
    std::size_t taken = 0;
    while (!done_.empty() && (out.empty() || taken + done_.front().bytes() <= budget)) {
      taken += done_.front().bytes();
      bytes_ -= done_.front().bytes();
      out.push_back(std::move(done_.front()));
      done_.pop_front();
    }
    return out;
  }
  // Bytes of rasters queued, being made or made and not taken.
  std::size_t bytesInFlight() {
    std::lock_guard lock(m_);
    return bytes_;
  }
  bool idle() {
    std::lock_guard lock(m_);
    return queue_.empty() && !busy_;
  }
  void waitIdle() {
    std::unique_lock lock(m_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
  }

 private:
  void run() {
    std::unique_lock lock(m_);
    for (;;) {
      cv_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      PrepareJob job = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
      lock.unlock();
      job.surface = rasterise(job.w, job.h, [&](cairo_t* cr) {
        cairo_matrix_t cm = toCairo(job.toRaster);
        cairo_set_matrix(cr, &cm);
        drawGraphics(cr, *job.graphics, true);  // as drawContent draws a shape
      });
      job.graphics.reset();
      lock.lock();
      busy_ = false;
      if (job.surface) {
        done_.push_back(std::move(job));
      } else {
        bytes_ -= job.bytes();
      }
      if (queue_.empty()) idle_.notify_all();
    }
  }
  std::mutex m_;
  std::condition_variable cv_, idle_;
  std::deque<PrepareJob> queue_, done_;
  std::size_t bytes_ = 0;
  bool busy_ = false, stop_ = false;
  std::thread thread_;
};

}  // namespace

void prepareAhead(std::vector<std::shared_ptr<const DisplayObject>> content) {
  AheadBoard& b = aheadBoard();
  if (content.empty() && b.content.empty()) return;
  b.content = std::move(content);
  ++b.generation;
}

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
    // Who drew it: the one object so far (0: none yet), or several.
    std::uint64_t user = 0;
    bool shared = false;
    std::uint64_t base = 0;  // the whole drawing's signature, when this is a part of it
    // Made ahead for batch `preparedFor` and not drawn since.
    bool prepared = false;
    std::uint64_t preparedFor = 0;
  };
  // What the cache knows of a shape object: its drawing's id (for its content version) and the
  // key of the raster it drew last.
  struct Owner {
    std::uint64_t version = 0;
    ContentId id;
    std::uint64_t key = 0;
    std::uint64_t lastFrame = 0;
  };
  // A text drawn on the main thread ahead of its frame: one of prepared content, drawn once so
  // that its fonts are loaded (`text`), or one on the drawn tree just outside the frame, whose
  // raster is made into the cache (`nearby`).
  struct TextPrime {
    std::shared_ptr<const DisplayObject> text;
    std::weak_ptr<const DisplayObject> nearby;
    Matrix content;
    IRect clip;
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
  std::unordered_map<std::uint64_t, Owner> owners;

  // Preparing ahead: the board's generation last taken, the batch it made (rasters made for
  // the current batch are kept before any other raster not on the frame), the worker, and the
  // texts still to draw once.
  std::uint64_t boardSeen = 0, batch = 0;
  std::unique_ptr<PrepareWorker> worker;
  std::deque<TextPrime> textPrimes;
  // Set while walking prepared content: leaves become jobs instead of frame items.
  struct PrepareWalk {
    std::size_t room = 0, bytes = 0;
    std::unordered_set<std::uint64_t> keys;
    bool nearby = false;  // the drawn tree, for what lies just outside the frame
    IRect frameClip;      // what the frame shows (nearby walks)
  };
  PrepareWalk* preparing = nullptr;
  // The last look just outside the frame: its frame and the tree's version then.
  std::uint64_t nearbyFrame = 0, nearbyTree = 0;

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

  bool forThisBatch(const Entry& e) const { return e.prepared && e.preparedFor == batch; }

  // Drops least recently used rasters that `may` allows until `incoming` more bytes fit.
  template <class Pred>
  void evictWhere(std::size_t incoming, Pred may) {
    auto it = lru.end();
    while (it != lru.begin() && cacheBytes + incoming > options.cacheBytes) {
      --it;
      auto c = cache.find(*it);
      if (!may(c->second)) continue;
      auto next = std::next(it);
      erase(c);
      it = next;
    }
  }

  // Drops least recently used rasters until `incoming` more bytes fit: first those neither on
  // this frame nor made ahead for what comes next, then those made ahead; rasters used in this
  // frame stay unless keepCurrent is false.
  void evict(std::size_t incoming, bool keepCurrent) {
    evictWhere(incoming, [&](const Entry& e) { return e.lastFrame != frame && !forThisBatch(e); });
    evictWhere(incoming, [&](const Entry& e) { return e.lastFrame != frame; });
    if (!keepCurrent) evictWhere(incoming, [](const Entry&) { return true; });
  }

  void dropIdle() {
    for (auto it = cache.begin(); it != cache.end();) {
      auto next = std::next(it);
      if (frame - it->second.lastFrame > kIdleFrames && !forThisBatch(it->second)) erase(it);
      it = next;
    }
    for (auto it = owners.begin(); it != owners.end();) {
      if (frame - it->second.lastFrame > kIdleFrames) {
        it = owners.erase(it);
      } else {
        ++it;
      }
    }
  }

  Entry* store(std::uint64_t key, std::uint64_t signature, double sx, double sy, const Rect& local,
               std::unique_ptr<Texture> texture, std::size_t bytes, bool ahead = false) {
    if (!texture) return nullptr;
    auto old = cache.find(key);
    if (old != cache.end()) erase(old);
    if (!ahead) evict(bytes, true);
    lru.push_front(key);
    Entry& e = cache[key];
    e.signature = signature, e.sx = sx, e.sy = sy, e.local = local, e.texture = std::move(texture);
    e.bytes = bytes, e.serial = nextSerial++, e.lastFrame = frame, e.lru = lru.begin();
    cacheBytes += bytes;
    if (ahead) {
      e.prepared = true, e.preparedFor = batch;
      ++stats.leavesPrepared;
    } else {
      ++stats.leavesRasterised;
    }
    return &e;
  }

  // The cached raster of key, if it was made from that signature at that scale.
  Entry* peek(std::uint64_t key, std::uint64_t signature, double sx, double sy) {
    auto it = cache.find(key);
    if (it == cache.end() || it->second.signature != signature) return nullptr;
    auto close = [](double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(1.0, b); };
    if (!close(it->second.sx, sx) || !close(it->second.sy, sy)) return nullptr;
    return &it->second;
  }

  Entry* find(std::uint64_t key, std::uint64_t signature, double sx, double sy) {
    Entry* e = peek(key, signature, sx, sy);
    if (e) touch(key, *e);
    return e;
  }

  // The shape's drawing id, hashed again only when its drawing changed.
  Owner& ownerOf(const DisplayObject& o, const Graphics& g) {
    Owner& ow = owners[o.id()];
    if (ow.version != o.contentVersion() || ow.version == 0) {
      ow.version = o.contentVersion();
      ow.id = hashGraphics(g);
    }
    ow.lastFrame = frame;
    return ow;
  }

  // Object `user` draws e this frame.
  static void claim(Entry& e, std::uint64_t user) {
    e.prepared = false;
    if (e.user == 0) {
      e.user = user;
    } else if (e.user != user) {
      e.shared = true;
    }
  }

  // Object `user` no longer draws the raster of key: it goes when no other object drew it, as
  // a raster replaced by its own object's next one would.
  void release(std::uint64_t key, std::uint64_t user) {
    auto it = cache.find(key);
    if (it == cache.end()) return;
    const Entry& e = it->second;
    if (e.shared || e.prepared || e.user != user || e.lastFrame == frame) return;
    erase(it);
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
      if (what)
        trace(std::string("render: ") + what + " too large for one raster; drawn at reduced resolution");
      sx *= k, sy *= k;
    }
    w = static_cast<int>(std::ceil(b.width * sx)) + 2 * kPad;
    h = static_cast<int>(std::ceil(b.height * sy)) + 2 * kPad;
    return w > 0 && h > 0 && w <= side && h <= side;
  }

  // Where a raster of `bounds` (in the space m maps to the frame) at m's scale comes from: its
  // key, signature and scale, then (prepareRaster) its size and placement. A raster larger than
  // the limits covers only the part inside clip, keyed on `clippedKey`, and is made again when
  // that part changes.
  struct RasterPlan {
    std::uint64_t key = 0, signature = 0;
    std::uint64_t base = 0;  // the signature of the whole drawing (signature: of this part)
    double sx = 1, sy = 1;  // the asked scale (the cache's key)
    Rect area;
    int w = 0, h = 0;
    Matrix toRaster;
    Rect local;
  };

  bool planRaster(RasterPlan& p, std::uint64_t key, std::uint64_t clippedKey,
                  std::uint64_t signature, const Rect& bounds, const Matrix& m, const IRect& clip) {
    double sx = m.scaleXAbs(), sy = m.scaleYAbs();
    if (!(sx > 1e-6) || !(sy > 1e-6) || !std::isfinite(sx) || !std::isfinite(sy)) return false;
    p.key = key, p.signature = signature, p.base = signature, p.sx = sx, p.sy = sy, p.area = bounds;
    // Cairo's fixed-point coordinates hold about +-8 million pixels: beyond that a path cannot
    // be drawn at screen scale at all, and the whole leaf is drawn at a reduced resolution.
    bool drawableAtScale = std::max(std::abs(bounds.x), std::abs(bounds.right())) * sx < 4e6 &&
                           std::max(std::abs(bounds.y), std::abs(bounds.bottom())) * sy < 4e6;
    if (!fitsOneRaster(bounds, sx, sy) && drawableAtScale) {
      Rect seen = m.inverted().transformRect(
          {clip.x - 2.0, clip.y - 2.0, clip.w + 4.0, clip.h + 4.0});
      p.area = seen.intersection(bounds);
      if (p.area.isEmpty()) return false;
      Hash h;
      h.add(signature), h.add(p.area.x), h.add(p.area.y), h.add(p.area.width), h.add(p.area.height);
      p.key = clippedKey, p.signature = h.h;
      return true;
    }
    // A shape larger than the frame (a page's backdrop reaching past the stage) is made for its
    // visible part only, on the whole raster's pixel grid (so the part has the whole's pixels),
    // until it shows another part: then it is made whole and moves like any other raster.
    const double rw = bounds.width * sx + 2 * kPad, rh = bounds.height * sy + 2 * kPad;
    if (key == clippedKey || !drawableAtScale || rw * rh <= double(options.width) * options.height)
      return true;
    Rect seen = m.inverted().transformRect({clip.x - 2.0, clip.y - 2.0, clip.w + 4.0, clip.h + 4.0});
    seen = seen.intersection(bounds);
    if (seen.isEmpty()) return false;
    const double l = std::floor((seen.x - bounds.x) * sx), t = std::floor((seen.y - bounds.y) * sy);
    const double r = std::ceil((seen.right() - bounds.x) * sx), b = std::ceil((seen.bottom() - bounds.y) * sy);
    Rect part{bounds.x + l / sx, bounds.y + t / sy, (r - l) / sx, (b - t) / sy};
    part = part.intersection(bounds);
    if (part.isEmpty() || part.width * sx * part.height * sy > 0.9 * bounds.width * sx * bounds.height * sy)
      return true;  // most of it shows: made whole
    Hash h(signature);
    h.add(l), h.add(t), h.add(r), h.add(b);
    auto it = cache.find(key);
    const bool otherPart = it != cache.end() && it->second.base == signature &&
                           it->second.signature != h.h;
    if (otherPart) return true;  // it moved, or shows elsewhere too: whole from now on
    p.area = part, p.signature = h.h;
    return true;
  }

  bool prepareRaster(RasterPlan& p, const char* what) {
    double rsx = p.sx, rsy = p.sy;
    if (!fitScale(p.area, rsx, rsy, p.w, p.h, what)) return false;
    p.toRaster = scaling(rsx, rsy).then(translation(kPad - p.area.x * rsx, kPad - p.area.y * rsy));
    p.local = {p.area.x - kPad / rsx, p.area.y - kPad / rsy, p.w / rsx, p.h / rsy};
    return true;
  }

  // The cached raster, made by draw(cr, toRaster) when missing or stale.
  template <class Draw>
  Entry* cachedRaster(std::uint64_t key, std::uint64_t clippedKey, std::uint64_t signature,
                      const Rect& bounds, const Matrix& m, const IRect& clip, const char* what,
                      Draw draw) {
    RasterPlan p;
    if (!planRaster(p, key, clippedKey, signature, bounds, m, clip)) return nullptr;
    if (Entry* e = find(p.key, p.signature, p.sx, p.sy)) return e;
    if (!prepareRaster(p, what)) return nullptr;
    cairo_surface_t* s = rasterise(p.w, p.h, [&](cairo_t* cr) { draw(cr, p.toRaster); });
    if (!s) return nullptr;
    // Keyed on the asked scale, so that a reduced raster is not remade every frame.
    Entry* e = store(p.key, p.signature, p.sx, p.sy, p.local, compositor->adopt(s, true),
                     std::size_t(p.w) * p.h * 4);
    if (e) e->base = p.base;
    return e;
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
        Entry* e = cachedRaster(o.id(), o.id(), h.h, lb, content, clip, "a bitmap",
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
    auto draw = [&](cairo_t* cr, const Matrix& toRaster) {
      cairo_matrix_t cm = toCairo(toRaster);
      cairo_set_matrix(cr, &cm);
      drawContent(cr, o, true);
    };
    if (o.kind() == DisplayKind::Text) {
      Entry* e = cachedRaster(o.id(), o.id(), o.contentVersion(), lb, content, clip, "a text", draw);
      if (e) addItem(o.id(), *e, content, alpha, clip);
      return;
    }
    Owner& ow = ownerOf(o, *graphicsOf(o));
    const std::uint64_t key = contentKey(ow.id, content.scaleXAbs(), content.scaleYAbs());
    if (ow.key != key) {
      if (ow.key) release(ow.key, o.id());
      ow.key = key;
    }
    Entry* e = cachedRaster(key, o.id(), ow.id.h2, lb, content, clip, "a shape", draw);
    if (!e) return;
    claim(*e, o.id());
    addItem(o.id(), *e, content, alpha, clip);
  }

  // --- Preparing ahead -------------------------------------------------------------------

  // A leaf of prepared content: a shape's raster becomes a job for the worker (unless cached,
  // already asked for, or beyond the room); a text is drawn once later; bitmaps are uploads of
  // their own pixels and wait for their frame.
  void prepareLeaf(const DisplayObject& o, const Matrix& content, const IRect& clip) {
    PrepareWalk& w = *preparing;
    Rect lb = ownBounds(o);
    const IRect box = roundRect(content.transformRect(lb));
    if (lb.isEmpty() || box.intersect(clip).empty()) return;
    if (w.nearby && !box.intersect(clip).intersect(w.frameClip).empty()) return;  // on the frame
    if (o.kind() == DisplayKind::Text) {
      if (w.nearby) {
        TextPrime t;
        t.nearby = o.weak_from_this(), t.content = content, t.clip = clip;
        textPrimes.push_back(std::move(t));
      } else if (auto text = o.weak_from_this().lock()) {
        textPrimes.push_back({text, {}, content, clip});
      }
      return;
    }
    if (o.kind() == DisplayKind::Bitmap) return;
    const Graphics& g = *graphicsOf(o);
    const ContentId id = hashGraphics(g);
    if (id.bitmapFill) return;
    RasterPlan p;
    if (!planRaster(p, contentKey(id, content.scaleXAbs(), content.scaleYAbs()), 0, id.h2, lb,
                    content, clip)) {
      return;
    }
    if (p.key == 0) return;  // only its visible part would be made, which may not be the one shown
    if (Entry* e = peek(p.key, p.signature, p.sx, p.sy)) {
      // Kept for the batch (until drawn again), where the room holds it.
      if (w.nearby || e->lastFrame == frame || forThisBatch(*e)) return;
      if (w.bytes + e->bytes > w.room) return;
      w.bytes += e->bytes;
      e->prepared = true, e->preparedFor = batch;
      return;
    }
    if (!w.keys.insert(p.key).second || !prepareRaster(p, nullptr)) return;
    PrepareJob job;
    job.key = p.key, job.signature = p.signature, job.base = p.base, job.batch = batch;
    job.keep = !w.nearby;
    job.sx = p.sx, job.sy = p.sy;
    job.local = p.local, job.w = p.w, job.h = p.h, job.toRaster = p.toRaster;
    if (w.bytes + job.bytes() > w.room) return;
    job.graphics = std::make_shared<const Graphics>(g);
    w.bytes += job.bytes();
    if (!worker) worker = std::make_unique<PrepareWorker>();
    worker->add(std::move(job));
  }

  // Bytes the cache can give to rasters made ahead: what is neither on the frame nor made for
  // this batch, less what the worker holds.
  std::size_t roomAhead() {
    std::size_t kept = 0;
    for (auto& [key, e] : cache)
      if (e.lastFrame == frame || forThisBatch(e)) kept += e.bytes;
    std::size_t inFlight = worker ? worker->bytesInFlight() : 0;
    if (kept + inFlight >= options.cacheBytes) return 0;
    return options.cacheBytes - kept - inFlight;
  }

  // Takes what the app asked to prepare (placed as children of root) and walks it into jobs.
  void takeAhead(const DisplayObject& root) {
    AheadBoard& b = aheadBoard();
    if (b.generation == boardSeen) return;
    boardSeen = b.generation;
    auto content = std::move(b.content);
    b.content.clear();
    ++batch;
    textPrimes.clear();
    if (worker) worker->dropQueued();
    if (content.empty()) return;
    PrepareWalk w;
    w.room = roomAhead();
    preparing = &w;
    const MaskSet frameMasks = std::move(masks);
    const IRect frameClip = shown.empty() ? IRect{0, 0, options.width, options.height}
                                          : shown.intersect({0, 0, options.width, options.height});
    for (auto& c : content) {
      if (!c) continue;
      masks = collectMasks(*c);
      walk(*c, c->matrix().then(root.matrix()).then(view), 1.0f, frameClip);
    }
    masks = frameMasks;
    preparing = nullptr;
  }

  // After a cheap frame whose tree changed, at most every kNearbyFrames: the leaves of the drawn
  // tree that lie just outside the frame (a box parked below the screen, tiles beside a strip)
  // are made ahead, shapes on the worker and texts here, one a frame, where the bound has room.
  static constexpr std::uint64_t kNearbyFrames = 12;
  void lookNearby(const DisplayObject& root) {
    if (frame - nearbyFrame < kNearbyFrames || root.treeVersion() == nearbyTree) return;
    if (stats.pixelsComposed * 4 > screen.area() || !textPrimes.empty()) return;
    nearbyFrame = frame, nearbyTree = root.treeVersion();
    PrepareWalk w;
    w.nearby = true;
    w.frameClip = shown.empty() ? screen : shown.intersect(screen);
    w.room = roomAhead();
    if (w.room == 0) return;
    const int mx = screen.w / 4, my = screen.h / 4;
    const IRect around{w.frameClip.x - mx, w.frameClip.y - my, w.frameClip.w + 2 * mx,
                       w.frameClip.h + 2 * my};
    preparing = &w;
    walk(root, root.matrix().then(view), 1.0f, around);
    preparing = nullptr;
  }

  // Puts rasters the worker made into the cache, where they fit without dropping anything on
  // the frame or made for this batch.
  void adoptPrepared(std::size_t budget) {
    if (!worker) return;
    for (PrepareJob& j : worker->takeDone(budget)) {
      const std::size_t bytes = j.bytes();
      if (cache.count(j.key) || j.batch != batch) {
        cairo_surface_destroy(j.surface);  // made meanwhile for its frame, or asked for before
        continue;
      }
      evictWhere(bytes, [&](const Entry& e) { return e.lastFrame != frame && !forThisBatch(e); });
      if (cacheBytes + bytes > options.cacheBytes) {
        cairo_surface_destroy(j.surface);
        continue;
      }
      Entry* e = store(j.key, j.signature, j.sx, j.sy, j.local, compositor->adopt(j.surface, true),
                       bytes, true);
      if (!e) continue;
      e->base = j.base;
      if (!j.keep) e->prepared = false;
    }
  }

  // Draws one prepared text into a scratch raster, so that its fonts and glyphs are loaded
  // before the frame that shows it.
  void primeOneText() {
    if (textPrimes.empty()) return;
    TextPrime t = std::move(textPrimes.front());
    textPrimes.pop_front();
    if (!t.text) {
      auto o = t.nearby.lock();
      const DisplayObject* top = o ? o->root() : nullptr;
      if (!top || top->id() != lastRootId) return;  // no longer on the tree drawn
      Rect lb = ownBounds(*o);
      if (lb.isEmpty()) return;
      cachedRaster(o->id(), o->id(), o->contentVersion(), lb, t.content, t.clip, "a text",
                   [&](cairo_t* cr, const Matrix& toRaster) {
                     cairo_matrix_t cm = toCairo(toRaster);
                     cairo_set_matrix(cr, &cm);
                     drawContent(cr, *o, true);
                   });
      return;
    }
    RasterPlan p;
    Rect lb = ownBounds(*t.text);
    if (!planRaster(p, 1, 1, 0, lb, t.content, t.clip) || !prepareRaster(p, nullptr)) return;
    cairo_surface_t* s = rasterise(p.w, p.h, [&](cairo_t* cr) {
      cairo_matrix_t cm = toCairo(p.toRaster);
      cairo_set_matrix(cr, &cm);
      drawContent(cr, *t.text, true);
    });
    if (s) cairo_surface_destroy(s);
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
    Entry* e = cachedRaster(key, key, h.h, lb, m, clip, "a masked or filtered object",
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
      // Flattened subtrees are keyed on their objects: nothing made ahead could serve them.
      if (!preparing) addLayer(o, m, a, clip);
      return;
    }
    if (o.scrollRect()) {
      clip = nearestRect(content.transformRect(*o.scrollRect())).intersect(clip);
      if (clip.empty()) return;
    }
    if (hasContent(o)) {
      if (preparing) {
        prepareLeaf(o, content, clip);
      } else {
        addLeaf(o, content, a, clip);
      }
    }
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
    takeAhead(root);
    adoptPrepared(kPreparedBytesPerFrame);
    if (unchanged(root, background)) {
      stats.skipped = true;
      stats.leavesDrawn = static_cast<int>(lastItems.size());
      stats.cacheBytes = cacheBytes;
      primeOneText();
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
    lookNearby(root);
    stats.cacheBytes = cacheBytes;
    primeOneText();
  }

  void finishPreparing() {
    if (worker) worker->waitIdle();
    adoptPrepared(~std::size_t(0));
    while (!textPrimes.empty()) primeOneText();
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
  impl_->worker.reset();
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

void Renderer::invalidate() { impl_->needFull = true; }

void Renderer::renderFrame(const DisplayObject& root, std::uint32_t background) {
  impl_->renderFrame(root, background);
}

void Renderer::finishPreparing() { impl_->finishPreparing(); }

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
