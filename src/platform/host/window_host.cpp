// Window host: a resizable SDL2 window showing the stage scaled to fit, the renderer presenting
// into it, and the frame loop pumped from the SDL event loop on the real clock.
//
// [x] mouse (left button; motion also without a button) and touch (SDL_FINGER*, scaled to the
//     stage; touch ids from 1) to the input router; touch-made mouse events are dropped
// [x] Escape, the Android back key and the mouse back button as the device back key
// [x] focus loss / minimise -> deactivate; focus / restore -> activate (each once per change)
// [x] window close -> exit; the screen saver stays off while the window is open
// [x] no display -> no window (SDL's offscreen and dummy drivers only when asked for by name)
// [x] during a script only a close is taken from the window: scripted input stays repeatable
// [x] text input (SDL text events, on only while an input field has the focus) and Backspace
// [ ] keys beyond back, enter, space, Backspace and printable ASCII; no cursor or selection
// [x] resizing: the stage keeps its size and is scaled to fit the window's pixels (HiDPI too),
//     aspect kept, with bands of the stage colour; pointer and touch positions map back to it
// [x] a stage larger than the screen opens a window shrunk to fit it, at the same aspect
// [x] full screen: F11 and the stage's display state (the app's own request) switch it
// [x] window title and icon
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

#include "platform/display/stage.h"
#include "platform/events/event.h"
#include "platform/host/host.h"
#include "platform/host/options.h"
#include "platform/host/session.h"
#include "platform/host/window_fit.h"
#include "platform/input/input_router.h"
#include "platform/loop/runtime.h"
#include "platform/render/renderer.h"
#include "platform/util/trace.h"

namespace plat::host {
namespace {

class WindowHost final : public Host {
 public:
  WindowHost(Session& session, SDL_Window* window, const HostOptions& options)
      : session_(session), window_(window), options_(options) {
    RendererOptions ro;
    pixelSize(ro.width, ro.height);
    ro.nativeWindow = window_;
    ro.compositor = CompositorChoice::Auto;
    renderer_ = std::make_unique<Renderer>(ro);
    session_.setRenderer(renderer_.get());
    session_.runtime().frames().setSlot(FrameLoop::Slot::Render, [this] {
      Stage& stage = session_.runtime().stage();
      renderer_->renderFrame(stage, stage.color());
    });
    SDL_DisableScreenSaver();
    // Work posted by workers and transfers wakes the wait below. SDL's own wait blocks only on
    // drivers with an event connection (x11, wayland); elsewhere (offscreen, dummy) SDL would
    // poll every millisecond, so the host waits on its own condition instead.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    wake_->sdlWaits = name == "x11" || name == "wayland";
    wake_->event = SDL_RegisterEvents(1);
    session_.runtime().mainQueue().setWakeup([w = wake_] { w->wake(); });
    Stage& stage = session_.runtime().stage();
    listeners_ += stage.addEventListener(ev::FULL_SCREEN, [this](Event&) { followDisplayState(); });
    fitView();
    followDisplayState();
  }

  ~WindowHost() override {
    listeners_.destroy();
    session_.runtime().mainQueue().setWakeup(nullptr);
    session_.runtime().frames().setSlot(FrameLoop::Slot::Render, nullptr);
    session_.setRenderer(nullptr);
    renderer_.reset();
    SDL_EnableScreenSaver();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  Renderer& renderer() override { return *renderer_; }

  int runRealTime() override {
    Runtime& rt = session_.runtime();
    if (rt.manualClock()) {
      trace("host: a windowed real-time run needs the real clock");
      return kExitFailed;
    }
    while (!session_.exitRequested()) {
      // Sleep until the next frame or timer is due, an event comes or a worker or transfer
      // posts work; at frame rate 0 wake often enough for timers.
      double wait = std::clamp(rt.frames().msUntilNextFrame(), 0.0, 16.0);
      waitForEvents(static_cast<int>(std::ceil(wait)));
      rt.frames().pump();
      syncTextInput();
    }
    return kExitOk;
  }

  void idle() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, false);
  }

