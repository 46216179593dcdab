// XML: the attribute pre-pass, lenient parsing into the DOM, DOCTYPE and entity refusal, error
// messages with offsets, locale-free numbers and the asynchronous file load.
#include "platform/io/xml.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/loop/runtime.h"
#include "support/trace_capture.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// Feeds small XML snippets to the platform's XML functions and compares what comes back with
// literal expected values. Most tests walk a table of inputs, so a new form to accept or refuse is
// one more row. The text tests need no runtime, while the load tests build one on a manual clock
// over a temporary folder and move it on by hand. There a load is started, checked to have
// reported nothing yet, and then given frames until one of its two callbacks has run.
TEST(XmlPrePass, InsertsABlankBetweenAttributesInsideTagsOnly) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {R"(<a x='1'y="2"/>)", R"(<a x='1' y="2"/>)"},
      {R"(<a x="1"y='2'z="3">t</a>)", R"(<a x="1" y='2' z="3">t</a>)"},
      {R"(<a x = '1'y='2' >)", R"(<a x = '1' y='2' >)"},
      {R"(<a x="1" y="2"/>)", R"(<a x="1" y="2"/>)"},
      {R"(<a x="1"/><b y='2'>)", R"(<a x="1"/><b y='2'>)"},
      {R"(<a x="it's"y='say "hi"'/>)", R"(<a x="it's" y='say "hi"'/>)"},
      {R"(<a x="a>b"y="c"/>)", R"(<a x="a>b" y="c"/>)"},
      // Text, comments, CDATA and declarations keep their quotes as they are.
      {R"(<a>x="1"y="2"</a>)", R"(<a>x="1"y="2"</a>)"},
      {R"(<!-- <b x="1"y="2"/> --><a/>)", R"(<!-- <b x="1"y="2"/> --><a/>)"},
      {R"(<a><![CDATA[<b x="1"y="2"/>]]></a>)", R"(<a><![CDATA[<b x="1"y="2"/>]]></a>)"},
      {R"(<?xml version="1.0"encoding="utf-8"?><a/>)", R"(<?xml version="1.0"encoding="utf-8"?><a/>)"},
      {R"(<a>it's</a><b x='1'y='2'/>)", R"(<a>it's</a><b x='1' y='2'/>)"},
      // Broken input passes through without running past the end.
      {R"(<a x="1)", R"(<a x="1)"},
      {R"(<!-- open)", R"(<!-- open)"},
  };
  for (const Case& c : cases) EXPECT_EQ(xmlSeparateAttributes(c.in), c.out) << c.in;
}

TEST(XmlParse, ReadsTheLenientFormsOfShippedStoryFiles) {
  // The text mixes the irregular forms on purpose: a byte order mark, no blank between name='s1'
  // and width, blanks around an equals sign and before a closing bracket, both quote styles, and
  // CDATA next to entities in one element.
  const char* text =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<STORIES>\n"
      "  <!-- scenes in frame order -->\n"
      "  <STORY title='goose'>\n"
      "    <SCENE name='s1'width=\"1200\" textsize = '34' font=\"Linotte-Bold\" >Once upon "
      "a time @</SCENE>\n"
      "    <SCENE name=\"s2\"lyrics='0.5 1.25'><![CDATA[A <b>bold</b> goose]]> &amp; &lt;egg&gt; "
      "&#65;</SCENE>\n"
      "  </STORY>\n"
      "</STORIES>\n";
  XmlDocument d = parseXml(text);
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.root.name, "STORIES");
  // A count of one shows that the comment and the line breaks inside the root do not become child
  // elements.
  ASSERT_EQ(d.root.children.size(), 1u);
  // The asserts on the pointer and on the scene count stop the test before the lines below
  // dereference or index something that is not there.
  const XmlElement* story = d.root.child("STORY");
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->attribute("title"), "goose");
  auto scenes = story->childrenNamed("SCENE");
  ASSERT_EQ(scenes.size(), 2u);
  using Attrs = std::vector<std::pair<std::string, std::string>>;
  // The comparison is on an ordered vector, so attributes must keep the order in which they were
  // written.
  EXPECT_EQ(scenes[0]->attributes,
            (Attrs{{"name", "s1"}, {"width", "1200"}, {"textsize", "34"}, {"font", "Linotte-Bold"}}));
  EXPECT_EQ(scenes[0]->text, "Once upon a time @");
  EXPECT_EQ(scenes[1]->attribute("lyrics"), "0.5 1.25");
  // CDATA and ordinary text join into one string: the section gives its tags literally, then &amp;
  // gives &, &lt;egg&gt; gives <egg>, and &#65; gives A.
  EXPECT_EQ(scenes[1]->text, "A <b>bold</b> goose & <egg> A");
  EXPECT_EQ(scenes[1]->attribute("missing", "fallback"), "fallback");
  EXPECT_FALSE(scenes[1]->hasAttribute("words"));
  EXPECT_EQ(story->child("NOPE"), nullptr);
}

