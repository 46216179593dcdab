// The window host on SDL's dummy video driver: SDL events pushed into its queue reach the stage
// as pointer, key and focus events in stage coordinates, and a quit ends the real-time loop; a
// resized window shows the whole stage at its aspect between bands and maps taps back to it; a
// stage larger than the display opens a window that fits; F11 and the stage's display state
// switch full screen. Also the fit itself.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/display/container.h"
#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/host/host.h"
#include "platform/host/session.h"
#include "platform/host/window_fit.h"
#include "platform/render/renderer.h"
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

// The window the host opened (the dummy driver has just the one).
SDL_Window* hostWindow() {
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

// A runtime with a stage of w x h and a window host for it on the dummy video driver.
struct DummyWindow {
  DummyWindow(int w, int h)
      : runtime((::setenv("SDL_VIDEODRIVER", "dummy", 1), RuntimeOptions{false, double(w), double(h), 60})),
        session(runtime),
        host(makeWindowHost(session, HostOptions{w, h})),
        window(hostWindow()) {}
  testing::TraceCapture capture;
  Runtime runtime;
  Session session;
  std::unique_ptr<Host> host;
  SDL_Window* window;
};

// Runs the host's loop over the events queued so far, then a quit.
void runQueued(Host& host) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  host.runRealTime();
}

TEST(WindowFit, TheStageFitsTheFrameAtItsAspectBetweenBands) {
  struct Case {
    double stageW, stageH, frameW, frameH;
    double scale, x, y;
  };
  const Case cases[] = {
      {400, 300, 400, 300, 1, 0, 0},       // the window of the stage's size
      {400, 300, 800, 300, 1, 200, 0},     // wider: bands left and right
      {400, 300, 400, 600, 1, 0, 150},     // taller: bands above and below
      {1280, 720, 2560, 1440, 2, 0, 0},    // HiDPI pixels: twice the stage
      {2000, 1000, 1024, 768, 0.512, 0, 128},
  };
  for (const auto& c : cases) {
    StageFit f = fitStage(c.stageW, c.stageH, c.frameW, c.frameH);
    EXPECT_DOUBLE_EQ(f.scale, c.scale) << c.frameW << "x" << c.frameH;
    EXPECT_DOUBLE_EQ(f.x, c.x);
    EXPECT_DOUBLE_EQ(f.y, c.y);
    EXPECT_DOUBLE_EQ(f.width / f.height, c.stageW / c.stageH) << "the aspect is kept";
    Point corner = f.toStage(c.x + f.width, c.y + f.height);
    EXPECT_NEAR(corner.x, c.stageW, 1e-9);
    EXPECT_NEAR(corner.y, c.stageH, 1e-9);
  }
  int w = 0, h = 0;
  fitWindow(2000, 1000, 1024, 768, w, h);
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 512);
  fitWindow(1280, 720, 1920, 1080, w, h);
  EXPECT_EQ(w, 1280) << "a stage that fits keeps its size";
  EXPECT_EQ(h, 720);
  fitWindow(1000, 3000, 1920, 1080, w, h);
  EXPECT_EQ(w, 360);
  EXPECT_EQ(h, 1080);
}

