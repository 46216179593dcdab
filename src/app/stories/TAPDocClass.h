// TAPDocClass: the tap engine of a story scene. The clips of a scene are sorted by markers in
// their instance names ("_TAP", "_LOOP", "_SYNC", "_INNER", "_OS", ...) into five lists; taps
// on them play them, and a label machine run once per frame (manageAndStop) reads the labels of
// their frames ("stop", "tapstop", "tapplay", "tapStart", "idleStop", "SYNCPLAY",
// "PLAYANOTHER", "both", "ONLEFT"/"ONRIGHT", sound labels with "PS_") and acts on them. Owned by
// one scene driver (StoriesDocClass), which calls, per scene: removeTAPStuff, setAll, one
// hand-over per clip, divideAllClips, then manageAndStop every frame.
//
// "The label of the current frame" is MovieClip::currentFrameLabel (only a labelled frame
// has one); "the label in force" is MovieClip::currentLabel.
//
// A frame with a sound label sounds once each time a clip arrives on it (a clip resting on such
// a frame does not restart the sound every frame).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/stories/TapSoundClass.h"
#include "platform/events/token.h"

namespace plat {
class DisplayObject;
class MovieClip;
class Stage;
}  // namespace plat

namespace app {

class TAPDocClass {
 public:
  using ClipPtr = std::shared_ptr<plat::MovieClip>;
  static constexpr double RUN_STEP = 7;  // px per frame of "_RUNN" / "_RUNP" clips

  explicit TAPDocClass(const std::shared_ptr<plat::Stage>& stage = nullptr);
  ~TAPDocClass();
  TAPDocClass(const TAPDocClass&) = delete;
  TAPDocClass& operator=(const TAPDocClass&) = delete;

  void setWidth(double w) { m_width = w; }
  void setHeight(double h) { m_height = h; }

  // New empty lists and marks.
  void setAll();
  // Hand-over of one clip.
  void innerClipSet(const ClipPtr& clip);
  void tapClipSet(const ClipPtr& clip);
  void loopClipSet(const ClipPtr& clip);
  void syncClipSet(const ClipPtr& clip);
  void onlySoundClipSet(const ClipPtr& clip);
  // Attaches the tap handlers to the tap, loop, sync and only-sound clips.
  void divideAllClips();
  // The per-frame pass over every list.
  void manageAndStop();
  // Ends a pending left/right wait and silences every tap sound; the lists stay.
  void removeTAPStuff();

  TapSoundClass tapSound;

  // Taps as the handlers take them (tests drive them directly; `touched` is the innermost part
  // that was hit, for "_SYNC_D" clips).
  void tapPlay(const ClipPtr& clip);
  void loopPlay(const ClipPtr& clip);
  void syncPlay(const ClipPtr& clip, const plat::DisplayObject* touched);
  void onlySoundPlay(const ClipPtr& clip);

  // For tests and traces.
  const std::vector<ClipPtr>& innerClips() const { return m_inner; }
  const std::vector<ClipPtr>& tapClips() const { return m_tap; }
  const std::vector<ClipPtr>& loopClips() const { return m_loop; }
  const std::vector<ClipPtr>& syncClips() const { return m_sync; }
  const std::vector<ClipPtr>& onlySoundClips() const { return m_os; }
  bool isMarked(const std::string& name) const { return m_marks.count(name) > 0; }
  bool takesTaps(const plat::MovieClip* clip) const { return m_refusing.count(clip) == 0; }
  bool waiting() const { return m_waitClip != nullptr; }

 private:
  void checkInnerNameAndPlay(const ClipPtr& clip);
  void getAllClipLabels(const std::string& triggerName);
  void tapClipStop(const ClipPtr& clip);
  void loopClipStop(const ClipPtr& clip);
  void syncClipStop(const ClipPtr& clip);
  void innerClipStop(const ClipPtr& clip);
  void osClipStop(const ClipPtr& clip);
  void waitStep();
  void soundOnArrival(const ClipPtr& clip, const std::string& label);
  void forgetLeftFrames(const std::vector<ClipPtr>& list);

  double m_width = 0, m_height = 0;
  std::vector<ClipPtr> m_inner, m_tap, m_loop, m_sync, m_os;
  std::set<std::string> m_marks;
  std::set<const plat::MovieClip*> m_refusing;
  std::map<const plat::MovieClip*, int> m_soundFrame;  // frame whose sound label last sounded
  // The left/right wait.
  ClipPtr m_waitClip;
  std::string m_waitTouched;
  ClipPtr m_waitInner;
  plat::Token m_waitFrame;
  plat::Scope m_handlers;
};

}  // namespace app