 private:
  // What ends the host's wait; shared with the queue's wake-up, which may run on any thread.
  struct Wake {
    bool sdlWaits = false;
    Uint32 event = 0;
    std::mutex mutex;
    std::condition_variable cv;
    bool woken = false;
    void wake() {
      if (sdlWaits) {
        SDL_Event e{};
        e.type = event;
        SDL_PushEvent(&e);
        return;
      }
      {
        std::lock_guard lock(mutex);
        woken = true;
      }
      cv.notify_one();
    }
  };

  // Handles the events there are; with none, waits up to ms for one (or a wake).
  void waitForEvents(int ms) {
    SDL_Event e;
    bool got = SDL_PollEvent(&e) != 0;
    if (!got && ms > 0) {
      if (wake_->sdlWaits) {
        got = SDL_WaitEventTimeout(&e, ms) != 0;
      } else {
        Wake& w = *wake_;
        std::unique_lock lock(w.mutex);
        w.cv.wait_for(lock, std::chrono::milliseconds(ms), [&w] { return w.woken; });
        w.woken = false;
        lock.unlock();
        got = SDL_PollEvent(&e) != 0;
      }
    }
    if (!got) return;
    do {
      if (e.type != wake_->event) handle(e, true);
    } while (SDL_PollEvent(&e));
  }

  // SDL sends text events only while text input is on: on while an input field has the focus.
  void syncTextInput() {
    const bool want = session_.runtime().stage().focus() != nullptr;
    if (want == textInput_) return;
    textInput_ = want;
    if (want)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }

  // The window's size in pixels (larger than its size in points on a HiDPI screen).
  void pixelSize(int& w, int& h) const {
    w = h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    w = std::max(w, 1), h = std::max(h, 1);
  }

  // The frame follows the window's pixels; the stage is fitted into it.
  void fitView() {
    int w = 0, h = 0;
    pixelSize(w, h);
    Stage& stage = session_.runtime().stage();
    fit_ = fitStage(stage.stageWidth(), stage.stageHeight(), w, h);
    renderer_->resize(w, h);
    renderer_->setView(fit_.view(), fit_.shown());
  }

  // The window goes to or leaves full screen as the stage's display state says.
  void followDisplayState() {
    const bool want =
        session_.runtime().stage().displayState() == StageDisplayState::FullScreenInteractive;
    const bool is = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (want == is) return;
    if (SDL_SetWindowFullscreen(window_, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      trace(std::string("host: full screen not available (") + SDL_GetError() + ")");
      return;
    }
    trace(want ? "host: full screen" : "host: windowed");
    fitView();
  }

  // Window coordinates (points) to stage coordinates, through the fit.
  Point toStage(double wx, double wy) const {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    pixelSize(pw, ph);
    const double kx = w > 0 ? double(pw) / w : 1.0, ky = h > 0 ? double(ph) / h : 1.0;
    return fit_.toStage(wx * kx, wy * ky);
  }

  int touchIdFor(SDL_FingerID finger, bool allocate) {
    auto it = touches_.find(finger);
    if (it != touches_.end()) return it->second;
    if (!allocate) return 0;
    int id = 1;
    for (bool taken = true; taken; ) {
      taken = false;
      for (auto& [f, t] : touches_)
        if (t == id) {
          taken = true;
          ++id;
        }
    }
    touches_[finger] = id;
    return id;
  }

  static int keyCodeFor(const SDL_KeyboardEvent& k) {
    switch (k.keysym.scancode) {
      case SDL_SCANCODE_ESCAPE:
      case SDL_SCANCODE_AC_BACK:
        return key::BACK;
      case SDL_SCANCODE_RETURN:
      case SDL_SCANCODE_KP_ENTER:
        return key::ENTER;
      case SDL_SCANCODE_SPACE:
        return key::SPACE;
      case SDL_SCANCODE_BACKSPACE:
        return key::BACKSPACE;
      default:
        break;
    }
    SDL_Keycode sym = k.keysym.sym;
    if (sym > 32 && sym < 127) return int(sym);
    return 0;
  }

  void toggleFullScreen() {
    Stage& stage = session_.runtime().stage();
    stage.setDisplayState(stage.displayState() == StageDisplayState::Normal
                              ? StageDisplayState::FullScreenInteractive
                              : StageDisplayState::Normal);
  }

  void setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    if (active) session_.runtime().input().activate();
    else session_.runtime().input().deactivate();
  }

