// TextField and TextFormat: a display leaf that lays out text with Pango (wrapping, formats on
// character ranges, auto-size), and the font registry that maps the app's font names to open
// font files or families. Indexes and lengths are counted in characters (code points), never in
// bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/display_object.h"

namespace plat {

enum class TextAlign { Left, Center, Right, Justify };
enum class AutoSize { None, Left, Center, Right };

// Every field is optional: an unset field leaves the current value in place when applied.
struct TextFormat {
  std::optional<std::string> font;
  std::optional<double> size;           // pixels
  std::optional<std::uint32_t> color;   // 0xRRGGBB
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  std::optional<TextAlign> align;
  std::optional<double> leading;        // extra pixels between lines
  std::optional<double> letterSpacing;  // extra pixels between characters
  // Fills the unset fields of this format from base.
  TextFormat merged(const TextFormat& base) const;
};

// The fonts the app may ask for by name. A font class registered from a movie maps a font name
// to an open font file (loaded into fontconfig for this process) or a system family.
class FontRegistry {
 public:
  struct FontInfo {
    std::string fontName;     // the name text formats use
    std::string family;       // the family Pango is asked for
    std::string file;         // font file, when registered from a file
    bool bold = false, italic = false;
  };
  static FontRegistry& instance();
  // Registers a font name served by a font file; false when the file cannot be loaded.
  bool registerFontFile(const std::string& fontName, const std::string& path);
  // Registers a font name served by an installed family ("DejaVu Sans").
  void registerFontFamily(const std::string& fontName, const std::string& family);
  std::vector<FontInfo> enumerateFonts() const;
  // The family to ask Pango for, for a font name (unknown names pass through unchanged).
  std::string familyFor(const std::string& fontName) const;
  bool has(const std::string& fontName) const;
  // The registration of a font name, or null. A font registered from a bold (italic) file
  // draws bold (italic) whatever the text format says.
  const FontInfo* find(const std::string& fontName) const;

 private:
  std::vector<FontInfo> fonts_;
};

class TextField : public DisplayObject {
 public:
  TextField();
  ~TextField() override;
  DisplayKind kind() const override { return DisplayKind::Text; }

  const std::string& text() const { return text_; }
  // Replaces the text; ranges formatted before are dropped, the default format applies to all.
  void setText(std::string utf8);
  void appendText(const std::string& utf8);
  int length() const;  // characters

  // Width and height of the field's box (not the text). Setting them does not scale.
  double fieldWidth() const {
    settleSize();
    return boxWidth_;
  }
  double fieldHeight() const {
    settleSize();
    return boxHeight_;
  }
  void setFieldWidth(double w);
  void setFieldHeight(double h);

  const TextFormat& defaultTextFormat() const { return defaultFormat_; }
  void setDefaultTextFormat(const TextFormat& f);
  // Applies f to characters [begin, end) (end = -1: to the end; clamped to the text).
  // begin = -1 applies to the whole text.
  void setTextFormat(const TextFormat& f, int begin = -1, int end = -1);
  // The format in force at a character (merged over the default).
  TextFormat getTextFormat(int index) const;

  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool v);
  bool multiline() const { return multiline_; }
  void setMultiline(bool v);
  AutoSize autoSize() const { return autoSize_; }
  void setAutoSize(AutoSize a);
  bool embedFonts() const { return embedFonts_; }
  void setEmbedFonts(bool v);
  // An input field takes the keyboard focus on a press and what is typed while it has it
  // (the stage keeps the focus; the input router types into it).
  bool isInput() const { return input_; }
  void setInput(bool v) { input_ = v; }
  bool selectable() const { return selectable_; }
  void setSelectable(bool v) { selectable_ = v; }
  bool border() const { return border_; }
  void setBorder(bool v);
  std::uint32_t borderColor() const { return borderColor_; }
  void setBorderColor(std::uint32_t c);
  bool background() const { return background_; }
  void setBackground(bool v);
  std::uint32_t backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::uint32_t c);

  // Laid-out text size in pixels (without the 2-pixel gutters).
  double textWidth() const;
  double textHeight() const;
  int numLines() const;
  // Bounds of a character in the field's own space; empty when out of range.
  Rect getCharBoundaries(int index) const;
  // Where the laid-out text's letters are drawn in the field's own space (their ink extents,
  // gutters and alignment included; they may reach past the box, which clips them). Empty for
  // no text or only blanks.
  Rect textBounds() const;
  // Number of glyphs Pango could not find in any font (0 when everything rendered).
  int unknownGlyphCount() const;

  Rect contentBounds() const override;
  bool hitContent(Point local) const override;

  // For the renderer: draws the field's text into a Cairo context (cairo_t*), at the field's
  // origin, in its own space.
  void renderTo(void* cairoContext) const;

  // --- for tests ---
  // Whether both fields draw from one laid-out text (each is laid out first).
  bool sharesLayoutWith(const TextField& other) const;
  // Pango layouts built by the process so far (a field that finds its layout shared builds none).
  static std::uint64_t layoutsBuilt();
  // Entries of the process's map of shared layouts, expired ones not yet swept included.
  static std::size_t sharedLayoutEntries();

 private:
  struct Layout;
  void invalidate();
  void ensureLayout() const;
  std::string layoutKey() const;  // everything ensureLayout builds from
  // Auto-size that can wait: the box follows the text when a size is next read.
  void settleSize() const {
    if (sizePending_) applyAutoSize();
  }
  void applyAutoSize() const;
  std::string text_;
  TextFormat defaultFormat_;
  struct Range {
    int begin, end;
    TextFormat format;
  };
  std::vector<Range> ranges_;
  // The box; auto-size may leave it stale until settleSize (sizePending_), so read it settled.
  mutable double boxWidth_ = 100, boxHeight_ = 100;
  mutable bool sizePending_ = false;
  bool wordWrap_ = false, multiline_ = false, embedFonts_ = false, selectable_ = true;
  bool border_ = false, background_ = false;
  bool input_ = false;
  std::uint32_t borderColor_ = 0, backgroundColor_ = 0xFFFFFF;
  AutoSize autoSize_ = AutoSize::None;
  // Laid-out text, shared by every field with the same content (never changed once built).
  mutable std::shared_ptr<const Layout> layout_;
};

}  // namespace plat
