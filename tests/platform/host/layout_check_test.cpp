// The layout check on small stages: each kind of fault is found and named once, and what no one
// sees (hidden, transparent, scrolled away, covered by an opaque panel) is never counted.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/display/container.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/host/layout_check.h"
#include "platform/loop/runtime.h"

namespace plat::host {
namespace {

// A 400x300 stage holding a "menu" sprite; texts are 20-pixel DejaVu Sans.
class LayoutCheckTest : public ::testing::Test {
 public:
  // The `menu` sprite is named and put on the stage before a test adds anything, so the paths in
  // the reports start with `menu.` and the tests differ only in what they build under it.
  LayoutCheckTest() : runtime_(RuntimeOptions{true, 400, 300, 60}) {
    menu_ = std::make_shared<Sprite>();
    menu_->setName("menu");
    runtime_.stage().addChild(menu_);
  }

  // The field is already attached when it is returned, to `parent` if given and else to `menu_`.
  // The layout is only judged when `faults()` runs, so a test may still change wrapping, size
  // mode, visibility or name on the returned field.
  std::shared_ptr<TextField> text(const std::string& name, const std::string& s, double x,
                                  double y, double w = 150, double h = 40,
                                  DisplayObjectContainer* parent = nullptr) {
    auto t = std::make_shared<TextField>();
    t->setName(name);
    TextFormat f;
    f.font = "DejaVu Sans";
    f.size = 20;
    t->setDefaultTextFormat(f);
    t->setFieldWidth(w);
    t->setFieldHeight(h);
    t->setText(s);
    t->setX(x);
    t->setY(y);
    (parent ? parent : menu_.get())->addChild(t);
    return t;
  }

  // The rectangle is drawn from the local origin and then moved, so x and y are its place within
  // `menu_`. It is added as the last child and so lies above the fields made before it and below
  // those made after: the order of calls in a test decides what it covers.
  std::shared_ptr<Sprite> panel(double x, double y, double w, double h, double alpha = 1) {
    auto p = std::make_shared<Sprite>();
    p->graphics().beginFill(0x3366CC, alpha);
    p->graphics().drawRect(0, 0, w, h);
    p->graphics().endFill();
    p->setX(x);
    p->setY(y);
    menu_->addChild(p);
    return p;
  }

  // Without words only the stage itself can show that a text is an id, as when it equals the name
  // of an object there.
  std::vector<std::string> faults(LayoutWords words = {}) {
    return layoutFaults(runtime_.stage(), words);
  }

  // This is a substring search, so an expected text may leave out the path or a number. It can't
  // tell how many faults there are, which is why the tests also check the size.
  static bool mentions(const std::vector<std::string>& lines, const std::string& what) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(what) != std::string::npos; });
  }

  Runtime runtime_;
  std::shared_ptr<Sprite> menu_;
};

TEST_F(LayoutCheckTest, TextsThatFitSideBySidePass) {
  text("title", "Hello", 10, 10);
  text("other", "Bonjour", 200, 10);
  // On one line this sentence is wider than its 200-pixel box. Wrapping moves the rest to further
  // lines, for which 120 pixels of height are enough.
  auto wrapped = text("story", "Once upon a time there was a goose", 10, 100, 200, 120);
  wrapped->setWordWrap(true);
  wrapped->setMultiline(true);
  EXPECT_EQ(faults(), std::vector<std::string>{});
}

