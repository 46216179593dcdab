// LoadFont: the one text setter. It loads the font movie "AppSWFs/LoadFonts" once and formats
// text fields from a TextEntry with the current language's font (initFont).
//
// One instance for the whole run, `Global::fontLoader`, made by Global::init; start-up calls
// init() right after. Until the font movie has arrived (or when it failed, or lacks the font
// class asked for), initFont leaves the field as it is and hands back a new, empty field.
#pragma once

#include <memory>
#include <string>

#include "app/core/TextEntry.h"
#include "platform/events/token.h"

namespace plat {
class Movie;
class TextField;
}  // namespace plat

namespace app {

class LoadFont {
 public:
  // Path of the font movie, relative to the application folder (no file lookup, no pack).
  static constexpr const char* FONT_MOVIE = "AppSWFs/LoadFonts";

  LoadFont();
  ~LoadFont();
  LoadFont(const LoadFont&) = delete;
  LoadFont& operator=(const LoadFont&) = delete;

  // Starts loading the font movie; it arrives on a later frame. Load errors are traced only.
  // A second call while a movie is loaded or loading does nothing.
  void init();
  // Whether the font movie has arrived.
  bool loaded() const;

  // Formats the field and sets its text; see the file comment for when nothing happens.
  //   fontColor: "" keeps the field's colour; else "0x" and six hexadecimal digits.
  //   font / fontClass: "" means the current language's customFont / customFontClass.
  //   isUpdate: false moves the field down by half of (field height - text height), so the
  //   text sits in the middle of its box; true leaves the position alone.
  std::shared_ptr<plat::TextField> initFont(const std::shared_ptr<plat::TextField>& txtField,
                                            const TextEntry& textDetails,
                                            const std::string& fontColor = "",
                                            const std::string& font = "",
                                            const std::string& fontClass = "",
                                            bool isUpdate = false);
  // Registers the font of a class of the font movie, as initFont does for its field; false when
  // the movie has not arrived or has no such class.
  bool registerFontClass(const std::string& fontClass);

 private:
  std::shared_ptr<plat::Movie> m_fontMovie;  // the loaded definitions
  bool m_loading = false;
};

}  // namespace app
