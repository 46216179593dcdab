// Compositor backend on SDL_Renderer: cached rasters as textures, drawn as two-triangle quads
// (any affine transform) with premultiplied blending into a target texture.
//
// Implemented:
//  [x] window mode (the host's SDL_Window) and headless mode (SDL's offscreen video driver with
//      Mesa's software GL, whatever SDL_VIDEODRIVER says, since the dummy driver has no GL)
//  [x] premultiplied blending (ONE, ONE_MINUS_SRC_ALPHA), alpha by vertex colour, clip rects
//  [x] partial read-back of damaged rectangles
//  [x] small rasters share atlas pages, so that consecutive quads batch into few draw calls
//      (texture switches are what costs most on Mesa's software GL)
// Missing:
//  [ ] renderers without custom blend modes (SDL's software renderer): the Cairo compositor
//      stands in, chosen by the Renderer with a trace line
#include <SDL.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/compositor.h"

#if defined(__SANITIZE_ADDRESS__)
#define STORYAPP_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STORYAPP_LSAN 1
#endif
#endif
#ifdef STORYAPP_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace plat::render {
namespace {

// Mesa keeps driver allocations it never frees (some in modules it unloads), which the leak
// checker would report at exit; calls into the GL stack run with leak tracking paused.
struct GlLeakPause {
#ifdef STORYAPP_LSAN
  GlLeakPause() { __lsan_disable(); }
  ~GlLeakPause() { __lsan_enable(); }
#else
  GlLeakPause() {}
  ~GlLeakPause() {}
#endif
  GlLeakPause(const GlLeakPause&) = delete;
  GlLeakPause& operator=(const GlLeakPause&) = delete;
};

SDL_BlendMode premultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// A page of the atlas: shelves of rasters, each raster with a one-pixel transparent gutter so
// that filtering at its edges never reads a neighbour.
// FIXME(render-atlas-space): a freed cell is reused only by a raster of a similar height on the
// same shelf, and a page is reset only when all its cells are free (then freed, one spare kept,
// at the next frame); the cache's byte count covers the rasters, not this slack.
struct AtlasPage {
  static constexpr int kSide = 2048;
  struct Slot {
    int x, w;
  };
  struct Shelf {
    int y, h, used;
    std::vector<Slot> freeSlots;
  };
  SDL_Texture* tex = nullptr;
  std::vector<Shelf> shelves;
  int shelvesEnd = 0;
  int live = 0;

