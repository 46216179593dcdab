// GameActivity registry: the known game classes. The activities themselves come with the
// mini-games work; until then each name makes a staged game that only holds its movie.
// FIXME(staged-games): join the dots, tracing and colouring replace StagedGame here.
#include "app/games/GameActivity.h"

#include <algorithm>
#include <array>

#include "app/core/Global.h"
#include "app/games/GamesController.h"

namespace app {
namespace {

constexpr std::array<const char*, 3> kGames{"ContentASFiles.JoinTheDots_Act",
                                            "ContentASFiles.Tracing",
                                            "ContentASFiles.ColoringPages"};

class StagedGame : public GameActivity {
 public:
  void setHome(const std::shared_ptr<plat::Stage>& stage,
               const std::shared_ptr<plat::MovieClip>& movie) override {
    m_stage = stage;
    m_movie = movie;
    // Every game counts its play time from its start; leaving a tracing game reports it.
    GameCompletionTimer::getInstance().startTimer(true, Global::current_story);
  }
  void removeAllStuff() override {
    m_stage.reset();
    m_movie.reset();
  }

 private:
  std::shared_ptr<plat::Stage> m_stage;
  std::shared_ptr<plat::MovieClip> m_movie;
};

}  // namespace

std::vector<std::string> GameRegistry::names() {
  return {kGames.begin(), kGames.end()};
}

bool GameRegistry::has(std::string_view className) {
  return std::any_of(kGames.begin(), kGames.end(),
                     [className](const char* n) { return className == n; });
}

std::unique_ptr<GameActivity> GameRegistry::create(std::string_view className) {
  if (!has(className)) return nullptr;
  return std::make_unique<StagedGame>();
}

}  // namespace app
