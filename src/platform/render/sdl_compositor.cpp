// Compositor backend on SDL_Renderer: cached rasters as textures, drawn as two-triangle quads
// (any affine transform) with premultiplied blending into a target texture.
//
// Implemented:
//  [x] window mode (the host's SDL_Window) and headless mode (SDL's offscreen video driver with
//      Mesa's software GL, whatever SDL_VIDEODRIVER says, since the dummy driver has no GL)
//  [x] premultiplied blending (ONE, ONE_MINUS_SRC_ALPHA), alpha by vertex colour, clip rects
//  [x] partial read-back of damaged rectangles
// Missing:
//  [ ] renderers without custom blend modes (SDL's software renderer): the Cairo compositor
//      stands in, chosen by the Renderer with a trace line
#include <SDL.h>

#include <cstring>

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
#endif
};

SDL_BlendMode premultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

class SdlTexture : public Texture {
 public:
  SDL_Texture* tex = nullptr;
  ~SdlTexture() override {
    GlLeakPause pause;
    if (tex) SDL_DestroyTexture(tex);
  }
};

class SdlCompositor : public Compositor {
 public:
  ~SdlCompositor() override {
    GlLeakPause pause;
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

  std::unique_ptr<Texture> upload(const std::uint32_t* pixels, int width, int height,
                                  int strideBytes, bool smooth) override {
    GlLeakPause pause;
    auto t = std::make_unique<SdlTexture>();
    t->width = width, t->height = height;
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
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 0xFF);
    SDL_Rect sr{r.x, r.y, r.w, r.h};
    SDL_RenderFillRect(renderer_, &sr);
  }

  void draw(const Texture& t, const Corners& q, float alpha, const IRect& clip) override {
    GlLeakPause pause;
    auto& st = static_cast<const SdlTexture&>(t);
    SDL_Rect cr{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(renderer_, &cr);
    auto a = static_cast<Uint8>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    static const float u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
    SDL_Vertex verts[4];
    for (int i = 0; i < 4; ++i) verts[i] = {{q.x[i], q.y[i]}, {a, a, a, a}, {u[i], v[i]}};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, st.tex, verts, 4, indices, 6);
  }

  void present() override {
    if (!window_) return;
    GlLeakPause pause;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    SDL_SetRenderTarget(renderer_, target_);
  }

  void read(const IRect& r, BitmapData& frame) override {
    GlLeakPause pause;
    SDL_SetRenderTarget(renderer_, target_);
    SDL_RenderSetClipRect(renderer_, nullptr);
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

  std::string name_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;
  SDL_Window* ownWindow_ = nullptr;
  bool ownVideo_ = false;
  bool window_ = false;
  int maxSide_ = 4096;
};

}  // namespace

std::unique_ptr<Compositor> makeSdlCompositor(void* window, int width, int height, std::string& why) {
  auto c = std::make_unique<SdlCompositor>();
  if (!c->open(window, width, height, why)) return nullptr;
  return c;
}

}  // namespace plat::render
