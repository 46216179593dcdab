// Layout and small helpers: scaling that keeps the current proportions, taking parts out of a
// movie, emptying containers, the random helpers, the address test and the ads decision.
#include "app/core/Utilities.h"

#include <cmath>
#include <set>

#include "app/core/Constants.h"
#include "app/core/RemoteConfigFirebase.h"
#include "core_assets_fixture.h"
#include "platform/display/container.h"
#include "platform/events/event.h"
#include "support/trace_capture.h"
#include "support/expect_missing.h"

namespace app::testing {
namespace {

// Tries the Utilities helpers on small sprites built in the tests. box() supplies a filled
// rectangle of known size and name, and the fixture pins the global screen size to 1280 by 720, so
// each expected size can be worked out by hand. The movie tests use plain sprites with named
// children in place of a loaded movie and follow a part from there into a container, along with
// its tap listener. The remaining tests feed tables of inputs, or many random rounds, to helpers
// that need no display objects.
std::shared_ptr<plat::Sprite> box(double w, double h, const std::string& name = "") {
  auto s = std::make_shared<plat::Sprite>();
  s->graphics().beginFill(0x336699);
  s->graphics().drawRect(0, 0, w, h);
  s->graphics().endFill();
  s->setName(name);
  return s;
}

class UtilitiesTest : public CoreAssetsTest {
 protected:
  void SetUp() override {
    CoreAssetsTest::SetUp();
    // Set after the base SetUp, so nothing done there can replace these values.
    Global::_width = 1280;
    Global::_height = 720;
  }
};

TEST_F(UtilitiesTest, ScalingKeepsTheCurrentProportions) {
  struct Case {
    const char* what;
    double w, h, preScaleX;  // drawn size, and a stretch applied before
    bool byHeight;
    double percent, wantW, wantH;
  };
  // The target is a share of the screen, and one factor then applies to both axes. Half of 720 is
  // 360, which is 3.6 times the drawn height of 100, so a width of 200 becomes 720. With the
  // stretch of 2 the width starts at 400 and becomes 1440. By width, a quarter of 1280 is 320, a
  // factor of 1.6, so the height becomes 160.
  const Case cases[] = {
      {"height", 200, 100, 1, true, 0.5, 720, 360},
      {"height of a stretched clip", 200, 100, 2, true, 0.5, 1440, 360},
      {"width", 200, 100, 1, false, 0.25, 320, 160},
      {"full-screen cover", 1280, 720, 1, true, 1.01, 1280 * 1.01, 720 * 1.01},
  };
  for (const Case& c : cases) {
    auto clip = box(c.w, c.h);
    clip->setScaleX(c.preScaleX);
    if (c.byHeight)
      Utilities::scalingHeight(clip, c.percent);
    else
      Utilities::scalingwidth(clip, c.percent);
    EXPECT_NEAR(clip->width(), c.wantW, 1e-6) << c.what;
    EXPECT_NEAR(clip->height(), c.wantH, 1e-6) << c.what;
  }
  auto clip = box(10, 10);
  Utilities::placing(clip, 12.5, -3);
  EXPECT_EQ(clip->x(), 12.5);
  EXPECT_EQ(clip->y(), -3);
  // Null and empty objects are left alone.
  Utilities::scalingHeight(nullptr, 0.5);
  Utilities::placing(nullptr, 1, 1);
  auto empty = std::make_shared<plat::Sprite>();
  // An empty sprite has no width to divide by; its scale has to stay 1 and not turn infinite or
  // NaN.
  Utilities::scalingwidth(empty, 0.5);
  EXPECT_EQ(empty->scaleX(), 1);
}

TEST_F(UtilitiesTest, PartsTakenOutOfAMovie) {
  auto movie = std::make_shared<plat::Sprite>();
  movie->addChild(box(100, 50, "other"));
  movie->addChild(box(200, 100, "btn"));
  auto holder = std::make_shared<plat::Sprite>();
  holder->addChild(box(5, 5, "first"));

  // Without a scale factor (or 0, NaN) the size stays, and without a container the part stays.
  for (std::optional<double> f :
       {std::optional<double>(), std::optional<double>(0.0), std::optional<double>(std::nan(""))}) {
    // The part stays in the movie on each pass, which is why the same name can be fetched three
    // times here and once more below.
    auto part = Utilities::getDisplayObjectFromSWF(movie, "btn", f);
    ASSERT_TRUE(part);
    EXPECT_NEAR(part->height(), 100, 1e-9);
    EXPECT_EQ(part->parent(), movie.get());
  }
  int taps = 0;
  plat::Scope scope;
  auto part = Utilities::getDisplayObjectFromSWF(
      movie, "btn", 0.1, [&](plat::Event&) { ++taps; }, holder, &scope);
  ASSERT_TRUE(part);
  // A tenth of the 720 screen height is 72, a factor of 0.72 on the drawn 200 by 100, so the width
  // comes to 144.
  EXPECT_NEAR(part->height(), 72, 1e-9);
  EXPECT_NEAR(part->width(), 144, 1e-9);
  EXPECT_EQ(part->parent(), holder.get());
  EXPECT_EQ(holder->getChildIndex(part.get()), 1) << "on top";
  // Being added to the holder took the part out of the movie, so a second fetch by this name would
  // find nothing.
  EXPECT_FALSE(movie->getChildByName("btn"));
  plat::PointerEvent click(plat::ev::CLICK, 0, 0);
  part->dispatchEvent(click);
  EXPECT_EQ(taps, 1);
  scope.destroy();
  part->dispatchEvent(click);
  EXPECT_EQ(taps, 1) << "the owner's scope ended the tap listener";

  // Without a scope the listener lives with the part.
  auto other = Utilities::getDisplayObjectFromSWF(movie, "other", std::nullopt,
                                                  [&](plat::Event&) { ++taps; });
  // The earlier scope is already destroyed, so this tap can only be counted if the listener works
  // without one.
  other->dispatchEvent(click);
  EXPECT_EQ(taps, 2);
}

TEST_F(UtilitiesTest, AMissingPartIsNullAndTraced) {
  plat::testing::ExpectMissing missing("\"nothing\"");
  plat::testing::TraceCapture traces;
  auto movie = std::make_shared<plat::Sprite>();
  auto holder = std::make_shared<plat::Sprite>();
  EXPECT_FALSE(Utilities::getDisplayObjectFromSWF(movie, "nothing", 0.5, nullptr, holder));
  EXPECT_FALSE(Utilities::getDisplayObjectFromSWF(nullptr, "nothing"));
  // The first call was given this container, and a failed lookup must add nothing to it.
  EXPECT_EQ(holder->numChildren(), 0);
  EXPECT_TRUE(traces.contains("\"nothing\""));
}

TEST_F(UtilitiesTest, CleanEmptiesAContainer) {
  auto c = std::make_shared<plat::Sprite>();
  for (int i = 0; i < 4; ++i) c->addChild(box(1, 1));
  // Holding a shared pointer keeps this child alive after the container lets go of it, so its
  // parent can still be examined.
  auto keep = c->getChildAt(0);
  Utilities::clean(c);
  EXPECT_EQ(c->numChildren(), 0);
  EXPECT_EQ(keep->parent(), nullptr);
  Utilities::clean(nullptr);
}

TEST_F(UtilitiesTest, RandomHelpers) {
  EXPECT_EQ(Utilities::randomRange(4, 4), 4);
  std::set<double> seen;
  // Both ends of the range must turn up. If the three values are equally likely, 300 draws miss
  // one of them with a chance of about 1 in 10^52.
  for (int i = 0; i < 300; ++i) {
    double v = Utilities::randomRange(1, 3);
    EXPECT_EQ(v, std::floor(v));
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<double>{1, 2, 3}));