TEST_F(LayoutCheckTest, EachFaultIsNamedWithItsPathAndText) {
  struct Case {
    const char* what;
    // The fixture is passed in because the table's lambdas capture nothing. Its helpers are public
    // for this: through a plain `LayoutCheckTest&`, the derived test class could not reach
    // protected ones.
    std::function<void(LayoutCheckTest&)> build;
    const char* expected;
  };
  const Case cases[] = {
      {"too wide", [](LayoutCheckTest& t) { t.text("label", "A much longer label", 10, 10, 60); },
       "menu.label \"A much longer label\": the text is cut at the right of its 60x40 box"},
      {"too tall",
       [](LayoutCheckTest& t) {
         // With wrapping on, the words no longer run past the right edge but need more lines than
         // 40 pixels hold, so the single fault is at the bottom.
         auto f = t.text("label", "one two three four five six", 10, 10, 80, 40);
         f->setWordWrap(true);
         f->setMultiline(true);
       },
       "the text is cut at the bottom of its 80x40 box"},
      {"off the stage",
       [](LayoutCheckTest& t) {
         // Auto-sizing lets the box grow with the text, so the box cuts nothing. From x 350 only
         // 50 pixels are left before the stage ends at 400, and the word needs more.
         t.text("label", "Goodbye", 350, 10)->setAutoSize(AutoSize::Left);
       },
       "menu.label \"Goodbye\": the text runs off the stage"},
      {"overlapping",
       [](LayoutCheckTest& t) {
         // The second field starts 20 pixels right of the first and 5 below, so the words collide.
         // The pair is reported once, under the field drawn first.
         t.text("a", "Hello", 10, 10);
         t.text("b", "World", 30, 15);
       },
       "menu.a \"Hello\": overlaps menu.b \"World\""},
      {"an instance name", [](LayoutCheckTest& t) { t.text("label", "menu", 10, 10); },
       "menu.label \"menu\": the text is an internal id"},
      {"a missing glyph", [](LayoutCheckTest& t) { t.text("label", "\xF4\x8F\xBF\xBD", 10, 10); },
       "glyph(s) drawn from the missing-glyph box"},
  };
  for (const Case& c : cases) {
    // The cases share one stage, so the fields of the last case must go first or their faults
    // would be counted again here.
    menu_->removeChildren();
    c.build(*this);
    auto found = faults();
    // Exactly one fault also proves that a case does not set off a second kind, such as a cut text
    // that runs off the stage as well.
    EXPECT_EQ(found.size(), 1u) << c.what << ": " << ::testing::PrintToString(found);
    EXPECT_TRUE(mentions(found, c.expected)) << c.what << ": " << ::testing::PrintToString(found);
  }
}

TEST_F(LayoutCheckTest, IdsOfTheAppAndSymbolNamesAreFaultsOtherTextsAreNot) {
  text("a", "fairyTales", 10, 10);
  // The 250-pixel field gives the long name room, so that being an id is its only fault.
  text("b", "PlayBtnSymbol", 10, 60, 250);
  text("c", "Fairy tales", 10, 110);
  text("d", "fr", 10, 160);
  // A key, or an instance name, that the current language also gives people as a text.
  text("e", "Tracing", 200, 10)->setName("Tracing");
  LayoutWords words;
  // `Tracing` is in both lists and is also the name of its own field, yet it must pass: a text
  // meant for people outweighs both reasons to call it an id.
  words.ids = {"fairyTales", "fr", "Tracing"};
  words.texts = {"Tracing", "Fairy tales"};
  words.isSymbol = [](const std::string& s) { return s == "PlayBtnSymbol"; };
  auto found = faults(words);
  // Five fields give three faults: `a` and `d` through the ids and `b` through `isSymbol`. The
  // count is what shows that `c` and `e` pass.
  EXPECT_EQ(found.size(), 3u) << ::testing::PrintToString(found);
  EXPECT_TRUE(mentions(found, "menu.a \"fairyTales\": the text is an internal id"));
  EXPECT_TRUE(mentions(found, "menu.b \"PlayBtnSymbol\": the text is an internal id"));
  EXPECT_TRUE(mentions(found, "menu.d \"fr\": the text is an internal id"));
}

