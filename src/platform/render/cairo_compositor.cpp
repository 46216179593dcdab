// Compositor backend in memory with Cairo: the stand-in where no accelerated SDL renderer with
// premultiplied blending exists (SDL's software renderer, a dummy video driver in a process that
// already opened one).
//
// Implemented:
//  [x] the same drawing as the SDL backend (affine quads, alpha, clip, premultiplied)
//  [x] a frame's fills and draws are recorded and run by pixman at present/read time; a frame
//      with much to compose is split into bands of rows run on a few threads (each band runs
//      every operation in order, clipped to its rows, so the pixels are those of one thread)
//  [x] window mode: the rectangles composed since the last frame are uploaded to the window
//      through an SDL renderer (SDL's software renderer first where no GPU is worth loading)
// Missing:
//  [ ] speed: rotated and scaled rasters cost several times more than on a GPU renderer (on
//      one core; Mesa's software GL spends more CPU time in all across its threads)
#include <SDL.h>
#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/render/compositor.h"

namespace plat::render {
namespace {

class CairoTexture : public Texture {
 public:
  cairo_surface_t* surface = nullptr;
  bool smooth = true;
  ~CairoTexture() override {
    if (surface) cairo_surface_destroy(surface);
  }
};

// A few threads that run the bands of a frame; the calling thread takes bands too.
class BandPool {
 public:
  explicit BandPool(int workers) {
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
  }
  ~BandPool() {
    {
      std::lock_guard lock(m_);
      stop_ = true;
    }
    cv_.notify_all();
    for (auto& t : threads_) t.join();
  }
  // Runs job(band) for every band in [0, bands), on the workers and the calling thread.
  void run(int bands, const std::function<void(int)>& job) {
    std::uint64_t gen;
    {
      std::lock_guard lock(m_);
      job_ = &job;
      bands_ = bands;
      next_ = 0;
      left_ = bands;
      gen = ++generation_;
    }
    cv_.notify_all();
    take(gen);
    std::unique_lock lock(m_);
    done_.wait(lock, [this] { return left_ == 0; });
    job_ = nullptr;
  }

 private:
  // Takes bands of run `gen` until none is left; a worker late for its run takes nothing of
  // the next one (the band counter and the job are read under the lock with the generation).
  void take(std::uint64_t gen) {
    std::unique_lock lock(m_);
    for (;;) {
      if (generation_ != gen || next_ >= bands_ || !job_) return;
      const int b = next_++;
      const std::function<void(int)>* job = job_;
      lock.unlock();
      (*job)(b);
      lock.lock();
      if (--left_ == 0) done_.notify_all();
    }
  }
  void work() {
    std::uint64_t seen = 0;
    for (;;) {
      std::uint64_t gen;
      {
        std::unique_lock lock(m_);
        cv_.wait(lock, [&] { return stop_ || (generation_ != seen && job_); });
        if (stop_) return;
        seen = gen = generation_;
      }
      take(gen);
    }
  }
  std::vector<std::thread> threads_;
  std::mutex m_;
  std::condition_variable cv_, done_;
  const std::function<void(int)>* job_ = nullptr;
  int next_ = 0, bands_ = 0, left_ = 0;
  std::uint64_t generation_ = 0;
  bool stop_ = false;
};

// One recorded fill or draw of a frame.
struct Op {
  IRect area;  // frame pixels it may change
  std::uint32_t rgb = 0;
  const CairoTexture* texture = nullptr;  // null: a fill
  Corners corners;
  float alpha = 1;
};

// Texture pixels to frame pixels for a quad (x' = a x + c y + tx, y' = b x + d y + ty).
struct Affine {
  double a, b, c, d, tx, ty;
};
Affine quadMatrix(const Texture& t, const Corners& q) {
  return {(q.x[1] - q.x[0]) / double(t.width),  (q.y[1] - q.y[0]) / double(t.width),
          (q.x[3] - q.x[0]) / double(t.height), (q.y[3] - q.y[0]) / double(t.height),
          double(q.x[0]),                       double(q.y[0])};
}

class CairoCompositor : public Compositor {
 public:
  CairoCompositor(void* window, bool softwarePresent)
      : window_(static_cast<SDL_Window*>(window)), softwarePresent_(softwarePresent) {}
  ~CairoCompositor() override {
    pool_.reset();
    if (cr_) cairo_destroy(cr_);
    if (frame_) cairo_surface_destroy(frame_);
    if (streaming_) SDL_DestroyTexture(streaming_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
  }

  const char* name() const override { return "cairo"; }
  int maxTextureSide() const override { return 8192; }

  std::unique_ptr<Texture> upload(const std::uint32_t* pixels, int width, int height,
                                  int strideBytes, bool smooth) override {
    auto t = std::make_unique<CairoTexture>();
    t->width = width, t->height = height, t->smooth = smooth;
    t->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(t->surface) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(t->surface);
    unsigned char* dst = cairo_image_surface_get_data(t->surface);
    int dstStride = cairo_image_surface_get_stride(t->surface);
    auto* src = reinterpret_cast<const unsigned char*>(pixels);
    for (int y = 0; y < height; ++y)
      std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * dstStride,
                  src + static_cast<std::ptrdiff_t>(y) * strideBytes, std::size_t(width) * 4);
    cairo_surface_mark_dirty(t->surface);
    return t;
  }

