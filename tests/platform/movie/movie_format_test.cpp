// Reading movie files: a well-formed movie gives its parts; malformed and hostile files
// (truncated, wrong types, huge counts, reference cycles, deep nesting, bad paths) give an
// error message naming the problem, never a crash or a hang.
#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <sstream>
#include <string>

#include "movie_test_util.h"
#include "platform/display/bitmap.h"
#include "platform/display/container.h"
#include "platform/display/text_field.h"
#include "platform/movie/movie_data.h"
#include "platform/movie/movie_format.h"
#include "support/trace_capture.h"

namespace plat {
namespace {

// The text of a JSON string literal (quotes and backslashes escaped).
std::string jsonText(const std::string& s) {
  // Only quotes and backslashes are handled, which is enough for the paths used here: a\b.png
  // becomes a\\b.png. Control characters would pass through and make the JSON invalid.
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

// A 2x1 PNG (red, half-transparent blue), base64.
const char* kPng2x1 =
    "iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAYAAAD0In+KAAAADklEQVR4nGP4z8AAQg0AD3oDfnfpf5cAAAAASUVORK5CYII=";

// One movie holds a clip, a shape, a text, a bitmap, a font and a sound, and each part is then
// read back through Movie. "futureField" and "shiny" stand for fields this reader does not know;
// they must not stop the load.
TEST(MovieFormat, ReadsEveryKindOfSymbolAndIgnoresUnknownFields) {
  std::string json = R"({"version": 1, "format": "storyapp-movie", "futureField": [1, 2],
    "width": 800, "height": 600, "frameRate": 24, "root": "Scene",
    "exports": ["Title", "Scene"],
    "symbols": {
      "Scene": {"frames": 3, "labels": {"start": 1}, "layers": [
        {"name": "pic", "keyframes": [{"ref": "Pic", "name": "pic", "duration": 3, "shiny": true}]},
        {"name": "title", "keyframes": [{"ref": "Title", "name": "title", "frame": 2, "duration": 2}]}]},
      "Box": {"type": "shape", "draw": [{"fill": "#FF8800", "alpha": 0.5}, {"line": 2, "color": 255},
          {"roundRect": [0, 0, 10, 10, 4]}, {"circle": [5, 5, 2]}, {"endFill": true},
          {"gradient": "linear", "from": [0, 0], "to": [0, 10], "stops": [[0, "#FFFFFF"], [1, "#FF8800", 0.5]]},
          {"rect": [0, 0, 10, 10]},
          {"gradient": "radial", "center": [5, 5], "radius": 5, "focus": [4, 4], "stops": [[0.5, "#000000"]]},
          {"circle": [5, 5, 5]}, {"endFill": true}]},
      "Title": {"type": "text", "text": "Hello", "width": 300, "height": 40, "wordWrap": true,
          "format": {"font": "DejaVu Sans", "size": 24, "color": "#102030", "bold": true, "align": "center"}},
      "Pic": {"type": "bitmap", "png": ")" +
                     std::string(kPng2x1) + R"("}},
    "fonts": {"TitleFont": {"fontName": "Story Title", "family": "DejaVu Sans"}},
    "sounds": {"beep": {"data": "AAEC"}}})";
  std::string error;
  auto movie = Movie::fromBytes(json, &error);
  ASSERT_TRUE(movie) << error;
  EXPECT_EQ(movie->width(), 800);
  EXPECT_EQ(movie->frameRate(), 24);
  EXPECT_TRUE(movie->exports("Title"));
  EXPECT_FALSE(movie->exports("Box"));
  EXPECT_TRUE(movie->hasDefinition("TitleFont"));

  auto box = movie->create<Shape>("Box");
  ASSERT_TRUE(box);
  EXPECT_FALSE(box->graphics().empty());
  // The plain "#FF8800" fill also begins a fill but has no gradient, so the filter leaves just the
  // linear and the radial one, in drawing order.
  std::vector<const Gradient*> gradients;
  for (auto& c : box->graphics().commands())
    if (c.kind == GraphicsCommand::Kind::BeginFill && c.fill.gradient)
      gradients.push_back(c.fill.gradient.get());
  ASSERT_EQ(gradients.size(), 2u);
  EXPECT_EQ(gradients[0]->type, Gradient::Type::Linear);
  // The end point comes from "to": [0, 10]; in the same way fx below comes from the "focus" pair.
  EXPECT_EQ(gradients[0]->y1, 10);
  ASSERT_EQ(gradients[0]->stops.size(), 2u);
  EXPECT_EQ(gradients[0]->stops[1].color, 0xFF8800u);
  EXPECT_EQ(gradients[0]->stops[1].alpha, 0.5);
  EXPECT_EQ(gradients[1]->type, Gradient::Type::Radial);
  EXPECT_EQ(gradients[1]->fx, 4);
  EXPECT_EQ(gradients[1]->r, 5);

