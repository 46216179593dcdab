// Helpers for the renderer tests: building small scenes, rendering them through the compositor
// and through a plain Cairo capture, and comparing pixels.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/display/bitmap.h"
#include "platform/display/container.h"
#include "platform/render/renderer.h"

namespace plat::testing {

inline std::shared_ptr<Shape> rectShape(double x, double y, double w, double h, std::uint32_t rgb,
                                        double alpha = 1) {
  auto s = std::make_shared<Shape>();
  s->graphics().beginFill(rgb, alpha);
  s->graphics().drawRect(0, 0, w, h);
  s->graphics().endFill();
  s->setX(x), s->setY(y);
  return s;
}

// The frame the renderer composes for root.
inline std::shared_ptr<BitmapData> composed(const DisplayObject& root, int w, int h,
                                            std::uint32_t background = 0xFFFFFF) {
  RendererOptions o;
  o.width = w, o.height = h;
  Renderer r(o);
  r.renderFrame(root, background);
  return r.readPixels();
}

// The same scene drawn by Cairo directly (a capture).
inline std::shared_ptr<BitmapData> captured(const DisplayObject& root, int w, int h,
                                            std::uint32_t background = 0xFFFFFF) {
  auto b = std::make_shared<BitmapData>(w, h, false, 0xFF000000u | background);
  Renderer::drawInto(*b, root, root.matrix());
  return b;
}

inline int channelDiff(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int s = 0; s < 32; s += 8) d = std::max(d, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
  return d;
}

// Mean absolute difference per channel (0..255) and the share of pixels differing by more
// than tolerance.
struct Difference {
  double mean = 0;
  double shareOver = 0;
};
inline Difference compare(const BitmapData& a, const BitmapData& b, int tolerance) {
  Difference d;
  if (a.width() != b.width() || a.height() != b.height()) return {255, 1};
  long long over = 0;
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      std::uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
      for (int s = 0; s < 24; s += 8) sum += std::abs(int((p >> s) & 0xFF) - int((q >> s) & 0xFF));
      if (channelDiff(p, q) > tolerance) ++over;
    }
  double n = double(a.width()) * a.height();
  d.mean = sum / (3 * n);
  d.shareOver = double(over) / n;
  return d;
}

// Expects the pixel at (x, y) to be rgb within tolerance.
#define EXPECT_PIXEL(bitmap, x, y, rgb, tolerance)                                              \
  EXPECT_LE(::plat::testing::channelDiff((bitmap).getPixel(x, y), (rgb)), (tolerance))         \
      << "pixel (" << (x) << ", " << (y) << ") is 0x" << std::hex << (bitmap).getPixel(x, y)    \
      << ", expected about 0x" << (rgb) << std::dec

}  // namespace plat::testing
