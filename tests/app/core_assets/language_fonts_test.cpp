// UI texts and fonts: reading the UI text file (duplicates, escapes, missing attributes, the
// asynchronous load), safe lookups, and initFont's formatting rules.
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "core_assets_fixture.h"
#include "platform/display/text_field.h"
#include "platform/io/xml.h"
#include "support/trace_capture.h"
#include "support/expect_missing.h"

namespace app::testing {
namespace {

// Feeds small XML and JSON texts to the language tables and the font loader, then checks the
// globals, the returned records and the text field. The language tests read the XML directly
// through Language::read or from a file that arrives on a later frame. The font tests load a font
// movie first and then call initFont on a field. The two sides meet in Global::customFont and
// Global::customFontClass, which reading the texts fills for the current language and initFont
// uses when a call names no font.
const char* kTexts = R"(<?xml version="1.0" encoding="UTF-8"?>
<anything>
  <en customFont="Storybook Sans" customFontClass="SansClass">
    <Block name="Loading Screen"><Entry name="loading" size="40">Early</Entry></Block>
    <Block name="Loading Screen">
      <Entry name="loading" size="40">First</Entry>
      <Entry name="loading" size="44">Loading...</Entry>
      <Entry name="arrows">a &amp;lt b &amp;lt c</Entry>
    </Block>
    <Block name="Main Panel"><Entry name="Free" size="28">Free</Entry></Block>
  </en>
  <fr customFont="Storybook Sans">
    <Block name="Loading Screen"><Entry name="loading" size="40">Chargement...</Entry></Block>
  </fr>
</anything>)";

// Both classes point at the same family, so only fontName tells them apart in the checks.
const char* kFontMovie = R"({"version": 1, "symbols": {}, "fonts": {
  "SansClass": {"fontName": "Storybook Sans", "family": "DejaVu Sans"},
  "Linotte_BoldClass": {"fontName": "Linotte-Bold", "family": "DejaVu Sans"}}})";

class LanguageTest : public CoreAssetsTest {
 protected:
  // A failed ASSERT leaves only this helper; the calling test runs on, with the tables unread.
  void readTexts(const char* xml) {
    auto doc = plat::parseXml(xml);
    ASSERT_TRUE(doc.ok) << doc.error;
    Language::read(doc.root);
  }
};

TEST_F(LanguageTest, LaterBlocksAndEntriesReplaceEarlierOnesAndTheFirstEscapeIsDecoded) {
  readTexts(kTexts);
  const auto& en = Global::appTexts.at("en");
  // Three entries compete for "loading": Early in the first block of this name, then First and
  // Loading... in the second. The last one is kept, together with its own size 44.
  ASSERT_EQ(en.count("Loading Screen"), 1u);
  const auto& loading = en.at("Loading Screen");
  EXPECT_EQ(loading.count("loading"), 1u);
  EXPECT_EQ(loading.at("loading").text, "Loading...");
  EXPECT_EQ(loading.at("loading").size, "44");
  // The XML parser turns each &amp; into &, giving "a &lt b &lt c" without semicolons; Language
  // then decodes one of the two.
  EXPECT_EQ(loading.at("arrows").text, "a < b &lt c") << "only the first \"&lt\" becomes \"<\"";
  EXPECT_EQ(loading.at("arrows").size, "") << "no size attribute";
  EXPECT_EQ(Global::fontNames.at("en").customFontClass, "SansClass");
  EXPECT_EQ(Global::fontNames.at("fr").customFont, "Storybook Sans");
  EXPECT_EQ(Global::fontNames.at("fr").customFontClass, "") << "missing attribute";
  // The current language's font pair and table are taken at once.
  EXPECT_EQ(Global::customFont, "Storybook Sans");
  EXPECT_EQ(Global::customFontClass, "SansClass");
  EXPECT_EQ(Language::getText(Language::LOADINGSCREEN, "loading").text, "Loading...");
}

