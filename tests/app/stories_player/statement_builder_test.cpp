// The sentence builder: which words are boxed, the band's layout, which word takes a dropped
// card, word sound names from hostile entries, the narration's folder rule; and the shipped
// farm story played by dragging its cards with the pointer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/stories/StoriesController.h"
#include "app/stories/StoriesLyricsClass_StatementBuilder.h"
#include "platform/display/movie_clip.h"
#include "platform/input/input_router.h"
#include "stories_fixture.h"

namespace app::testing {
namespace {

using Builder = StoriesLyricsClass_StatementBuilder;

// Each entry claims one word: the first with identical text that no earlier entry has claimed.
// With "cat" listed twice the first takes index 1 and the second index 4. Text is compared
// unaltered, so "duck" matches neither "Duck" nor "duck,", and an entry without a match boxes
// nothing.
TEST(StatementBuilderLayout, EntriesBoxTheFirstFreeOccurrenceOfExactlyTheirText) {
  struct Case {
    const char* what;
    std::vector<std::string> sentence, entries;
    std::vector<bool> boxed;
  };
  const Case cases[] = {
      {"one each", {"The", "sun", "wakes", "the", "farm."}, {"sun", "farm."}, {0, 1, 0, 0, 1}},
      {"listed once, said twice", {"the", "cat", "saw", "the", "cat"}, {"cat"}, {0, 1, 0, 0, 0}},
      {"listed twice", {"the", "cat", "saw", "the", "cat"}, {"cat", "cat"}, {0, 1, 0, 0, 1}},
      {"case and punctuation count", {"Duck", "duck,"}, {"duck", "Duck,"}, {0, 0}},
      {"an entry that is no word", {"A", "hen"}, {"cow"}, {0, 0}},
  };
  for (const auto& k : cases) {
    const auto got = Builder::boxedWords(k.sentence, k.entries);
    // A fatal check, because the loop below runs to the result's size and uses the same index on
    // the expected flags.
    ASSERT_EQ(got.size(), k.boxed.size()) << k.what;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], k.boxed[i]) << k.what << " " << i;
  }
}

TEST(StatementBuilderLayout, HoldersRunOnWithoutAGapAndWrapAt095W) {
  // Lines start at x = 70 and are 70 apart, and the limit is 950 here. Two words of 300 end at
  // 670; a third would end at 970, so it opens the second line. There the 100 wide word starts at
  // 670, ends at 770 and stays.
  const auto p = Builder::layoutHolders({300, 300, 300, 300, 100}, 1000);
  const std::vector<plat::Point> want{{70, 0}, {370, 0}, {70, 70}, {370, 70}, {670, 70}};
  ASSERT_EQ(p.size(), want.size());
  for (std::size_t i = 0; i < p.size(); ++i) {
    EXPECT_DOUBLE_EQ(p[i].x, want[i].x) << i;
    EXPECT_DOUBLE_EQ(p[i].y, want[i].y) << i;
  }
  // A word wider than the line still starts the first line.
  EXPECT_DOUBLE_EQ(Builder::layoutHolders({2000}, 1000)[0].x, 70);
  // The band is not its argument plus a constant: 60 gives 110, which is 50 more, while 100 gives
  // 120, only 20 more.
  EXPECT_DOUBLE_EQ(Builder::bandHeight(60), 110);
  EXPECT_DOUBLE_EQ(Builder::bandHeight(100), 120);
}

