// GameActivity: what a game class offers the game launcher; the closed registry that makes the
// known game classes by their full name ("ContentASFiles." + the catalogue's AsName); and what
// the three games share: their own landscape size, layout by that size, and the stage mode they
// set while they run.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {
class DisplayObject;
class MovieClip;
class Stage;
}  // namespace plat

namespace app {

class GameActivity {
 public:
  virtual ~GameActivity() = default;
  // Hands the game the stage and its loaded movie, once, after the movie is in the launcher's
  // container on the stage and the shared back button is up; the game runs from here.
  virtual void setHome(const std::shared_ptr<plat::Stage>& stage,
                       const std::shared_ptr<plat::MovieClip>& movie) = 0;
  // Ends everything the game started (listeners, timers, tweens, sounds of its own, the stage
  // mode) and drops its state; called once, after the launcher took the movie off the stage.
  // Safe to call twice.
  virtual void removeAllStuff() = 0;
};

struct GameRegistry {
  static constexpr const char* PREFIX = "ContentASFiles.";
  // The full class names the registry knows.
  static std::vector<std::string> names();
  static bool has(std::string_view className);
  // A new game of that class, or null for a name the registry does not know.
  static std::unique_ptr<GameActivity> create(std::string_view className);
};

// Which game asks for its size: they differ on an Android device only.
enum class GameKind { JoinTheDots, Tracing, Coloring };

// A game's own landscape size W x H and the layout helpers that use it (heights and widths are
// set in the clip's parent's coordinates, the aspect ratio kept).
struct GameScreen {
  double W = 0;
  double H = 0;

  // Sets the stage to no scaling and top-left alignment (and full screen where the game asks
  // for it), then works out W and H: an iOS device's screen (its vertical value as W), an
  // Android device's screen or stage by the game's kind, else the stage's size; swapped when H
  // is greater than W. GameStageMode::restore undoes the stage changes.
  static GameScreen enter(plat::Stage& stage, GameKind kind);

  void scalingHeight(plat::DisplayObject& clip, double fraction) const;
  void scalingWidth(plat::DisplayObject& clip, double fraction) const;
  static void placing(plat::DisplayObject& clip, double x, double y);
};

// The stage's scale mode, alignment and full screen as a game sets them through the stage's
// own switches, and their values from before the game, put back when it is left (a game
// otherwise leaves the whole app unscaled and full screen).
struct GameStageMode {
  static void enter(plat::Stage& stage, bool fullScreen);
  // Puts back on stage what enter changed; a no-op when nothing was changed.
  static void restore(plat::Stage& stage);
  static bool entered();
};

}  // namespace app
