// PNG writing and reading: round trips keep pixels (and alpha); broken or hostile files give
// null and a trace line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/render/renderer.h"
#include "support/trace_capture.h"

namespace plat {
namespace {

// Checks the PNG functions through real files in a temporary directory that each test creates and
// removes. One test writes a bitmap, reads it back by path and decodes the same bytes from memory,
// so both reading routes are compared. The other damages the bytes of a valid file and expects
// each variant to be refused. This helper supplies those raw bytes to both.
std::vector<std::uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Png, RoundTripKeepsPixels) {
  auto dir = std::filesystem::temp_directory_path() / "storyapp_png_test";
  std::filesystem::create_directories(dir);
  for (bool transparent : {true, false}) {
    SCOPED_TRACE(transparent ? "transparent" : "opaque");
    // Width and height differ, so swapped dimensions or a wrong row stride would show up.
    BitmapData b(7, 5, transparent, 0xFFFFFFFF);
    b.setPixel32(0, 0, 0xFF112233);
    b.setPixel32(6, 4, 0x80FF0000);  // half-transparent red (opaque data keeps alpha 0xFF)
    b.setPixel32(3, 2, 0x00000000);
    std::string path = (dir / (transparent ? "t.png" : "o.png")).string();
    ASSERT_TRUE(writePng(b, path));
    auto back = readPng(path);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 7);
    ASSERT_EQ(back->height(), 5);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) {
        std::uint32_t p = b.getPixel32(x, y), q = back->getPixel32(x, y);
        EXPECT_EQ(p >> 24, q >> 24) << x << "," << y;
        // A fully transparent pixel has no visible colour, so only its alpha must survive.
        if ((p >> 24) == 0) continue;
        // Shifts 0, 8 and 16 pick blue, green and red; alpha was already compared exactly.
        for (int s = 0; s < 24; s += 8)
          EXPECT_NEAR(int((p >> s) & 0xFF), int((q >> s) & 0xFF), 2) << x << "," << y;
      }
    auto bytes = fileBytes(path);
    auto decoded = decodePng(bytes.data(), bytes.size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->getPixel32(0, 0), back->getPixel32(0, 0));
  }
  std::filesystem::remove_all(dir);
}

TEST(Png, BrokenInputIsRefusedWithATrace) {
  auto dir = std::filesystem::temp_directory_path() / "storyapp_png_bad";
  std::filesystem::create_directories(dir);
  BitmapData b(16, 16, true, 0xFF336699);
  std::string good = (dir / "good.png").string();
  ASSERT_TRUE(writePng(b, good));
  auto bytes = fileBytes(good);

  auto truncated = std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2);
  auto huge = bytes;  // the header claims 100000 x 100000 pixels
  // Bytes 16 to 19 hold the width, most significant first: 0x000186A0 = 65536 + 34304 + 160 =
  // 100000. The height follows in bytes 20 to 23.
  huge[16] = 0, huge[17] = 1, huge[18] = 0x86, huge[19] = 0xA0;
  huge[20] = 0, huge[21] = 1, huge[22] = 0x86, huge[23] = 0xA0;
  auto notPng = std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0};
  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
  };
  const Case cases[] = {
      {"empty", {}}, {"not a PNG", notPng}, {"truncated", truncated}, {"huge header", huge}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture per case means an earlier case's trace cannot satisfy this one.
    testing::TraceCapture traces;
    EXPECT_FALSE(decodePng(c.data.data(), c.data.size()));
    EXPECT_TRUE(traces.contains("png: cannot read"));
  }
  testing::TraceCapture traces;
  EXPECT_FALSE(readPng((dir / "missing.png").string()));
  EXPECT_FALSE(writePng(b, (dir / "no" / "such" / "dir.png").string()));
  EXPECT_FALSE(decodePng(nullptr, 10));
  // The three failing calls above must add up to exactly three lines.
  EXPECT_EQ(traces.count("png:"), 3);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace plat