  std::unique_ptr<Texture> adopt(cairo_surface_t* image, bool smooth) override {
    if (!image || cairo_surface_status(image) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32) {
      return Compositor::adopt(image, smooth);
    }
    auto t = std::make_unique<CairoTexture>();
    t->width = cairo_image_surface_get_width(image), t->height = cairo_image_surface_get_height(image);
    t->smooth = smooth;
    cairo_surface_flush(image);
    t->surface = image;
    return t;
  }

  bool resize(int width, int height) override {
    ops_.clear();
    opPixels_ = 0;
    if (cr_) cairo_destroy(cr_);
    if (frame_) cairo_surface_destroy(frame_);
    width_ = std::max(1, width), height_ = std::max(1, height);
    frame_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    cr_ = cairo_create(frame_);
    if (streaming_) SDL_DestroyTexture(streaming_), streaming_ = nullptr;
    dirty_.clear();
    return cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
  }

  void fill(const IRect& r, std::uint32_t rgb) override {
    if (window_) dirty_.push_back(r);  // every composed rectangle starts with its fill
    IRect area = r.intersect({0, 0, width_, height_});
    if (area.empty()) return;
    Op op;
    op.area = area, op.rgb = rgb;
    ops_.push_back(op);
    opPixels_ += area.area();
  }

  void draw(const Texture& t, const Corners& q, float alpha, const IRect& clip) override {
    auto& ct = static_cast<const CairoTexture&>(t);
    if (t.width <= 0 || t.height <= 0 || !(alpha > 0)) return;
    // Only the quad's bounding box inside the clip is composed: outside the raster the source
    // is transparent, and each raster has a transparent margin, so a turned quad gets the same
    // soft edge as on the GPU.
    float l = q.x[0], r = q.x[0], tp = q.y[0], b = q.y[0];
    for (int i = 1; i < 4; ++i)
      l = std::min(l, q.x[i]), r = std::max(r, q.x[i]), tp = std::min(tp, q.y[i]),
      b = std::max(b, q.y[i]);
    IRect box{static_cast<int>(std::floor(l)) - 1, static_cast<int>(std::floor(tp)) - 1, 0, 0};
    box.w = static_cast<int>(std::ceil(r)) + 1 - box.x;
    box.h = static_cast<int>(std::ceil(b)) + 1 - box.y;
    IRect area = box.intersect(clip).intersect({0, 0, width_, height_});
    if (area.empty()) return;
    Op op;
    op.area = area, op.texture = &ct, op.corners = q, op.alpha = std::min(alpha, 1.0f);
    ops_.push_back(op);
    opPixels_ += area.area();
  }

  void present() override {
    flush();
    if (!window_) return;
    cairo_surface_flush(frame_);
    if (!renderer_ && softwarePresent_)
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return;
    const auto* data = cairo_image_surface_get_data(frame_);
    const int stride = cairo_image_surface_get_stride(frame_);
    if (!streaming_) {
      streaming_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, width_, height_);
      if (!streaming_) return;
      dirty_ = {{0, 0, width_, height_}};
    }
    for (const IRect& d : dirty_) {
      IRect r = d.intersect({0, 0, width_, height_});
      if (r.empty()) continue;
      SDL_Rect sr{r.x, r.y, r.w, r.h};
      SDL_UpdateTexture(streaming_, &sr, data + std::ptrdiff_t(r.y) * stride + std::ptrdiff_t(r.x) * 4,
                        stride);
    }
    dirty_.clear();
    SDL_RenderCopy(renderer_, streaming_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

  void read(const IRect& r, BitmapData& frame) override {
    flush();
    cairo_surface_flush(frame_);
    const unsigned char* src = cairo_image_surface_get_data(frame_);
    int stride = cairo_image_surface_get_stride(frame_);
    for (int y = r.y; y < r.bottom(); ++y)
      std::memcpy(frame.data() + static_cast<std::ptrdiff_t>(y) * frame.width() + r.x,
                  src + static_cast<std::ptrdiff_t>(y) * stride + std::ptrdiff_t(r.x) * 4,
                  std::size_t(r.w) * 4);
  }

 private:
  // Runs the recorded operations into the frame: in bands of rows on a few threads when the
  // frame has much to compose, else here.
  void flush() {
    if (ops_.empty()) return;
    cairo_surface_flush(frame_);
    auto* bits = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(frame_));
    const int stride = cairo_image_surface_get_stride(frame_);
    const long long kParallelPixels = 200000;
    if (opPixels_ < kParallelPixels || height_ < 64) {
      runBand(bits, stride, {0, 0, width_, height_});
    } else {
      if (!pool_) pool_ = std::make_unique<BandPool>(kWorkers);
      const int bands = 4 * (kWorkers + 1);
      const int rows = (height_ + bands - 1) / bands;
      pool_->run(bands, [&](int i) {
        IRect band{0, i * rows, width_, std::min(rows, height_ - i * rows)};
        if (!band.empty()) runBand(bits, stride, band);
      });
    }
    cairo_surface_mark_dirty(frame_);
    ops_.clear();
    opPixels_ = 0;
  }

