// The text overlay: the fit of the text block in its fixed step order, the words' character
// ranges, and the highlight clock against the shipped narration (English one word at a time,
// French filling up), the advance 2,500 ms after a narration, next during one and previous in
// the last 2,500 ms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/stories/StoriesController.h"
#include "app/stories/StoriesLyricsClass.h"
#include "platform/display/movie_clip.h"
#include "stories_fixture.h"

namespace app::testing {
namespace {

TEST(LyricsFit, BlocksEndWhereTheStepOrderPutsThem) {
  struct Case {
    const char* what;
    LyricsBox in;
    double W, H;
    LyricsBox out;
  };
  const Case cases[] = {
      // Past the right edge: 34 runs of the right-edge step, each 10 px left and 0.01 W smaller.
      {"right edge", {1000, 100, 1100, 100}, 2000, 1000, {660, 100, 1320, 120}},
      // Fits as it is: untouched.
      {"fits", {300, 200, 600, 80}, 2000, 1000, {300, 200, 600, 80}},
      // Above the stage: 10 px below the top edge.
      {"above", {400, -50, 600, 80}, 2000, 1000, {400, 10, 600, 80}},
      // Left of 0.12 W: moved to 0.12 W.
      {"left", {50, 200, 600, 80}, 2000, 1000, {240, 200, 600, 80}},
  };
  for (const auto& k : cases) {
    int runs = 0;
    const LyricsBox b = StoriesLyricsClass::fitBox(k.in, k.W, k.H, &runs);
    EXPECT_NEAR(b.x, k.out.x, 0.5) << k.what;
    EXPECT_NEAR(b.y, k.out.y, 0.5) << k.what;
    EXPECT_NEAR(b.w, k.out.w, 0.5) << k.what;
    EXPECT_NEAR(b.h, k.out.h, 0.5) << k.what;
  }
  // Low: the bottom step sets the height from H (growing the block) until the bottom edge is
  // above 0.9 H; the left step then keeps it right of 0.12 W.
  const LyricsBox low = StoriesLyricsClass::fitBox({300, 880, 600, 80}, 2000, 1000);
  EXPECT_LE(low.y + low.h, 900.5);
  EXPECT_GE(low.x, 240 - 0.5);
  int runs = 0;
  StoriesLyricsClass::fitBox({1000, 100, 1100, 100}, 2000, 1000, &runs);
  EXPECT_EQ(runs, 35) << "the first run and 34 restarts by the right-edge step";
  // A block that can never fit (taller than the stage at any scale) still ends.
  const LyricsBox huge = StoriesLyricsClass::fitBox({0, 0, 50000, 90000}, 2000, 1000, &runs);
  EXPECT_LE(runs, StoriesLyricsClass::MAX_FIT_RUNS);
  EXPECT_TRUE(std::isfinite(huge.x) && std::isfinite(huge.h));
}

TEST(LyricsRanges, EachWordTakesTheBlankAfterItButTheLast) {
  struct Case {
    const char* sentence;
    bool chinese;
    std::vector<WordRange> ranges;
  };
  const Case cases[] = {
      {"The sun wakes", false, {{0, 4}, {4, 8}, {8, 13}}},
      {"Hop", false, {{0, 3}}},
      // A double blank: the empty word lights only the second blank.
      {"Coin  coin", false, {{0, 5}, {5, 6}, {6, 10}}},
      // zh-CN: the first clause without the blank.
      {"母鸡跳舞， 小猪打滚。", true, {{0, 5}, {6, 11}}},
      {"小猪打滚。", true, {{0, 5}}},
  };
  for (const auto& k : cases) {
    const auto words = StoriesLyricsClass::splitWords(k.sentence);
    const auto got = StoriesLyricsClass::wordRanges(words, k.chinese,
                                                    StoriesLyricsClass::charCount(k.sentence));
    ASSERT_EQ(got.size(), k.ranges.size()) << k.sentence;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].begin, k.ranges[i].begin) << k.sentence << " word " << i;
      EXPECT_EQ(got[i].end, k.ranges[i].end) << k.sentence << " word " << i;
    }
  }
  // Ranges never pass the text, also for a text shorter than its words say.
  const auto clamped = StoriesLyricsClass::wordRanges({"abc", "def"}, false, 5);
  EXPECT_EQ(clamped[1].end, 5);
  EXPECT_LE(clamped[1].begin, clamped[1].end);
}

