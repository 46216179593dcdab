// Text on screen: wrapped text with a coloured range, Chinese text, and a small field scaled up
// ten times drawn as sharp as a field with a ten times larger font.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/display/container.h"
#include "platform/display/text_field.h"
#include "platform/render/renderer.h"
#include "render_test_support.h"

namespace plat {
namespace {

using testing::captured;
using testing::composed;

bool reddish(std::uint32_t p) {
  int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return r > 160 && g < 110 && b < 110;
}
bool dark(std::uint32_t p) { return ((p >> 16) & 0xFF) < 90 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 90; }

// Counts pixels matching pred inside r.
template <class Pred>
int countIn(const BitmapData& b, const Rect& r, Pred pred) {
  int n = 0;
  for (int y = int(r.y); y < int(r.bottom()); ++y)
    for (int x = int(r.x); x < int(r.right()); ++x) n += pred(b.getPixel(x, y));
  return n;
}

TEST(RendererText, WrappedTextWithAColouredRange) {
  auto root = std::make_shared<Sprite>();
  auto t = std::make_shared<TextField>();
  TextFormat f;
  f.size = 18;
  t->setDefaultTextFormat(f);
  t->setWordWrap(true);
  t->setFieldWidth(160);
  t->setFieldHeight(120);
  const std::string text = "Once upon a time a red hen found some grains of wheat";
  t->setText(text);
  TextFormat red;
  red.color = 0xFF0000;
  int begin = int(text.find("a red hen")), end = begin + 9;
  t->setTextFormat(red, begin, end);
  t->setX(10), t->setY(10);
  root->addChild(t);
  ASSERT_GT(t->numLines(), 2);
  // The range's own box (in stage space) and the rest of the field.
  Rect range = t->getCharBoundaries(begin);
  for (int i = begin + 1; i < end; ++i) range = range.united(t->getCharBoundaries(i));
  range = {range.x + 11, range.y + 11, range.width - 2, range.height - 2};  // stage space, inset
  ASSERT_LT(range.height, 30) << "the range should sit on one line";
  for (auto* render : {&composed, &captured}) {
    auto frame = (*render)(*root, 200, 140, 0xFFFFFF);
    if (std::getenv("STORYAPP_RENDER_DEBUG")) {
      writePng(*frame, "/tmp/range.png");
      for (int y = int(range.y); y < int(range.bottom()); ++y)
        for (int x = int(range.x); x < int(range.right()); ++x)
          if (dark(frame->getPixel(x, y))) printf("dark at %d %d in %g %g %g %g\n", x, y, range.x, range.y, range.width, range.height);
    }
    EXPECT_GT(countIn(*frame, range, reddish), 30);
    EXPECT_EQ(countIn(*frame, range, dark), 0);
    Rect rest{10, range.bottom() + 2, 160, 120 - range.bottom()};
    EXPECT_GT(countIn(*frame, rest, dark), 100);
    EXPECT_EQ(countIn(*frame, rest, reddish), 0);
    // Wrapping kept the text inside the field's width.
    EXPECT_EQ(countIn(*frame, Rect{172, 0, 28, 140}, [](std::uint32_t p) { return p != 0xFFFFFF; }), 0);
  }
}

TEST(RendererText, ChineseRendersWithoutMissingGlyphs) {
  auto root = std::make_shared<Sprite>();
  auto t = std::make_shared<TextField>();
  TextFormat f;
  f.size = 28;
  t->setDefaultTextFormat(f);
  t->setAutoSize(AutoSize::Left);
  t->setText("三只小猪盖房子");
  root->addChild(t);
  EXPECT_EQ(t->unknownGlyphCount(), 0);
  auto frame = composed(*root, 240, 50);
  // Each of the seven characters puts ink in its own cell (a missing glyph box would too, which
  // is why the count above matters; this checks the glyphs were drawn at all).
  for (int i = 0; i < 7; ++i) {
    Rect cell = t->getCharBoundaries(i);
    EXPECT_GT(countIn(*frame, cell, dark), 20) << "character " << i;
  }
}

TEST(RendererText, ScaledSmallTextIsRasterisedAtItsScreenSize) {
  // A size-3 field scaled ten times, beside the same text at size 30: same pixels (within
  // antialiasing), unlike a ten times enlargement of the size-3 raster.
  const char* text = "Hop, little rabbit!";
  auto small = std::make_shared<TextField>();
  TextFormat f3;
  f3.size = 3;
  small->setDefaultTextFormat(f3);
  small->setAutoSize(AutoSize::Left);
  small->setText(text);
  auto large = std::make_shared<TextField>();
  TextFormat f30;
  f30.size = 30;
  large->setDefaultTextFormat(f30);
  large->setAutoSize(AutoSize::Left);
  large->setText(text);
  // The small field's 2-unit gutter becomes 20 pixels; shift the large one to match.
  auto a = std::make_shared<Sprite>();
  small->setScale(10);
  a->addChild(small);
  auto b = std::make_shared<Sprite>();
  large->setX(18), large->setY(18);
  b->addChild(large);
  int w = 330, h = 70;
  auto scaled = composed(*a, w, h), native = composed(*b, w, h);
  auto d = testing::compare(*scaled, *native, 64);
  if (std::getenv("STORYAPP_RENDER_DEBUG")) {
    writePng(*scaled, "/tmp/scaled.png"), writePng(*native, "/tmp/native.png");
  }
  EXPECT_LT(d.mean, 2.0);
  EXPECT_LT(d.shareOver, 0.01);

  // What a blurred upscale would give: the size-3 raster enlarged ten times.
  auto tiny = std::make_shared<Sprite>();
  auto copy = std::make_shared<TextField>();
  copy->setDefaultTextFormat(f3);
  copy->setAutoSize(AutoSize::Left);
  copy->setText(text);
  tiny->addChild(copy);
  auto lowRes = captured(*tiny, w / 10 + 1, h / 10 + 1);
  auto bitmap = std::make_shared<Bitmap>(lowRes, true);
  bitmap->setScale(10);
  auto c = std::make_shared<Sprite>();
  c->addChild(bitmap);
  auto upscaled = composed(*c, w, h);
  auto e = testing::compare(*upscaled, *native, 64);
  if (std::getenv("STORYAPP_RENDER_DEBUG")) {
    writePng(*upscaled, "/tmp/upscaled.png");
    printf("scaled vs native %.3f %.4f; upscaled vs native %.3f %.4f\n", d.mean, d.shareOver, e.mean, e.shareOver);
  }
  EXPECT_GT(e.mean, 3 * d.mean + 1);
}

}  // namespace
}  // namespace plat