TEST_F(LanguageTest, TheFileLoadsOnALaterFrameAndALanguageChangeSwitchesTables) {
  put(appDir, "AppXMLs/langXML.xml", kTexts);
  Language::init();
  EXPECT_TRUE(Global::appTexts.empty()) << "nothing is read inside init";
  // Time moves only when frames() advances the manual clock, so the load cannot finish before this
  // call.
  frames(2);
  ASSERT_EQ(Global::appTexts.size(), 2u);
  Global::currentLanguage = "fr";
  // The new code must be in place before these two calls, since they switch to whatever language
  // is current.
  Global::setLangFont();
  Language::applyCurrentLanguage();
  EXPECT_EQ(Language::getText(Language::LOADINGSCREEN, "loading").text, "Chargement...");
  // French has no customFontClass attribute, so the SansClass taken for English must not linger.
  EXPECT_EQ(Global::customFontClass, "");
}

TEST_F(LanguageTest, MissingFileOrTextsGiveEmptyRecordsAndTraces) {
  // The texts asked for below are absent on purpose; lines containing this text are still traced
  // but do not count as strict errors.
  plat::testing::ExpectMissing missing("Language: no text");
  plat::testing::TraceCapture traces;
  Language::init();  // no file in the application folder
  frames(2);
  EXPECT_TRUE(Global::appTexts.empty());
  EXPECT_TRUE(traces.contains("was not read"));
  TextEntry none = Language::getText(Language::NO_INTERNET, "Okay");
  EXPECT_EQ(none.text, "");
  EXPECT_EQ(none.size, "");
  EXPECT_TRUE(traces.contains("no text block \"No Internet\""));
  // Now the block exists but the entry does not, which has a message of its own naming both.
  readTexts(kTexts);
  EXPECT_EQ(Language::getText(Language::_MAINPANEL, "Tracing").text, "");
  EXPECT_TRUE(traces.contains("no text \"Tracing\" in block \"Main Panel\""));
  // getText answers a missing text with an empty record, so hasText is the way to learn whether
  // the entry is there.
  EXPECT_TRUE(Language::hasText(Language::_MAINPANEL, "Free"));
  EXPECT_FALSE(Language::hasText(Language::_MAINPANEL, "Tracing"));
}

// Loads the font movie and sets the global font pair before each test, so initFont calls that name
// no font use Storybook Sans through SansClass.
class InitFontTest : public CoreAssetsTest {
 protected:
  void SetUp() override {
    CoreAssetsTest::SetUp();
    put(appDir, "AppSWFs/LoadFonts.json", kFontMovie);
    Global::customFont = "Storybook Sans";
    Global::customFontClass = "SansClass";
    fonts.init();
    frames(2);
    // After a fatal failure in SetUp GoogleTest skips the test body, so the tests can count on a
    // loaded movie.
    ASSERT_TRUE(fonts.loaded());
  }
  std::shared_ptr<plat::TextField> field() {
    auto f = std::make_shared<plat::TextField>();
    f->setFieldWidth(400);
    f->setFieldHeight(120);
    return f;
  }
  // Destroyed with the fixture, after TearDown has already reset the runtime, so its destructor
  // must not need one.
  LoadFont fonts;
};

TEST_F(InitFontTest, FormatsTheFieldAndCentresItOncePerCall) {
  auto f = field();
  f->setY(10);
  auto out = fonts.initFont(f, TextEntry{"Hello", "30", ""});
  EXPECT_EQ(out, f);
  const auto& fmt = f->defaultTextFormat();
  EXPECT_EQ(fmt.font.value_or(""), "Storybook Sans");
  EXPECT_EQ(fmt.size.value_or(0), 30);
  EXPECT_EQ(fmt.leading.value_or(0), 0) << "no line spacing asked";
  EXPECT_EQ(f->text(), "Hello");
  EXPECT_TRUE(f->embedFonts());
  EXPECT_TRUE(f->wordWrap());
  EXPECT_FALSE(f->selectable());
  EXPECT_FALSE(f->border());
  EXPECT_FALSE(f->mouseEnabled());
  // Half the spare height, positive because the field is taller than its one line. With a height
  // of 120 and a text height of 36 the shift would be 42, and y would go from 10 to 52, then 94,
  // and stay at 94 on the update call.
  const double shift = (f->height() - f->textHeight()) / 2;
  EXPECT_GT(shift, 0);
  EXPECT_NEAR(f->y(), 10 + shift, 1e-9);
  fonts.initFont(f, TextEntry{"Hello", "30", ""});
  EXPECT_NEAR(f->y(), 10 + 2 * shift, 1e-9) << "isUpdate false moves the field down again";
  fonts.initFont(f, TextEntry{"Hello", "30", ""}, "", "", "", true);
  EXPECT_NEAR(f->y(), 10 + 2 * shift, 1e-9) << "isUpdate true leaves it";
  EXPECT_TRUE(plat::FontRegistry::instance().has("Storybook Sans"));
  EXPECT_EQ(plat::FontRegistry::instance().familyFor("Storybook Sans"), "DejaVu Sans");
}

