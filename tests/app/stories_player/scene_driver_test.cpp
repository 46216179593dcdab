// The scene driver: scaling by platform setting and name around each ratio threshold, placement
// by each marker, the landscape turn of a portrait stage, and which actors reach the tap engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/stories/StoriesDocClass.h"
#include "platform/display/container.h"
#include "stories_fixture.h"

namespace app::testing {
namespace {

// A layer drawn around its centre, w x h, named.
std::shared_ptr<plat::Sprite> layer(const std::string& name, double w = 1280, double h = 720) {
  auto s = std::make_shared<plat::Sprite>();
  s->setName(name);
  s->graphics().beginFill(0x336699);
  s->graphics().drawRect(-w / 2, -h / 2, w, h);
  s->graphics().endFill();
  return s;
}

struct ScaleCase {
  const char* platform;
  const char* name;
  double W, H;
  double width, height;  // expected size
};

TEST(SceneDriverScaling, EachRuleAroundItsThreshold) {
  // A 1280 x 720 layer (ratio 16:9); stage ratios just at and just past each threshold.
  const double a = 1280.0 / 720.0;
  const ScaleCase cases[] = {
      // ANDROID: "_PROB" 1.2 H up to r = 1.67, then 1.2 W.
      {"ANDROID", "bg_PROB", 1670, 1000, 1.2 * 1000 * a, 1200},
      {"ANDROID", "bg_PROB", 1680, 1000, 1.2 * 1680, 1.2 * 1680 / a},
      {"ANDROID", "strip_WIDE", 1024, 768, 1.01 * 1024, 1.01 * 1024 / a},
      // none: 1.01 H, then 1.01 W when that is still no wider than the stage.
      {"ANDROID", "bg", 1024, 768, 1.01 * 768 * a, 1.01 * 768},
      {"ANDROID", "bg", 2000, 1000, 1.01 * 2000, 1.01 * 2000 / a},
      {"ANDROID", "bg_newStories", 2000, 1000, 1.01 * 2000, 1.01 * 2000 / a},
      // AMAZON: 1.71.
      {"AMAZON", "bg_PROB", 1710, 1000, 1.2 * 1000 * a, 1200},
      {"AMAZON", "bg_PROB", 1720, 1000, 1.2 * 1720, 1.2 * 1720 / a},
      {"AMAZON", "bg", 1710, 1000, 1.07 * 1000 * a, 1070},
      {"AMAZON", "bg", 1720, 1000, 1.01 * 1720, 1.01 * 1720 / a},
      {"AMAZON", "bg_WIDE", 1024, 768, 1.01 * 1024, 1.01 * 1024 / a},
      // IOS: 1.5; "_newStories" 1.01 H.
      {"IOS", "bg_PROB", 1500, 1000, 1.2 * 1000 * a, 1200},
      {"IOS", "bg_PROB", 1510, 1000, 1.2 * 1510, 1.2 * 1510 / a},
      {"IOS", "bg", 1500, 1000, 1.15 * 1000 * a, 1150},
      {"IOS", "bg", 1510, 1000, 1.01 * 1510, 1.01 * 1510 / a},
      {"IOS", "bg_newStories", 2000, 1000, 1.01 * 1000 * a, 1010},
      {"IOS", "bg_WIDE", 1024, 768, 1.01 * 1024, 1.01 * 1024 / a},
  };
  for (const auto& c : cases) {
    auto l = layer(c.name);
    StoriesDocClass::scaleLayer(*l, c.W, c.H, c.platform);
    EXPECT_NEAR(l->width(), c.width, 0.5) << c.platform << " " << c.name << " " << c.W;
    EXPECT_NEAR(l->height(), c.height, 0.5) << c.platform << " " << c.name << " " << c.W;
  }
}

TEST(SceneDriverScaling, ALayerWithoutMarkersAlwaysCoversTheStageOnAndroid) {
  for (auto [w, h] : {std::pair{400.0, 700.0}, {1280.0, 720.0}, {3000.0, 500.0}, {100.0, 100.0}}) {
    for (auto [W, H] : {std::pair{2000.0, 1000.0}, {1024.0, 768.0}, {1280.0, 960.0}}) {
      auto l = layer("bg", w, h);
      StoriesDocClass::scaleLayer(*l, W, H, "ANDROID");
      EXPECT_GE(l->width(), W - 0.01) << w << "x" << h << " on " << W;
      EXPECT_GE(l->height(), H - 0.01) << w << "x" << h << " on " << W;
    }
  }
}

TEST(SceneDriverPlacement, EachMarkerPutsTheLayerAgainstItsEdges) {
  const double W = 1000, H = 800, w = 200, h = 100;
  struct Case {
    const char* name;
    double x, y;
  };
  const Case cases[] = {
      {"a_C", W / 2, H / 2},          {"a_TR", W - w / 2, H - h / 2}, {"a_BR", W - w / 2, h / 2},
      {"a_TL", w / 2, H - h / 2},     {"a_BL", w / 2, h / 2},         {"a_TC", W / 2, h / 2},
      {"a_BC", W / 2, H - h / 2},     {"plain", W / 2, H / 2},
      {"a_TR_C", W / 2, H / 2},       // "_C" is tested first
      {"sky_Cloud_TR", W / 2, H / 2},  // also as the start of a longer word
      {"a_BL_TR", W - w / 2, H - h / 2},  // "_TR" comes before "_BL"
  };
  for (const auto& c : cases) {
    auto l = layer(c.name, w, h);
    StoriesDocClass::placeLayer(*l, W, H);
    EXPECT_DOUBLE_EQ(l->x(), c.x) << c.name;
    EXPECT_DOUBLE_EQ(l->y(), c.y) << c.name;
  }
  // Scaled by "_PROB", placed by "_TC".
  auto l = layer("hills_PROB_TC");
  StoriesDocClass::scaleLayer(*l, 2000, 1000, "ANDROID");
  StoriesDocClass::placeLayer(*l, 2000, 1000);
  EXPECT_NEAR(l->width(), 2400, 0.5);
  EXPECT_NEAR(l->y(), l->height() / 2, 0.01);
}

class SceneDriver : public StoriesTest {};

TEST_F(SceneDriver, APortraitStageIsTurnedAndOnlyNamedClipsReachTheTapEngine) {
  start(720, 1280);
  StoriesDocClass driver(runtime_->stagePtr());
  EXPECT_EQ(driver.width(), 1280);
  EXPECT_EQ(driver.height(), 720);

  auto m = movie(R"({"version": 1, "root": "Root", "symbols": {
    "Box": {"type": "shape", "draw": [{"fill": "#000000"}, {"rect": [-50, -50, 100, 100]}]},
    "Clip": {"frames": 4, "labels": {"stop": 1}, "layers": [{"keyframes": [{"ref": "Box", "duration": 4}]}]},
    "Holder": {"frames": 4, "layers": [
      {"keyframes": [{"ref": "Clip", "name": "duck_TAP_OS", "duration": 4}]},
      {"keyframes": [{"ref": "Clip", "name": "bird_SYNC_TAP", "duration": 4}]},
      {"keyframes": [{"ref": "Clip", "name": "hen_INNER_TAP", "duration": 4}]},
      {"keyframes": [{"ref": "Clip", "name": "sun_LOOP", "duration": 4}]},
      {"keyframes": [{"ref": "Clip", "name": "owl_OS", "duration": 4}]},
      {"keyframes": [{"ref": "Clip", "name": "fence_DISABLE", "duration": 4}]},
      {"keyframes": [{"ref": "Clip", "name": "instance7_TAP", "duration": 4}]},
      {"keyframes": [{"ref": "Clip", "duration": 4}]},
      {"keyframes": [{"ref": "Box", "name": "rock_TAP", "duration": 4}]}]},
    "Root": {"frames": 2, "actions": [{"frame": 1, "do": "stop"}], "layers": [
      {"keyframes": [{"ref": "Holder", "name": "yard_WIDE_BC", "duration": 1}]},
      {"keyframes": [{"ref": "Holder", "name": "yard2_TC", "frame": 2, "duration": 1}]}]}
  }})");
  auto root = m->root();
  driver.loadRhyme(root);
  auto& tap = driver._tapClass;
  auto names = [](const std::vector<TAPDocClass::ClipPtr>& list) {
    std::vector<std::string> out;
    for (auto& c : list) out.push_back(c->name());
    return out;
  };
  EXPECT_EQ(names(tap.tapClips()), std::vector<std::string>{"duck_TAP_OS"}) << "_TAP before _OS";
  EXPECT_EQ(names(tap.syncClips()), std::vector<std::string>{"bird_SYNC_TAP"});
  EXPECT_EQ(names(tap.innerClips()), std::vector<std::string>{"hen_INNER_TAP"});
  EXPECT_EQ(names(tap.loopClips()), std::vector<std::string>{"sun_LOOP"});
  EXPECT_EQ(names(tap.onlySoundClips()), std::vector<std::string>{"owl_OS"});
  auto yard = root->find<plat::MovieClip>("yard_WIDE_BC");
  ASSERT_TRUE(yard);
  EXPECT_FALSE(yard->find<plat::DisplayObject>("fence_DISABLE")->mouseEnabled());
  EXPECT_TRUE(yard->find<plat::DisplayObject>("instance7_TAP")->mouseEnabled());
  EXPECT_EQ(driver.childClipArr().size(), 7u) << "clips only, and not instance7";
  // Placed on the landscape stage: bottom centre, full width.
  EXPECT_NEAR(yard->width(), 1.01 * 1280, 0.5);
  EXPECT_NEAR(yard->y() + yard->height() / 2, 720, 0.5);
  // The tap engine steps on every frame of the movie: a tap clip playing round to "stop" stops.
  auto duck = tap.tapClips()[0];
  duck->gotoAndPlay(2);
  frames(3);
  EXPECT_EQ(duck->currentFrame(), 1);
  frames(2);
  EXPECT_EQ(duck->currentFrame(), 1);
  EXPECT_FALSE(duck->isPlaying());
}

}  // namespace
}  // namespace app::testing