  auto title = movie->create<TextField>("Title");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), "Hello");
  EXPECT_EQ(title->fieldWidth(), 300);
  EXPECT_TRUE(title->wordWrap());
  EXPECT_EQ(title->defaultTextFormat().size, 24);
  // Colours may be written as "#RRGGBB" text, as here, or as a plain number, as in the line style
  // of Box.
  EXPECT_EQ(title->defaultTextFormat().color, 0x102030u);
  EXPECT_EQ(title->defaultTextFormat().align, TextAlign::Center);

  auto pic = movie->bitmap("Pic");
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->width(), 2);
  // Pixels read as alpha, red, green, blue from the top byte down, so opaque red is 0xFFFF0000.
  // For the half-transparent pixel the shift by 24 leaves the alpha alone to be compared.
  EXPECT_EQ(pic->getPixel32(0, 0), 0xFFFF0000u);
  EXPECT_EQ(pic->getPixel32(1, 0) >> 24, 0x80u);

  ASSERT_TRUE(movie->sound("beep"));
  // The length is given because the first byte is zero; built from the literal alone, the string
  // would end before it.
  EXPECT_EQ(movie->sound("beep")->bytes, std::string("\x00\x01\x02", 3));

  auto root = movie->root();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->totalFrames(), 3);
  // The title's keyframe starts at frame 2, so on frame 1 the clip holds only the picture. Moving
  // to frame 2 adds the title above it, as its layer comes later in the list.
  EXPECT_EQ(plat::testing::childNames(*root), std::vector<std::string>{"pic"});
  root->gotoAndStop(2);
  EXPECT_EQ(plat::testing::childNames(*root), (std::vector<std::string>{"pic", "title"}));
}

