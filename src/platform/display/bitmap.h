// BitmapData (a pixel buffer, premultiplied ARGB32 in native byte order, as Cairo keeps it) and
// Bitmap (a display leaf that shows one).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/display_object.h"

namespace plat {

class BitmapData {
 public:
  // fillColor is 0xAARRGGBB (not premultiplied); non-transparent data forces alpha to 0xFF.
  // A size below 1 or above kMaxSide (or kMaxPixels in all) is traced and gives empty data.
  BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);
  static constexpr int kMaxSide = 16384;
  static constexpr long long kMaxPixels = 64ll * 1024 * 1024;
  int width() const { return width_; }
  int height() const { return height_; }
  bool transparent() const { return transparent_; }
  Rect rect() const { return {0, 0, double(width_), double(height_)}; }

  // Unpremultiplied 0xAARRGGBB access; out-of-range reads give 0, writes are ignored.
  std::uint32_t getPixel32(int x, int y) const;
  void setPixel32(int x, int y, std::uint32_t argb);
  std::uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
  // Fills the pixels whose centres lie inside r (clipped to the data).
  void fillRect(const Rect& r, std::uint32_t argb);
  // Four-way flood fill from (x, y) of the region that has the start pixel's colour.
  void floodFill(int x, int y, std::uint32_t argb);

  // Raw premultiplied pixels, row-major, stride = width * 4 bytes.
  std::uint32_t* data() { return pixels_.data(); }
  const std::uint32_t* data() const { return pixels_.data(); }
  int stride() const { return width_ * 4; }

  // Bumps on every change (the renderer re-uploads on a new version). Code that writes through
  // data() calls markChanged() itself.
  std::uint64_t version() const { return version_; }
  void markChanged() { ++version_; }

 private:
  int width_, height_;
  bool transparent_;
  std::vector<std::uint32_t> pixels_;
  std::uint64_t version_ = 1;
};

// Bitmaps are drawing, not input targets: a hit on one targets its container.
class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = true);
  DisplayKind kind() const override { return DisplayKind::Bitmap; }
  const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
  void setBitmapData(std::shared_ptr<BitmapData> d);
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool s);
  Rect contentBounds() const override;
  bool hitContent(Point local) const override;  // inside the bitmap's rectangle

 private:
  std::shared_ptr<BitmapData> data_;
  bool smoothing_;
};

}  // namespace plat