TEST(XmlParse, RefusesDoctypesAndResolvesOnlyPredefinedEntities) {
  const char* doctypes[] = {
      "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>",
      "<?xml version=\"1.0\"?>\n<!DOCTYPE r SYSTEM \"http://127.0.0.1/evil.dtd\"><r/>",
      "<!DOCTYPE r [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]><r>&b;</r>",
  };
  for (const char* t : doctypes) {
    XmlDocument d = parseXml(t);
    EXPECT_FALSE(d.ok) << t;
    // The message must name the DOCTYPE, so a parse that failed for some other reason does not
    // count as a refusal.
    EXPECT_NE(d.error.find("DOCTYPE"), std::string::npos) << d.error;
  }
  // Without a DOCTYPE an unknown entity is never resolved: it stays as written.
  XmlDocument d = parseXml("<r a='&xxe;'>&xxe; &quot;&apos;</r>");
  ASSERT_TRUE(d.ok) << d.error;
  // In one string the unknown &xxe; stays as it is while &quot; and &apos; become the two quote
  // characters.
  EXPECT_EQ(d.root.text, "&xxe; \"'");
  EXPECT_EQ(d.root.attribute("a"), "&xxe;");
  // A DOCTYPE written inside a comment or text is only text.
  EXPECT_TRUE(parseXml("<!-- <!DOCTYPE r> --><r>&lt;!DOCTYPE r&gt;</r>").ok);
}

TEST(XmlParse, ErrorsGiveAMessageWithTheOffsetInTheCallersText) {
  struct Case {
    const char* text;
    std::size_t offset;
  };
  // Offsets are counted from zero. In "<a></b>" the wrong closing name starts at 5, an unclosed or
  // unquoted value is reported where the value starts, and text that ends too early is reported at
  // its length, as with 9 for "just text".
  const Case cases[] = {
      {"<a></b>", 5},
      {"<a x='1'y='2'></b>", 16},  // the inserted blank does not shift the offset
      {"<a x='1>", 6},
      {"<a x=1/>", 5},
      {"", 0},
      {"just text", 9},
      {"<a x", 4},  // never past the end of the text
  };
  for (const Case& c : cases) {
    XmlDocument d = parseXml(c.text);
    EXPECT_FALSE(d.ok) << c.text;
    EXPECT_EQ(d.errorOffset, c.offset) << c.text << ": " << d.error;
    EXPECT_NE(d.error.find("at offset " + std::to_string(c.offset)), std::string::npos) << d.error;
  }
  // The nesting is balanced, so only its depth of 1000 can be the reason for the refusal.
  std::string deep;
  for (int i = 0; i < 1000; ++i) deep += "<a>";
  for (int i = 0; i < 1000; ++i) deep += "</a>";
  EXPECT_FALSE(parseXml(deep).ok);
}