// Each row has one fault and the fragment of the message that must name it. Where the fault sits
// in a field, the fragment often holds its path, such as symbols.A.layers[0].keyframes[0].x, so a
// change to the wording or the path format has to be made here too.
TEST(MovieFormat, RejectsMalformedAndHostileFiles) {
  const std::string clip = R"({"version": 1, "symbols": {"A": %s}})";
  auto withSymbol = [&](const std::string& body) {
    // Works on a copy, so the template keeps its %s for the next row. The body is pasted in as it
    // stands: it may close A and add a second symbol after it, as the "x as text" row does with
    // A2.
    std::string s = clip;
    return s.replace(s.find("%s"), 2, body);
  };
  // The brackets are balanced and the field is one the reader would otherwise ignore, so the depth
  // of 100000 is the only thing wrong.
  std::string deepArray = "{\"version\": 1, \"x\": " + std::string(100000, '[') +
                          std::string(100000, ']') + "}";
  // A chain of 40 clips, each placing the next: deeper than clips may nest.
  std::string chain = R"({"version": 1, "symbols": {)";
  // S0 places S1, S1 places S2 and so on; S39 places nothing, so there is no cycle and the depth
  // alone is at fault. The last entry also goes without a comma to keep the JSON valid.
  for (int i = 0; i < 40; ++i) {
    chain += "\"S" + std::to_string(i) + "\": {\"layers\": [{\"keyframes\": [";
    if (i < 39) chain += "{\"ref\": \"S" + std::to_string(i + 1) + "\"}";
    chain += "]}]}" + std::string(i < 39 ? "," : "");
  }
  chain += "}}";
  // Ten symbols each placing the next one on 10 layers: 10^10 objects for the first.
  std::string bomb = R"({"version": 1, "symbols": {)";
  // A few kilobytes of text multiply by ten at each step: B0 holds 10 of B1, 100 of B2, and so on.
  // It is only ten clips deep, against forty in the chain, and has no cycle, so the object count
  // is what has to catch it.
  for (int i = 0; i < 10; ++i) {
    bomb += "\"B" + std::to_string(i) + "\": {\"layers\": [";
    for (int l = 0; l < 10; ++l) {
      bomb += std::string(l ? "," : "") + "{\"keyframes\": [" +
              (i < 9 ? "{\"ref\": \"B" + std::to_string(i + 1) + "\"}" : "") + "]}";
    }
    bomb += "]}" + std::string(i < 9 ? "," : "");
  }
  bomb += "}}";

  std::string manyLayers = R"({"version": 1, "symbols": {"A": {"layers": [{})";
  // Makes 1001 layers with the first one. They are empty, so neither the object count nor the
  // nesting can be the reason for the refusal.
  for (int i = 0; i < 1000; ++i) manyLayers += ", {}";
  manyLayers += "]}}}";

  // Some rows depend on small sums. In "overlapping keyframes" the first keyframe covers frames 1
  // to 3, so one starting at 2 falls inside it. In "keyframe beyond the clip" frame 5 lies outside
  // a clip of 2 frames. The "root not a clip" row inserts its "root" field at index 1, just after
  // the opening brace of the file.
  const struct {
    const char* what;
    std::string bytes;
    const char* message;
  } rows[] = {
      {"empty", "", "not valid JSON"},
      {"truncated", R"({"version": 1, "symbols": {"A": {"frames": 2)", "not valid JSON"},
      {"not an object", "[1, 2]", "expected an object"},
      {"no version", R"({"symbols": {}})", "missing \"version\""},
      {"future version", R"({"version": 2})", "not supported"},
      {"version as text", R"({"version": "1"})", "version: expected a whole number"},
      {"symbols as array", R"({"version": 1, "symbols": []})", "symbols: expected an object"},
      {"unknown type", withSymbol(R"({"type": "video"})"), "symbols.A.type: unknown type"},
      {"frames as text", withSymbol(R"({"frames": "ten"})"), "symbols.A.frames"},
      {"huge frame count", withSymbol(R"({"frames": 1e12})"), "symbols.A.frames: must be between"},
      {"fractional frame", withSymbol(R"({"frames": 2.5})"), "whole number"},
      {"x as text",
       withSymbol(R"({"layers": [{"keyframes": [{"ref": "A2", "x": "left"}]}]}, "A2": {"type": "shape"})"),
       "symbols.A.layers[0].keyframes[0].x: expected a number"},
      {"overlapping keyframes",
       withSymbol(R"({"layers": [{"keyframes": [{"frame": 1, "duration": 3}, {"frame": 2}]}]})"),
       "overlaps"},
      {"keyframe beyond the clip",
       withSymbol(R"({"frames": 2, "layers": [{"keyframes": [{"frame": 5}]}]})"), "beyond the clip"},
      {"unknown reference",
       withSymbol(R"({"layers": [{"keyframes": [{"ref": "Ghost"}]}]})"), "unknown symbol \"Ghost\""},
      {"clip containing itself",
       withSymbol(R"({"layers": [{"keyframes": [{"ref": "A"}]}]})"), "contains itself"},
      {"reference cycle",
       R"({"version": 1, "symbols": {"A": {"layers": [{"keyframes": [{"ref": "B"}]}]},
           "B": {"layers": [{"keyframes": [{"ref": "C"}]}]},
           "C": {"layers": [{"keyframes": [{"ref": "A"}]}]}}})",
       "contains itself"},
      {"deep JSON", deepArray, "nested too deeply"},
      {"deep clip nesting", chain, "nest deeper"},
      {"instance explosion", bomb, "too many objects"},
      {"too many layers", manyLayers, "symbols.A.layers: too many layers"},
      {"unknown label in action",
       withSymbol(R"({"frames": 3, "actions": [{"frame": 2, "do": "gotoAndPlay", "target": "nowhere"}]})"),
       "no label \"nowhere\""},
      {"unknown action", withSymbol(R"({"actions": [{"frame": 1, "do": "eval"}]})"), "unknown action"},
      {"two actions on a frame",
       withSymbol(R"({"frames": 2, "actions": [{"frame": 1, "do": "stop"}, {"frame": 1, "do": "play"}]})"),
       "a second action"},
      {"bad colour", withSymbol(R"({"type": "shape", "draw": [{"fill": "red"}]})"), "colour"},
      {"unknown drawing call", withSymbol(R"({"type": "shape", "draw": [{"spray": [1]}]})"),
       "unknown drawing call"},
      {"gradient of an unknown kind",
       withSymbol(R"({"type": "shape", "draw": [{"gradient": "conic", "stops": [[0, 0]]}]})"),
       "expected \"linear\" or \"radial\""},
      {"linear gradient without its line",
       withSymbol(R"({"type": "shape", "draw": [{"gradient": "linear", "stops": [[0, 0]]}]})"),
       "needs \"from\" and \"to\""},
      {"gradient without stops",
       withSymbol(R"({"type": "shape", "draw": [{"gradient": "radial", "center": [0, 0], "radius": 1}]})"),
       "needs \"stops\""},
      {"gradient stop of one value",
       withSymbol(R"({"type": "shape", "draw": [{"gradient": "radial", "center": [0, 0], "radius": 1, "stops": [[0]]}]})"),
       "a stop is"},
      {"short rect", withSymbol(R"({"type": "shape", "draw": [{"rect": [1, 2]}]})"), "expected 4 numbers"},
      {"bad base64", withSymbol(R"({"type": "bitmap", "png": "@@@"})"), "bad base64"},
      {"not a png", withSymbol(R"({"type": "bitmap", "png": "AAAAAAAA"})"), "not a PNG"},
      {"truncated png", withSymbol(R"({"type": "bitmap", "png": "iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAYAAAD0In+KAAAADklEQVR4nGP4"})"),
       "cannot decode"},
      {"huge png", withSymbol(R"({"type": "bitmap", "png": "iVBORw0KGgoAAAANSUhEUgAAf/8AAAABCAYAAAB8St6W"})"),
       "larger than"},
      {"unknown export", R"({"version": 1, "exports": ["Nope"]})", "exports[0]: no symbol"},
      {"root not a clip", withSymbol(R"({"type": "shape"})").replace(1, 0, "\"root\": \"A\", "),
       "is not a clip"},
      {"mask naming no layer", withSymbol(R"({"layers": [{"name": "a", "mask": "b"}]})"),
       "no other layer named"},
      {"font without a source", R"({"version": 1, "fonts": {"F": {"fontName": "X"}}})",
       "needs \"family\" or \"file\""},
      {"empty symbol name", R"({"version": 1, "symbols": {"": {}}})", "empty name"},
  };
  for (const auto& row : rows) {
    std::string error;
    // Made afresh for each row, so a trace from an earlier row cannot satisfy the check. The name
    // "bad" passed below is what the trace shows as the movie's name.
    plat::testing::TraceCapture traces;
    auto movie = Movie::fromBytes(row.bytes, &error, MovieOptions{"", "bad"});
    EXPECT_FALSE(movie) << row.what;
    // A fragment is searched for, not the full text. If the load wrongly succeeds, the message
    // printed here shows what the error held.
    EXPECT_NE(error.find(row.message), std::string::npos)
        << row.what << ": message was \"" << error << "\"";
    EXPECT_TRUE(traces.contains("movie bad: cannot load")) << row.what << ": traced";
  }
}

