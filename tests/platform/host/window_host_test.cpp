// The window host on SDL's dummy video driver: SDL events pushed into its queue reach the stage
// as pointer, key and focus events in stage coordinates, and a quit ends the real-time loop.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/host/host.h"
#include "platform/host/session.h"
#include "platform/loop/runtime.h"
#include "support/trace_capture.h"

namespace plat::host {
namespace {

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                      Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event keyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  e.key.repeat = repeat;
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

TEST(WindowHost, SdlEventsReachTheStageInStageCoordinates) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  testing::TraceCapture capture;
  Runtime runtime(RuntimeOptions{false, 400, 300, 60});
  Session session(runtime);
  auto host = makeWindowHost(session, HostOptions{400, 300});
  ASSERT_TRUE(host) << "the dummy video driver gives a window without a display";
  // Drop what SDL queued while opening the window.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

  std::vector<std::string> heard;
  Scope scope;
  Stage& stage = runtime.stage();
  for (const char* type : {ev::MOUSE_DOWN, ev::MOUSE_UP, ev::MOUSE_MOVE}) {
    scope += stage.addEventListener(type, [&heard, type](Event& e) {
      auto& p = static_cast<PointerEvent&>(e);
      heard.push_back(std::string(type) + " " + std::to_string(int(p.stageX)) + "," +
                      std::to_string(int(p.stageY)));
    });
  }
  scope += stage.addEventListener(ev::KEY_DOWN, [&heard](Event& e) {
    heard.push_back("keyDown " + std::to_string(static_cast<KeyEvent&>(e).keyCode));
  });
  scope += stage.addEventListener(ev::DEACTIVATE, [&heard](Event&) { heard.push_back("deactivate"); });
  scope += stage.addEventListener(ev::ACTIVATE, [&heard](Event&) { heard.push_back("activate"); });

  std::vector<SDL_Event> events = {
      mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50),
      mouseButton(SDL_MOUSEBUTTONUP, 100, 50),
      mouseButton(SDL_MOUSEBUTTONDOWN, 7, 7, SDL_BUTTON_RIGHT),           // not a press
      mouseButton(SDL_MOUSEBUTTONDOWN, 9, 9, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),  // touch echo
      finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f),
      finger(SDL_FINGERUP, 77, 0.25f, 1.0f),
      finger(SDL_FINGERUP, 78, 0.1f, 0.1f),  // never went down
      keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE),
      keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, 1),  // auto-repeat
      keyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK),
      mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_X1),
      windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
      windowEvent(SDL_WINDOWEVENT_MINIMIZED),  // already in the background
      windowEvent(SDL_WINDOWEVENT_RESTORED),
      windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),  // already back
  };
  for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);

  EXPECT_EQ(host->runRealTime(), 0);
  EXPECT_TRUE(session.exitRequested());
  const std::string back = std::to_string(key::BACK);
  std::vector<std::string> want = {"mouseDown 100,50",
                                   "mouseUp 100,50",
                                   "mouseDown 200,150",
                                   "mouseUp 100,300",
                                   "keyDown " + back,
                                   "keyDown " + back,
                                   "keyDown " + back,
                                   "deactivate",
                                   "activate"};
  // Moves may come in between (the router reports where a press happens); compare the rest.
  std::vector<std::string> got;
  for (auto& h : heard)
    if (h.rfind(ev::MOUSE_MOVE, 0) != 0) got.push_back(h);
  EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace plat::host