class LyricsClock : public StoriesTest {
 protected:
  ContentRecordPtr farm() {
    return std::make_shared<ContentRecord>(ContentRecord{
        {"buttonName", "aarbyday"}, {"downName", ""}, {"type", "stories"}, {"AsName", ""}});
  }
  StoriesLyricsClass& readToMe(const char* lang, double w = 1280, double h = 720) {
    start(w, h, lang);
    auto& c = StoriesController::getInstance();
    c.startStory(farm());
    frames(3);
    EXPECT_TRUE(c.onModeScreen());
    auto forme = c.currentMovie()->find<plat::DisplayObject>("bg.forme");
    plat::PointerEvent e(plat::ev::CLICK, 0, 0);
    forme->dispatchEvent(e);
    frames(2);
    EXPECT_TRUE(c.overlay());
    return *c.overlay();
  }
  // Which words are in the highlight colour now.
  std::vector<bool> lit(StoriesLyricsClass& o, std::uint32_t highlight) {
    std::vector<bool> out;
    for (const auto& r : o.ranges()) {
      const int at = r.begin;
      out.push_back(r.end > r.begin && o.textField()->getTextFormat(at).color == highlight);
    }
    return out;
  }
};

TEST_F(LyricsClock, EnglishLightsOneWordAtATimeAndTheLastStays) {
  auto& o = readToMe("en");
  ASSERT_TRUE(o.textField());
  EXPECT_EQ(o.displaySentence(), "The sun wakes up the sleepy farm.") << "no @ shown";
  const std::uint32_t highlight = 0xE4572E;
  int maxLit = 0;
  int seen = 0;
  for (int i = 0; i < 24 * 5 && o.highlightCursor() < 7; ++i) {
    frames(1);
    const auto l = lit(o, highlight);
    int n = 0;
    for (bool b : l) n += b;
    maxLit = std::max(maxLit, n);
    if (o.highlightCursor() > 0) {
      EXPECT_TRUE(l[o.highlightCursor() - 1]) << "the word just reached is lit";
      ++seen;
    }
  }
  EXPECT_EQ(maxLit, 1) << "English lights exactly one word at a time";
  EXPECT_GT(seen, 0);
  EXPECT_EQ(o.highlightCursor(), 7);
  frames(12);
  EXPECT_TRUE(lit(o, highlight).back()) << "the last word stays lit";
}

TEST_F(LyricsClock, FrenchFillsUpAndTheSceneMovesOn2500MsAfterItsNarration) {
  auto& o = readToMe("fr");
  ASSERT_TRUE(o.textField());
  const auto& ranges = o.ranges();
  ASSERT_GE(ranges.size(), 3u);
  int previous = 0;
  for (int i = 0; i < 24 * 8 && !o.advancePending(); ++i) {
    frames(1);
    const int cursor = o.highlightCursor();
    EXPECT_LE(cursor - previous, 1) << "at most one word per frame";
    previous = cursor;
    const auto l = lit(o, 0xE4572E);
    for (int k = 0; k < cursor; ++k)
      if (ranges[k].end > ranges[k].begin) {
        EXPECT_TRUE(l[k]) << "lit words stay lit: " << k;
      }
  }
  ASSERT_TRUE(o.advancePending()) << "the narration ended";
  EXPECT_EQ(o.highlightCursor(), static_cast<int>(ranges.size()));
  auto movie = StoriesController::getInstance().currentMovie();
  waitMs(2400);
  EXPECT_EQ(movie->currentFrame(), 1) << "not before 2,500 ms";
  waitMs(200);
  EXPECT_EQ(movie->currentFrame(), 2);
}

