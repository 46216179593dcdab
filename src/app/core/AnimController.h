// AnimController: steps registered animation clips under program control, a fixed number of
// frames per app frame, stops each on its stop frame and then calls its owner back. Used where
// the end of an animation starts the next step (the logo, the home video, the gate's tick, the
// up-next countdown).
//
// One instance for the whole run (getInstance). It is not shown: it listens for the runtime's
// per-frame event on a dispatcher of its own, only while clips are registered.
//
// Ownership: the registry holds each clip weakly, so a clip whose screen has gone is dropped
// without a callback. Owners still call stopClip in their destroy, since the callback reaches
// into them. Clips are stepped in registration order over a snapshot taken at the start of each
// frame: a clip registered by a callback is stepped from the next frame on, and a clip stopped by
// a callback is not stepped again.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "app/core/Utilities.h"
#include "platform/events/token.h"

namespace plat {
class EventDispatcher;
class MovieClip;
}  // namespace plat

namespace app {

class AnimController {
 public:
  static AnimController& getInstance();

  // Registers the clip and starts stepping it: it shows startFromFrame at once and holds it;
  // each app frame it moves `step` frames on (clamped to its last frame); on reaching
  // stopAtFrame (0: the last-but-one frame) one pass is done. After `times` passes (0 counts as
  // 1) the clip is stopped, unregistered, and callBack runs, with callBackData when that is set
  // (not empty, false, 0 or an empty text). A clip already registered keeps its first
  // registration and the new callback is dropped. A stop frame past the last frame counts as the
  // last, and a step below 1 as 1, so that every registration ends.
  void fastForward(const std::shared_ptr<plat::MovieClip>& mc, DataCallback<> callBack = {},
                   std::any callBackData = {}, int step = 1, int times = 1, int stopAtFrame = 0,
                   int startFromFrame = 1);
  // Stops the clip where it is and unregisters it without calling back. A clip that is not
  // registered is only stopped.
  void stopClip(const std::shared_ptr<plat::MovieClip>& mc);

  bool isRegistered(const plat::MovieClip* mc) const;
  std::size_t registeredCount() const;

  // Drops every registration without callbacks and stops listening (a host that starts the
  // app twice in one process, and tests).
  void reset();

 private:
  AnimController();
  ~AnimController() = delete;  // lives for the whole run

  struct Entry {
    std::weak_ptr<plat::MovieClip> clip;
    const plat::MovieClip* key = nullptr;
    DataCallback<> callBack;
    std::any callBackData;
    int step = 1;
    int times = 1;
    int stopAtFrame = 0;
    bool live = true;  // false once completed or stopped (a snapshot may still hold it)
  };

  void onFrame();
  void startStepping();
  void stopStepping();
  std::shared_ptr<Entry> find(const plat::MovieClip* mc) const;
  void remove(const std::shared_ptr<Entry>& entry);

  std::vector<std::shared_ptr<Entry>> m_entries;  // registration order
  std::unique_ptr<plat::EventDispatcher> m_ticker;
  plat::Token m_frameToken;
};

}  // namespace app
