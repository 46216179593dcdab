// The parental gate on a stage: opening through Main, digit entry and delete, the age range
// and its edges, a wrong year's shake, a pass and the order of its actions, the close button,
// a gate movie that cannot be shown, the host's one-gate rule, and the gate's sounds.
#include <algorithm>
#include <array>

#include "gate_fixture.h"
#include "platform/display/movie_clip.h"

namespace app::testing {
namespace {

constexpr std::array<const char*, 10> kKeys{"zero", "one", "two",   "three", "four",
                                            "five", "six", "seven", "eight", "nine"};

class ParentalLockTest : public GateTest {
 protected:
  // Opens the gate through the host and waits until it takes digits (movie, tween in).
  std::shared_ptr<ParentalLock> openGate(bool showCloseButton = true) {
    Main::getInstance().showParentalLock(
        [this] {
          ++successes;
          order.push_back("success");
          gateOpenDuringSuccess = Main::getInstance().parentalLock() != nullptr &&
                                  Main::getInstance().parentalLock()->onStage();
        },
        [this] {
          ++closures;
          order.push_back("closure");
          gateOpenDuringClosure = Main::getInstance().parentalLock() != nullptr;
        },
        {}, showCloseButton);
    auto gate = Main::getInstance().parentalLock();
    frames(2);  // the movie arrives
    wait(600);  // the 0.5 s tween in
    return gate;
  }

  void type(const std::string& digits) {
    for (char c : digits) ASSERT_TRUE(tap(std::string("numberPanel.") + kKeys[c - '0'])) << c;
  }

  std::string answer(int i) {
    auto gate = Main::getInstance().parentalLock();
    auto f = gate->gateClip()->find<plat::TextField>("ans" + std::to_string(i));
    return f ? f->text() : "<none>";
  }

  // The sounds started since the last call, by their path in the application folder, in order.
  std::vector<std::string> soundsStarted() {
    static const std::string kStarted = "sound: started ";
    const std::string folder = shippedAppFolder() + "/";
    std::vector<std::string> started;
    for (const auto& line : traces.lines()) {
      auto at = line.find(kStarted);
      if (at == std::string::npos) continue;
      std::string path = line.substr(at + kStarted.size());
      if (path.rfind(folder, 0) == 0) path.erase(0, folder.size());
      started.push_back(path);
    }
    traces.clear();
    return started;
  }