  void handle(const SDL_Event& e, bool takeInput) {
    if (e.type == SDL_QUIT) {
      session_.requestExit();
      return;
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) {
      session_.requestExit();
      return;
    }
    if (!takeInput) return;
    InputRouter& input = session_.runtime().input();
    switch (e.type) {
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          // Shown/hidden are left out: the window is hidden and shown again while the
          // renderer sets itself up, which is no trip to the background.
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            setActive(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            setActive(true);
            break;
          case SDL_WINDOWEVENT_LEAVE:
            input.pointerLeave();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            fitView();
            break;
          default:
            break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        setActive(false);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        setActive(true);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        {
          Point p = toStage(e.motion.x, e.motion.y);
          input.pointerMove(p.x, p.y);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (e.button.button == SDL_BUTTON_X1) {
          input.key(key::BACK, down);
          break;
        }
        if (e.button.button != SDL_BUTTON_LEFT) break;
        Point p = toStage(e.button.x, e.button.y);
        if (down) input.pointerDown(p.x, p.y);
        else input.pointerUp(p.x, p.y);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions are fractions of the window.
        int pw = 0, ph = 0;
        pixelSize(pw, ph);
        auto [x, y] = fit_.toStage(double(e.tfinger.x) * pw, double(e.tfinger.y) * ph);
        int id = touchIdFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id == 0) break;  // a finger we never saw go down
        if (e.type == SDL_FINGERDOWN) input.pointerDown(x, y, id);
        else if (e.type == SDL_FINGERMOTION) input.pointerMove(x, y, id);
        else {
          input.pointerUp(x, y, id);
          touches_.erase(e.tfinger.fingerId);
        }
        break;
      }
      case SDL_TEXTINPUT:
        input.textInput(e.text.text);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;
        if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
          if (e.type == SDL_KEYDOWN) toggleFullScreen();
          break;
        }
        int code = keyCodeFor(e.key);
        if (code != 0) input.key(code, e.type == SDL_KEYDOWN);
        break;
      }
      default:
        break;
    }
  }

  Session& session_;
  SDL_Window* window_;
  HostOptions options_;
  std::unique_ptr<Renderer> renderer_;
  std::map<SDL_FingerID, int> touches_;
  bool active_ = true;
  std::shared_ptr<Wake> wake_ = std::make_shared<Wake>();
  bool textInput_ = false;
  StageFit fit_;
  Scope listeners_;
};

// The window icon from PNG bytes.
void setIcon(SDL_Window* window, const std::string& png) {
  if (png.empty()) return;
  auto data = decodePng(reinterpret_cast<const std::uint8_t*>(png.data()), png.size());
  if (!data) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, data->width(), data->height(), 32,
                                                     SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  for (int y = 0; y < data->height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(icon->pixels) +
                                                 std::ptrdiff_t(y) * icon->pitch);
    for (int x = 0; x < data->width(); ++x) row[x] = data->getPixel32(x, y);  // straight alpha
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

std::unique_ptr<Host> makeWindowHost(Session& session, const HostOptions& options) {
  // Touches come as finger events only; mouse events come from the mouse only.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    trace(std::string("host: no window (video init failed: ") + SDL_GetError() + ")");
    return nullptr;
  }
  // Without a display SDL falls back to its offscreen driver, which shows nothing: that counts
  // as no window unless SDL_VIDEODRIVER asked for such a driver by name (tests do).
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  std::string name = driver ? driver : "";
  if ((name == "offscreen" || name == "dummy") && !(asked && name == asked)) {
    trace("host: no window (no display; SDL would fall back to its " + name + " driver)");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // A stage larger than the screen opens a smaller window at the same aspect; the stage keeps
  // its size and is scaled to fit.
  int w = options.width, h = options.height;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) fitWindow(w, h, usable.w, usable.h, w, h);
  SDL_Window* window = SDL_CreateWindow(
      options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
      SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    trace(std::string("host: no window (") + SDL_GetError() + ")");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  setIcon(window, options.iconPng);
  trace("host: window " + std::to_string(w) + "x" + std::to_string(h) + " for a stage of " +
        std::to_string(options.width) + "x" + std::to_string(options.height) +
        " on video driver " + name);
  return std::make_unique<WindowHost>(session, window, options);
}

}  // namespace plat::host
