// TextField and FontRegistry: character ranges, wrapping, auto-size, measurement that scales
// linearly, Chinese glyphs, character bounds, layouts shared by fields of the same content, and
// font registration.
#include "platform/display/text_field.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <tuple>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "support/trace_capture.h"

namespace plat {
namespace {

constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

TextFormat sized(double size) {
  TextFormat f;
  f.size = size;
  return f;
}

TEST(TextFieldFormat, RangesCountCharactersAndClamp) {
  // "é" and the Chinese characters take several bytes each; indexes count characters.
  struct Case {
    const char* name;
    int begin, end;
    int firstColoured, lastColoured;  // -1: nothing coloured
  };
  const Case cases[] = {
      {"inside", 1, 3, 1, 2},
      {"multi-byte tail", 6, 8, 6, 7},
      {"end past the text clamps", 6, 99, 6, 7},
      {"end -1 runs to the end", 7, -1, 7, 7},
      {"begin -1 is the whole text", -1, 2, 0, 7},
      {"empty range", 3, 3, -1, -1},
      {"reversed range", 5, 2, -1, -1},
      {"begin past the text", 20, 30, -1, -1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextField t;
    t.setText("héllo 世界");
    ASSERT_EQ(t.length(), 8);
    TextFormat red;
    red.color = 0xFF0000;
    t.setTextFormat(red, c.begin, c.end);
    for (int i = 0; i < t.length(); ++i) {
      bool expect = c.firstColoured >= 0 && i >= c.firstColoured && i <= c.lastColoured;
      EXPECT_EQ(*t.getTextFormat(i).color, expect ? 0xFF0000u : 0x000000u) << "character " << i;
    }
  }
}

TEST(TextFieldFormat, LaterRangesOverrideOnlyTheFieldsTheySet) {
  TextField t;
  t.setText("0123456789");
  TextFormat bold, red, green;
  bold.bold = true;
  red.color = 0xFF0000;
  green.color = 0x00FF00;
  t.setTextFormat(bold, 0, 5);
  t.setTextFormat(red, 2, 8);
  // Highlighting word after word, as narration does, then clearing the highlight.
  for (int round = 0; round < 50; ++round) t.setTextFormat(red, round % 10, round % 10 + 1);
  t.setTextFormat(green, 0, 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(*t.getTextFormat(i).color, 0x00FF00u) << i;
    EXPECT_EQ(*t.getTextFormat(i).bold, i < 5) << i;
  }
}

TEST(TextFieldFormat, UnusableSizesFallBackToTheDefaultSize) {
  TextField normal, zero, negative;
  normal.setText("Size");
  for (TextField* t : {&zero, &negative}) {
    t->setDefaultTextFormat(sized(t == &zero ? 0 : -5));
    t->setText("Size");
    EXPECT_NEAR(t->textWidth(), normal.textWidth(), 1e-9);
    EXPECT_GT(t->textHeight(), 10);
  }
}

TEST(TextFieldFormat, SetTextDropsRangesAndDefaultMergesUnsetFields) {
  TextField t;
  TextFormat f;
  f.size = 20;
  f.bold = true;
  t.setDefaultTextFormat(f);
  TextFormat g;
  g.color = 0x00FF00;
  t.setDefaultTextFormat(g);  // unset fields keep what was there
  EXPECT_EQ(*t.defaultTextFormat().size, 20);
  EXPECT_TRUE(*t.defaultTextFormat().bold);
  EXPECT_EQ(*t.defaultTextFormat().color, 0x00FF00u);

  t.setText("abc");
  TextFormat blue;
  blue.color = 0x0000FF;
  t.setTextFormat(blue, 0, 1);
  EXPECT_EQ(*t.getTextFormat(0).color, 0x0000FFu);
  t.setText("xyz");
  EXPECT_EQ(*t.getTextFormat(0).color, 0x00FF00u);
}

TEST(TextFieldLayout, WrapsAtTheFieldWidth) {
  TextField t;
  t.setDefaultTextFormat(sized(16));
  t.setText("The little duckling walked down to the pond to see the big wide world");
  EXPECT_EQ(t.numLines(), 1);
  double oneLine = t.textWidth();
  t.setFieldWidth(120);
  t.setWordWrap(true);
  EXPECT_GT(t.numLines(), 3);
  EXPECT_LE(t.textWidth(), 116.0);
  EXPECT_LT(t.textWidth(), oneLine);
  EXPECT_GT(t.textHeight(), 3 * 16.0);
  // Explicit line breaks count as lines without wrapping too.
  TextField m;
  m.setText("one\ntwo\nthree");
  EXPECT_EQ(m.numLines(), 3);
}

TEST(TextFieldLayout, MeasurementScalesLinearlyWithTheFontSize) {
  // Sharp text under a 10x scale relies on a small field laying out exactly like a large one.
  TextField small, large;
  small.setDefaultTextFormat(sized(3));
  large.setDefaultTextFormat(sized(30));
  const char* text = "Quack quack, said the mother duck to her seven ducklings.";
  small.setText(text);
  large.setText(text);
  EXPECT_NEAR(large.textWidth(), 10 * small.textWidth(), 0.01 * large.textWidth());
  EXPECT_NEAR(large.textHeight(), 10 * small.textHeight(), 0.01 * large.textHeight());
  small.setWordWrap(true), large.setWordWrap(true);
  small.setFieldWidth(4 + 40), large.setFieldWidth(4 + 400);
  EXPECT_EQ(small.numLines(), large.numLines());
  EXPECT_GT(small.numLines(), 1);
}

TEST(TextFieldLayout, PrefixBreaksWhereTheFullTextBreaks) {
  // A highlighted copy holding a prefix of the words (and a trailing blank) must break its lines
  // exactly where the full text does.
  const std::string full = "Little duckling swims in the pond and sings a happy song all day long";
  TextField whole, prefix;
  for (TextField* t : {&whole, &prefix}) {
    t->setDefaultTextFormat(sized(3));
    t->setWordWrap(true);
    t->setFieldWidth(4 + 30);
  }
  whole.setText(full);
  for (std::size_t cut = full.find(' '); cut != std::string::npos; cut = full.find(' ', cut + 1)) {
    prefix.setText(full.substr(0, cut + 1));
    for (int i = 0; i < static_cast<int>(cut); ++i) {
      ASSERT_DOUBLE_EQ(prefix.getCharBoundaries(i).y, whole.getCharBoundaries(i).y)
          << "prefix of " << cut << " characters, character " << i;
    }
  }
}

TEST(TextFieldLayout, AutoSizeMovesTheBoxWithTheText) {
  struct Case {
    AutoSize mode;
    double expectedX;  // after the box grows from width 100 at x = 50
  };
  const char* text = "a longer line of text than fits";
  TextField probe;
  probe.setDefaultTextFormat(sized(20));
  probe.setText(text);
  double w = probe.textWidth() + 4;
  ASSERT_GT(w, 100);
  const Case cases[] = {{AutoSize::Left, 50}, {AutoSize::Center, 50 - (w - 100) / 2},
                        {AutoSize::Right, 50 - (w - 100)}};
  for (auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    TextField t;
    t.setX(50);
    t.setDefaultTextFormat(sized(20));
    t.setFieldWidth(100);
    t.setText(text);
    t.setAutoSize(c.mode);
    EXPECT_NEAR(t.fieldWidth(), w, 1e-6);
    EXPECT_NEAR(t.fieldHeight(), t.textHeight() + 4, 1e-6);
    EXPECT_NEAR(t.x(), c.expectedX, 1e-6);
    // Shrinking moves it back the same way.
    t.setText("");
    t.setText(text);
    EXPECT_NEAR(t.x(), c.expectedX, 1e-6);
  }
  // With wrapping the width stays and the height follows the lines.
  TextField wrapped;
  wrapped.setDefaultTextFormat(sized(20));
  wrapped.setWordWrap(true);
  wrapped.setFieldWidth(100);
  wrapped.setAutoSize(AutoSize::Left);
  wrapped.setText("a longer line of text than fits");
  EXPECT_DOUBLE_EQ(wrapped.fieldWidth(), 100);
  EXPECT_GT(wrapped.numLines(), 1);
  EXPECT_NEAR(wrapped.fieldHeight(), wrapped.textHeight() + 4, 1e-6);
}

TEST(TextFieldLayout, CharacterBoundsFollowLinesAndAlignment) {
  TextField t;
  t.setDefaultTextFormat(sized(20));
  t.setText("ab\ncd");
  Rect a = t.getCharBoundaries(0), b = t.getCharBoundaries(1), c = t.getCharBoundaries(3);
  EXPECT_NEAR(a.x, 2, 1e-9);  // the gutter
  EXPECT_GT(b.x, a.x);
  EXPECT_GT(a.width, 0);
  EXPECT_GT(c.y, a.y + 15);
  EXPECT_TRUE(t.getCharBoundaries(5).isEmpty());
  EXPECT_TRUE(t.getCharBoundaries(-1).isEmpty());

  TextField centred;
  TextFormat f = sized(20);
  f.align = TextAlign::Center;
  centred.setDefaultTextFormat(f);
  centred.setFieldWidth(300);
  centred.setText("ab");
  Rect ca = centred.getCharBoundaries(0);
  EXPECT_NEAR(ca.x - 2, (296 - centred.textWidth()) / 2, 0.5);
}

TEST(TextFieldLayout, MeasuresTheSameUnderAnotherLocale) {
  // Decimal commas and another default language must not change sizes or line breaks.
  auto measure = [] {
    TextField t;
    t.setDefaultTextFormat(sized(13.5));
    t.setWordWrap(true);
    t.setFieldWidth(90.5);
    t.setText("Three little pigs, 3.5 houses and one big bad wolf");
    return std::make_tuple(t.textWidth(), t.textHeight(), t.numLines());
  };
  auto inC = measure();
  std::string previous = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "fr_FR.UTF-8")) GTEST_SKIP() << "no French locale installed";
  auto inFrench = measure();
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(inC, inFrench);
}

TEST(TextFieldLayout, AutoSizeThatStartsMovingTheBoxMeasuresFromItsSettledWidth) {
  // A left auto-sized field sizes its box when it is next read; switching it to centre or right
  // auto-size must start from the box its text made, not from the width set before the text.
  const char* text = "a longer line of text than fits";
  for (AutoSize mode : {AutoSize::Center, AutoSize::Right}) {
    SCOPED_TRACE(static_cast<int>(mode));
    TextField t;
    t.setX(50);
    t.setDefaultTextFormat(sized(20));
    t.setFieldWidth(100);
    t.setAutoSize(AutoSize::Left);
    t.setText(text);
    t.setAutoSize(mode);
    EXPECT_NEAR(t.x(), 50, 1e-9);
    EXPECT_GT(t.fieldWidth(), 100);
  }
}

// Everything that a field's layout is built from, as a field can be given it.
struct Content {
  std::string text = "The duckling swam to the middle of the pond and looked about";
  TextFormat format = sized(14);
  std::optional<std::pair<int, TextFormat>> range;  // from a character to the end
  double width = 150;
  bool wrap = true;
  AutoSize autoSize = AutoSize::Left;

