// StoryDictionary and SceneRecord: the scene texts of one story as the story data file
// "<folder>/DATA/storiesData.xml" gives them. The dictionary maps a story key to one text that
// holds a record per scene, its fields joined by "##", each record closed by "$$"; SceneRecord
// splits one record and reads its fields (numbers without the locale, with safe fallbacks).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {
struct XmlElement;
}

namespace app {

using StoryDictionary = std::map<std::string, std::string>;

class SceneRecord {
 public:
  // Field positions after splitting a record on "##".
  enum Field {
    NAME = 0, WIDTH, POSITION, FONT_NAME, MARGIN_TOP, MARGIN_LEFT, LYRICS, SCALING, FONT_COLOR,
    FONT_HIGHLIGHT, BOLD_FONT_SIZE, TEXT_SIZE, HEIGHT, WORDS_OR_SENTENCE
  };
  static constexpr const char* FIELD_SEPARATOR = "##";
  static constexpr const char* RECORD_END = "$$";
  // The record's font name by language.
  static constexpr const char* CHINESE_FONT = "Noto Sans SC ExtraBold";
  static constexpr const char* LATIN_FONT = "Linotte-Bold";

  // Fallbacks for fields that are missing or not numbers.
  static constexpr double DEFAULT_TEXT_SIZE = 14;
  static constexpr double DEFAULT_MARGIN = 0.1;
  static constexpr double DEFAULT_WIDTH = 0.8;

  SceneRecord() = default;
  explicit SceneRecord(std::string_view record);

  const std::vector<std::string>& fields() const { return m_fields; }
  std::string field(int index) const;
  // The scene text: the last field.
  std::string sentence() const;
  // The sentence builder's entries: the field before the sentence ("words" when the scene has
  // it, else "height"), split on "~"; empty entries dropped.
  std::vector<std::string> words() const;
  bool hasWordsField() const { return m_fields.size() >= 15; }

  // Numbers read without the locale. A field that is missing or not a number gives the
  // fallback; a negative or non-finite size as well.
  double width() const;       // fraction of W
  double marginTop() const;   // fraction of H
  double marginLeft() const;  // fraction of W
  double textSize() const;    // / 500 x W
  // "0x" and six hex digits; anything else gives black.
  std::uint32_t fontColor() const;
  std::uint32_t highlightColor() const;
  std::string fontName() const { return field(FONT_NAME); }
  // The "lyrics" field split on "#", each read as seconds (a value that is not a number is 0).
  std::vector<double> lyricTimes() const;

  // Reads a colour field; black for anything but "0x" and one to six hex digits.
  static std::uint32_t parseColour(std::string_view text);

 private:
  double number(int index, double fallback, bool positive) const;
  std::vector<std::string> m_fields;
};

// Builds the dictionary from a parsed data file: for each "STORY" under the root, the entry
// under its "title" holds one record per child element in document order (a child other than
// "SCENE" gives a record with the font name and every other field empty, as its attributes
// are). `language` picks the font name ("zh-CN": the Chinese font).
StoryDictionary buildStoryDictionary(const plat::XmlElement& root, const std::string& language);

// The records of a story (the entry split on "$$", the empty piece after the last "$$" left
// out); empty when the key is missing.
std::vector<std::string> storyRecords(const StoryDictionary& dict, const std::string& key);

// The record of scene `frame` (from 1), or nullopt when the story has none for it.
std::optional<SceneRecord> sceneRecordFor(const StoryDictionary& dict, const std::string& key,
                                          int frame);

// A scene sentence as shown: every "@" removed (the dictionary keeps it).
std::string withoutAt(std::string sentence);
// The story key of a story folder: the folder without a trailing "$NX".
std::string storyKeyOfFolder(const std::string& folder);

// Splits on a separator, keeping empty pieces ("a##" -> {"a", ""}).
std::vector<std::string> splitText(std::string_view text, std::string_view separator);

}  // namespace app
