// GameActivity registry, and the size, layout and stage mode the games share.
#include "app/games/GameActivity.h"

#include <algorithm>
#include <array>

#include "app/games/JoinTheDots_Act.h"
#include "app/games/ColoringPages.h"
#include "app/games/Tracing.h"
#include "platform/display/display_object.h"
#include "platform/display/stage.h"
#include "platform/services/service_registry.h"
#include "platform/util/trace.h"

namespace app {
namespace {

// Makes a game object from its full class name and works out the landscape size and stage modes it
// runs with. The registry functions read this table, and create matches it by position.
// GameScreen::enter calls GameStageMode::enter, which saves the stage's modes in g_stageMode
// before changing them; that one record serves the whole program, and restore writes it back and
// empties it. A game calls enter before it lays out clips, because the scaling helpers use W and
// H.
constexpr std::array<const char*, 3> kGames{
    "ContentASFiles.JoinTheDots_Act", "ContentASFiles.Tracing", "ContentASFiles.ColoringPages"};

// The runtime's manufacturer strings of the two device families.
constexpr const char* kIosManufacturer = "iOS";
constexpr const char* kAndroidManufacturer = "Android Linux";

// The stage's modes from before the game.
struct StageModeState {
  bool entered = false;
  plat::StageScaleMode scaleMode = plat::StageScaleMode::ShowAll;
  plat::StageAlign align = plat::StageAlign::Center;
  plat::StageDisplayState displayState = plat::StageDisplayState::Normal;
};
StageModeState g_stageMode;

}  // namespace

std::vector<std::string> GameRegistry::names() {
  return {kGames.begin(), kGames.end()};
}

bool GameRegistry::has(std::string_view className) {
  return std::any_of(kGames.begin(), kGames.end(),
                     [className](const char* n) { return className == n; });
}

std::unique_ptr<GameActivity> GameRegistry::create(std::string_view className) {
  // The indexes tie this chain to the order of kGames: moving a name in the table without its
  // branch would make the wrong game.
  if (className == kGames[0]) return std::make_unique<JoinTheDots_Act>();
  if (className == kGames[1]) return std::make_unique<Tracing>();
  if (className == kGames[2]) return std::make_unique<ColoringPages>();
  return nullptr;
}

GameScreen GameScreen::enter(plat::Stage& stage, GameKind kind) {
  GameScreen s;
  s.W = stage.stageWidth();
  s.H = stage.stageHeight();
  const plat::DeviceFacts* device =
      plat::ServiceRegistry::exists() ? &plat::ServiceRegistry::current().device() : nullptr;
  const std::string manufacturer = device ? device->manufacturer : std::string();
  const bool android = manufacturer == kAndroidManufacturer;
  GameStageMode::enter(stage, android && kind != GameKind::Coloring);
  if (device && manufacturer == kIosManufacturer) {
    // The sides are taken crosswise and the swap at the end settles the order: a screen reported
    // as 768 x 1024 gives W 1024 at once, one reported as 1024 x 768 gets there through the swap.
    s.W = device->screenHeight;
    s.H = device->screenWidth;
  } else if (device && android) {
    if (kind == GameKind::JoinTheDots) {
      // Immersive mode is a mobile mode; the app control answers it on every device.
      plat::ServiceRegistry::current().app().setFullScreen(true);
      s.W = device->screenWidth;
      s.H = device->screenHeight;
    } else if (kind == GameKind::Coloring) {
      s.W = device->screenWidth;
      s.H = device->screenHeight;
    }
  }
  if (s.H > s.W) std::swap(s.W, s.H);
  return s;
}

void GameScreen::scalingHeight(plat::DisplayObject& clip, double fraction) const {
  const double h = clip.height();
  if (h <= 0) return;
  // With H 768, fraction 0.5 and a clip 192 high, k is 2, so a scale of 1.5 becomes 3; one factor
  // for both axes keeps the aspect ratio.
  const double k = fraction * H / h;
  clip.setScaleX(clip.scaleX() * k);
  clip.setScaleY(clip.scaleY() * k);
}

void GameScreen::scalingWidth(plat::DisplayObject& clip, double fraction) const {
  const double w = clip.width();
  if (w <= 0) return;
  const double k = fraction * W / w;
  clip.setScaleX(clip.scaleX() * k);
  clip.setScaleY(clip.scaleY() * k);
}

void GameScreen::placing(plat::DisplayObject& clip, double x, double y) {
  clip.setX(x);
  clip.setY(y);
}

void GameStageMode::enter(plat::Stage& stage, bool fullScreen) {
  // A second enter without a restore keeps the first saved values; saving again would record the
  // game's own modes as the earlier ones.
  if (!g_stageMode.entered) {
    g_stageMode.entered = true;
    g_stageMode.scaleMode = stage.scaleMode();
    g_stageMode.align = stage.align();
    g_stageMode.displayState = stage.displayState();
  }
  stage.setScaleMode(plat::StageScaleMode::NoScale);
  stage.setAlign(plat::StageAlign::TopLeft);
  if (fullScreen) stage.setDisplayState(plat::StageDisplayState::FullScreenInteractive);
}

void GameStageMode::restore(plat::Stage& stage) {
  if (!g_stageMode.entered) return;
  stage.setScaleMode(g_stageMode.scaleMode);
  stage.setAlign(g_stageMode.align);
  stage.setDisplayState(g_stageMode.displayState);
  // Emptying the record lets the next enter save afresh and makes a second restore do nothing.
  g_stageMode = {};
  plat::trace("games: stage modes from before the game restored");
}

bool GameStageMode::entered() {
  return g_stageMode.entered;
}

}  // namespace app