// Cuts the file at 0, 7, 14 and so on up to the last brace. All of these leave the outer object
// open, so each must give no data and a reason.
TEST(MovieFormat, EveryTruncationOfARealMovieIsAnErrorNotACrash) {
  std::string demo = plat::testing::readFixture("demo.json");
  // Must stop the test here: with an empty fixture the rfind below would return npos, and the loop
  // would go on collecting cuts until memory ran out.
  ASSERT_GT(demo.size(), 1000u);
  const std::size_t end = demo.rfind('}');  // cutting only the final blank still parses
  std::vector<std::size_t> cuts;
  for (std::size_t n = 0; n < end; n += 7) cuts.push_back(n);
  // The step of 7 may miss this point, the longest prefix that is still incomplete, so it is added
  // by hand.
  cuts.push_back(end);  // everything but the last brace
  for (std::size_t n : cuts) {
    auto result = parseMovie(std::string_view(demo).substr(0, n));
    EXPECT_FALSE(result.data) << "prefix of " << n << " bytes";
    EXPECT_FALSE(result.error.empty());
  }
  // The whole file has to parse, or the failures above would say nothing about the cuts.
  EXPECT_TRUE(parseMovie(demo).data);
}

// The refused forms are an absolute path, a leading "..", a ".." that climbs out further in, a
// backslash, a "." part and an empty part between two slashes. A refused path costs only the part
// that uses it.
TEST(MovieFormat, FilesBesideTheMovieAreCheckedBeforeUse) {
  const char* rows[] = {"/etc/passwd", "../secret.png", "a/../../b.png", "a\\b.png", "./a.png",
                        "a//b.png"};
  for (const char* path : rows) {
    // The same path goes into a bitmap and a sound, so both kinds of part are tested with it.
    std::string json = std::string(R"({"version": 1, "symbols": {"P": {"type": "bitmap", "file": ")") +
                       jsonText(path) + R"("}}, "sounds": {"s": {"file": ")" +
                       jsonText(path) + R"("}}})";
    plat::testing::TraceCapture traces;
    MovieParseOptions options{STORYAPP_FIXTURES, "paths"};
    auto result = parseMovie(json, options);
    // Stops the test before the lines below look into the result, which has no data when a parse
    // fails.
    ASSERT_TRUE(result.data) << path << ": a bad path leaves the part empty, the movie loads";
    EXPECT_FALSE(result.data->symbols[0].bitmap) << path;
    EXPECT_TRUE(result.data->sounds[0].file.empty()) << path;
    EXPECT_TRUE(traces.contains("not found")) << path;
  }
  // Good relative paths resolve under the movie's folder.
  auto pic = parseMovie(R"({"version": 1, "symbols": {"P": {"type": "bitmap", "file": "movies/pixels.png"}}})",
                        MovieParseOptions{STORYAPP_FIXTURES, "paths"});
  ASSERT_TRUE(pic.data) << pic.error;
  ASSERT_TRUE(pic.data->symbols[0].bitmap);
  // Reading a pixel shows that the bitmap's file was really opened and decoded during the parse.
  EXPECT_EQ(pic.data->symbols[0].bitmap->getPixel32(0, 0), 0xFFFF0000u);
  auto ok = parseMovie(R"({"version": 1, "sounds": {"s": {"file": "media/tick.mp3"}}})",
                       MovieParseOptions{"/base", "paths"});
  ASSERT_TRUE(ok.data);
  // A sound gives its file as a path, the base folder joined with the relative part, and not as
  // decoded data.
  EXPECT_EQ(ok.data->sounds[0].file, "/base/media/tick.mp3");
}

