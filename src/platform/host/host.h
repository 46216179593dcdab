// Host: what runs the frame loop and shows the stage. Two implementations, one file each:
// window_host.cpp (an SDL2 window on the real clock) and headless_host.cpp (no window; an
// offscreen renderer). The launcher picks one; scripts run through either.
#pragma once

#include <memory>
#include <string>

namespace plat {
class Renderer;
}

namespace plat::host {

class Session;

struct HostOptions {
  int width = 1280;   // stage size; the window opens at this size, or smaller at its aspect
  int height = 720;   // when the screen is smaller
  std::string title = "storyapp";
  std::string iconPng;  // the window icon as PNG bytes; empty: the system's default
  // Headless: render the first frame and every this many frames (shots always render). 0
  // renders only for shots.
  int headlessRenderEvery = 15;
  // Headless on the real clock without a script: how long the demo runs.
  double headlessDemoMs = 5000;
};

class Host {
 public:
  virtual ~Host() = default;
  virtual Renderer& renderer() = 0;
  // Runs frames on the real clock until the session's exit is requested (the window closed,
  // the app asked) or, headless, the demo time is over. Returns the exit status.
  virtual int runRealTime() = 0;
  // Between script commands: handles pending window events (a close asks to exit).
  virtual void idle() {}
};

// A resizable SDL window showing the stage scaled to fit, with the renderer presenting into it;
// null (and a trace line) when no window can be opened (no display).
std::unique_ptr<Host> makeWindowHost(Session& session, const HostOptions& options);
// No window: the renderer draws into an offscreen target.
std::unique_ptr<Host> makeHeadlessHost(Session& session, const HostOptions& options);

}  // namespace plat::host
