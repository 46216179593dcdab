// GameActivity: what a game class offers the game launcher, and the closed registry that makes
// the known game classes by their full name ("ContentASFiles." + the catalogue's AsName).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {
class MovieClip;
class Stage;
}  // namespace plat

namespace app {

class GameActivity {
 public:
  virtual ~GameActivity() = default;
  // Hands the game the stage and its loaded movie; the game runs from here.
  virtual void setHome(const std::shared_ptr<plat::Stage>& stage,
                       const std::shared_ptr<plat::MovieClip>& movie) = 0;
  // Ends everything the game started (listeners, timers, sounds, children it added).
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

}  // namespace app
