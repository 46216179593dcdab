// StoryRhymeBook: what a story-rhyme book class offers its player, and the closed registry that
// makes the known book classes by their full name ("StoryRhymesAS." + the catalogue's AsName,
// with "ReadMyself" appended for the reading modes).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {
class MovieClip;
class Stage;
}  // namespace plat

namespace app {

class storylyrics;

class StoryRhymeBook {
 public:
  virtual ~StoryRhymeBook() = default;
  // Hands the book its movie (already in the player's container on the stage), the chosen mode
  // and the music switch (read by the reading classes only), and starts the first scene; a sung
  // book starts its song here.
  virtual void setHome(const std::shared_ptr<plat::MovieClip>& movie, const std::string& mode,
                       bool music) = 0;
  // Stops everything the book runs (checker, timers, tweens, sounds, lyric line) and takes away
  // what it put on the stage. Called once, before the player takes its own layers down.
  virtual void remove() = 0;
  // The sung book's song object for this book key (lyrics_ins_uglyduck, lyrics_ins_redhood,
  // lyrics_ins_tlp), or null: reading books, and a key that is not the book's own.
  virtual storylyrics* songFor(const std::string& bookKey) {
    (void)bookKey;
    return nullptr;
  }
  // The app has just stopped every sound (the pause): plays the tap-sound player held ended
  // without their completion, so their clips get their taps back.
  virtual void soundsStopped() {}
  // Called once when a sung book has shown its end (the player raises its local back button).
  virtual void setEndHook(std::function<void()> hook) { (void)hook; }
};

struct BookRegistry {
  static constexpr const char* PREFIX = "StoryRhymesAS.";
  static constexpr const char* READ_MYSELF = "ReadMyself";
  static std::vector<std::string> names();
  static bool has(std::string_view className);
  // A new book of that class on the stage, or null for a name the registry does not know.
  static std::unique_ptr<StoryRhymeBook> create(std::string_view className,
                                                const std::shared_ptr<plat::Stage>& stage);
};

}  // namespace app
