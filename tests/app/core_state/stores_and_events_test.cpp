// App-data store defaults and writes, app events and their data slot, the safe-area edges.
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "app/core/AppEvents.h"
#include "app/core/AppSafeArea.h"
#include "app/core/SharedObjectController.h"
#include "core_state_fixture.h"
#include "platform/display/stage.h"

namespace app::testing {
namespace {

using Stores = CoreState;
using SOC = SharedObjectController;

// Checks stored app data, app events and safe-area edges, with three suite names that are aliases
// of one fixture. Data tests write through either the raw store or SharedObjectController and read
// back after a restart or over a second connection, so that what they see is the file and not
// memory. Events travel from AppEvents::send to listeners on Global::_stage, while their data is
// also left in the static slot AppEvents::m_params. The stage has to be set before a send can
// reach anyone, and device settings have to be in place before startApp().
TEST_F(Stores, FreshInstallGetsTheSevenDefaultsAndNoCategoryProgress) {
  startApp();
  restart();  // read back from disk
  auto& data = appData();
  EXPECT_EQ(data.getFlag(SOC::IS_SETTINGS_FEEDBACK_DONE), false);
  EXPECT_EQ(data.getFlag(SOC::BG_MUSIC), true);
  EXPECT_EQ(data.getFlag(SOC::BABY_MODE), false);
  EXPECT_EQ(data.getList(SOC::ACHIEVEMENTS), plat::KvList{});
  EXPECT_EQ(data.getNumber(SOC::STORIES_PROGRESS), 0.0);
  EXPECT_EQ(data.getFlag(SOC::RATING_DONE), false);
  EXPECT_EQ(data.getNumber(SOC::RATE_PROMPT_AFTER_GAME_COMPLETE), 0.0);
  EXPECT_FALSE(data.has(SOC::CATEGORY_PROGRESS));
  // The count catches a default that was added without a check above; a new default has to be
  // added here and raise the 7.
  EXPECT_EQ(data.keys().size(), 7u);
}

TEST_F(Stores, StoredValuesAreNeverReplacedByDefaults) {
  auto& data = appData();
  // Written before the app's first start-up in this test. False is the opposite of the default
  // true, so code that took a stored false for "not set" would turn the music back on. The 0.0 and
  // the false below equal their defaults and must simply survive.
  data.set(SOC::BG_MUSIC, false);
  data.set(SOC::STORIES_PROGRESS, 0.0);
  data.set(SOC::RATING_DONE, false);
  data.set(SOC::ACHIEVEMENTS, plat::KvList{"t_1done"});
  data.set(SOC::BABY_MODE, std::string("odd"));  // whatever is stored stays
  data.set(SOC::CATEGORY_PROGRESS, plat::KvTable{{"Space", {"moonTrip"}}});
  data.flush();
  restart();
  startApp();
  auto& ins = SOC::getIns();
  EXPECT_EQ(ins.getData(SOC::BG_MUSIC), plat::KvValue(false));
  // The running app's music switch follows the stored value, not the default.
  EXPECT_FALSE(Global::shouldPlayBG);
  EXPECT_EQ(ins.getData(SOC::ACHIEVEMENTS), plat::KvValue(plat::KvList{"t_1done"}));
  EXPECT_EQ(ins.getData(SOC::BABY_MODE), plat::KvValue(std::string("odd")));
  EXPECT_EQ(ins.getData(SOC::CATEGORY_PROGRESS),
            plat::KvValue(plat::KvTable{{"Space", {"moonTrip"}}}));
  EXPECT_EQ(ins.getData(SOC::STORIES_PROGRESS), plat::KvValue(0.0));
}

TEST_F(Stores, SaveDataIsOnDiskAtOnceAndAbsentKeysReadAsNone) {
  startApp();
  auto& ins = SOC::getIns();
  // getData() tells an absent key apart by returning an empty optional, whereas getFlag() answers
  // plain false, the same as for a stored false.
  EXPECT_FALSE(ins.getData("neverStored").has_value());
  EXPECT_FALSE(ins.getFlag("neverStored"));
  ins.saveData(SOC::STORIES_PROGRESS, 3.0);
  // A second connection to the same file sees the write without any further flush.
  plat::KvStore other(dir_ / plat::KvStore::kDefaultFileName);
  EXPECT_EQ(other.open(SOC::STORE_NAME)->getNumber(SOC::STORIES_PROGRESS), 3.0);
}

TEST_F(Stores, WithoutAStoreTheAppRunsOnMemoryStores) {
  // Closed before startApp(), so start-up itself has to cope without a store; the launch count and
  // the flag below then work from memory.
  closeStore();
  startApp();
  EXPECT_TRUE(traces.contains("no key-value store is set"));
  EXPECT_GE(Global::launchCount, 1);
  SOC::getIns().saveData(SOC::BABY_MODE, true);
  EXPECT_TRUE(SOC::getIns().getFlag(SOC::BABY_MODE));
  // Both hold state for the whole process, so a run that had no store clears them itself at the
  // end.
  Global::reset();
  SOC::reset();
}

using AppEventsTest = CoreState;

TEST_F(AppEventsTest, EveryConstructionReplacesTheSharedDataSlot) {
  AppEvents downloaded(AppEvents::FILE_DOWNLOADED, std::string("fables$NX"));
  EXPECT_EQ(std::any_cast<std::string>(AppEvents::m_params), "fables$NX");
  // Constructing an event is enough to overwrite the slot; nothing is sent in this test. A handler
  // that needs its own event's data should read data(), because the slot belongs to whichever
  // event was built last.
  AppEvents unzipped(AppEvents::FILE_UNZIPPED);
  EXPECT_FALSE(AppEvents::m_params.has_value()) << "an event without data clears the slot";
  EXPECT_EQ(std::any_cast<std::string>(downloaded.data()), "fables$NX")
      << "the event keeps its own data";
  EXPECT_FALSE(downloaded.bubbles());
  EXPECT_FALSE(downloaded.cancelable());
}

TEST_F(AppEventsTest, HandlersOnTheStageRunInOrderAndOnlyOnce) {
  startRun();
  Global::setStageDimensions(runtime_->stagePtr());
  std::vector<std::string> seen;
  // Declared after seen and so destroyed before it, since the handlers collected here hold a
  // reference to that vector.
  plat::Scope scope;
  int owner = 0;
  // The key, an address plus a name, is what identifies a handler: the lambda in the next
  // registration differs, but its equal key makes it a duplicate. The int serves only as a
  // distinct address.
  scope += Global::_stage->addEventListener(AppEvents::STORY_ENDED,
                                            [&](plat::Event&) { seen.push_back("controller"); },
                                            {.key = {&owner, "onStoryEnd"}});
  scope += Global::_stage->addEventListener(
      AppEvents::STORY_ENDED, [&](plat::Event&) { seen.push_back("again"); },
      {.key = {&owner, "onStoryEnd"}});  // the same handler twice: no second run
  scope += Global::_stage->addEventListener(AppEvents::STORY_ENDED, [&](plat::Event&) {
    seen.push_back("rhymes");
    // A handler that sends another app event: data it reads afterwards is that event's.
    AppEvents::send(AppEvents::GAME_LOADED, std::string("record"));
  });
  scope += Global::_stage->addEventListener(AppEvents::GAME_LOADED, [&](plat::Event& e) {
    // A cast to a reference throws on a mismatch, so the test also proves that listeners receive
    // the AppEvents object itself.
    auto& event = dynamic_cast<AppEvents&>(e);
    seen.push_back("game:" + std::any_cast<std::string>(event.data()));
  });
  AppEvents::send(AppEvents::STORY_ENDED);
  // The nested send is delivered before AppEvents::send returns, so "game:record" follows "rhymes"
  // directly and "again" is absent.
  EXPECT_EQ(seen, (std::vector<std::string>{"controller", "rhymes", "game:record"}));

  seen.clear();
  AppEvents::send(AppEvents::TROPHY_DONE);  // nobody listens: no effect
  EXPECT_TRUE(seen.empty());
}

TEST_F(AppEventsTest, SendingWithoutAStageIsTracedAndDropped) {
  AppEvents::send(AppEvents::PROCEED_ANDROID_FLOW, 5);
  EXPECT_TRUE(traces.contains("no stage to send PROCEED_ANDROID_FLOW"));
  // The slot is filled even though the event goes nowhere, because the event is built before the
  // stage is found missing.
  EXPECT_EQ(std::any_cast<int>(AppEvents::m_params), 5);
}

using SafeArea = CoreState;

TEST_F(SafeArea, EdgesComeFromTheSafeAreaOnlyOnIosDevices) {
  struct Case {
    const char* platform;
    const char* os;
    double x, y, right;
  };
  // Only the first row has both the IOS platform and an iPhone system string; the others lack one
  // or both and get the full stage, 0 to 2532. In the first row the right edge is the area's left
  // plus its width: 47 + 2438 = 2485.
  const Case cases[] = {
      {"IOS", "iPhone OS 16.1 iPhone14,2", 47, 20, 2485},
      {"IOS", "Mac OS 13.1", 0, 0, 2532},
      {"IOS", "Windows 10", 0, 0, 2532},
      {"ANDROID", "iPhone OS 16.1 iPhone14,2", 0, 0, 2532},
      {"AMAZON", "Linux", 0, 0, 2532},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " " + c.os);
    // The system string and the safe area must be set before startApp(), which brings up the
    // device for this row; restart() at the end clears the way for the next.
    settings.setString("device.os", c.os);
    deviceEdits = {[](plat::DeviceFacts& d) { d.safeArea = {47, 20, 2438, 1116}; }};
    startApp(2532, 1170, c.platform);
    EXPECT_EQ(AppSafeArea::getX(), c.x);
    EXPECT_EQ(AppSafeArea::getY(), c.y);
    EXPECT_EQ(AppSafeArea::getRight(), c.right);
    restart();
  }
}

}  // namespace
}  // namespace app::testing
