// FirebaseHandler: the app's usage events. Starts the analytics sink at start-up, holds the
// event and parameter names, and sends each event with the three common parameters (language,
// app version, user type) added to the caller's own.
#pragma once

#include <string>

#include "platform/services/analytics.h"

namespace app {

// Event names. The tracing play-time event depends on the platform setting and is "" on AMAZON,
// where it is not sent.
class Events {
 public:
  Events() = default;
  explicit Events(const std::string& platform);
  std::string CATEGORY_OPENED_SUBSCRIBED = "Category_Opened_Subscribed";
  std::string STORY_OPENED_SUBSCRIBED = "Story_Opened_Subscribed";
  std::string STORY_COMPLETED_SUBSCRIBED = "Story_Completed_Subscribed";
  std::string TRACING_GAME_PLAYED_TIME_SUBSCRIBED;
};

// Parameter names.
class Params {
 public:
  std::string LANGUAGE = "language";
  std::string APP_VERSION = "app_version";
  std::string USER_TYPE = "user_type";
  std::string CATEGORY_NAME = "category_name";
  std::string TYPE = "type";
  std::string CATEGORY_NAME_SUBSCRIBED = "category_name_Subscribe";
  std::string STORY_NAME_SUBSCRIBED = "Story_name_Subscribe";
  std::string COMPLETED_STORY_SUBSCRIBED = "Completed_Story_Subscribe";
  std::string PLAYED_LESS_THAN_1_MIN = "PLAYED_LESS_THAN_1_MIN";
  std::string PLAYED_1_TO_2_MINS = "PLAYED_1_TO_2_MINS";
  std::string PLAYED_2_TO_3_MINS = "PLAYED_2_TO_3_MINS";
  std::string PLAYED_3_TO_4_MINS = "PLAYED_3_TO_4_MINS";
  std::string PLAYED_4_To_5_MINS = "PLAYED_4_To_5_MINS";
  std::string PLAYED_MORE_THAN_5_MINS = "PLAYED_MORE_THAN_5_MINS";
};

class FirebaseHandler {
 public:
  FirebaseHandler() = delete;

  static Events events;
  static Params params;

  // Makes the name tables for the platform setting (Global::platform, so after Global::init) and
  // starts the analytics sink with the settings' "analytics.options". The options are handed to
  // the sink only: they may hold a project's keys and are never traced.
  static void init();
  // Sends one event; nothing happens while the sink is not started or the name is empty. The
  // common parameters are set in the caller's table (replacing same-named values) and stay there.
  static void fireEvent(const std::string& name, plat::AnalyticsParams& parameters);
  static void fireEvent(const std::string& name);
  // "ads" in the ad-supported mode, else "subscribed".
  static std::string getUserType();

  static bool started() { return started_; }
  static void reset();

 private:
  static bool started_;
};

}  // namespace app