TEST_F(LayoutCheckTest, WhatNoOneSeesIsNotChecked) {
  // The table above reports this same label as cut in a 60-pixel box, so at 40 pixels it would be
  // a fault if it were visible.
  text("hidden", "A much longer label", 10, 10, 40)->setVisible(false);
  text("clear", "A much longer label", 10, 60, 40)->setAlpha(0);
  // Scrolled out of a 100x50 window.
  auto strip = std::make_shared<Sprite>();
  strip->setName("strip");
  // The window shows x 0 to 100 of the strip, while the field inside starts at x 300, so no part
  // of it is seen.
  strip->setScrollRect(Rect{0, 0, 100, 50});
  strip->setY(200);
  menu_->addChild(strip);
  text("away", "A much longer label", 300, 0, 40, 40, strip.get());
  // Under an opaque panel drawn after it: both the long label and the overlap are hidden.
  text("under", "A much longer label", 200, 100, 60);
  text("top", "World", 210, 105);
  // The panel spans 190 to 390 across and 90 to 170 down, which takes in both fields. It has to be
  // added after them, since only what is drawn later can hide them.
  panel(190, 90, 200, 80);
  EXPECT_EQ(faults(), std::vector<std::string>{});
}

TEST_F(LayoutCheckTest, AHighlightOrShadowOfTheSameWordsIsNoOverlap) {
  text("page", "Down by the pond, by reeds", 10, 10, 380, 80);
  // The phrase has the same place and box as the page and repeats its opening words, as a coloured
  // highlight does. Sharing those words is what keeps the pair from being an overlap.
  text("phrase", "Down by the pond,", 10, 10, 380, 80)->setTextFormat([] {
    TextFormat f;
    f.color = 0xFFFF00;
    return f;
  }());
  text("title", "Hello", 10, 200);
  // A shadow is the same text moved by 2 pixels.
  text("shadow", "Hello", 12, 202);
  EXPECT_EQ(faults(), std::vector<std::string>{});
  // Other words in the same place are an overlap.
  text("other", "Up by the hill", 10, 10, 380, 80);
  // Only a mention is checked, not a count, because the new field lies over both the page and the
  // phrase.
  EXPECT_TRUE(mentions(faults(), "overlaps menu.other"));
}

TEST_F(LayoutCheckTest, ATranslucentPanelHidesNothing) {
  text("a", "Hello", 10, 10);
  // The panel covers `a` at half opacity and is drawn before `b`. An opaque one would hide `a` and
  // leave nothing for `b` to overlap.
  panel(0, 0, 200, 100, 0.5);
  text("b", "World", 30, 15);
  auto found = faults();
  EXPECT_EQ(found.size(), 1u) << ::testing::PrintToString(found);
  EXPECT_TRUE(mentions(found, "overlaps menu.b"));
}

TEST_F(LayoutCheckTest, AScrollWindowCutsTextsWithoutAFault) {
  // A strip item half scrolled out: its text is cut by the window, not by the stage.
  auto strip = std::make_shared<Sprite>();
  strip->setName("strip");
  strip->setScrollRect(Rect{0, 0, 100, 50});
  menu_->addChild(strip);
  // The item starts at 60 in a window 100 wide, so 40 pixels of it show. Auto-sizing rules out a
  // cut by its own box, which leaves the window as the only thing that cuts it.
  text("item", "Goodbye", 60, 0, 150, 40, strip.get())->setAutoSize(AutoSize::Left);
  EXPECT_EQ(faults(), std::vector<std::string>{});
}

TEST_F(LayoutCheckTest, DumpListsShownObjectsWithPathsBoundsAndTexts) {
  // The line break must come out as a backslash and an n, so that each object stays on one line of
  // the dump.
  text("title", "Hello\nthere", 10, 20, 150, 60)->setMultiline(true);
  text("ghost", "Unseen", 10, 100)->setVisible(false);
  panel(0, 200, 50, 40);
  auto lines = dumpStage(runtime_.stage());
  EXPECT_TRUE(mentions(lines, "menu sprite "));
  EXPECT_TRUE(mentions(lines, "menu.title text 10,20 150x60 box 150x60 \"Hello\\nthere\""))
      << ::testing::PrintToString(lines);
  // An object without a name is listed by its kind in square brackets, so its path still has a
  // part for it.
  EXPECT_TRUE(mentions(lines, "menu.[sprite] sprite 0,200 50x40"))
      << ::testing::PrintToString(lines);
  EXPECT_FALSE(mentions(lines, "ghost"));
}

}  // namespace
}  // namespace plat::host
