// StoryRhymeBook: what a story-rhyme book class offers its player, and the closed registry that
// makes the known book classes by their full name ("StoryRhymesAS." + the catalogue's AsName,
// with "ReadMyself" appended for the reading modes).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {
class MovieClip;
class Stage;
}  // namespace plat

namespace app {

class StoryRhymeBook {
 public:
  virtual ~StoryRhymeBook() = default;
  // Hands the book its movie, the chosen mode and (reading modes) the music switch.
  virtual void setHome(const std::shared_ptr<plat::MovieClip>& movie, const std::string& mode,
                       bool music) = 0;
  virtual void remove() = 0;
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
