// AppEvents: the event by which the app's parts tell one another that something happened (a pack
// downloaded or unpacked, a story ended, a trophy screen finished, consent done). Every app event
// is dispatched on the stage and listened for there.
#pragma once

#include <any>
#include <string>

#include "platform/events/event.h"

namespace app {

class AppEvents : public plat::Event {
 public:
  // The names; each equals its own identifier.
  static constexpr const char* PROCEED_ANDROID_FLOW = "PROCEED_ANDROID_FLOW";
  static constexpr const char* FILE_DOWNLOADED = "FILE_DOWNLOADED";  // data: the download record
  static constexpr const char* FILE_UNZIPPED = "FILE_UNZIPPED";
  static constexpr const char* STORY_ENDED = "STORY_ENDED";
  static constexpr const char* TROPHY_DONE = "TROPHY_DONE";
  static constexpr const char* RATING_CANCELLED = "RATING_CANCELLED";
  static constexpr const char* FEEDBACK_DONE = "FEEDBACK_DONE";
  static constexpr const char* GO_HOME = "GO_HOME";
  static constexpr const char* INDIVIDUAL_CONTENT_OVER = "INDIVIDUAL_CONTENT_OVER";
  static constexpr const char* GAME_LOADED = "GAME_LOADED";  // data: the game's catalogue record
  static constexpr const char* INTERNET_UNAVAILABLE = "INTERNET_UNAVAILABLE";
  static constexpr const char* LYRICS_SOUND_LOADED = "LYRICS_SOUND_LOADED";
  static constexpr const char* SINGLE_SONG_COMPLETE = "SINGLE_SONG_COMPLETE";
  static constexpr const char* ADD_LYRICS_SOUND_LISTENER = "ADD_LYRICS_SOUND_LISTENER";

  // Every construction stores `data` in m_params (empty when none is given), replacing the data
  // of the previous app event. The event also keeps its own copy (data()), which stays right
  // even when a handler constructs another app event before reading it.
  explicit AppEvents(const std::string& name, std::any data = {}, bool bubbles = false,
                     bool cancelable = false);

  // The data slot shared by all app events: the data of the most recently constructed one.
  static std::any m_params;

  const std::any& data() const { return data_; }

  // Constructs the event and dispatches it on Global::_stage (synchronously: every handler runs
  // before this returns). Without a stage the event is traced and dropped.
  static void send(const std::string& name, std::any data = {});

 private:
  std::any data_;
};

}  // namespace app