// A word must both overlap the card and carry the entry's text. The lowest such index wins, and -1
// stands for no overlap as well as for overlap with other text only.
TEST(StatementBuilderLayout, TheFirstOverlappingWordWithTheCardsTextTakesIt) {
  const std::vector<plat::Rect> words{{0, 0, 100, 40}, {100, 0, 100, 40}, {200, 0, 100, 40},
                                      {300, 0, 100, 40}};
  const std::vector<std::string> texts{"the", "cat", "saw", "cat"};
  struct Case {
    const char* what;
    plat::Rect card;
    std::string entry;
    int word;
  };
  // Rectangles are x, y, width, height. The card at 150 spans 150 to 250 and touches words 1 and
  // 2, of which only 1 reads "cat". The card at 250 touches 2 and 3, so 3 takes it. The last case
  // shows that an earlier "cat" has no claim unless the card touches it.
  const Case cases[] = {
      {"on its word", {110, 5, 60, 30}, "cat", 1},
      {"across two words, the first with its text", {150, 5, 100, 30}, "cat", 1},
      {"across two, only the second has its text", {250, 5, 100, 30}, "cat", 3},
      {"on a word with other text", {210, 5, 60, 30}, "cat", -1},
      {"on empty background", {500, 200, 60, 30}, "cat", -1},
      {"a plain later occurrence", {310, 5, 60, 30}, "cat", 3},
  };
  for (const auto& k : cases)
    EXPECT_EQ(Builder::takingWord(k.card, words, texts, k.entry), k.word) << k.what;
}

