// StoryDictionary: building the dictionary from the data file and reading its records.
#include "app/stories/StoryDictionary.h"

#include <cmath>

#include "platform/io/xml.h"

namespace app {

namespace {

// Strips ASCII blanks from both ends. Text of blanks alone returns early, because npos as a start
// for substr would throw.
std::string trimmed(std::string_view s) {
  const char* blanks = " \t\r\n\f\v";
  const auto first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(blanks);
  return std::string(s.substr(first, last - first + 1));
}

// Attributes of indexes 0 to 12, in record order; index 3 is the language's font name.
constexpr const char* RECORD_ATTRIBUTES[] = {"name",     "width",         "position",
                                             nullptr,    "marginTop",     "marginLeft",
                                             "lyrics",   "scaling",       "fontcolor",
                                             "fonthighlight", "boldFontsize", "textsize",
                                             "height"};

}  // namespace

// Yields one piece more than there are separators, so empty text gives one empty piece. An empty
// separator would match at the same place for ever, hence the early return with the whole text.
std::vector<std::string> splitText(std::string_view text, std::string_view separator) {
  std::vector<std::string> out;
  if (separator.empty()) {
    out.emplace_back(text);
    return out;
  }
  std::size_t from = 0;
  while (true) {
    const auto at = text.find(separator, from);
    if (at == std::string_view::npos) {
      out.emplace_back(text.substr(from));
      return out;
    }
    out.emplace_back(text.substr(from, at - from));
    from = at + separator.size();
  }
}

// An empty record still gets one empty field from splitText; a default-constructed SceneRecord has
// none.
SceneRecord::SceneRecord(std::string_view record) : m_fields(splitText(record, FIELD_SEPARATOR)) {}

std::string SceneRecord::field(int index) const {
  if (index < 0 || index >= static_cast<int>(m_fields.size())) return {};
  return m_fields[index];
}

std::string SceneRecord::sentence() const { return m_fields.empty() ? std::string() : m_fields.back(); }

std::vector<std::string> SceneRecord::words() const {
  std::vector<std::string> out;
  // With fewer than two fields the index size() - 2 would wrap round, as the size is unsigned.
  if (m_fields.size() < 2) return out;
  // Thirteen attributes, "words" and the sentence make 15 fields, so index 13 is read; without
  // "words" there are 14 and index 12, the height, is read.
  for (auto& w : splitText(m_fields[m_fields.size() - 2], "~"))
    if (!w.empty()) out.push_back(w);
  return out;
}

// A missing index reads as empty text and so ends in the fallback too. With `positive` set, zero
// and negative values are also refused.
double SceneRecord::number(int index, double fallback, bool positive) const {
  const auto v = plat::parseNumber(field(index));
  if (!v || !std::isfinite(*v) || (positive && *v <= 0)) return fallback;
  return *v;
}

double SceneRecord::width() const { return number(WIDTH, DEFAULT_WIDTH, true); }
// Margins pass false, so a margin of 0 or below is kept as written; width and text size must be
// above 0.
double SceneRecord::marginTop() const { return number(MARGIN_TOP, DEFAULT_MARGIN, false); }
double SceneRecord::marginLeft() const { return number(MARGIN_LEFT, DEFAULT_MARGIN, false); }
double SceneRecord::textSize() const { return number(TEXT_SIZE, DEFAULT_TEXT_SIZE, true); }

std::uint32_t SceneRecord::parseColour(std::string_view text) {
  const std::string t = trimmed(text);
  // The length limit leaves one to six digits, so the result fits in 24 bits; a bare "0x" is
  // refused.
  if (t.size() < 3 || t.size() > 8 || t[0] != '0' || (t[1] != 'x' && t[1] != 'X')) return 0;
  std::uint32_t v = 0;
  for (std::size_t i = 2; i < t.size(); ++i) {
    const char c = t[i];
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return 0;
    // "0xFF8" runs through 15 and 255 to 4088: a short colour is a plain number, not padded on the
    // right.
    v = v * 16 + static_cast<std::uint32_t>(d);
  }
  return v;
}

std::uint32_t SceneRecord::fontColor() const { return parseColour(field(FONT_COLOR)); }
std::uint32_t SceneRecord::highlightColor() const { return parseColour(field(FONT_HIGHLIGHT)); }

std::vector<double> SceneRecord::lyricTimes() const {
  std::vector<double> out;
  const std::string lyrics = field(LYRICS);
  // Without this test a blank field would split into one empty piece and give a false time of 0.
  if (trimmed(lyrics).empty()) return out;
  for (auto& piece : splitText(lyrics, "#")) {
    const auto v = plat::parseNumber(piece);
    // A bad piece keeps its place as 0, so later times stay at their index: "1.5#x#3" gives 1.5,
    // 0, 3.
    out.push_back(v && std::isfinite(*v) ? *v : 0.0);
  }
  return out;
}

StoryDictionary buildStoryDictionary(const plat::XmlElement& root, const std::string& language) {
  StoryDictionary dict;
  const std::string font =
      language == "zh-CN" ? SceneRecord::CHINESE_FONT : SceneRecord::LATIN_FONT;
  for (const plat::XmlElement* story : root.childrenNamed("STORY")) {
    std::string& entry = dict[story->attribute("title")];
    // When two stories share a title, the later one replaces the earlier instead of adding its
    // scenes to it.
    entry.clear();
    for (const plat::XmlElement& scene : story->children) {
      for (const char* attr : RECORD_ATTRIBUTES) {
        // The null slot at index 3 takes the font name, which keeps every later field at its
        // position in SceneRecord::Field.
        entry += attr ? scene.attribute(attr) : font;
        entry += SceneRecord::FIELD_SEPARATOR;
      }
      // The test is for presence, not content: an empty "words" attribute still adds its field, so
      // hasWordsField holds and words() is empty.
      if (const std::string* words = scene.findAttribute("words")) {
        entry += *words;
        entry += SceneRecord::FIELD_SEPARATOR;
      }
      entry += trimmed(scene.text);
      entry += SceneRecord::RECORD_END;
    }
  }
  return dict;
}

std::vector<std::string> storyRecords(const StoryDictionary& dict, const std::string& key) {
  auto it = dict.find(key);
  if (it == dict.end()) return {};
  auto pieces = splitText(it->second, SceneRecord::RECORD_END);
  // "a$$b$$" splits into "a", "b" and an empty piece, which goes. A story without scenes has an
  // empty entry and so ends with no records.
  if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
  return pieces;
}

std::optional<SceneRecord> sceneRecordFor(const StoryDictionary& dict, const std::string& key,
                                          int frame) {
  auto records = storyRecords(dict, key);
  // Frames count from 1 and records from 0: with three records, frames 1 to 3 are served, while 0
  // and 4 give nullopt.
  if (frame < 1 || frame > static_cast<int>(records.size())) return std::nullopt;
  return SceneRecord(records[frame - 1]);
}

std::string withoutAt(std::string sentence) {
  std::erase(sentence, '@');
  return sentence;
}

std::string storyKeyOfFolder(const std::string& folder) {
  constexpr std::string_view marker = "$NX";
  // The size is compared first because the subtraction is unsigned and would wrap for a folder
  // shorter than the marker.
  if (folder.size() >= marker.size() &&
      folder.compare(folder.size() - marker.size(), marker.size(), marker) == 0)
    return folder.substr(0, folder.size() - marker.size());
  return folder;
}

}  // namespace app
