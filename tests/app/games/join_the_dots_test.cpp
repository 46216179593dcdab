// Join the dots on the shipped movie: connecting dot to dot by drag and by tap, what does not
// connect, the closing segment and the dots above every line, the end of a picture with its
// celebration, the next picture (white line on a dark one), the wrap to the first, leaving in the
// fade, the music setting, and a picture whose label is no dot count.
#include "app/core/SoundManager.h"
#include "app/games/JoinTheDots_Act.h"
#include "games_fixture.h"
#include "platform/display/graphics.h"
#include "platform/movie/movie.h"

namespace app::testing {
namespace {

class JoinTheDotsTest : public GamesTest {
 protected:
  void openGame() {
    open("Tracing_Joint_the_dots");
    game = dynamic_cast<JoinTheDots_Act*>(games().activity());
    ASSERT_NE(game, nullptr);
  }
  std::shared_ptr<plat::MovieClip> act() const {
    return movie()->find<plat::MovieClip>("mainMC.mainAct");
  }
  std::shared_ptr<plat::MovieClip> part(const std::string& name) const {
    return act()->find<plat::MovieClip>(name);
  }
  plat::Point dot(int k) const { return at(*part("btn" + std::to_string(k))); }
  void tapDot(int k) {
    press(dot(k));
    release(dot(k));
    frames(1);
  }
  // Connects every dot of the picture by taps, then lets the picture end and the next begin.
  void finishPicture() {
    const int n = game->dots();
    for (int k = 2; k <= n; ++k) tapDot(k);
    wait(4000);
  }
  std::uint32_t fingerColour() const {
    for (const auto& c : game->fingerLine()->graphics().commands())
      if (c.kind == plat::GraphicsCommand::Kind::LineStyle) return c.line.color;
    return 0x123456;
  }
  JoinTheDots_Act* game = nullptr;
};

TEST_F(JoinTheDotsTest, DotsJoinInOrderByOneDragAcrossSeveralAndByATap) {
  openGame();
  ASSERT_EQ(game->picture(), 1);
  ASSERT_EQ(game->dots(), 4);
  // The closing segment stands from the start; the others wait; dots lie above every line.
  auto closing = part("tar4");
  EXPECT_TRUE(closing->visible());
  EXPECT_EQ(closing->currentFrame(), closing->totalFrames() - 1);
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(part("tar" + std::to_string(k))->visible()) << k;
  for (int k = 1; k <= 4; ++k) {
    const int dotIndex = act()->getChildIndex(part("btn" + std::to_string(k)).get());
    EXPECT_GT(dotIndex, act()->getChildIndex(game->fingerLine().get())) << k;
    EXPECT_GT(dotIndex, act()->getChildIndex(closing.get())) << k;
  }

  // One drag from dot 1 over dot 2 on to dot 3.
  press(dot(1));
  frames(1);
  for (plat::Point p : {dot(2), dot(3)}) {
    move(p);
    frames(1);
  }
  EXPECT_EQ(game->currentDot(), 3);
  move(at(*act(), 0, 0));
  EXPECT_EQ(fingerColour(), 0x000000u) << "a black line on a light picture";
  release(at(*act(), 0, 0));
  frames(1);
  EXPECT_TRUE(game->fingerLine()->graphics().empty()) << "the release clears the line";
  EXPECT_TRUE(part("tar1")->visible());
  EXPECT_TRUE(part("tar2")->visible());

  // A tap on the next dot joins it without a drag; the picture is then complete.
  tapDot(4);
  EXPECT_EQ(game->currentDot(), 4);
  EXPECT_TRUE(traces.contains("JoinTheDots: dot 3 joined to dot 4"));
}

TEST_F(JoinTheDotsTest, OnlyTheNextDotConnects) {
  openGame();
  // A drag released away from the next dot leaves no line and no connection.
  drag(dot(1), at(*act(), 0, 0));
  EXPECT_EQ(game->currentDot(), 1);
  EXPECT_TRUE(game->fingerLine()->graphics().empty());
  // A tap on a dot further on, and a drag from a dot that is not the current one: nothing.
  tapDot(3);
  drag(dot(2), dot(3));
  EXPECT_EQ(game->currentDot(), 1);
  EXPECT_FALSE(part("tar1")->visible());
  // The current dot still takes the next press.
  drag(dot(1), dot(2));
  EXPECT_EQ(game->currentDot(), 2);
}

TEST_F(JoinTheDotsTest, APictureEndsWithTheFinishedArtPraiseAndCheerThenTheNextFollows) {
  Global::shouldPlayBG = false;
  openGame();
  EXPECT_NE(SoundManager::getInstance().bgPath(), JoinTheDots_Act::BG_MUSIC)
      << "no game music with the music setting off";
  for (int k = 2; k <= 4; ++k) tapDot(k);
  EXPECT_FALSE(traces.contains("picture 1 is complete")) << "the segments are still drawing";
  wait(700);  // 12 frames of the last segment at 24 fps
  ASSERT_TRUE(traces.contains("JoinTheDots: picture 1 is complete"));
  EXPECT_FALSE(part("btn1")->visible());
  EXPECT_FALSE(part("tar4")->visible());
  wait(1000);  // the 0.9 s fade
  EXPECT_DOUBLE_EQ(part("done")->alpha(), 1);
  EXPECT_TRUE(part("victoryAnimation")->visible());
  EXPECT_TRUE(traces.contains("JoinTheDots: praise"));
  EXPECT_TRUE(traces.contains("Cheerkids2.mp3"));

  wait(2500);  // the two-second celebration
  ASSERT_EQ(game->picture(), 2);
  EXPECT_EQ(game->dots(), 5);
  EXPECT_EQ(game->currentDot(), 1);
  EXPECT_TRUE(part("btn1")->visible());
  press(dot(1));
  move(at(*act(), 0, 0));
  frames(1);
  EXPECT_EQ(fingerColour(), 0xFFFFFFu) << "a white line on the dark picture";
  release(at(*act(), 0, 0));
  frames(1);

  finishPicture();
  ASSERT_EQ(game->picture(), 3);
  finishPicture();
  EXPECT_EQ(game->picture(), 1) << "after the last picture, the first again";
  EXPECT_TRUE(part("btn2")->visible()) << "the dots are shown again for the new round";
}

TEST_F(JoinTheDotsTest, LeavingDuringTheFadeCancelsTheCelebration) {
  Global::shouldPlayBG = true;
  openGame();
  EXPECT_EQ(SoundManager::getInstance().bgPath(), JoinTheDots_Act::BG_MUSIC);
  for (int k = 2; k <= 4; ++k) tapDot(k);
  wait(700);
  ASSERT_TRUE(traces.contains("picture 1 is complete"));
  wait(300);  // inside the 0.9 s fade
  backKey();
  ASSERT_TRUE(waitForScreen(Screens::CONTENT_SCENE, 3000));
  wait(3000);
  EXPECT_FALSE(traces.contains("JoinTheDots: praise"));
  EXPECT_EQ(traceCount("Cheerkids2.mp3"), 0);
}

// A movie of two pictures, the first labelled with no dot count.
constexpr const char* kOddLabels = R"({"format": "storyapp-movie", "version": 1, "root": "Root",
 "symbols": {
  "Dot": {"type": "shape", "draw": [{"fill": "#FF0000"}, {"circle": [0, 0, 20]}]},
  "DotClip": {"type": "clip", "frames": 3, "layers": [{"name": "d", "keyframes": [
     {"ref": "Dot", "frame": 1, "duration": 3}]}]},
  "Seg": {"type": "clip", "frames": 4, "layers": []},
  "Act": {"type": "clip", "layers": [
     {"name": "tar1", "keyframes": [{"ref": "Seg", "name": "tar1"}]},
     {"name": "tar2", "keyframes": [{"ref": "Seg", "name": "tar2"}]},
     {"name": "btn1", "keyframes": [{"ref": "DotClip", "name": "btn1", "x": -100}]},
     {"name": "btn2", "keyframes": [{"ref": "DotClip", "name": "btn2", "x": 100}]},
     {"name": "done", "keyframes": [{"ref": "Seg", "name": "done"}]},
     {"name": "victoryAnimation", "keyframes": [{"ref": "Seg", "name": "victoryAnimation"}]}]},
  "MainMC": {"type": "clip", "frames": 2, "labels": {"two": 1, "2": 2}, "layers": [
     {"name": "mainAct", "keyframes": [{"ref": "Act", "name": "mainAct", "frame": 1,
      "duration": 2}]}]},
  "Root": {"type": "clip", "layers": [{"name": "mainMC", "keyframes": [
     {"ref": "MainMC", "name": "mainMC"}]}]}}})";

TEST_F(JoinTheDotsTest, APictureWhoseLabelIsNoDotCountIsSkipped) {
  std::string error;
  auto odd = plat::Movie::fromBytes(kOddLabels, &error);
  ASSERT_TRUE(odd) << error;
  auto root = odd->root();
  stage().addChild(root);
  JoinTheDots_Act direct;
  direct.setHome(runtime_->stagePtr(), root);
  EXPECT_EQ(direct.picture(), 2);
  EXPECT_EQ(direct.dots(), 2);
  EXPECT_TRUE(traces.contains("has the label \"two\", which is no dot count"));
  direct.removeAllStuff();
  stage().removeChild(root);
}

}  // namespace
}  // namespace app::testing
