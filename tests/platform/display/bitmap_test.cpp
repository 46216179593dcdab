// BitmapData: premultiplied storage behind an unpremultiplied API, fills and versions.
#include "platform/display/bitmap.h"

#include <gtest/gtest.h>

#include "support/trace_capture.h"

namespace plat {
namespace {

// With alpha 0x80 the red 0xFF is stored as 255 * 128 / 255 = 128, or 0x80, and reading divides it
// back to 0xFF. The stride of 8 is two pixels of four bytes.
TEST(BitmapData, StoresPremultipliedArgbInNativeOrder) {
  BitmapData d(2, 1, true, 0);
  d.setPixel32(0, 0, 0x80FF0000);  // half-transparent red
  EXPECT_EQ(d.data()[0], 0x80800000u) << "red scaled by alpha, alpha in the top byte";
  EXPECT_EQ(d.getPixel32(0, 0), 0x80FF0000u) << "read back unpremultiplied";
  EXPECT_EQ(d.getPixel(0, 0), 0xFF0000u);
  d.setPixel32(1, 0, 0x00123456);
  EXPECT_EQ(d.data()[1], 0u) << "fully transparent keeps no colour";
  EXPECT_EQ(d.stride(), 8);
}

// Without transparency the alpha given to the constructor or to setPixel32 is replaced by 0xFF, so
// 0x00102030 reads back as 0xFF102030.
TEST(BitmapData, OpaqueDataForcesAlphaAndEdgesAreSafe) {
  BitmapData d(3, 3, false, 0x00102030);
  EXPECT_EQ(d.getPixel32(1, 1), 0xFF102030u);
  d.setPixel32(0, 0, 0x10FFFFFF);
  EXPECT_EQ(d.getPixel32(0, 0), 0xFFFFFFFFu);
  // Taken after the valid write above, so the comparison covers the two outside writes alone.
  auto v = d.version();
  d.setPixel32(-1, 0, 0xFF000000);
  d.setPixel32(3, 3, 0xFF000000);
  EXPECT_EQ(d.getPixel32(5, 5), 0u);
  EXPECT_EQ(d.version(), v) << "writes outside change nothing";
}

// Rectangles are x, y, width, height. The first is cut down to columns and rows 2 and 3; the
// second ends at -5 + 6 = 1 and so covers the single pixel (0, 0).
TEST(BitmapData, FillRectClipsAndBumpsVersion) {
  BitmapData d(4, 4, true, 0);
  auto v = d.version();
  d.fillRect({2, 2, 10, 10}, 0xFF00FF00);
  EXPECT_GT(d.version(), v);
  EXPECT_EQ(d.getPixel32(1, 1), 0u);
  EXPECT_EQ(d.getPixel32(2, 2), 0xFF00FF00u);
  EXPECT_EQ(d.getPixel32(3, 3), 0xFF00FF00u);
  d.fillRect({-5, -5, 6, 6}, 0xFFFF0000);
  EXPECT_EQ(d.getPixel32(0, 0), 0xFFFF0000u);
  EXPECT_EQ(d.getPixel32(1, 0), 0u);
}

TEST(BitmapData, FloodFillStaysInsideTheRegion) {
  // A 5x5 white square with a black wall down column 2.
  BitmapData d(5, 5, true, 0xFFFFFFFF);
  // The wall spans the full height, which leaves no gap for the fill to pass through.
  d.fillRect({2, 0, 1, 5}, 0xFF000000);
  d.floodFill(0, 0, 0xFFFF0000);
  for (int y = 0; y < 5; ++y) {
    EXPECT_EQ(d.getPixel32(1, y), 0xFFFF0000u) << "left side filled, row " << y;
    EXPECT_EQ(d.getPixel32(2, y), 0xFF000000u) << "wall untouched, row " << y;
    EXPECT_EQ(d.getPixel32(3, y), 0xFFFFFFFFu) << "right side untouched, row " << y;
  }
  auto v = d.version();
  d.floodFill(0, 0, 0xFFFF0000);  // same colour: nothing to do
  EXPECT_EQ(d.version(), v);
}

// Both sizes become 0, even though each is wrong in its own way. The fills and the read afterwards
// show that data without pixels can still be used.
TEST(BitmapData, InvalidSizeIsTracedAndEmpty) {
  plat::testing::TraceCapture traces;
  BitmapData d(-3, 100000);
  EXPECT_EQ(d.width(), 0);
  EXPECT_EQ(d.height(), 0);
  EXPECT_TRUE(traces.contains("invalid size"));
  d.fillRect({0, 0, 10, 10}, 0xFFFFFFFF);
  d.floodFill(0, 0, 0xFF000000);
  EXPECT_EQ(d.getPixel32(0, 0), 0u);
}

TEST(Bitmap, BoundsAndContentVersionFollowTheData) {
  Bitmap b;
  EXPECT_TRUE(b.contentBounds().isEmpty());
  auto c0 = b.contentVersion();
  b.setBitmapData(std::make_shared<BitmapData>(30, 20));
  EXPECT_GT(b.contentVersion(), c0);
  EXPECT_EQ(b.contentBounds(), (Rect{0, 0, 30, 20}));
  // The far edges are exclusive: for a width of 30, x = 29 is a hit and x = 30 is not.
  EXPECT_TRUE(b.hitContent({29, 19}));
  EXPECT_FALSE(b.hitContent({30, 5}));
}

}  // namespace
}  // namespace plat
