// ContentManager: the launcher. Starting an item of the catalogue tears the selection screens
// down, quiets the app (music paused, star trail stopped), runs the stage at 24 frames a second,
// records the item, starts the player of its type and logs the open event.
#pragma once

#include <memory>

#include "app/core/Global.h"

namespace plat {
class DisplayObjectContainer;
class Event;
}  // namespace plat

namespace app {

class ContentManager {
 public:
  static constexpr double CONTENT_FRAME_RATE = 24;

  // The one launcher, made on the first call.
  static ContentManager& getInstance();
  ContentManager(const ContentManager&) = delete;
  ContentManager& operator=(const ContentManager&) = delete;

  // Starts one record (the catalogue's own object, handed on as is). The sub-panel and the tap
  // event only travel on to the game starter. Returns at once; the player loads afterwards and
  // sets its own screen id. A null record, or one whose type names no player, is traced and
  // nothing is torn down.
  void handleContent(const ContentRecordPtr& record,
                     const std::shared_ptr<plat::DisplayObjectContainer>& subPanel = nullptr,
                     plat::Event* tapEvent = nullptr);

  // The record of the last launch (null before the first).
  const ContentRecordPtr& record() const { return m_record; }

  // Forgets the last record (tests, and a host that starts the app twice in one process).
  void reset() { m_record.reset(); }

 private:
  ContentManager() = default;
  ContentRecordPtr m_record;
};

}  // namespace app