  // "Empty" elements are elements too: none is lost or doubled.
  const std::vector<std::string> input = {"", "a", "", "b", "c", "0"};
  for (int round = 0; round < 50; ++round) {
    auto out = Utilities::ShuffleArray(input);
    // Sorted copies compare the contents without regard to order, and repeats count: both empty
    // strings must come back.
    auto sortedOut = out, sortedIn = input;
    std::sort(sortedOut.begin(), sortedOut.end());
    std::sort(sortedIn.begin(), sortedIn.end());
    ASSERT_EQ(sortedOut, sortedIn);
  }
  EXPECT_EQ(input, (std::vector<std::string>{"", "a", "", "b", "c", "0"})) << "input unchanged";
  std::set<std::vector<int>> orders;
  // Three elements have 3! = 6 orders. If they are equally likely, 200 shuffles miss one with a
  // chance below 1 in 10^15.
  for (int round = 0; round < 200; ++round)
    orders.insert(Utilities::ShuffleArray(std::vector<int>{0, 1, 2}));
  EXPECT_EQ(orders.size(), 6u) << "every order of three comes up";
  EXPECT_TRUE(Utilities::ShuffleArray(std::vector<int>{}).empty());
}

TEST_F(UtilitiesTest, AddressShape) {
  struct Case {
    const char* text;
    bool valid;
  };
  // Spaces around the address are tolerated, spaces or words within the text are not. The length
  // of the last part matters too: "uk" and "com" are accepted, while "c" with one letter and
  // "travel" with six are refused.
  const Case cases[] = {
      {"parent@example.com", true},      {"first.last-name_2@mail.example.co.uk", true},
      {"Parent@Example.COM", true},  // what a phone keyboard writes
      {"  parent@example.org \n", true}, {"write to parent@example.com please", false},
      {"parent@example", false},         {"parent@example.c", false},
      {"parent@example.travel", false},  {"@example.com", false},
      {"par ent@example.com", false},    {"parent@exa_mple.com", false},
      {"parent@example.c0m", false},     {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Utilities::isValidEmail(c.text), c.valid) << c.text;
}

TEST_F(UtilitiesTest, AdsModeByPlatformSetting) {
  struct Case {
    const char* platform;
    bool ads;
  };
  for (Case c : {Case{SupportedPlatforms::IOS, false}, Case{SupportedPlatforms::AMAZON, false},
                 Case{SupportedPlatforms::ANDROID, RemoteConfigFirebase::canShowAds()}}) {
    Global::platform = c.platform;
    // Starts from the opposite of the expected answer, so a check that left the flag alone would
    // fail.
    Global::isAdsSupported = !c.ads;
    Utilities::checkAdsSupport();
    EXPECT_EQ(Global::isAdsSupported, c.ads) << c.platform;
  }
}

}  // namespace
}  // namespace app::testing
