// Loading the catalogue: its loaded state and the waiters on it, broken or missing files, a
// language given twice.
#include <string>
#include <vector>

#include "app/home/MainButtons.h"
#include "app/home_catalogue/catalogue_fixture.h"
#include "support/trace_capture.h"

namespace app::testing {
namespace {

// One category with a single item and one that is empty; "a" is the name a waiter should find.
constexpr const char* kSmall = R"(<MainButtons>
  <en><surprise><btn buttonName="a" type="stories"/></surprise><fables/></en>
</MainButtons>)";

TEST_F(Catalogue, NotLoadedUntilTheLoaderAnswersThenWaitersRunOnce) {
  writeCatalogue(kSmall);
  int early = 0, cancelled = 0;
  std::vector<std::string> seenByWaiter;
  // The token has to be kept for as long as the waiter is wanted, since its destruction cancels
  // the waiter. The query inside the callback shows that the records are in place before waiters
  // run.
  plat::Token t1 = MainButtons::whenLoaded([&] {
    ++early;
    seenByWaiter = MainButtons::getStoryNames_of_category("surprise");
  });
  plat::Token t2 = MainButtons::whenLoaded([&] { ++cancelled; });
  t2.cancel();

  MainButtons::init();
  // Nothing is read synchronously: a reader at this point sees an empty catalogue.
  EXPECT_FALSE(MainButtons::isLoaded());
  EXPECT_TRUE(MainButtons::getCurrentIconsArr().empty());
  EXPECT_EQ(early, 0);

  frames(3);
  EXPECT_TRUE(MainButtons::isLoaded());
  EXPECT_EQ(early, 1);
  EXPECT_EQ(seenByWaiter, (std::vector<std::string>{"a"}));  // the waiter sees the records
  EXPECT_EQ(cancelled, 0);

  // Once loaded, a new waiter runs at once; nothing runs twice.
  int late = 0;
  plat::Token t3 = MainButtons::whenLoaded([&] { ++late; });
  // The callback ran inside whenLoaded() itself, as no frame has passed since the call.
  EXPECT_EQ(late, 1);
  frames(3);
  EXPECT_EQ(early, 1);
  EXPECT_EQ(late, 1);
}

TEST_F(Catalogue, AWaiterWhoseOwnerWentAwayNeverRuns) {
  writeCatalogue(kSmall);
  int runs = 0;
  {
    // The token dies at the closing brace, before the load starts, and takes its waiter with it.
    plat::Token t = MainButtons::whenLoaded([&] { ++runs; });
  }
  load();
  EXPECT_EQ(runs, 0);
}

TEST_F(Catalogue, BrokenOrMissingFilesAreTracedAndLeaveItEmptyAndNotLoaded) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
  };
  const Case cases[] = {
      {"missing file", nullptr},
      {"not XML", "<MainButtons><en><Free><btn buttonName=\"a\"></Free></en>"},
      {"empty file", ""},
      {"another file's root", "<main><en><Free><btn buttonName=\"a\"/></Free></en></main>"},
      {"a DOCTYPE", "<!DOCTYPE MainButtons [<!ENTITY x \"y\">]><MainButtons><en/></MainButtons>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The catalogue is static state shared by all cases, so each one starts from a reset.
    MainButtons::reset();
    // Removes the file of the case before, so that a null text means no file wherever it stands in
    // the table. Removing a file that does not exist is no error.
    std::filesystem::remove(dir_ / "app" / MainButtons::FILE_PATH);
    // Tests the pointer, not the text: the "empty file" case still writes a file of zero bytes.
    if (c.text) writeCatalogue(c.text);
    int runs = 0;
    plat::Token t = MainButtons::whenLoaded([&] { ++runs; });
    // A new capture for each case, opened before the load, so a line traced by an earlier case
    // cannot satisfy the check.
    plat::testing::TraceCapture traces;
    load();
    EXPECT_TRUE(traces.contains("MainButtons")) << "no trace line for the catalogue";
    EXPECT_FALSE(MainButtons::isLoaded());
    EXPECT_TRUE(Global::appButtonsAndPanels.empty());
    EXPECT_TRUE(MainButtons::getCurrentIconsArr().empty());
    EXPECT_TRUE(MainButtons::get_all_stories().empty());
    // Waiters wait for a successful load, not just for the end of an attempt.
    EXPECT_EQ(runs, 0);
  }
}

TEST_F(Catalogue, ALanguageGivenTwiceKeepsItsLastElement) {
  writeCatalogue(R"(<MainButtons>
    <en><old><btn buttonName="a"/></old></en>
    <en><new><btn buttonName="b"/></new></en>
  </MainButtons>)");
  plat::testing::TraceCapture traces;
  load();
  // The second element replaces the first and is not merged with it, so "old" is gone. Repeated
  // categories within one language behave differently: both are kept.
  EXPECT_EQ(MainButtons::getCurrentIconsArr(), (std::vector<std::string>{"new"}));
  EXPECT_TRUE(traces.contains("language en given again"));
}

TEST_F(Catalogue, ResetDropsALoadStillPending) {
  writeCatalogue(kSmall);
  MainButtons::init();
  MainButtons::reset();
  // The loader's answer would arrive during these frames. The file is valid, so only the reset can
  // keep the catalogue empty.
  frames(3);
  EXPECT_FALSE(MainButtons::isLoaded());
  EXPECT_TRUE(Global::appButtonsAndPanels.empty());
}

}  // namespace
}  // namespace app::testing
