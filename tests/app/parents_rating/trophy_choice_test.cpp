// The trophy counters: the choice after each finished story from the stored count, won list and
// pending category lists, and what is stored again.
#include "parents_fixture.h"

namespace app::testing {
namespace {

using Names = plat::KvList;

class TrophyChoiceTest : public ParentsTest {
 protected:
  // The keys must match those given to pending(), including the lower-case "fables" beside "Space"
  // and "Animals".
  void storeLists(Names space, Names animals, Names fables) {
    store().saveData(SharedObjectController::CATEGORY_PROGRESS,
                     plat::KvTable{{"Space", space}, {"Animals", animals}, {"fables", fables}});
  }
  // Plays one finished story: the name has to be set before updateScore(), which works on the
  // current story, and the trophy is asked for last, so that the choice sees the count with this
  // story included.
  std::string finish(const std::string& story) {
    Global::current_story = story;
    TrophyHandler::updateScore();
    return TrophyHandler::check_and_getName();
  }
  // The result is dereferenced unchecked, so a list must have been stored under this key first.
  // The same holds for the table in pending(), where at() also needs the key to exist.
  Names won() { return *store().store()->getList(SharedObjectController::ACHIEVEMENTS); }
  Names pending(const char* key) {
    return store().store()->getTable(SharedObjectController::CATEGORY_PROGRESS)->at(key);
  }
};

TEST_F(TrophyChoiceTest, OneStoryAtATimeFromTheStoredState) {
  struct Case {
    const char* what;
    double countBefore;
    Names wonBefore;
    Names space, animals, fables;
    const char* story;
    const char* expected;
  };
  // countBefore is one less than the count the choice works with: 69 becomes 70 and gives
  // "t_70done", while 70 becomes 71 and gives "none".
  const Case cases[] = {
      {"first story ever", 0, {}, {"s"}, {"a"}, {"f"}, "x", "t_1done"},
      {"second story: nothing", 1, {"t_1done"}, {"s"}, {"a"}, {"f"}, "x", "none"},
      {"count 70", 69, {}, {"s"}, {"a"}, {"f"}, "x", "t_70done"},
      {"count 71: no count trophy", 70, {}, {"s"}, {"a"}, {"f"}, "x", "none"},
      {"between thresholds", 6, {}, {"s"}, {"a"}, {"f"}, "x", "none"},
      {"last space story at count 5 beats the count", 4, {}, {"s"}, {"a"}, {"f"}, "s", "_space"},
      {"space already won", 5, {"_space"}, {}, {"a"}, {"f"}, "x", "none"},
      {"three empty at once: fables wins", 7, {}, {}, {}, {}, "x", "_fables"},
      {"then animals", 8, {"_fables"}, {}, {}, {}, "x", "_animals"},
      {"then space", 9, {"_fables", "_animals"}, {}, {}, {}, "x", "_space"},
      {"empty from the first start beats t_1done", 0, {}, {}, {"a"}, {"f"}, "x", "_space"},
      {"listed twice: one play is not enough", 11, {}, {"s", "s"}, {"a"}, {"f"}, "s", "none"},
      {"a story in no list", 12, {}, {"s"}, {"a"}, {"f"}, "zzz", "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Count, won list and pending lists are all overwritten, so no case depends on the one before
    // it.
    store().saveData(SharedObjectController::STORIES_PROGRESS, c.countBefore);
    store().saveData(SharedObjectController::ACHIEVEMENTS, c.wonBefore);
    storeLists(c.space, c.animals, c.fables);
    EXPECT_EQ(finish(c.story), c.expected);
    EXPECT_EQ(TrophyHandler::Trophy_name, c.expected);
    // The count goes up by one in every case, also when a category trophy wins or no trophy is
    // given.
    EXPECT_EQ(*store().store()->getNumber(SharedObjectController::STORIES_PROGRESS),
              c.countBefore + 1);
    Names expectedWon = c.wonBefore;
    // A new trophy is added at the end of the won list; "none" is an answer but is not stored.
    if (std::string(c.expected) != "none") expectedWon.push_back(c.expected);
    EXPECT_EQ(won(), expectedWon);
  }
}

// Traced through: "a" takes the first entry from Space and leaves {"b", "a"}; "b" leaves Space
// with {"a"} and empties Animals; the second "a" empties Space at count 4.
TEST_F(TrophyChoiceTest, OnlyTheFirstOccurrenceIsRemovedAndCategoriesBeatCounts) {
  storeLists({"a", "b", "a"}, {"b"}, {"c"});
  store().saveData(SharedObjectController::STORIES_PROGRESS, 1.0);
  EXPECT_EQ(finish("a"), "none");
  EXPECT_EQ(pending("Space"), (Names{"b", "a"}));
  EXPECT_EQ(finish("b"), "_animals") << "count 3 and the animals list empty: the category wins";
  EXPECT_EQ(pending("Space"), (Names{"a"})) << "a story in two lists leaves both";
  EXPECT_EQ(finish("a"), "_space");
  EXPECT_EQ(finish("c"), "_fables") << "count 5 and the fables list empty";
  EXPECT_EQ(won(), (Names{"_animals", "_space", "_fables"}));
}

// The count goes from 4 to 5 with the story that empties Space, so the category trophy takes the
// place of "t_5done". Count trophies go by the exact count, and the next 30 stories run from 6 to
// 35 without meeting 5 again.
TEST_F(TrophyChoiceTest, ABeatenCountTrophyIsNeverGivenLater) {
  storeLists({"s"}, {"a"}, {"f"});
  store().saveData(SharedObjectController::STORIES_PROGRESS, 4.0);
  EXPECT_EQ(finish("s"), "_space");
  for (int i = 0; i < 30; ++i) EXPECT_NE(finish("x"), "t_5done");
  const Names list = won();
  EXPECT_EQ(std::count(list.begin(), list.end(), std::string("t_5done")), 0);
}

// The text count reads as 0, so this story is number 1, and the boolean won list reads as empty.
// An absent category table differs from a table with empty lists: empty lists would win a category
// trophy at once.
TEST_F(TrophyChoiceTest, WrongTypesReadAsDefaultsAndAbsentListsAwardNoCategory) {
  store().saveData(SharedObjectController::STORIES_PROGRESS, std::string("lots"));
  store().saveData(SharedObjectController::ACHIEVEMENTS, true);
  // No "categoryProgress" and no catalogue: the count is kept, the categories stay unknown.
  EXPECT_EQ(finish("x"), "t_1done");
  EXPECT_TRUE(traces.contains("no category lists yet"));
  EXPECT_FALSE(store().getData(SharedObjectController::CATEGORY_PROGRESS).has_value());
  EXPECT_EQ(finish("x"), "none") << "no category trophy from lists never captured";
  EXPECT_EQ(won(), (Names{"t_1done"}));
}

TEST_F(TrophyChoiceTest, EachFinishedStoryIsTraced) {
  storeLists({"s"}, {"a"}, {"f"});
  finish("x");
  finish("x");
  EXPECT_TRUE(traces.contains("TrophyHandler: story 1 finished, trophy t_1done"));
  EXPECT_TRUE(traces.contains("TrophyHandler: story 2 finished, trophy none"));
}

// The cut is at the first underscore, so "_space" loses just that character, and a name without an
// underscore, such as "none", gives an empty label.
TEST(TrophyNamesTest, FrameLabelIsThePartAfterTheFirstUnderscore) {
  EXPECT_EQ(TrophyNames::frameLabel("t_10done"), "10done");
  EXPECT_EQ(TrophyNames::frameLabel("_space"), "space");
  EXPECT_EQ(TrophyNames::frameLabel("none"), "");
  EXPECT_EQ(TrophyNames::all().size(), 14u);
}

}  // namespace
}  // namespace app::testing
