// Window mode: a Renderer presenting into an SDL window. Under SDL's dummy video driver the
// window has only SDL's software renderer, which lacks premultiplied blending, so the Cairo
// compositor stands in; its frames must equal the GPU compositor's.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/display/container.h"
#include "platform/render/renderer.h"
#include "render_test_support.h"
#include "support/trace_capture.h"

namespace plat {
namespace {

TEST(RendererWindow, DummyWindowFallsBackToCairoWithTheSamePixels) {
  if (std::string(SDL_getenv("SDL_VIDEODRIVER") ? SDL_getenv("SDL_VIDEODRIVER") : "") != "dummy")
    GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy (set by ctest)";
  auto root = std::make_shared<Sprite>();
  root->addChild(testing::rectShape(10, 10, 40, 30, 0xFF0000, 0.5));
  auto turned = testing::rectShape(60, 10, 30, 30, 0x0000FF);
  turned->setRotation(30);
  root->addChild(turned);
  auto expected = testing::composed(*root, 120, 80);  // headless, GPU compositor

  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, 120, 80, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    testing::TraceCapture traces;
    RendererOptions o;
    o.width = 120, o.height = 80, o.nativeWindow = window;
    Renderer r(o);
    EXPECT_TRUE(traces.contains("composing with Cairo"));
    r.renderFrame(*root);
    auto d = testing::compare(*r.readPixels(), *expected, 2);
    EXPECT_LT(d.shareOver, 0.002) << "mean difference " << d.mean;
    turned->setX(70);
    r.renderFrame(*root);
    auto moved = testing::composed(*root, 120, 80);
    auto e = testing::compare(*r.readPixels(), *moved, 2);
    EXPECT_LT(e.shareOver, 0.002) << "mean difference " << e.mean;
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace plat