  // Every operation, in order, clipped to band. Each call makes its own pixman images, so bands
  // run on different threads share nothing they change.
  void runBand(std::uint32_t* bits, int stride, const IRect& band) const {
    pixman_image_t* dst =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, width_, height_, bits, stride);
    if (!dst) return;
    for (const Op& op : ops_) {
      IRect a = op.area.intersect(band);
      if (a.empty()) continue;
      if (!op.texture) {
        pixman_color_t c{std::uint16_t(((op.rgb >> 16) & 0xFF) * 257),
                         std::uint16_t(((op.rgb >> 8) & 0xFF) * 257),
                         std::uint16_t((op.rgb & 0xFF) * 257), 0xFFFF};
        pixman_box32_t boxes{a.x, a.y, a.right(), a.bottom()};
        pixman_image_fill_boxes(PIXMAN_OP_SRC, dst, &c, 1, &boxes);
        continue;
      }
      const CairoTexture& t = *op.texture;
      cairo_surface_t* s = t.surface;
      pixman_image_t* src = pixman_image_create_bits(
          PIXMAN_a8r8g8b8, t.width, t.height,
          reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s)),
          cairo_image_surface_get_stride(s));
      if (!src) continue;
      const Affine m = quadMatrix(t, op.corners);
      int srcX = a.x, srcY = a.y;
      const bool translation = std::abs(m.a - 1) < 1e-6 && std::abs(m.d - 1) < 1e-6 &&
                               std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9 &&
                               std::abs(m.tx - std::round(m.tx)) < 1e-4 &&
                               std::abs(m.ty - std::round(m.ty)) < 1e-4;
      if (translation) {
        srcX = a.x - static_cast<int>(std::round(m.tx));
        srcY = a.y - static_cast<int>(std::round(m.ty));
      } else {
        const double det = m.a * m.d - m.b * m.c;
        if (!(std::abs(det) > 1e-12)) {
          pixman_image_unref(src);
          continue;
        }
        // Frame to texture: the inverse of m.
        const double ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
        const double itx = -(ia * m.tx + ic * m.ty), ity = -(ib * m.tx + id * m.ty);
        pixman_transform_t tr;
        pixman_transform_init_identity(&tr);
        tr.matrix[0][0] = pixman_double_to_fixed(ia);
        tr.matrix[0][1] = pixman_double_to_fixed(ic);
        tr.matrix[0][2] = pixman_double_to_fixed(itx);
        tr.matrix[1][0] = pixman_double_to_fixed(ib);
        tr.matrix[1][1] = pixman_double_to_fixed(id);
        tr.matrix[1][2] = pixman_double_to_fixed(ity);
        pixman_image_set_transform(src, &tr);
        pixman_image_set_filter(src, t.smooth ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST,
                                nullptr, 0);
      }
      pixman_image_t* mask = nullptr;
      if (op.alpha < 1.0f) {
        pixman_color_t c{0, 0, 0, std::uint16_t(std::lround(op.alpha * 65535.0f))};
        mask = pixman_image_create_solid_fill(&c);
      }
      pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, srcX, srcY, 0, 0, a.x, a.y, a.w,
                               a.h);
      if (mask) pixman_image_unref(mask);
      pixman_image_unref(src);
    }
    pixman_image_unref(dst);
  }

  static constexpr int kWorkers = 3;  // besides the calling thread
  std::vector<Op> ops_;
  long long opPixels_ = 0;
  std::unique_ptr<BandPool> pool_;
  SDL_Window* window_;
  bool softwarePresent_ = false;
  std::vector<IRect> dirty_;  // composed since the last present (window mode)
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* streaming_ = nullptr;
  cairo_surface_t* frame_ = nullptr;
  cairo_t* cr_ = nullptr;
  int width_ = 1, height_ = 1;
};

}  // namespace

std::unique_ptr<Texture> Compositor::adopt(cairo_surface_t* image, bool smooth) {
  if (!image) return nullptr;
  std::unique_ptr<Texture> t;
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS &&
      cairo_surface_get_type(image) == CAIRO_SURFACE_TYPE_IMAGE &&
      cairo_image_surface_get_format(image) == CAIRO_FORMAT_ARGB32) {
    cairo_surface_flush(image);
    t = upload(reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image)),
               cairo_image_surface_get_width(image), cairo_image_surface_get_height(image),
               cairo_image_surface_get_stride(image), smooth);
  }
  cairo_surface_destroy(image);
  return t;
}

std::unique_ptr<Compositor> makeCairoCompositor(void* window, int width, int height,
                                                bool softwarePresent) {
  auto c = std::make_unique<CairoCompositor>(window, softwarePresent);
  if (!c->resize(width, height)) return nullptr;
  return c;
}

}  // namespace plat::render