TEST_F(LyricsClock, NextCutsTheNarrationAndPreviousInTheLastPauseKeepsTheStoryGoing) {
  auto& o = readToMe("en");
  auto movie = StoriesController::getInstance().currentMovie();
  frames(10);
  const int first = o.narrationId();
  ASSERT_NE(first, 0);
  o.gotoNextScene();
  EXPECT_FALSE(SoundManager::getInstance().isLive(first)) << "next stops the narration";
  EXPECT_EQ(movie->currentFrame(), 2);
  EXPECT_EQ(o.highlightCursor(), 0);
  // To the last scene, then let its narration end.
  o.gotoNextScene();
  o.gotoNextScene();
  o.gotoNextScene();
  ASSERT_EQ(movie->currentFrame(), 5);
  EXPECT_TRUE(o.storyOver());
  for (int i = 0; i < 24 * 10 && !o.advancePending(); ++i) frames(1);
  ASSERT_TRUE(o.advancePending());
  traces.clear();
  waitMs(1000);
  o.gotoPrevScene();
  EXPECT_FALSE(o.storyOver());
  waitMs(3000);
  EXPECT_FALSE(traces.contains("STORY_ENDED")) << "previous in the last pause: no end";
  EXPECT_EQ(movie->currentFrame(), 4);
  // Scene 4 advances again by itself, and the last one ends the story once.
  for (int i = 0; i < 24 * 30 && !traces.contains("STORY_ENDED"); ++i) frames(1);
  EXPECT_EQ(movie->currentFrame(), 5);
  EXPECT_EQ(traces.count("STORY_ENDED"), 1);
  waitMs(6000);
  EXPECT_EQ(traces.count("STORY_ENDED"), 1);
}

TEST_F(LyricsClock, AStoryWithoutNarrationWaitsForNextAndNeverEnds) {
  start(1280, 720, "en");
  // A pack of the farm story's pictures and text, without its MUSIC folder.
  const std::string f = "quietfarm$NX";
  copyIntoPack("en", f + "/OPTION_BG/quietfarm_OPTIONBG.json",
               "OfflineStories/en/aarbyday/OPTION_BG/aarbyday_OPTIONBG.json");
  copyIntoPack("en", f + "/SWF/quietfarm_SWF.json", "OfflineStories/en/aarbyday/SWF/aarbyday_SWF.json");
  auto data = plat::Files::current().readText(plat::Root::App,
                                              "OfflineStories/en/aarbyday/DATA/storiesData.xml");
  ASSERT_TRUE(data);
  std::string text = *data;
  text.replace(text.find("title=\"aarbyday\""), 16, "title=\"quietfarm\"");
  writePackFile("en", f + "/DATA/storiesData.xml", text);
  auto& c = StoriesController::getInstance();
  c.startStory(std::make_shared<ContentRecord>(ContentRecord{
      {"buttonName", "quietfarm"}, {"downName", f}, {"type", "stories"}, {"AsName", ""}}));
  frames(3);
  ASSERT_TRUE(c.onModeScreen());
  plat::PointerEvent e(plat::ev::CLICK, 0, 0);
  c.currentMovie()->find<plat::DisplayObject>("bg.forme")->dispatchEvent(e);
  frames(2);
  ASSERT_TRUE(c.overlay());
  EXPECT_TRUE(traces.contains("no narration quietfarm$NX/MUSIC/snd_quietfarm_sc1.mp3"));
  EXPECT_EQ(c.overlay()->displaySentence(), "The sun wakes up the sleepy farm.");
  waitMs(15000);
  auto movie = c.currentMovie();
  EXPECT_EQ(movie->currentFrame(), 1) << "no narration, no advance";
  EXPECT_EQ(c.overlay()->highlightCursor(), 0) << "nothing lit at position 0";
  c.overlay()->gotoNextScene();
  EXPECT_EQ(movie->currentFrame(), 2) << "next still works";
  for (int i = 0; i < 3; ++i) c.overlay()->gotoNextScene();
  waitMs(15000);
  EXPECT_FALSE(traces.contains("STORY_ENDED"));
}

}  // namespace
}  // namespace app::testing