TEST_F(InitFontTest, ColourLineSpacingNumbersAndExplicitFonts) {
  auto f = field();
  fonts.initFont(f, TextEntry{"a", "20", ""}, "0xFF0000");
  EXPECT_EQ(f->defaultTextFormat().color.value_or(0), 0xFF0000u);
  fonts.initFont(f, TextEntry{"b", "20", "6"}, "", "", "", true);
  EXPECT_EQ(f->defaultTextFormat().color.value_or(0), 0xFF0000u) << "empty colour keeps it";
  // The third member of the entry is the line spacing as text: "6" becomes a leading of 6.
  EXPECT_EQ(f->defaultTextFormat().leading.value_or(0), 6);
  // The gate's digits: a number shown as its text, in the gate's fixed font.
  fonts.initFont(f, TextEntry::ofNumber(7, 60), "0x0066FF", "Linotte-Bold", "Linotte_BoldClass");
  EXPECT_EQ(f->text(), "7");
  EXPECT_EQ(f->defaultTextFormat().size.value_or(0), 60);
  EXPECT_EQ(f->defaultTextFormat().font.value_or(""), "Linotte-Bold");
  EXPECT_EQ(f->defaultTextFormat().color.value_or(0), 0x0066FFu);
  // Numbers are written in their short form: 7 gives "7" and 0.5 gives "0.5", without padding
  // zeros.
  EXPECT_EQ(TextEntry::ofNumber(0.5, 35).text, "0.5");
  // No size reads as 0.
  fonts.initFont(f, TextEntry{"c", "", ""}, "", "", "", true);
  // The fallback is -1 so that a size set to 0 can be told from a size never set.
  EXPECT_EQ(f->defaultTextFormat().size.value_or(-1), 0);
}

TEST_F(InitFontTest, WithoutTheFontClassTheFieldIsLeftAndANewOneReturned) {
  plat::testing::TraceCapture traces;
  auto f = field();
  f->setText("before");
  f->setY(5);
  struct Case {
    const char* what;
    LoadFont* loader;
    const char* fontClass;
  };
  // init() is never called on this loader, so even SansClass, which the globals name and the
  // fixture's loader has, is not found through it.
  LoadFont notLoaded;
  for (Case c : {Case{"unknown class", &fonts, "NoSuchClass"},
                 Case{"font movie not loaded", &notLoaded, ""}}) {
    auto out = c.loader->initFont(f, TextEntry{"after", "30", ""}, "0xFF0000", "", c.fontClass);
    ASSERT_TRUE(out) << c.what;
    // Callers must go on with the returned field: on failure it is a new, empty one, while the
    // field passed in keeps its text and position.
    EXPECT_NE(out, f) << c.what;
    EXPECT_EQ(out->text(), "") << c.what;
    EXPECT_EQ(f->text(), "before") << c.what;
    EXPECT_EQ(f->y(), 5) << c.what;
  }
  // A language without a font class: initFont without explicit fonts finds none.
  Global::customFontClass = "";
  EXPECT_NE(fonts.initFont(f, TextEntry{"after", "30", ""}), f);
}

TEST_F(InitFontTest, BrokenFontMovieLeavesEveryFieldAsItIs) {
  plat::testing::TraceCapture traces;
  // Overwrites the movie that SetUp wrote. The fixture's loader has read the good one already, so
  // a second loader is needed to meet the broken text.
  put(appDir, "AppSWFs/LoadFonts.json", "{broken");
  LoadFont broken;
  broken.init();
  frames(2);
  EXPECT_FALSE(broken.loaded());
  EXPECT_TRUE(traces.contains("LoadFont"));
  auto f = field();
  // The fixture's loader has made Storybook Sans known by now, yet this call still fails: what
  // counts is the movie of the loader that is asked.
  EXPECT_NE(broken.initFont(f, TextEntry{"x", "20", ""}), f);
}

}  // namespace
}  // namespace app::testing
