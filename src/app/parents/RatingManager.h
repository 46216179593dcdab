// RatingManager: whether an after-story screen asks parents for a rating now, and which prompt
// it uses; records that the app has been rated.
#pragma once

#include <string>

namespace app {

// Static only.
class RatingManager {
 public:
  RatingManager() = delete;
  static constexpr int STORY_INTERVAL = 5;    // a prompt on every fifth after-story screen
  static constexpr int NATIVE_THRESHOLD = 3;  // in-app review requests before the own box
  static constexpr const char* NATIVE = "native";
  static constexpr const char* CUSTOM = "custom";

  // Counts one after-story screen and tells whether it prompts: false (and nothing counted)
  // once rated; otherwise true on every STORY_INTERVAL-th call of this run. Each call counts,
  // so an after-story screen calls it exactly once.
  static bool isEligible();
  // NATIVE, or CUSTOM once "ratePromptAfterGameComplete" is NATIVE_THRESHOLD or more. Read after
  // isEligible was true; no side effect.
  static std::string ratingTypeAfterStory();
  // Stores "RatingsDone" true.
  static void setRated();

  // The after-story screens counted in this run (0 at every start, never stored).
  static int completedStories() { return s_completedStories; }
  static void reset() { s_completedStories = 0; }

 private:
  static inline int s_completedStories = 0;
};

}  // namespace app
