// AnimController: the frame-stepping registry (see AnimController.h).
#include "app/core/AnimController.h"

#include <algorithm>
#include <string>

#include "platform/display/movie_clip.h"
#include "platform/events/event_dispatcher.h"
#include "platform/loop/runtime.h"
#include "platform/util/trace.h"

namespace app {

AnimController& AnimController::getInstance() {
  // Never destroyed: the registry may be asked for until the process ends.
  static AnimController* instance = new AnimController();
  return *instance;
}

AnimController::AnimController() : m_ticker(std::make_unique<plat::EventDispatcher>()) {}

std::shared_ptr<AnimController::Entry> AnimController::find(const plat::MovieClip* mc) const {
  for (const auto& e : m_entries) {
    // A dead clip's address may be reused by a new one: only a live clip matches.
    if (e->live && e->key == mc && !e->clip.expired()) return e;
  }
  return nullptr;
}

bool AnimController::isRegistered(const plat::MovieClip* mc) const {
  return find(mc) != nullptr;
}

std::size_t AnimController::registeredCount() const {
  return static_cast<std::size_t>(std::count_if(
      m_entries.begin(), m_entries.end(), [](auto& e) { return e->live && !e->clip.expired(); }));
}

void AnimController::fastForward(const std::shared_ptr<plat::MovieClip>& mc,
                                 DataCallback<> callBack, std::any callBackData, int step,
                                 int times, int stopAtFrame, int startFromFrame) {
  if (!mc) {
    plat::trace("AnimController: fastForward without a clip is ignored");
    return;
  }
  if (find(mc.get())) return;  // the first registration stands
  std::erase_if(m_entries, [&](auto& e) { return e->key == mc.get(); });  // a dead namesake

  auto entry = std::make_shared<Entry>();
  entry->clip = mc;
  entry->key = mc.get();
  entry->callBack = std::move(callBack);
  entry->callBackData = std::move(callBackData);
  entry->step = std::max(step, 1);
  entry->times = std::max(times, 1);
  const int total = mc->totalFrames();
  entry->stopAtFrame = stopAtFrame == 0 ? total - 1 : std::min(stopAtFrame, total);
  m_entries.push_back(entry);
  mc->gotoAndStop(startFromFrame);
  startStepping();
}

void AnimController::stopClip(const std::shared_ptr<plat::MovieClip>& mc) {
  if (!mc) return;
  mc->stop();
  if (auto e = find(mc.get())) remove(e);
  if (registeredCount() == 0) stopStepping();
}

void AnimController::remove(const std::shared_ptr<Entry>& entry) {
  entry->live = false;
  std::erase(m_entries, entry);
}

void AnimController::startStepping() {
  // Listening afresh on every registration joins the current runtime's frame loop, also when
  // the runtime the old listener joined has gone (a second start in one process). One listener
  // at most: the assignment cancels the previous one.
  m_frameToken =
      m_ticker->addEventListener(plat::ev::ENTER_FRAME, [this](plat::Event&) { onFrame(); });
}

void AnimController::stopStepping() {
  m_frameToken.cancel();
}

void AnimController::onFrame() {
  const auto snapshot = m_entries;
  for (const auto& entry : snapshot) {
    if (!entry->live) continue;  // completed or stopped by an earlier callback of this frame
    auto clip = entry->clip.lock();
    if (!clip) {
      remove(entry);  // its owner let it go without stopClip: nobody is left to call back
      continue;
    }
    clip->gotoAndStop(std::min(clip->currentFrame() + entry->step, clip->totalFrames()));
    if (clip->currentFrame() < entry->stopAtFrame) continue;
    if (entry->times > 1) {
      --entry->times;
      clip->gotoAndStop(1);
      continue;
    }
    clip->stop();
    remove(entry);
    // Moved out first: the callback may register this clip again.
    auto callBack = std::move(entry->callBack);
    auto data = std::move(entry->callBackData);
    if (callBack) callBack(data);
  }
  if (registeredCount() == 0) {
    m_entries.clear();
    stopStepping();
  }
}

void AnimController::reset() {
  for (auto& e : m_entries) e->live = false;
  m_entries.clear();
  stopStepping();
}

}  // namespace app
