// The shipped UI text file and font movie: every block and key the screens read in all four
// languages, each language's font class in the font movie, one text rendered per language in
// its font with no missing glyph, and the generated file matching its description.
#include <cstdlib>

#include "app/core/Constants.h"
#include "app/core/Language.h"
#include "app/core/LoadFont.h"
#include "core_assets_fixture.h"
#include "platform/display/bitmap.h"
#include "platform/display/text_field.h"
#include "platform/io/xml.h"
#include "platform/movie/movie.h"
#include "platform/movie/movie_data.h"
#include "platform/render/renderer.h"

namespace app::testing {
namespace {

// Puts the shipped assets through the app's own readers and checks the tables that come out. SetUp
// switches to the repository's assets folder, parses the UI text file and gives the tree to
// Language::read; the tests then look entries up in Global::appTexts and font pairs in
// Global::fontNames. The two font tests open the font movie themselves, to compare its
// definitions, the registered families and the drawn pixels with those tables. The last test
// stands outside the fixture and only runs the Python generator in check mode.
class ShippedContentTest : public CoreAssetsTest {
 protected:
  void SetUp() override {
    CoreAssetsTest::SetUp();
    // Has to come before the read below, which looks in whichever application folder is current.
    useAppDir(STORYAPP_SOURCE_DIR "/assets");
    auto text = plat::Files::current().readText(plat::Root::App, Language::FILE);
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on to
    // search tables that were not filled.
    ASSERT_TRUE(text) << "the shipped UI text file is missing";
    auto doc = plat::parseXml(*text);
    ASSERT_TRUE(doc.ok) << doc.error;
    Language::read(doc.root);
  }
};

// Takes the base list by value, so the caller's list is untouched and a braced list can be passed
// directly. The second argument can be any range whose elements convert to const char*, which lets
// the arrays of constants and a one-element array share this helper.
std::vector<std::string> with(std::vector<std::string> base, const auto& more) {
  for (const char* m : more) base.push_back(m);
  return base;
}

TEST_F(ShippedContentTest, EveryLanguageHasEveryBlockAndKeyTheScreensRead) {
  // Three blocks below share these 14 keys; the achievement board adds "board" and so needs 15.
  const std::vector<std::string> trophies = {
      "t_1done",  "t_3done",  "t_5done",  "t_10done", "t_20done", "t_30done", "t_35done",
      "t_40done", "t_50done", "t_60done", "t_70done", "_space",   "_animals", "_fables"};
  // Kept by hand, except for the two ranges taken from the constants: a key that a screen starts
  // to read is not checked until it is added here.
  const std::vector<std::pair<std::string, std::vector<std::string>>> needed = {
      {Language::PARENTAL_GATE, {"Enter Birth Year", "parents", "delete"}},
      {Language::LOADINGSCREEN, {"loading"}},
      {Language::NO_INTERNET, {"No Connection", "Okay"}},
      {Language::SELECTION_SCREEN,
       with({"AdTag", "Surprise", "ActivitiesTag", "ActivityTag", "StoriesTag", "StoryTag",
             "BooksTag", "BookTag", "GamesTag", "GameTag"},
            AppConstants::ANIMATED_MOREAPPS)},
      {Language::_MAINPANEL,
       {"Free",        "surprise", "Tracing",      "fables",  "shapes",   "vegetables", "moral",
        "fairyTales",  "fruits",   "earlyReading", "Animals", "Animals2", "bedtime",    "Phonics",
        "goodManners", "vehicles", "Pemsy",        "Space",   "Fun",      "holidays",   "rating"}},
      {Language::DOWNLOADINGBAR_PAGE, {"fileName", "wait", "cancel"}},
      {Language::AFTERSTORYSCREEN, {"title_upNext", "title_youMayLike"}},
      {Language::SETTINGS,
       with({"changeLang", "Downloads", "feedback", "help", "downAll", "delDownloads", "EmailUs",
             "HaveAnyQuestions", "StoriesDeleted", "babyModeMessage", "emailForHelp", "yourEmailId",
             "yourMessageHere", "tos_subs", "submit", "privacyPolicyReview", "querySent"},
            SupportedLanguages::AVAILABLE_LANGUAGES)},
      {Language::FEEDBACK, {"questionText", "next", "finish"}},
      {Language::CUSTOM_RATEBOX, {"Popup Heading", "Give Feedback", "Rate Us"}},
      {Language::TROPHIES, trophies},
      {Language::TROPHY_DESC, trophies},
      {Language::ACHIEVEMENT_BOARD, with(trophies, std::array<const char*, 1>{"board"})},
      {Language::DYNAMIC_MORE_APPS, {"TrundliaPlus App"}},
      {Language::HOME_SCREEN, {"Download Trundlia+ Apps"}},
      {Language::GENERAL_BUTTONS, {"home", "settings", "trophies"}},
  };
  for (const char* lang : SupportedLanguages::AVAILABLE_LANGUAGES) {
    // A fatal check, because at() on the next line would throw for a missing language. The block
    // and key checks below guard their lookups in the same way.
    ASSERT_EQ(Global::appTexts.count(lang), 1u) << lang;
    const auto& blocks = Global::appTexts.at(lang);
    for (const auto& [block, keys] : needed) {
      ASSERT_EQ(blocks.count(block), 1u) << lang << ": block " << block;
      for (const auto& key : keys) {
        auto it = blocks.at(block).find(key);
        ASSERT_NE(it, blocks.at(block).end()) << lang << ": " << block << " / " << key;
        EXPECT_FALSE(it->second.text.empty()) << lang << ": " << block << " / " << key;
        // Sizes are stored as text. One that does not parse counts as 0 and fails just as a zero
        // or negative size does.
        EXPECT_TRUE(plat::parseNumber(it->second.size).value_or(0) > 0)
            << lang << ": " << block << " / " << key << " size";
      }
    }
    const auto& sel = blocks.at(Language::SELECTION_SCREEN);
    // A translation that dropped its marker would still pass the checks for empty text above, so
    // the percent sign here and "@file@" below are looked for separately.
    for (const char* tag : {"ActivitiesTag", "ActivityTag", "StoriesTag", "StoryTag", "BooksTag",
                            "BookTag", "GamesTag", "GameTag"})
      EXPECT_NE(sel.at(tag).text.find('%'), std::string::npos) << lang << ": " << tag;
    EXPECT_NE(blocks.at(Language::DOWNLOADINGBAR_PAGE).at("fileName").text.find("@file@"),
              std::string::npos)
        << lang;
  }
}

TEST_F(ShippedContentTest, EveryFontClassIsInTheFontMovie) {
  auto bytes = plat::Files::current().readBytes(plat::Root::App, "AppSWFs/LoadFonts.json");
  ASSERT_TRUE(bytes);
  std::string error;
  auto movie = plat::Movie::fromBytes(std::string(bytes->begin(), bytes->end()), &error);
  ASSERT_TRUE(movie) << error;
  for (const char* lang : SupportedLanguages::AVAILABLE_LANGUAGES) {
    const FontPair& pair = Global::fontNames.at(lang);
    const plat::FontDef* def = movie->font(pair.customFontClass);
    ASSERT_TRUE(def) << lang << ": " << pair.customFontClass;
    // The class name only finds the definition. The font name inside it must match too, since the
    // rendering test looks the family up by Global::customFont.
    EXPECT_EQ(def->fontName, pair.customFont) << lang;
  }
  // Looked up by its literal name, so it stays checked whatever the language pairs hold.
  const plat::FontDef* gate = movie->font("Linotte_BoldClass");
  ASSERT_TRUE(gate);
  EXPECT_EQ(gate->fontName, "Linotte-Bold");
}

// Draws a field on white and returns the pixels.
std::shared_ptr<plat::BitmapData> draw(const plat::TextField& field) {
  // The field size is cut to whole pixels; the 900 by 120 fields used below lose nothing. The
  // white fill is the background that the ink count is measured against.
  auto bmp =
      std::make_shared<plat::BitmapData>(static_cast<int>(field.fieldWidth()),
                                         static_cast<int>(field.fieldHeight()), false, 0xFFFFFFFF);
  plat::Renderer::drawInto(*bmp, field);
  return bmp;
}

TEST_F(ShippedContentTest, OneTextPerLanguageRendersInItsFontWithNoMissingGlyph) {
  LoadFont fonts;
  fonts.init();
  frames(2);
  ASSERT_TRUE(fonts.loaded());
  // The first registration of a font name is kept for the whole process, and other tests here
  // register the same names with their own fixture's family: register them as a fresh start of
  // the app does, from the shipped font movie.
  auto bytes = plat::Files::current().readBytes(plat::Root::App, "AppSWFs/LoadFonts.json");
  ASSERT_TRUE(bytes);
  auto movie = plat::Movie::fromBytes(std::string(bytes->begin(), bytes->end()));
  ASSERT_TRUE(movie);
  for (const char* lang : SupportedLanguages::AVAILABLE_LANGUAGES) {
    const plat::FontDef* def = movie->font(Global::fontNames.at(lang).customFontClass);
    ASSERT_TRUE(def) << lang;
    // Goes straight to the registry with the definition's own name and family, so that familyFor()
    // below answers from the shipped movie.
    plat::FontRegistry::instance().registerFontFamily(def->fontName, def->family);
  }
  struct Case {
    const char* lang;
    const char* family;
  };
  // These rows are written out, so a language added to the constants is registered by the loop
  // above but not rendered until it gets a row here.
  for (Case c : {Case{"en", "Andika Compact"}, Case{"fr", "Andika Compact"},
                 Case{"es", "Andika Compact"},
                 Case{"zh-CN", "Noto Sans CJK SC"}}) {
    // The language is set first because the next two calls take no argument and work from the
    // current one.
    Global::currentLanguage = c.lang;
    Global::setLangFont();
    Language::applyCurrentLanguage();
    // A text with the language's own letters (accents, Chinese characters).
    TextEntry entry = Language::getText(Language::SETTINGS, "StoriesDeleted");
    auto field = std::make_shared<plat::TextField>();
    field->setFieldWidth(900);
    field->setFieldHeight(120);
    ASSERT_EQ(fonts.initFont(field, entry, "0x000000"), field) << c.lang;
    EXPECT_EQ(field->text(), entry.text);
    // No missing glyph does not yet prove the right font, since another family could cover the
    // same letters. The family lookup and the pixel comparison settle that.
    EXPECT_EQ(field->unknownGlyphCount(), 0) << c.lang << ": missing glyphs";
    EXPECT_EQ(plat::FontRegistry::instance().familyFor(Global::customFont), c.family) << c.lang;

    // The same text asked for by the family itself draws the same pixels.
    auto reference = std::make_shared<plat::TextField>();
    // The same size as the first field, so both bitmaps have equal bounds and one loop can index
    // them both.
    reference->setFieldWidth(900);
    reference->setFieldHeight(120);
    // Starts from the format that initFont left on the first field, so the font name is the only
    // part of it that changes.
    plat::TextFormat fmt = field->defaultTextFormat();
    fmt.font = c.family;
    reference->setDefaultTextFormat(fmt);
    // These two switches are not part of the copied format. A difference in either could move
    // pixels and be taken for a wrong font.
    reference->setEmbedFonts(true);
    reference->setWordWrap(true);
    reference->setText(entry.text);
    auto got = draw(*field), want = draw(*reference);
    int inked = 0, differ = 0;
    for (int y = 0; y < got->height(); ++y)
      for (int x = 0; x < got->width(); ++x) {
        // Anything but pure white counts as ink, including the soft edges of letters.
        if (got->getPixel(x, y) != 0xFFFFFF) ++inked;
        if (got->getPixel(x, y) != want->getPixel(x, y)) ++differ;
      }
    // Needed beside the difference count: two blank bitmaps would also differ in 0 pixels.
    EXPECT_GT(inked, 200) << c.lang << ": the text drew nothing";
    EXPECT_EQ(differ, 0) << c.lang << ": not drawn in " << c.family;
  }
}

TEST_F(ShippedContentTest, EveryCatalogueItemHasALabelOutsideEnglish) {
  auto text = plat::Files::current().readText(plat::Root::App, "AppXMLs/MainButtons.xml");
  ASSERT_TRUE(text) << "the shipped catalogue AppXMLs/MainButtons.xml is missing";
  auto doc = plat::parseXml(*text);
  ASSERT_TRUE(doc.ok) << doc.error;
  int checked = 0;
  for (const auto& language : doc.root.children) {
    if (language.name == SupportedLanguages::ENGLISH) continue;  // English shows its own art
    ASSERT_EQ(Global::appTexts.count(language.name), 1u) << language.name;
    const auto& blocks = Global::appTexts.at(language.name);
    for (const auto& category : language.children) {
      // The category element's name doubles as the block name, and the button's buttonName
      // attribute as the key within it.
      for (const auto* item : category.childrenNamed("btn")) {
        std::string name = item->attribute("buttonName");
        auto b = blocks.find(category.name);
        ASSERT_NE(b, blocks.end()) << language.name << ": no block " << category.name;
        // Only the presence of the key is checked, not whether its text is filled in.
        EXPECT_EQ(b->second.count(name), 1u)
            << language.name << ": " << category.name << " / " << name;
        ++checked;
      }
    }
  }
  // If the catalogue's elements were renamed, the loops above would find nothing and pass; this
  // makes that a failure.
  EXPECT_GT(checked, 0);
}

TEST(ShippedContentFiles, UiTextFileMatchesItsDescription) {
  std::string cmd =
      std::string("python3 '") + STORYAPP_SOURCE_DIR + "/tools/make_ui_texts.py' --check";
  // The shell's status is nonzero when the check fails and also when python3 cannot be started, so
  // the machine running the tests needs python3 on its path.
  EXPECT_EQ(std::system(cmd.c_str()), 0)
      << "the UI text file is stale: run python3 tools/make_ui_texts.py and commit the result";
}

}  // namespace
}  // namespace app::testing