TEST(WindowHost, AResizedWindowKeepsTheStageAspectAndATapReachesTheStagePointUnderIt) {
  DummyWindow d(400, 300);
  ASSERT_TRUE(d.host && d.window);
  Host* host = d.host.get();
  SDL_Window* window = d.window;
  Stage& stage = d.runtime.stage();
  stage.setColor(0x2040C0);
  auto fill = std::make_shared<Shape>();
  fill->graphics().beginFill(0xE03020);
  fill->graphics().drawRect(0, 0, 400, 300);
  stage.addChild(fill);

  std::vector<std::string> heard;
  Scope scope;
  scope += stage.addEventListener(ev::MOUSE_DOWN, [&heard](Event& e) {
    auto& p = static_cast<PointerEvent&>(e);
    heard.push_back(std::to_string(int(std::lround(p.stageX))) + "," +
                    std::to_string(int(std::lround(p.stageY))));
  });
  // Twice as wide as the stage's aspect: the stage (scale 1.5 to the height 450) sits between
  // bands 150 wide.
  SDL_SetWindowSize(window, 900, 450);
  SDL_PumpEvents();
  std::vector<SDL_Event> events = {
      mouseButton(SDL_MOUSEBUTTONDOWN, 150 + 300, 150),  // stage (200, 100)
      mouseButton(SDL_MOUSEBUTTONUP, 150 + 300, 150),
      mouseButton(SDL_MOUSEBUTTONDOWN, 150, 0),  // the stage's top-left corner
      mouseButton(SDL_MOUSEBUTTONUP, 150, 0),
      finger(SDL_FINGERDOWN, 5, 0.5f, 1.0f),  // the middle of its bottom edge
      finger(SDL_FINGERUP, 5, 0.5f, 1.0f),
  };
  for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  runQueued(*host);
  EXPECT_EQ(heard, (std::vector<std::string>{"200,100", "0,0", "200,300"}));
  EXPECT_EQ(stage.stageWidth(), 400) << "the stage keeps the size it was laid out for";
  EXPECT_EQ(stage.stageHeight(), 300);

  host->renderer().renderFrame(stage, stage.color());
  auto frame = host->renderer().readPixels();
  ASSERT_EQ(frame->width(), 900) << "the frame is the window's pixels";
  ASSERT_EQ(frame->height(), 450);
  EXPECT_EQ(frame->getPixel(70, 225), 0x2040C0u) << "left band in the stage colour";
  EXPECT_EQ(frame->getPixel(830, 225), 0x2040C0u) << "right band";
  EXPECT_EQ(frame->getPixel(160, 10), 0xE03020u) << "the stage's own corner is shown";
  EXPECT_EQ(frame->getPixel(740, 440), 0xE03020u);
  EXPECT_EQ(frame->getPixel(450, 225), 0xE03020u);
}

TEST(WindowHost, AStageLargerThanTheDisplayOpensAWindowThatFitsItAtTheSameAspect) {
  DummyWindow d(2000, 1000);
  ASSERT_TRUE(d.host && d.window);
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &display), 0) << SDL_GetError();
  int w = 0, h = 0;
  SDL_GetWindowSize(d.window, &w, &h);
  EXPECT_LE(w, display.w);
  EXPECT_LE(h, display.h);
  EXPECT_NEAR(double(w) / h, 2.0, 0.01);
  EXPECT_TRUE(w == display.w || h == display.h) << "as large as the display lets it be";
  EXPECT_EQ(d.runtime.stage().stageWidth(), 2000);
  EXPECT_TRUE(d.capture.contains("for a stage of 2000x1000"));
}

TEST(WindowHost, F11AndTheStageDisplayStateSwitchFullScreen) {
  DummyWindow d(400, 300);
  ASSERT_TRUE(d.host && d.window);
  SDL_Window* window = d.window;
  Stage& stage = d.runtime.stage();
  auto fullScreen = [window] {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  };
  stage.setDisplayState(StageDisplayState::FullScreenInteractive);  // as a game asks
  EXPECT_TRUE(fullScreen());
  // Each F11 press switches; the window follows before anyone else hears of it.
  std::vector<bool> seen;
  Scope scope;
  scope += stage.addEventListener(ev::FULL_SCREEN, [&](Event&) {
    EXPECT_EQ(fullScreen(), stage.displayState() == StageDisplayState::FullScreenInteractive);
    seen.push_back(fullScreen());
  });
  std::vector<SDL_Event> events = {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11),
                                   keyEvent(SDL_KEYUP, SDL_SCANCODE_F11),
                                   keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11),
                                   keyEvent(SDL_KEYUP, SDL_SCANCODE_F11),
                                   keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11)};
  for (SDL_Event& e : events) SDL_PushEvent(&e);
  runQueued(*d.host);
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(stage.displayState(), StageDisplayState::Normal);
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
