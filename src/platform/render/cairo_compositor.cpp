// Compositor backend in memory with Cairo: the stand-in where no accelerated SDL renderer with
// premultiplied blending exists (SDL's software renderer, a dummy video driver in a process that
// already opened one).
//
// Implemented:
//  [x] the same drawing as the SDL backend (affine quads, alpha, clip, premultiplied)
//  [x] window mode: the rectangles composed since the last frame are uploaded to the window
//      through an SDL renderer (SDL's software renderer first where no GPU is worth loading)
// Missing:
//  [ ] speed: rotated and scaled rasters cost several times more than on a GPU renderer (on
//      one core; Mesa's software GL spends more CPU time in all across its threads)
#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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

class CairoCompositor : public Compositor {
 public:
  CairoCompositor(void* window, bool softwarePresent)
      : window_(static_cast<SDL_Window*>(window)), softwarePresent_(softwarePresent) {}
  ~CairoCompositor() override {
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

  bool resize(int width, int height) override {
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
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr_, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                         (rgb & 0xFF) / 255.0);
    cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
    cairo_fill(cr_);
    cairo_restore(cr_);
  }

  void draw(const Texture& t, const Corners& q, float alpha, const IRect& clip) override {
    auto& ct = static_cast<const CairoTexture&>(t);
    if (t.width <= 0 || t.height <= 0) return;
    // Only the quad's bounding box inside the clip is painted, and the clip stays a pixel-aligned
    // rectangle (pixman's fast path, no coverage mask): outside the raster the source is
    // transparent (no extend), and each raster has a transparent margin, so a turned quad gets
    // the same soft edge as on the GPU.
    float l = q.x[0], r = q.x[0], tp = q.y[0], b = q.y[0];
    for (int i = 1; i < 4; ++i)
      l = std::min(l, q.x[i]), r = std::max(r, q.x[i]), tp = std::min(tp, q.y[i]),
      b = std::max(b, q.y[i]);
    IRect box{static_cast<int>(std::floor(l)) - 1, static_cast<int>(std::floor(tp)) - 1, 0, 0};
    box.w = static_cast<int>(std::ceil(r)) + 1 - box.x;
    box.h = static_cast<int>(std::ceil(b)) + 1 - box.y;
    IRect area = box.intersect(clip);
    if (area.empty()) return;
    cairo_save(cr_);
    cairo_rectangle(cr_, area.x, area.y, area.w, area.h);
    cairo_clip(cr_);
    // Texture pixels to frame: the quad's edges from its top-left corner.
    cairo_matrix_t m = {(q.x[1] - q.x[0]) / t.width,  (q.y[1] - q.y[0]) / t.width,
                        (q.x[3] - q.x[0]) / t.height, (q.y[3] - q.y[0]) / t.height,
                        q.x[0],                       q.y[0]};
    cairo_transform(cr_, &m);
    cairo_set_source_surface(cr_, ct.surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_),
                             ct.smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    if (alpha >= 1.0f) cairo_paint(cr_);
    else cairo_paint_with_alpha(cr_, std::clamp(alpha, 0.0f, 1.0f));
    cairo_restore(cr_);
  }

  void present() override {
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
    cairo_surface_flush(frame_);
    const unsigned char* src = cairo_image_surface_get_data(frame_);
    int stride = cairo_image_surface_get_stride(frame_);
    for (int y = r.y; y < r.bottom(); ++y)
      std::memcpy(frame.data() + static_cast<std::ptrdiff_t>(y) * frame.width() + r.x,
                  src + static_cast<std::ptrdiff_t>(y) * stride + std::ptrdiff_t(r.x) * 4,
                  std::size_t(r.w) * 4);
  }

 private:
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

std::unique_ptr<Compositor> makeCairoCompositor(void* window, int width, int height,
                                                bool softwarePresent) {
  auto c = std::make_unique<CairoCompositor>(window, softwarePresent);
  if (!c->resize(width, height)) return nullptr;
  return c;
}

}  // namespace plat::render