  ~AtlasPage() {
    GlLeakPause pause;
    if (tex) SDL_DestroyTexture(tex);
  }
  // A place for a w x h cell (gutter included); false when the page is full.
  bool allocate(int w, int h, int& x, int& y) {
    for (auto& shelf : shelves) {
      if (shelf.h < h || shelf.h > h + h / 2 + 4) continue;
      for (std::size_t i = 0; i < shelf.freeSlots.size(); ++i) {
        Slot& slot = shelf.freeSlots[i];
        if (slot.w < w) continue;
        x = slot.x, y = shelf.y;
        slot.x += w, slot.w -= w;
        if (slot.w == 0) shelf.freeSlots.erase(shelf.freeSlots.begin() + std::ptrdiff_t(i));
        ++live;
        return true;
      }
      if (kSide - shelf.used >= w) {
        x = shelf.used, y = shelf.y;
        shelf.used += w;
        ++live;
        return true;
      }
    }
    if (kSide - shelvesEnd < h) return false;
    shelves.push_back({shelvesEnd, h, w, {}});
    x = 0, y = shelvesEnd;
    shelvesEnd += h;
    ++live;
    return true;
  }
  void release(int x, int y, int w) {
    --live;
    if (live == 0) {
      shelves.clear();
      shelvesEnd = 0;
      return;
    }
    for (auto& shelf : shelves)
      if (shelf.y == y) shelf.freeSlots.push_back({x, w});
  }
};

class SdlTexture : public Texture {
 public:
  SDL_Texture* tex = nullptr;  // own texture, or the atlas page's
  std::shared_ptr<AtlasPage> page;
  int cellX = 0, cellY = 0, cellW = 0;
  ~SdlTexture() override {
    if (page) {
      page->release(cellX, cellY, cellW);
      return;
    }
    GlLeakPause pause;
    if (tex) SDL_DestroyTexture(tex);
  }
};

class SdlCompositor : public Compositor {
 public:
  ~SdlCompositor() override {
    GlLeakPause pause;
    smoothPages_.clear(), nearestPages_.clear();
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (ownWindow_) SDL_DestroyWindow(ownWindow_);
    if (ownVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool open(void* window, int width, int height, std::string& why) {
    GlLeakPause pause;
    SDL_Window* win = static_cast<SDL_Window*>(window);
    if (!win) {
      // Headless: the offscreen driver renders with EGL on Mesa; the hint is restored at once
      // so that nothing else in the process sees it. When video is already up (another
      // renderer, or a host), this only holds a reference to it.
      bool first = !SDL_WasInit(SDL_INIT_VIDEO);
      if (first) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
      int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
      if (first) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
      if (rc != 0) {
        why = std::string("offscreen video driver: ") + SDL_GetError();
        return false;
      }
      ownVideo_ = true;
      ownWindow_ = SDL_CreateWindow("storyapp-offscreen", 0, 0, 16, 16,
                                    SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
      if (!ownWindow_) {
        why = std::string("offscreen window (video driver ") +
              (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none") +
              "): " + SDL_GetError();
        return false;
      }
      win = ownWindow_;
    }
    window_ = window != nullptr;
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    renderer_ = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
      why = std::string("no accelerated renderer: ") + SDL_GetError();
      return false;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer_, &info);
    if (std::strcmp(info.name, "software") == 0) {
      why = "only SDL's software renderer is available";
      return false;
    }
    maxSide_ = info.max_texture_width > 0 ? std::min(info.max_texture_width, info.max_texture_height)
                                          : 4096;
    name_ = std::string("sdl-") + info.name;
    if (std::strncmp(info.name, "opengl", 6) == 0) {
      using GetString = const unsigned char* (*)(unsigned);
      auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
      const unsigned char* r = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
      if (r) glRenderer_ = reinterpret_cast<const char*>(r);
    }
    SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, 1, 1);
    bool blendOk = probe && SDL_SetTextureBlendMode(probe, premultipliedBlend()) == 0;
    if (probe) SDL_DestroyTexture(probe);
    if (!blendOk) {
      why = std::string("renderer ") + info.name + " lacks premultiplied blending";
      return false;
    }
    if (!resizeTarget(width, height)) {
      why = std::string("render target: ") + SDL_GetError();
      return false;
    }
    return true;
  }

  const char* name() const override { return name_.c_str(); }
  int maxTextureSide() const override { return maxSide_; }
  std::string glRenderer() const override { return glRenderer_; }

  std::unique_ptr<Texture> upload(const std::uint32_t* pixels, int width, int height,
                                  int strideBytes, bool smooth) override {
    GlLeakPause pause;
    auto t = std::make_unique<SdlTexture>();
    t->width = width, t->height = height;
    if (width + 2 <= kAtlasLimit && height + 2 <= kAtlasLimit && placeInAtlas(*t, smooth)) {
      // The cell with its transparent gutter, in one update.
      int cw = width + 2, ch = height + 2;
      staging_.assign(std::size_t(cw) * ch, 0);
      auto* src = reinterpret_cast<const unsigned char*>(pixels);
      for (int y = 0; y < height; ++y)
        std::memcpy(&staging_[std::size_t(y + 1) * cw + 1], src + std::ptrdiff_t(y) * strideBytes,
                    std::size_t(width) * 4);
      SDL_Rect cell{t->cellX, t->cellY, cw, ch};
      SDL_UpdateTexture(t->tex, &cell, staging_.data(), cw * 4);
      float side = AtlasPage::kSide;
      t->u0 = (t->cellX + 1) / side, t->v0 = (t->cellY + 1) / side;
      t->u1 = (t->cellX + 1 + width) / side, t->v1 = (t->cellY + 1 + height) / side;
      return t;
    }
    t->tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width,
                               height);
    if (!t->tex) return nullptr;
    SDL_UpdateTexture(t->tex, nullptr, pixels, strideBytes);
    SDL_SetTextureBlendMode(t->tex, premultipliedBlend());
    SDL_SetTextureScaleMode(t->tex, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return t;
  }

  bool resize(int width, int height) override {
    GlLeakPause pause;
    return resizeTarget(width, height);
  }

  void fill(const IRect& r, std::uint32_t rgb) override {
    GlLeakPause pause;
    SDL_SetRenderTarget(renderer_, target_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = {};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 0xFF);
    SDL_Rect sr{r.x, r.y, r.w, r.h};
    SDL_RenderFillRect(renderer_, &sr);
  }

  void draw(const Texture& t, const Corners& q, float alpha, const IRect& clip) override {
    GlLeakPause pause;
    auto& st = static_cast<const SdlTexture&>(t);
    if (!(clip == clip_)) {  // an unchanged clip keeps consecutive quads in one draw call
      SDL_Rect cr{clip.x, clip.y, clip.w, clip.h};
      SDL_RenderSetClipRect(renderer_, &cr);
      clip_ = clip;
    }
    auto a = static_cast<Uint8>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    const float u[4] = {t.u0, t.u1, t.u1, t.u0}, v[4] = {t.v0, t.v0, t.v1, t.v1};
    SDL_Vertex verts[4];
    for (int i = 0; i < 4; ++i) verts[i] = {{q.x[i], q.y[i]}, {a, a, a, a}, {u[i], v[i]}};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, st.tex, verts, 4, indices, 6);
  }

  void present() override {
    GlLeakPause pause;
    reclaimPages(smoothPages_);
    reclaimPages(nearestPages_);
    if (!window_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = {};
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    SDL_SetRenderTarget(renderer_, target_);
  }

  void read(const IRect& r, BitmapData& frame) override {
    GlLeakPause pause;
    SDL_SetRenderTarget(renderer_, target_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = {};
    SDL_Rect sr{r.x, r.y, r.w, r.h};
    std::uint32_t* at = frame.data() + static_cast<std::ptrdiff_t>(r.y) * frame.width() + r.x;
    SDL_RenderReadPixels(renderer_, &sr, SDL_PIXELFORMAT_ARGB8888, at, frame.stride());
  }

 private:
  bool resizeTarget(int width, int height) {
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                std::max(1, width), std::max(1, height));
    if (!target_) return false;
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, target_);
    return true;
  }

  static constexpr int kAtlasLimit = 512;

  // Atlas pages whose rasters are all gone are freed, one spare page of each kind kept.
  static void reclaimPages(std::vector<std::shared_ptr<AtlasPage>>& pages) {
    bool spare = false;
    std::erase_if(pages, [&spare](const std::shared_ptr<AtlasPage>& p) {
      if (p->live > 0) return false;
      if (!spare) return !(spare = true);
      return true;
    });
  }

  bool placeInAtlas(SdlTexture& t, bool smooth) {
    auto& pages = smooth ? smoothPages_ : nearestPages_;
    int cw = t.width + 2, ch = t.height + 2;
    for (auto& page : pages) {
      if (page->allocate(cw, ch, t.cellX, t.cellY)) {
        t.page = page, t.tex = page->tex, t.cellW = cw;
        return true;
      }
    }
    // Pages nobody uses any more go before a new one is made.
    std::erase_if(pages, [](const std::shared_ptr<AtlasPage>& p) { return p->live == 0; });
    auto page = std::make_shared<AtlasPage>();
    page->tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                  AtlasPage::kSide, AtlasPage::kSide);
    if (!page->tex) return false;
    SDL_SetTextureBlendMode(page->tex, premultipliedBlend());
    SDL_SetTextureScaleMode(page->tex, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (!page->allocate(cw, ch, t.cellX, t.cellY)) return false;
    t.page = page, t.tex = page->tex, t.cellW = cw;
    pages.push_back(page);
    return true;
  }

  std::string name_, glRenderer_;
  std::vector<std::shared_ptr<AtlasPage>> smoothPages_, nearestPages_;
  std::vector<std::uint32_t> staging_;
  IRect clip_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;
  SDL_Window* ownWindow_ = nullptr;
  bool ownVideo_ = false;
  bool window_ = false;
  int maxSide_ = 4096;
};

}  // namespace

bool isSoftwareGl(const std::string& r) {
  return r.find("llvmpipe") != std::string::npos || r.find("softpipe") != std::string::npos ||
         r.find("swrast") != std::string::npos;
}

std::unique_ptr<Compositor> makeSdlCompositor(void* window, int width, int height, std::string& why) {
  auto c = std::make_unique<SdlCompositor>();
  if (!c->open(window, width, height, why)) return nullptr;
  return c;
}

}  // namespace plat::render