TEST(StatementBuilderLayout, WordSoundNamesNeverLeaveTheWordsFolder) {
  struct Case {
    std::string entry;
    std::optional<std::string> name;
  };
  // Quotes and punctuation around the word are dropped and letters lowered, but an inner
  // apostrophe stays. Separators, "..", an embedded NUL and entries with nothing left give no name
  // at all. The NUL case passes its length, since a plain literal would end at "a".
  const Case cases[] = {
      {"Day,", "day"},
      {"animals.", "animals"},
      {"\"Hello?\"", "hello"},
      {"farm;:", "farm"},
      {"Mother's", "mother's"},
      {"../../etc/passwd", std::nullopt},
      {"..", std::nullopt},
      {"a/b", std::nullopt},
      {"a\\b", std::nullopt},
      {std::string("a\0b", 3), std::nullopt},
      {".,;", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& k : cases) EXPECT_EQ(Builder::wordSoundName(k.entry), k.name) << k.entry;
}

TEST(StatementBuilderLayout, ShippedStoriesNarrateFromTheAppFolderPacksFromTheirOwn) {
  struct Case {
    const char* category;
    const char* folder;
    bool inApp;
    const char* path;
  };
  const Case cases[] = {
      {"aarbyday", "aarbyday", true, "OfflineStories/en/aarbyday/MUSIC/snd_aarbyday_sc2.mp3"},
      {"babydontcry", "babydontcry", true,
       "OfflineStories/en/babydontcry/MUSIC/snd_babydontcry_sc2.mp3"},
      // A pack is read from its own folder, whatever its name ends in.
      {"kingold", "kingold$NX", false,
       "com.bramblecove.download/en/kingold$NX/MUSIC/snd_kingold_sc2.mp3"},
      {"goosegoldeneggs", "goosegoldeneggs$NX", false,
       "com.bramblecove.download/en/goosegoldeneggs$NX/MUSIC/snd_goosegoldeneggs_sc2.mp3"},
  };
  for (const auto& k : cases) {
    // Starts as the opposite of the expected value, so the check fails if narrationPath leaves the
    // flag unwritten.
    bool inApp = !k.inApp;
    // The category names the sound file and the folder argument names the directory, which is why
    // "$NX" appears in the directory only. The scene number 2 becomes the "_sc2" ending.
    EXPECT_EQ(Builder::narrationPath(k.category, "en", k.folder, 2, &inApp), k.path);
    EXPECT_EQ(inApp, k.inApp) << k.category;
  }
}

class StatementBuilderPlay : public StoriesTest {
 protected:
  // Reaches the builder the way a user does: start the story, step until the mode screen is up,
  // click its button, then step again so that the builder exists. The frames matter because the
  // clock is manual and nothing advances without them.
  Builder& doItMyself(double w = 1280, double h = 720) {
    start(w, h, "en");
    auto& c = StoriesController::getInstance();
    c.startStory(std::make_shared<ContentRecord>(ContentRecord{
        {"buttonName", "aarbyday"}, {"downName", ""}, {"type", "stories"}, {"AsName", ""}}));
    frames(3);
    EXPECT_TRUE(c.onModeScreen());
    auto dom = c.currentMovie()->find<plat::DisplayObject>("bg.domyself");
    // The click is dispatched straight to the button, so its 0, 0 position does not have to hit
    // anything. Drags, in contrast, go through the input router and need real stage positions.
    plat::PointerEvent e(plat::ev::CLICK, 0, 0);
    dom->dispatchEvent(e);
    frames(2);
    EXPECT_TRUE(c.statementBuilder());
    return *c.statementBuilder();
  }
  plat::Point centre(const plat::DisplayObject& o) {
    // Bounds are taken relative to the stage, so an object nested in the band or in the card
    // column gives a point the pointer calls can use.
    const plat::Rect b = o.getBounds(&stage());
    return {b.x + b.width / 2, b.y + b.height / 2};
  }
  // Presses the card, moves in three steps to the point and releases there.
  void drag(const Builder::Card& card, plat::Point to) {
    auto& in = runtime_->input();
    // Taken once before the press, because the card moves during the drag and every step is
    // measured from where it started. Going from x = 1200 to 300, the moves land on 900, 600 and
    // 300.
    const plat::Point from = centre(*card.sprite);
    in.pointerDown(from.x, from.y);
    frames(1);
    for (int i = 1; i <= 3; ++i) {
      in.pointerMove(from.x + (to.x - from.x) * i / 3, from.y + (to.y - from.y) * i / 3);
      frames(1);
    }
    in.pointerUp(to.x, to.y);
    frames(1);
  }
  // Finds the first word with exactly this text, punctuation included, so "farm" would not find
  // "farm.". Callers must rule out -1 before indexing words().
  int wordIndex(const Builder& b, const std::string& text) {
    for (std::size_t i = 0; i < b.words().size(); ++i)
      if (b.words()[i].text == text) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(StatementBuilderPlay, CardsGoOntoTheirWordsThenTheBoxesLightWithTheNarration) {
  auto& b = doItMyself();
  ASSERT_EQ(b.cards().size(), 2u);
  EXPECT_EQ(b.cards()[0].entry, "sun");
  EXPECT_EQ(b.cards()[1].entry, "farm.") << "the @ is gone, the entry is boxed and accepted";
  EXPECT_FALSE(b.prevButton()->visible()) << "no previous on scene 1";
  const int sun = wordIndex(b, "sun"), farm = wordIndex(b, "farm.");
  ASSERT_GE(sun, 0);
  ASSERT_GE(farm, 0);
  EXPECT_TRUE(b.words()[sun].boxed && b.words()[farm].boxed);
  // The column: right edge at 0.98 W, first card at 0.02 H.
  const plat::Rect c0 = b.cards()[0].sprite->getBounds(&stage());
  EXPECT_NEAR(c0.right(), 0.98 * 1280, 3);
  EXPECT_NEAR(c0.y, 0.02 * 720, 3);
  // The band lies at the bottom.
  const plat::Rect band = b.band()->getBounds(&stage());
  EXPECT_NEAR(band.bottom(), 720, 1);

  // A wrong drop: "sun" onto "farm." goes back with the buzzer.
  const plat::Point home = b.cards()[0].home;
  drag(b.cards()[0], centre(*b.words()[farm].field));
  EXPECT_TRUE(traces.contains("wrong drop; CommonSounds/extra/wrong.mp3"));
  EXPECT_TRUE(traces.contains("word sound OfflineStories/en/aarbyday/WORDS/sun.mp3"));
  EXPECT_DOUBLE_EQ(b.cards()[0].sprite->x(), home.x);
  EXPECT_DOUBLE_EQ(b.cards()[0].sprite->y(), home.y);
  EXPECT_EQ(b.placedCount(), 0);

  // Both cards onto their words.
  drag(b.cards()[0], centre(*b.words()[sun].field));
  EXPECT_EQ(b.placedCount(), 1);
  EXPECT_FALSE(b.cards()[0].sprite->visible());
  EXPECT_EQ(b.words()[sun].field->getTextFormat(0).color, Builder::PLACED_TEXT);
  // One of the two cards is down; the narration waits for the last one.
  EXPECT_FALSE(b.narrating());
  drag(b.cards()[1], centre(*b.words()[farm].field));
  EXPECT_EQ(b.placedCount(), 2);
  EXPECT_TRUE(b.narrating());
  EXPECT_TRUE(traces.contains("narration OfflineStories/en/aarbyday/MUSIC/snd_aarbyday_sc1.mp3"));
  // The boxes light in turn: "sun" (word 2), then "farm." (word 7).
  std::vector<int> litSeen;
  // At most 144 frames, six seconds at 24 frames a second, so a narration that never ends fails
  // the checks below instead of hanging the test.
  for (int i = 0; i < 24 * 6 && b.narrating(); ++i) {
    frames(1);
    // A box stays lit for several frames, so only a change is recorded. Frames with no lit box
    // give -1 and are skipped.
    if (b.litBox() >= 0 && (litSeen.empty() || litSeen.back() != b.litBox()))
      litSeen.push_back(b.litBox());
  }
  EXPECT_EQ(litSeen, (std::vector<int>{sun, farm}));
  EXPECT_FALSE(b.narrating()) << "the narration ended";
  EXPECT_EQ(b.litBox(), -1) << "the last box is unlit at the end";
  EXPECT_EQ(traces.count("narration OfflineStories"), 1) << "once, no repeat";
  EXPECT_EQ(StoriesController::getInstance().currentMovie()->currentFrame(), 1) << "no advance";
}

TEST_F(StatementBuilderPlay, EveryArrivalAtTheLastSceneCountsAndScenesComeBackFresh) {
  auto& b = doItMyself(2000, 1000);
  auto movie = StoriesController::getInstance().currentMovie();
  // Place one card of scene 1, then leave and come back: all cards back, nothing placed.
  const int sun = wordIndex(b, "sun");
  drag(b.cards()[0], centre(*b.words()[sun].field));
  ASSERT_EQ(b.placedCount(), 1);
  // Changing scene replaces the cards and words, so counts and indices belong to the scene on
  // show. The index of "sun" is used again below only after returning to scene 1, where the
  // sentence is the same.
  b.gotoNextScene();
  EXPECT_EQ(movie->currentFrame(), 2);
  EXPECT_EQ(b.cards().size(), 3u);
  EXPECT_TRUE(b.prevButton()->visible());
  b.gotoPrevScene();
  EXPECT_EQ(b.placedCount(), 0);
  EXPECT_TRUE(b.cards()[0].sprite->visible());
  EXPECT_EQ(b.words()[sun].field->getTextFormat(0).color, Builder::BOXED_TEXT);
  // Cleared so that the completion count below covers only what follows. Four steps then lead from
  // scene 1 to scene 5, the last.
  traces.clear();
  for (int i = 0; i < 4; ++i) b.gotoNextScene();
  EXPECT_EQ(movie->currentFrame(), 5);
  EXPECT_FALSE(b.nextButton()->visible());
  EXPECT_EQ(traces.count("Story_Completed_Subscribed aarbyday"), 1);
  // Back to scene 4 and forward to 5 is a second arrival, and the count goes from 1 to 2.
  b.gotoPrevScene();
  b.gotoNextScene();
  EXPECT_EQ(traces.count("Story_Completed_Subscribed aarbyday"), 2) << "again on each arrival";
  // Leaving stops everything the builder started.
  StoriesController::getInstance().destroy();
  EXPECT_TRUE(traces.contains("story sounds still playing: 0"));
}

}  // namespace
}  // namespace app::testing