  void applyTo(TextField& t) const {
    t.setDefaultTextFormat(format);
    t.setWordWrap(wrap);
    t.setAutoSize(autoSize);
    t.setFieldWidth(width);
    t.setText(text);
    if (range) t.setTextFormat(range->second, range->first);
  }
};

struct Measures {
  double textWidth, textHeight, boxWidth, boxHeight, lastCharX, lastCharY, inkWidth;
  int lines;
  bool operator==(const Measures&) const = default;
};

Measures measure(const TextField& t) {
  Rect last = t.getCharBoundaries(t.length() - 1);
  return {t.textWidth(), t.textHeight(), t.fieldWidth(), t.fieldHeight(),
          last.x,        last.y,         t.textBounds().width, t.numLines()};
}

// What a field with that content measures when no other field lays it out.
Measures measuredAlone(const Content& c) {
  const auto before = TextField::layoutsBuilt();
  TextField alone;
  c.applyTo(alone);
  Measures m = measure(alone);
  EXPECT_GT(TextField::layoutsBuilt(), before) << "the field laid its own text out";
  return m;
}

TEST(TextFieldSharedLayout, EqualContentSharesAndAnyChangeLaysOutAfresh) {
  const Content base;
  const Measures baseAlone = measuredAlone(base);
  TextFormat bigger = sized(20), red;
  red.color = 0xFF0000;
  struct Case {
    const char* name;
    std::function<void(Content&)> change;
  };
  const Case cases[] = {
      {"text", [](Content& c) { c.text += " again"; }},
      {"default format", [&](Content& c) { c.format = bigger; }},
      {"a range's format", [&](Content& c) { c.range = {{20, bigger}}; }},
      {"a range's colour only", [&](Content& c) { c.range = {{20, red}}; }},
      {"width", [](Content& c) { c.width = 90; }},
      {"wrap", [](Content& c) { c.wrap = false; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Content changed = base;
    c.change(changed);
    const Measures changedAlone = measuredAlone(changed);
    TextField a, b;
    base.applyTo(a);
    base.applyTo(b);
    const auto built = TextField::layoutsBuilt();
    EXPECT_TRUE(a.sharesLayoutWith(b));
    EXPECT_LE(TextField::layoutsBuilt(), built + 1) << "one layout for both fields";
    changed.applyTo(b);
    EXPECT_FALSE(b.sharesLayoutWith(a));
    EXPECT_EQ(measure(b), changedAlone);
    EXPECT_EQ(measure(a), baseAlone);
    // The change undone finds the first field's layout again.
    base.applyTo(b);
    EXPECT_TRUE(b.sharesLayoutWith(a));
  }
  // A wider box shifts the lines of a centred text without wrap or auto-size, not their shapes.
  Content centred;
  centred.wrap = false;
  centred.autoSize = AutoSize::None;
  centred.format.align = TextAlign::Center;
  centred.width = 900;
  Content wider = centred;
  wider.width = 1000;
  TextField narrow, wide;
  centred.applyTo(narrow);
  wider.applyTo(wide);
  EXPECT_FALSE(narrow.sharesLayoutWith(wide));
  EXPECT_NEAR(wide.getCharBoundaries(0).x - narrow.getCharBoundaries(0).x, 50, 1e-6);
}

TEST(TextFieldSharedLayout, ALayoutOutlivesTheFieldThatBuiltItAndGoesWithTheLast) {
  Content c;
  c.text = "Mother duck counted her eggs, one, two, three, four";
  const Measures alone = measuredAlone(c);
  auto first = std::make_unique<TextField>();
  TextField second;
  c.applyTo(*first);
  c.applyTo(second);
  ASSERT_TRUE(first->sharesLayoutWith(second));
  first.reset();
  EXPECT_EQ(measure(second), alone);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 200);
  cairo_t* cr = cairo_create(surface);
  second.renderTo(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  // With no field holding it, the layout is gone: the next field lays the text out again.
  second.setText("");
  const auto built = TextField::layoutsBuilt();
  TextField third;
  c.applyTo(third);
  EXPECT_EQ(measure(third), alone);
  EXPECT_GT(TextField::layoutsBuilt(), built);
}

TEST(TextFieldSharedLayout, TheSharedEntriesStayBoundedAsTextsComeAndGo) {
  TextField t;
  t.setAutoSize(AutoSize::Left);
  for (int i = 0; i < 2000; ++i) {
    t.setText("word " + std::to_string(i));
    (void)t.fieldHeight();
  }
  EXPECT_LT(TextField::sharedLayoutEntries(), 300u);
}

TEST(TextFieldSharedLayout, RegisteredFontsLayTheSharedTextOutAgain) {
  // A font name that means nothing yet falls back; once registered, both fields redo the
  // layout in the registered family and share the new one.
  TextFormat f = sized(20);
  f.font = "SharedLayoutMono";
  TextField a, b;
  for (TextField* t : {&a, &b}) {
    t->setDefaultTextFormat(f);
    t->setText("iiiii");
  }
  ASSERT_TRUE(a.sharesLayoutWith(b));
  const double before = a.textWidth();
  FontRegistry::instance().registerFontFamily("SharedLayoutMono", "DejaVu Sans Mono");
  EXPECT_GT(b.textWidth(), before + 10) << "a monospaced i is wider";
  EXPECT_TRUE(a.sharesLayoutWith(b));
  EXPECT_DOUBLE_EQ(a.textWidth(), b.textWidth());
}

TEST(TextFieldGlyphs, ChineseHasNoMissingGlyphs) {
  TextField t;
  t.setDefaultTextFormat(sized(24));
  t.setText("小鸭子在池塘里游泳，唱着快乐的歌。");
  EXPECT_EQ(t.unknownGlyphCount(), 0);
  // A font name that nothing serves falls back to the installed families.
  TextFormat f;
  f.font = "SomeMissingFont";
  t.setTextFormat(f);
  EXPECT_EQ(t.unknownGlyphCount(), 0);
  EXPECT_GT(t.textWidth(), 10 * 24);
}

TEST(TextFieldGlyphs, InvalidUtf8IsReplacedAndTraced) {
  testing::TraceCapture traces;
  TextField t;
  t.setText(std::string("ok\xff\xfe end", 8));
  EXPECT_TRUE(traces.contains("invalid UTF-8"));
  EXPECT_GT(t.length(), 4);
  EXPECT_EQ(t.numLines(), 1);
}

TEST(FontRegistryTest, RegistersFilesAndFamilies) {
  auto& fonts = FontRegistry::instance();
  ASSERT_TRUE(std::filesystem::exists(kDejaVuBold));
  EXPECT_TRUE(fonts.registerFontFile("Font2", kDejaVuBold));
  EXPECT_EQ(fonts.familyFor("Font2"), "DejaVu Sans");
  fonts.registerFontFamily("Chinese", "WenQuanYi Micro Hei");
  EXPECT_EQ(fonts.familyFor("Chinese"), "WenQuanYi Micro Hei");
  EXPECT_EQ(fonts.familyFor("Unregistered"), "Unregistered");
  bool sawFile = false, sawFamily = false;
  for (auto& f : fonts.enumerateFonts()) {
    if (f.fontName == "Font2") sawFile = f.file == kDejaVuBold && f.bold;
    if (f.fontName == "Chinese") sawFamily = f.file.empty();
  }
  EXPECT_TRUE(sawFile);
  EXPECT_TRUE(sawFamily);

  // A field using the registered name measures like one asking for the family in bold.
  TextField named, direct;
  TextFormat a = sized(20), b = sized(20);
  a.font = "Font2";
  b.font = "DejaVu Sans";
  b.bold = true;
  named.setDefaultTextFormat(a);
  direct.setDefaultTextFormat(b);
  named.setText("Bold words");
  direct.setText("Bold words");
  EXPECT_NEAR(named.textWidth(), direct.textWidth(), 0.01);
}

TEST(FontRegistryTest, BadFontFilesAreRefusedWithATrace) {
  testing::TraceCapture traces;
  auto path = std::filesystem::temp_directory_path() / "storyapp_not_a_font.ttf";
  std::ofstream(path) << "this is not a font";
  auto& fonts = FontRegistry::instance();
  EXPECT_FALSE(fonts.registerFontFile("Broken", path.string()));
  EXPECT_FALSE(fonts.registerFontFile("Missing", "/nonexistent/font.ttf"));
  EXPECT_FALSE(fonts.has("Broken"));
  EXPECT_FALSE(fonts.has("Missing"));
  EXPECT_EQ(traces.count("fonts:"), 2);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace plat