TEST(XmlNumbers, ParseTheSameUnderAFrenchLocale) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // The whole text has to be a number, apart from blanks around it, so "12px" and "0,41" give no
  // value. Hexadecimal takes either case of the x: 0xff0000 is 255 * 65536 = 16711680. A sign
  // after the 0x is refused.
  const Case cases[] = {
      {"0.41", 0.41}, {" 12 ", 12.0}, {"-3.5", -3.5}, {"+2", 2.0}, {"1e3", 1000.0},
      {"", std::nullopt}, {"  ", std::nullopt}, {"0,41", std::nullopt}, {"12px", std::nullopt},
      {"abc", std::nullopt}, {"+", std::nullopt},
      {"0xff0000", 16711680.0}, {"0X3366FF", 3368703.0}, {"0x", std::nullopt},
      {"0xfg", std::nullopt}, {"0x-1", std::nullopt},
  };
  auto check = [&] {
    for (const Case& c : cases) EXPECT_EQ(parseNumber(c.text), c.value) << "\"" << c.text << "\"";
  };
  check();

  // The name is copied because setlocale may reuse the storage behind its result on the next call,
  // and the old locale is needed at the end.
  std::string saved = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "fr_FR.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.utf8")) {
    GTEST_SKIP() << "no French locale installed (scripts/install-deps.sh makes one)";
  }
  // Proves that the French locale is really in force. Without this the second check could pass
  // with nothing changed.
  EXPECT_NE(std::strtod("0.41", nullptr), 0.41) << "the locale took effect: strtod stops at '.'";
  check();
  std::setlocale(LC_ALL, saved.c_str());
}

class XmlLoadTest : public ::testing::Test {
 protected:
  // The runtime gets a manual clock, so time moves only when a test calls advance.
  XmlLoadTest() : rt(manual()) {}
  static RuntimeOptions manual() {
    RuntimeOptions o;
    o.manualClock = true;
    return o;
  }
  void SetUp() override {
    dir = fs::temp_directory_path() / ("xml_load_test_" + std::to_string(::getpid()));
    fs::create_directories(dir / "app/AppXMLs");
    // Each stream is a temporary, so its file is flushed and closed at the end of the statement,
    // before a test can load it.
    std::ofstream(dir / "app/AppXMLs/langXML.xml") << "<langs><en customFont='Linotte-Bold'/></langs>";
    std::ofstream(dir / "app/AppXMLs/broken.xml") << "<langs><en></langs>";
    // Lies one level above the app root and is well-formed, so "../secret.xml" would load if the
    // path were followed.
    std::ofstream(dir / "secret.xml") << "<secret/>";
    Roots roots;
    roots.app = dir / "app";
    files = Files(roots);
  }
  void TearDown() override { fs::remove_all(dir); }

  testing::TraceCapture traces;
  Runtime rt;
  fs::path dir;
  Files files;
};

TEST_F(XmlLoadTest, LoadsOnALaterFrameAndReportsOnce) {
  int loaded = 0, failed = 0;
  std::string font;
  Token t = loadXmlFile(
      "AppXMLs/langXML.xml",
      [&](const XmlElement& root) {
        ++loaded;
        font = root.child("en")->attribute("customFont");
      },
      [&](const std::string&) { ++failed; }, files);
  EXPECT_EQ(loaded, 0) << "the load completes on a later frame";
  rt.advance(50);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(font, "Linotte-Bold");
}

TEST_F(XmlLoadTest, MissingBrokenOrUnsafePathsGiveTheFailureCallback) {
  for (const char* path : {"AppXMLs/none.xml", "AppXMLs/broken.xml", "../secret.xml",
                           "/etc/hostname", "AppXMLs\\langXML.xml"}) {
    SCOPED_TRACE(path);
    int loaded = 0, failed = 0;
    std::string message;
    // The failure count must be exactly one, and the message is kept to check that it is not
    // empty.
    Token t = loadXmlFile(
        path, [&](const XmlElement&) { ++loaded; },
        [&](const std::string& m) {
          ++failed;
          message = m;
        },
        files);
    rt.advance(50);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(message.empty());
  }
}

TEST_F(XmlLoadTest, CancelledLoadReportsNothing) {
  int calls = 0;
  // Both callbacks raise the same counter, so a success or a failure arriving after the cancel
  // would show.
  Token t = loadXmlFile(
      "AppXMLs/langXML.xml", [&](const XmlElement&) { ++calls; },
      [&](const std::string&) { ++calls; }, files);
  t.cancel();
  rt.advance(50);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace plat
