// The story data file and dictionary: the shipped XML forms, the record layout, font names,
// "words", records of other children, numbers without the locale, fallbacks for broken fields.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "app/stories/StoryDictionary.h"
#include "platform/io/xml.h"

namespace app::testing {
namespace {

// Parses the text and builds the dictionary for one language. A parse failure is reported with the
// reader's message, which tells a malformed test string from a wrong record.
StoryDictionary dictOf(const std::string& xml, const std::string& lang = "en") {
  auto doc = plat::parseXml(xml);
  EXPECT_TRUE(doc.ok) << doc.error;
  return buildStoryDictionary(doc.root, lang);
}

// The attributes are deliberately not in record order, and the font is one the record must not
// keep.
const char* kScene2 =
    R"(name="scene2" width="0.41" scaling="0.36" height="0.4" textsize="14" position="topleft" )"
    R"(font="Whatever" marginTop="0.23" marginLeft="0.13" fontcolor="0x000000" )"
    R"(fonthighlight="0xff0000" boldFontsize="14" lyrics="0.44#0.65#0.88")";

TEST(StoryDictionary, TheRecordOfAScene) {
  const auto dict = dictOf(std::string("<STORIES><STORY title=\"gate\"><SCENE ") + kScene2 +
                           ">At the gate.</SCENE></STORY></STORIES>");
  // Fields are joined by "##" in a fixed order, whatever the order in the file, and the record
  // closes with "$$". The lyric times keep their single "#", which a split on "##" leaves alone.
  // The scene's text comes last.
  EXPECT_EQ(dict.at("gate"),
            "scene2##0.41##topleft##Linotte-Bold##0.23##0.13##0.44#0.65#0.88##0.36##0x000000##"
            "0xff0000##14##14##0.4##At the gate.$$");
}

TEST(StoryDictionary, EveryShippedFormReadsLikeTheOrdinaryOne) {
  const std::string plain = "<STORIES><STORY title=\"s\"><SCENE name=\"scene1\" width=\"0.5\" "
                            "lyrics=\"1#2\">Hi there.</SCENE></STORY></STORIES>";
  // The expected record comes from the ordinary form, so the cases check equality of forms and
  // stay valid if the record layout changes.
  const std::string expected = dictOf(plain).at("s");
  struct Case {
    const char* what;
    const char* xml;
  };
  // The scene inside a comment must add no record; otherwise the string would start with "old".
  // Blanks and line breaks around the text are trimmed.
  const Case cases[] = {
      {"single quotes", "<STORIES><STORY title='s'><SCENE name='scene1' width='0.5' "
                        "lyrics='1#2'>Hi there.</SCENE></STORY></STORIES>"},
      {"no blank between attributes", "<STORIES><STORY title='s'><SCENE name='scene1'width='0.5'"
                                      "lyrics='1#2'>Hi there.</SCENE></STORY></STORIES>"},
      {"blanks around = and before >", "<STORIES><STORY title = \"s\" ><SCENE name = \"scene1\" "
                                       "width = \"0.5\" lyrics = \"1#2\" >Hi there.</SCENE >"
                                       "</STORY></STORIES>"},
      {"comments", "<!-- old --><STORIES><STORY title=\"s\"><!-- <SCENE name=\"old\">x</SCENE> -->"
                   "<SCENE name=\"scene1\" width=\"0.5\" lyrics=\"1#2\">Hi there.</SCENE>"
                   "<!-- after --></STORY></STORIES>"},
      {"line breaks and tabs around the text",
       "<STORIES><STORY title=\"s\"><SCENE name=\"scene1\" width=\"0.5\" lyrics=\"1#2\">\n\t  "
       "Hi there.\n\t</SCENE></STORY></STORIES>"},
  };
  for (const auto& c : cases) EXPECT_EQ(dictOf(c.xml).at("s"), expected) << c.what;
}

// "words" is an optional field placed just before the sentence. With it the sentence has index 14,
// without it 13, so the sentence must be read as the last field and not by a fixed index.
TEST(StoryDictionary, FieldsFontsWordsAndOtherChildren) {
  const std::string xml =
      "<STORIES><STORY title=\"s\">"
      "<SCENE name=\"scene1\" font=\"Comic\" words=\"day.~farm\">A @day. farm</SCENE>"
      "<SCENE name=\"scene2\" height=\"0.4\">Two</SCENE>"
      "<NOTE/>"
      "</STORY></STORIES>";
  for (const char* lang : {"en", "fr", "es", "zh-CN"}) {
    const auto dict = dictOf(xml, lang);
    const auto records = storyRecords(dict, "s");
    ASSERT_EQ(records.size(), 3u) << lang;
    const SceneRecord one(records[0]), two(records[1]), note(records[2]);
    const std::string font = std::string(lang) == "zh-CN" ? "Noto Sans SC ExtraBold" : "Linotte-Bold";
    EXPECT_EQ(one.fontName(), font) << "the language's font, not the file's";
    EXPECT_EQ(one.fields().size(), 15u) << "with words";
    EXPECT_EQ(one.field(13), "day.~farm");
    EXPECT_EQ(one.sentence(), "A @day. farm");
    EXPECT_EQ(one.words(), (std::vector<std::string>{"day.", "farm"}));
    EXPECT_EQ(two.fields().size(), 14u) << "without words";
    EXPECT_EQ(two.sentence(), "Two");
    // words() takes the last field but one. Without "words" that is index 12, the height, so a
    // caller gets "0.4" as if it were a word.
    EXPECT_EQ(two.words(), std::vector<std::string>{"0.4"}) << "the field before the sentence";
    EXPECT_EQ(note.fields().size(), 14u);
    EXPECT_EQ(note.fontName(), font);
    // An element without attributes or text still yields a full record and so keeps its place in
    // the count. Only the font is filled in, since it comes from the language.
    for (int i = 0; i < 14; ++i)
      if (i != SceneRecord::FONT_NAME) {
        EXPECT_EQ(note.field(i), "") << i;
      }
  }
}

TEST(StoryDictionary, TwelveScenesSplitIntoThirteenPiecesAndFramesFindTheirRecord) {
  std::string xml = "<STORIES><STORY title=\"k\">";
  for (int i = 1; i <= 12; ++i)
    xml += "<SCENE name=\"scene" + std::to_string(i) + "\">S" + std::to_string(i) + "</SCENE>";
  xml += "</STORY><STORY title=\"other\"><SCENE>O</SCENE></STORY></STORIES>";
  const auto dict = dictOf(xml);
  // Each record ends with "$$", so splitting twelve of them leaves an empty thirteenth piece.
  // Frames count from 1, and frame 13 must find nothing rather than that empty piece.
  EXPECT_EQ(splitText(dict.at("k"), "$$").size(), 13u);
  ASSERT_TRUE(sceneRecordFor(dict, "k", 12));
  EXPECT_EQ(sceneRecordFor(dict, "k", 12)->sentence(), "S12");
  EXPECT_EQ(sceneRecordFor(dict, "k", 1)->sentence(), "S1");
  EXPECT_FALSE(sceneRecordFor(dict, "k", 13));
  EXPECT_FALSE(sceneRecordFor(dict, "k", 0));
  EXPECT_FALSE(sceneRecordFor(dict, "missing", 1)) << "a title that differs from the key";
}

// Joined, the two fields read "0.4#0.5###0.36". The split takes the first "##" it meets, so the
// third "#" is left at the front of the scaling value.
TEST(StoryDictionary, ATrailingHashMovesToTheNextFieldWhenSplit) {
  const auto dict = dictOf("<STORIES><STORY title=\"s\"><SCENE lyrics=\"0.4#0.5#\" "
                           "scaling=\"0.36\">x</SCENE></STORY></STORIES>");
  const SceneRecord r(storyRecords(dict, "s").at(0));
  EXPECT_EQ(r.field(SceneRecord::LYRICS), "0.4#0.5");
  EXPECT_EQ(r.field(SceneRecord::SCALING), "#0.36");
}

TEST(StoryDictionary, NumbersAreReadWithoutTheLocaleAndBrokenOnesFallBack) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, because the string returned by setlocale may be overwritten by the next call.
  // If the French locale is not installed, that call changes nothing.
  const std::string saved = old ? old : "C";
  std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");  // a decimal comma, when the locale exists
  const auto dict = dictOf(
      "<STORIES><STORY title=\"s\">"
      "<SCENE width=\"0.41\" textsize=\"16\" marginTop=\"0.23\" marginLeft=\"0.13\" "
      "fontcolor=\"0x3b2f2f\" fonthighlight=\"0xE4572E\" lyrics=\"0.44#1.5\">a</SCENE>"
      "<SCENE width=\"wide\" textsize=\"big\" marginTop=\"\" marginLeft=\"NaN\" "
      "fontcolor=\"red\" fonthighlight=\"0xGGGGGG\" lyrics=\"x#1,5#2\">b</SCENE>"
      "</STORY></STORIES>");
  // The locale belongs to the whole process, so it is put back for the tests that run after this
  // one.
  std::setlocale(LC_NUMERIC, saved.c_str());
  const SceneRecord good(storyRecords(dict, "s").at(0)), bad(storyRecords(dict, "s").at(1));
  EXPECT_DOUBLE_EQ(good.width(), 0.41);
  EXPECT_DOUBLE_EQ(good.textSize(), 16);
  EXPECT_DOUBLE_EQ(good.marginTop(), 0.23);
  EXPECT_DOUBLE_EQ(good.marginLeft(), 0.13);
  EXPECT_EQ(good.fontColor(), 0x3b2f2fu);
  EXPECT_EQ(good.highlightColor(), 0xE4572Eu);
  EXPECT_EQ(good.lyricTimes(), (std::vector<double>{0.44, 1.5}));
  // Each broken field falls back by itself: words, an empty value and "NaN" give the default for
  // that field, and a colour that is not valid hex gives 0.
  EXPECT_DOUBLE_EQ(bad.width(), SceneRecord::DEFAULT_WIDTH);
  EXPECT_DOUBLE_EQ(bad.textSize(), SceneRecord::DEFAULT_TEXT_SIZE);
  EXPECT_DOUBLE_EQ(bad.marginTop(), SceneRecord::DEFAULT_MARGIN);
  EXPECT_DOUBLE_EQ(bad.marginLeft(), SceneRecord::DEFAULT_MARGIN);
  EXPECT_EQ(bad.fontColor(), 0u);
  EXPECT_EQ(bad.highlightColor(), 0u);
  // The list keeps one entry per piece, so later times hold their positions. "1,5" is refused
  // whole and not cut to 1.
  EXPECT_EQ(bad.lyricTimes(), (std::vector<double>{0, 0, 2})) << "a time that is no number is 0";
}

TEST(StoryDictionary, HostileFilesAreRefusedByTheReader) {
  struct Case {
    const char* what;
    std::string xml;
  };
  // The 2000 levels are closed correctly, so it is the depth that gets the text refused and not a
  // missing end tag.
  std::string deep;
  for (int i = 0; i < 2000; ++i) deep += "<a>";
  for (int i = 0; i < 2000; ++i) deep += "</a>";
  // The first case declares no entity and uses none, so a DOCTYPE with a DTD is enough for
  // refusal.
  const Case cases[] = {
      {"a DTD", "<!DOCTYPE STORIES [<!ELEMENT STORIES ANY>]><STORIES/>"},
      {"an entity definition", "<!DOCTYPE x [<!ENTITY big \"aaaa\">]><STORIES>&big;</STORIES>"},
      {"an external entity", "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x>&e;</x>"},
      {"deep nesting", "<STORIES>" + deep + "</STORIES>"},
  };
  for (const auto& c : cases) EXPECT_FALSE(plat::parseXml(c.xml).ok) << c.what;
}

}  // namespace
}  // namespace app::testing