// Reads the first JSON block out of the documentation and loads it as a movie, so editing that
// example can fail this test. It needs a root of 24 frames with a child named playBtn on its first
// frame.
TEST(MovieFormat, TheDocumentedExampleReads) {
  std::ifstream in(std::string(STORYAPP_SOURCE_DIR) + "/docs/movie-format.md");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string doc = ss.str();
  auto begin = doc.find("```json\n");
  ASSERT_NE(begin, std::string::npos);
  // Skips the opening fence: three backquotes, "json" and the line break are 8 characters. The
  // search for the closing fence starts from there and so cannot find the opening one again.
  begin += 8;
  auto end = doc.find("```", begin);
  std::string error;
  auto movie = Movie::fromBytes(doc.substr(begin, end - begin), &error);
  ASSERT_TRUE(movie) << error;
  auto root = movie->root();
  ASSERT_TRUE(root);
  EXPECT_TRUE(root->getChildByName("playBtn"));
  EXPECT_EQ(root->totalFrames(), 24);
}

// French numbers use a decimal comma, so a conversion that follows the C locale would stop at the
// point and read 0.41 as 0.
TEST(MovieFormat, NumbersReadTheSameUnderAFrenchLocale) {
  // Copied into a string because a later setlocale call may overwrite the text behind the returned
  // pointer.
  std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) GTEST_SKIP() << "no French locale here";
  auto result = parseMovie(R"({"version": 1, "symbols": {"A": {"layers": [{"keyframes": [
      {"ref": "B", "x": 0.41, "alpha": 0.5}]}]}, "B": {"type": "shape"}}})");
  // Restored before the checks: the locale belongs to the whole process, and a failing ASSERT
  // returns at once, which would leave the French one set for the tests that follow.
  std::setlocale(LC_NUMERIC, saved.c_str());
  ASSERT_TRUE(result.data) << result.error;
  const auto& k = result.data->find("A")->timeline->layers[0].keyframes[0];
  EXPECT_DOUBLE_EQ(k.x, 0.41);
  EXPECT_DOUBLE_EQ(k.alpha, 0.5);
}

}  // namespace
}  // namespace plat
