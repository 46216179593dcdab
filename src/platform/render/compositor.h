// Internal to render/: the compositor interface that puts cached rasters on the frame, with two
// backends: SDL_Renderer textures (sdl_compositor.cpp, the fast one) and Cairo in memory
// (cairo_compositor.cpp, used where no accelerated SDL renderer can be had).
//
// Who calls what: Renderer::Impl uploads each raster once, then per frame fills the damaged
// rectangles with the background, draws the rasters that touch them, presents, and reads
// damaged rectangles back into its in-memory frame when asked.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/bitmap.h"

namespace plat::render {

struct IRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
  int right() const { return x + w; }
  int bottom() const { return y + h; }
  IRect intersect(const IRect& o) const {
    int l = std::max(x, o.x), t = std::max(y, o.y);
    int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
  }
  IRect unite(const IRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    int l = std::min(x, o.x), t = std::min(y, o.y);
    int r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
  }
  bool operator==(const IRect&) const = default;
};

// Where a raster's corners land on the frame: top-left, top-right, bottom-right, bottom-left.
struct Corners {
  float x[4] = {0, 0, 0, 0}, y[4] = {0, 0, 0, 0};
  bool operator==(const Corners&) const = default;
};

// A raster uploaded to a backend.
class Texture {
 public:
  virtual ~Texture() = default;
  int width = 0, height = 0;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // the raster's part of the backend texture
};

class Compositor {
 public:
  virtual ~Compositor() = default;
  virtual const char* name() const = 0;
  virtual int maxTextureSide() const = 0;
  // Copies premultiplied ARGB32 pixels into a new texture.
  virtual std::unique_ptr<Texture> upload(const std::uint32_t* pixels, int width, int height,
                                          int strideBytes, bool smooth) = 0;
  // Takes a premultiplied ARGB32 image surface as a new texture, the surface's reference with
  // it (also on failure). The Cairo backend keeps the surface itself; others upload a copy.
  virtual std::unique_ptr<Texture> adopt(cairo_surface_t* image, bool smooth);
  // Resizes the frame (its content is then undefined); false on failure.
  virtual bool resize(int width, int height) = 0;
  // Fills r with an opaque 0xRRGGBB colour.
  virtual void fill(const IRect& r, std::uint32_t rgb) = 0;
  // Draws t with premultiplied blending, its corners at q, faded by alpha, clipped to clip.
  virtual void draw(const Texture& t, const Corners& q, float alpha, const IRect& clip) = 0;
  // Shows the frame in the window, if there is one.
  virtual void present() = 0;
  // Copies rectangle r of the frame into the same place of frame (of the frame's size).
  virtual void read(const IRect& r, BitmapData& frame) = 0;
  // The GL renderer behind the backend ("llvmpipe (LLVM 15.0.6, 256 bits)"), empty if none.
  virtual std::string glRenderer() const { return {}; }
};

// Whether a GL renderer name is a software rasteriser on the CPU (Mesa's llvmpipe, softpipe,
// swrast), where composing costs CPU time on every core instead of GPU time.
bool isSoftwareGl(const std::string& glRenderer);

// An SDL_Renderer compositor into window (SDL_Window*), or headless into an offscreen target
// texture; null (and why) when no renderer with premultiplied blending can be made.
std::unique_ptr<Compositor> makeSdlCompositor(void* window, int width, int height, std::string& why);
// A Cairo compositor in memory; with a window, frames are shown through an SDL renderer (SDL's
// software one first when softwarePresent, so no GL stack is loaded for it), uploading only
// the rectangles composed since the last frame.
std::unique_ptr<Compositor> makeCairoCompositor(void* window, int width, int height,
                                                bool softwarePresent = false);

}  // namespace plat::render
