// BitmapData pixel access (premultiplied storage, unpremultiplied API) and the Bitmap leaf.
#include "platform/display/bitmap.h"

#include <cmath>
#include <string>

#include "platform/util/trace.h"

namespace plat {
namespace {

// Keeps pixels premultiplied while callers read and write straight 0xAARRGGBB colours. setPixel32,
// fillRect and floodFill force alpha to 0xFF on opaque data, convert with premultiply and bump the
// version; getPixel32 goes back through unpremultiply. Rounding makes the trip lossy at low alpha:
// at alpha 1 a channel of 200 is stored as 1 and reads back as 255. Bitmap refers to a shared
// BitmapData and reports a swap of it, or of the smoothing flag, through contentChanged.
std::uint32_t premultiply(std::uint32_t argb) {
  std::uint32_t a = argb >> 24;
  if (a == 0xFF) return argb;
  if (a == 0) return 0;
  auto ch = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (ch((argb >> 16) & 0xFF) << 16) | (ch((argb >> 8) & 0xFF) << 8) |
         ch(argb & 0xFF);
}

// The min matters for raw pixels with a channel above their alpha: the quotient would pass 255 and
// spill into the next channel.
std::uint32_t unpremultiply(std::uint32_t p) {
  std::uint32_t a = p >> 24;
  if (a == 0xFF) return p;
  if (a == 0) return 0;
  auto ch = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (ch((p >> 16) & 0xFF) << 16) | (ch((p >> 8) & 0xFF) << 8) | ch(p & 0xFF);
}

// First pixel index whose centre is at or after v.
int pixelEdge(double v) {
  // Pixel i has its centre at i + 0.5, so 2.5 gives 2 and 2.6 gives 3. Used for both edges it
  // gives half-open ranges, so rectangles that share an edge neither overlap nor leave a gap.
  return static_cast<int>(std::ceil(v - 0.5));
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : width_(width), height_(height), transparent_(transparent) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
      static_cast<long long>(width) * height > kMaxPixels) {
    trace("bitmap: invalid size " + std::to_string(width) + "x" + std::to_string(height) +
          "; made empty");
    // Zero sides make every later bounds check fail, so the object can still be used.
    width_ = height_ = 0;
  }
  if (!transparent_) fillColor |= 0xFF000000;
  pixels_.assign(static_cast<std::size_t>(width_) * height_, premultiply(fillColor));
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return unpremultiply(pixels_[static_cast<std::size_t>(y) * width_ + x]);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (!transparent_) argb |= 0xFF000000;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = premultiply(argb);
  markChanged();
}

void BitmapData::fillRect(const Rect& r, std::uint32_t argb) {
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
      !std::isfinite(r.height)) {
    return;
  }
  int x0 = std::max(0, pixelEdge(std::max(r.x, -1.0))),
      y0 = std::max(0, pixelEdge(std::max(r.y, -1.0)));
  int x1 = std::min(width_, pixelEdge(std::min(r.right(), double(width_) + 1)));
  int y1 = std::min(height_, pixelEdge(std::min(r.bottom(), double(height_) + 1)));
  // A thin rectangle may hold no pixel centre: from 2.6 to 3.4 both edges become 3, and nothing is
  // filled or marked changed.
  if (x0 >= x1 || y0 >= y1) return;
  if (!transparent_) argb |= 0xFF000000;
  std::uint32_t p = premultiply(argb);
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
    std::fill(row + x0, row + x1, p);
  }
  markChanged();
}

void BitmapData::floodFill(int x, int y, std::uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (!transparent_) argb |= 0xFF000000;
  const std::uint32_t replacement = premultiply(argb);
  auto at = [this](int px, int py) -> std::uint32_t& {
    return pixels_[static_cast<std::size_t>(py) * width_ + px];
  };
  const std::uint32_t target = at(x, y);
  // Without this, painted pixels would still match the target and the fill would never end.
  if (target == replacement) return;
  // Scanline fill: each stack entry is a seed; fill its run, then seed the rows above and below.
  std::vector<std::pair<int, int>> stack{{x, y}};
  while (!stack.empty()) {
    auto [sx, sy] = stack.back();
    stack.pop_back();
    // Another run may have painted this seed since it was pushed.
    if (at(sx, sy) != target) continue;
    int l = sx, r = sx;
    while (l > 0 && at(l - 1, sy) == target) --l;
    while (r + 1 < width_ && at(r + 1, sy) == target) ++r;
    for (int i = l; i <= r; ++i) at(i, sy) = replacement;
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= height_) continue;
      bool inRun = false;
      for (int i = l; i <= r; ++i) {
        bool match = at(i, ny) == target;
        // One seed per run of matches is enough, since a seed spreads sideways when it is popped.
        if (match && !inRun) stack.emplace_back(i, ny);
        inRun = match;
      }
    }
  }
  markChanged();
}

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing)
    : data_(std::move(data)), smoothing_(smoothing) {}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> d) {
  if (d == data_) return;
  data_ = std::move(d);
  contentChanged();
}

void Bitmap::setSmoothing(bool s) {
  if (s == smoothing_) return;
  smoothing_ = s;
  contentChanged();
}

Rect Bitmap::contentBounds() const {
  return data_ ? data_->rect() : Rect{};
}

// Pixel alpha plays no part, so fully clear pixels are hit too.
bool Bitmap::hitContent(Point local) const {
  return data_ && data_->rect().contains(local.x, local.y);
}

}  // namespace plat
