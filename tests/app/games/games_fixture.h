// Test fixture for the mini-games: the whole app started on the manual clock (SwitchTest) up to
// the home screen, then a game of the "Tracing" shelf opened through the content launcher, as
// a tap on its thumbnail does. Pointer helpers take points in a game clip's own space.
#pragma once

#include <string>

#include "app/core/Global.h"
#include "app/core/Screens.h"
#include "app/core_switch/switch_fixture.h"
#include "app/games/GamesController.h"
#include "app/home/ContentManager.h"
#include "app/home/MainButtons.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"

namespace app::testing {

class GamesTest : public SwitchTest {
 protected:
  void SetUp() override {
    SwitchTest::SetUp();
    start();
    ASSERT_TRUE(waitForScreen(Screens::HOME_SCREEN, 8000));
    frames(2);
  }

  static ContentRecordPtr record(const std::string& category, const std::string& id) {
    for (const auto& r : MainButtons::getCurrentCategoryGames(category))
      if (recordField(*r, MainButtons::BTN_NAME) == id) return r;
    return nullptr;
  }

  // Opens a game of the "Tracing" shelf and waits until it runs.
  void open(const std::string& id, const std::string& category = "Tracing") {
    // As from the shelf's content screen, whose thumbnail opens the game.
    Global::currentScreen = Screens::CONTENT_SCENE;
    Global::CurrentIcon = category;
    auto r = record(category, id);
    ASSERT_TRUE(r) << id;
    ContentManager::getInstance().handleContent(r);
    ASSERT_TRUE(waitForScreen(Screens::GAMES, 3000)) << id;
    frames(1);
    ASSERT_NE(games().activity(), nullptr);
  }

  static GamesController& games() { return GamesController::getInstance(); }
  std::shared_ptr<plat::MovieClip> movie() const {
    auto c = GamesController::getInstance().container();
    return c && c->numChildren() ? std::dynamic_pointer_cast<plat::MovieClip>(c->getChildAt(0))
                                 : nullptr;
  }

  // Stage point of a point in a clip's space.
  static plat::Point at(const plat::DisplayObject& o, double x = 0, double y = 0) {
    return o.localToGlobal({x, y});
  }
  void press(plat::Point p) { runtime_->input().pointerDown(p.x, p.y); }
  void move(plat::Point p) { runtime_->input().pointerMove(p.x, p.y); }
  void release(plat::Point p) { runtime_->input().pointerUp(p.x, p.y); }
  // A drag from a to b in `steps` moves, one frame each, then a release at b.
  void drag(plat::Point a, plat::Point b, int steps = 8, bool up = true) {
    press(a);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
      move({a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps});
      frames(1);
    }
    if (up) release(b);
    frames(1);
  }
};

}  // namespace app::testing