  int successes = 0;
  int closures = 0;
  std::vector<std::string> order;
  bool gateOpenDuringSuccess = false;
  bool gateOpenDuringClosure = false;
};

TEST_F(ParentalLockTest, WrongYearShakesThenRightYearPassesOnceAndTheGateGoes) {
  auto gate = openGate();
  ASSERT_NE(gate, nullptr);
  ASSERT_EQ(gate->state(), ParentalLock::State::Waiting);
  EXPECT_TRUE(gate->onStage());
  const double x0 = gate->gateClip()->x();

  type("2020");  // six years old
  EXPECT_EQ(gate->state(), ParentalLock::State::Failing);
  EXPECT_FALSE(gate->listening());
  auto red = gate->gateClip()->find<plat::TextField>("ans4");
  EXPECT_EQ(red->text(), "0");
  EXPECT_EQ(red->getTextFormat(0).color, 0xFF0000u);
  frames(1);
  EXPECT_NE(gate->gateClip()->x(), x0) << "the shake moves the gate";
  // Keys tapped during the shake are not taken.
  type("1");
  EXPECT_EQ(gate->digits(), "2020");
  wait(400);  // three shakes take 0.3 s
  EXPECT_EQ(gate->state(), ParentalLock::State::Waiting);
  EXPECT_DOUBLE_EQ(gate->gateClip()->x(), x0);
  EXPECT_EQ(gate->digits(), "");
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(answer(i), "") << i;
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(closures, 0);

  type("1980");
  EXPECT_EQ(gate->state(), ParentalLock::State::Passing);
  EXPECT_FALSE(gate->gateClip()->getChildByName("numberPanel")->visible());
  EXPECT_TRUE(gate->gateClip()->getChildByName("tickMark")->visible());
  wait(2000);  // the tick (11 frames) and the 0.15 s tween out
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(closures, 1);
  EXPECT_EQ(order, (std::vector<std::string>{"success", "closure"}));
  EXPECT_TRUE(gateOpenDuringSuccess);
  EXPECT_TRUE(gateOpenDuringClosure);
  EXPECT_EQ(Main::getInstance().parentalLock(), nullptr);
  EXPECT_FALSE(gate->onStage());
  EXPECT_EQ(gate->state(), ParentalLock::State::Closed);
  wait(1000);
  EXPECT_EQ(successes, 1);
}

TEST_F(ParentalLockTest, DigitsFillTheFieldsInOrderAndDeleteDropsTheLast) {
  auto gate = openGate();
  ASSERT_TRUE(tap("numberPanel.del"));  // nothing to delete
  EXPECT_EQ(gate->digits(), "");

  type("197");
  EXPECT_EQ(answer(1), "1");
  EXPECT_EQ(answer(3), "7");
  ASSERT_TRUE(tap("numberPanel.del"));
  EXPECT_EQ(gate->digits(), "19");
  EXPECT_EQ(answer(3), "");
  type("5");
  EXPECT_EQ(gate->digits(), "195");
  EXPECT_EQ(answer(3), "5") << "the next digit goes into the third field again";
  EXPECT_EQ(answer(4), "");
  EXPECT_EQ(gate->state(), ParentalLock::State::Waiting);
}

TEST_F(ParentalLockTest, TapsOnThePadBackgroundAreNoKey) {
  auto gate = openGate();
  type("19");
  auto pad = gate->gateClip()->getChildByName("numberPanel");
  auto r = pad->getGlobalBounds();
  // A corner of the pad, away from every key.
  runtime_->input().pointerDown(r.x + 4, r.y + 4);
  runtime_->input().pointerUp(r.x + 4, r.y + 4);
  EXPECT_EQ(gate->digits(), "19");
}

TEST_F(ParentalLockTest, AgeRangeIncludesTheLowerBoundAndExcludesTheUpper) {
  struct Case {
    const char* year;
    bool adult;
  };
  // In 2026, with the range [18, 100).
  const Case cases[] = {{"2008", true},  {"2009", false}, {"1927", true},
                        {"1926", false}, {"2030", false}, {"0000", false}};
  for (const Case& c : cases) EXPECT_EQ(ParentalLock::isAdultYear(c.year, 2026), c.adult) << c.year;

  // The bounds are settings.
  registry_->settings().setNumber("gate.minAge", 21);
  registry_->settings().setNumber("gate.maxAge", 60);
  EXPECT_FALSE(ParentalLock::isAdultYear("2006", 2026));
  EXPECT_TRUE(ParentalLock::isAdultYear("2005", 2026));
  EXPECT_FALSE(ParentalLock::isAdultYear("1966", 2026));
}

TEST_F(ParentalLockTest, TheDeviceYearDecides) {
  ASSERT_TRUE(runtime_->wallClock().set("2040-01-01T00:00"));
  auto gate = openGate();
  type("2020");  // twenty in 2040
  wait(2000);
  EXPECT_EQ(successes, 1);
}

TEST_F(ParentalLockTest, NoInputWhileTheGateTweensIn) {
  Main::getInstance().showParentalLock([this] { ++successes; });
  auto gate = Main::getInstance().parentalLock();
  frames(2);
  ASSERT_EQ(gate->state(), ParentalLock::State::Entering);
  ASSERT_NE(gate->gateClip(), nullptr);
  for (char c : std::string("1980")) tap(std::string("numberPanel.") + kKeys[c - '0']);
  EXPECT_EQ(gate->digits(), "");
  tap("closeBtn");
  EXPECT_EQ(Main::getInstance().parentalLock(), gate);
}

TEST_F(ParentalLockTest, CloseButtonRunsOnlyTheClosureAction) {
  auto gate = openGate();
  type("19");
  ASSERT_TRUE(tap("closeBtn"));
  EXPECT_EQ(closures, 1);
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(Main::getInstance().parentalLock(), nullptr);
  EXPECT_FALSE(gate->onStage());
  EXPECT_EQ(gate->numChildren(), 0);
}

TEST_F(ParentalLockTest, HiddenCloseButtonLeavesOnlyAPassOrTheHost) {
  auto gate = openGate(/*showCloseButton=*/false);
  EXPECT_FALSE(tap("closeBtn")) << "the close button is hidden";
  auto close = gate->gateClip()->getChildByName("closeBtn");
  auto r = close->getGlobalBounds();
  runtime_->input().pointerDown(r.x + r.width / 2, r.y + r.height / 2);
  runtime_->input().pointerUp(r.x + r.width / 2, r.y + r.height / 2);
  EXPECT_EQ(Main::getInstance().parentalLock(), gate);

  // The device back key's way out: neither action runs.
  Main::getInstance().killParentalLock();
  EXPECT_EQ(Main::getInstance().parentalLock(), nullptr);
  EXPECT_FALSE(gate->onStage());
  EXPECT_EQ(successes + closures, 0);
  wait(1000);
  EXPECT_EQ(successes + closures, 0);
}

TEST_F(ParentalLockTest, AKillDuringThePassEndsItWithoutActions) {
  auto gate = openGate();
  type("1980");
  frames(3);  // the tick is stepping
  Main::getInstance().killParentalLock();
  wait(2000);
  EXPECT_EQ(successes + closures, 0);
  EXPECT_EQ(AnimController::getInstance().registeredCount(), 0u);
}

TEST_F(ParentalLockTest, SuccessGetsTheDataOnlyWhenItIsSet) {
  struct Case {
    std::any data;
    bool withData;
  };
  const Case cases[] = {{std::string("https://store.test/app"), true},
                        {std::string(), false},
                        {0, false},
                        {std::any(), false}};
  for (const Case& c : cases) {
    int plain = 0, withData = 0;
    std::any got;
    Main::getInstance().showParentalLock(DataCallback<>([&](const std::any& d) {
                                           if (d.has_value()) {
                                             ++withData;
                                             got = d;
                                           } else {
                                             ++plain;
                                           }
                                         }),
                                         {}, c.data);
    frames(2);
    wait(600);
    type("1980");
    wait(2000);
    EXPECT_EQ(withData, c.withData ? 1 : 0);
    EXPECT_EQ(plain, c.withData ? 0 : 1);
    if (c.withData) {
      EXPECT_EQ(std::any_cast<std::string>(got), "https://store.test/app");
    }
  }
}

TEST_F(ParentalLockTest, AMovieThatCannotBeShownClosesTheGate) {
  // An application folder without the gate movie.
  auto empty = std::filesystem::temp_directory_path() / "core_gate_empty_app";
  std::filesystem::create_directories(empty);
  useAppFolder(empty.string());
  Main::getInstance().showParentalLock([this] { ++successes; }, [this] { ++closures; });
  auto gate = Main::getInstance().parentalLock();
  frames(3);
  EXPECT_EQ(closures, 1);
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(Main::getInstance().parentalLock(), nullptr);
  EXPECT_FALSE(gate->onStage()) << "no cover is left without a way out";
  EXPECT_TRUE(traces.contains("ParentalLock: the gate cannot be shown"));
  std::filesystem::remove_all(empty);
}

TEST_F(ParentalLockTest, OneGateAtATime) {
  Main::getInstance().showParentalLock([this] { ++successes; }, [this] { ++closures; });
  auto first = Main::getInstance().parentalLock();
  Main::getInstance().showParentalLock([this] { successes += 10; });
  auto second = Main::getInstance().parentalLock();
  EXPECT_NE(first, second);
  EXPECT_FALSE(first->onStage());
  EXPECT_EQ(first->state(), ParentalLock::State::Closed);
  EXPECT_EQ(closures, 0) << "replacing a gate runs none of its actions";
  int gates = 0;
  for (auto& child : stage().children())
    if (std::dynamic_pointer_cast<ParentalLock>(child)) ++gates;
  EXPECT_EQ(gates, 1);
  frames(2);
  wait(600);
  type("1980");
  wait(2000);
  EXPECT_EQ(successes, 10);
}

TEST_F(ParentalLockTest, ASuccessActionThatOpensTheNextGateKeepsIt) {
  std::shared_ptr<ParentalLock> next;
  Main::getInstance().showParentalLock([&] {
    Main::getInstance().showParentalLock([] {});
    next = Main::getInstance().parentalLock();
  });
  frames(2);
  wait(600);
  type("1980");
  wait(2000);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(Main::getInstance().parentalLock(), next);
  EXPECT_TRUE(next->onStage());
}

using Sounds = std::vector<std::string>;

// The voice prompt asks in the current language once the panel is up, and a close cuts it
// short: the close's button sound is all that plays on.
TEST_F(ParentalLockTest, TheVoicePromptSpeaksTheCurrentLanguageAndTheCloseStopsIt) {
  for (const char* lang : {"en", "fr", "es", "zh-CN"}) {
    SCOPED_TRACE(lang);
    Global::currentLanguage = lang;
    soundsStarted();
    auto gate = openGate();
    ASSERT_EQ(gate->state(), ParentalLock::State::Waiting);
    EXPECT_EQ(soundsStarted(), Sounds{std::string("AppSounds/ParentalGate/") + lang + ".mp3"});
    ASSERT_EQ(mixer_->activeChannels(), 1) << "the prompt is still speaking";
    ASSERT_TRUE(tap("closeBtn"));
    frames(2);
    EXPECT_EQ(soundsStarted(), Sounds{"AppSounds/ButtonSound.mp3"});
    wait(500);  // the button sound is a click
    EXPECT_EQ(mixer_->activeChannels(), 0) << "the prompt stopped with the gate";
  }
}

// Every key clicks; a wrong year buzzes after its last click; a right one plays the success
// sound and the tick's effect; the close at the end of the pass clicks once more.
TEST_F(ParentalLockTest, KeysClickAWrongYearBuzzesAndAPassPlaysSuccessAndTheTick) {
  auto gate = openGate();
  soundsStarted();
  ASSERT_TRUE(tap("numberPanel.del"));  // a key, even with nothing to delete
  type("20");
  frames(2);
  EXPECT_EQ(soundsStarted(), Sounds(3, "AppSounds/ButtonSound.mp3"));

  type("20");  // six years old
  frames(2);
  EXPECT_EQ(soundsStarted(), (Sounds{"AppSounds/ButtonSound.mp3", "AppSounds/ButtonSound.mp3",
                                     "AppSounds/buzzer.mp3"}));
  type("1");  // during the shake: not taken, not heard
  frames(2);
  EXPECT_EQ(soundsStarted(), Sounds{});
  wait(400);

  type("1980");
  frames(2);
  Sounds pass(4, "AppSounds/ButtonSound.mp3");
  pass.push_back("AppSounds/success.mp3");
  pass.push_back("CommonSounds/Sfx/SfxComputerError27.mp3");
  Sounds heard = soundsStarted();
  // The two sounds of the pass start in the same frame; their order on the trace is the
  // loader's.
  ASSERT_EQ(heard.size(), pass.size());
  std::sort(heard.begin() + 4, heard.end());
  EXPECT_EQ(heard, pass);
  wait(2000);
  ASSERT_EQ(successes, 1);
  EXPECT_EQ(soundsStarted(), Sounds{"AppSounds/ButtonSound.mp3"}) << "the close clicks";
}

}  // namespace
}  // namespace app::testing
