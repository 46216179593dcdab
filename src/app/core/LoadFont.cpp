// LoadFont: loading the font movie and formatting text fields from text records.
#include "app/core/LoadFont.h"

#include "app/core/FileLookup.h"
#include "app/core/Global.h"
#include "platform/display/text_field.h"
#include "platform/io/files.h"
#include "platform/io/xml.h"
#include "platform/movie/movie.h"
#include "platform/movie/movie_data.h"
#include "platform/util/trace.h"

namespace app {

LoadFont::LoadFont() = default;
LoadFont::~LoadFont() = default;

void LoadFont::init() {
  // A failed load drops the handle and an unreadable file never sets one, so after either a new
  // call tries again.
  if (m_fontMovie && (m_fontMovie->loaded() || m_loading)) return;
  const auto& files = plat::Files::current();
  const std::string file = FileLookup::movieFile(FONT_MOVIE);
  auto bytes = files.readBytes(plat::Root::App, file);
  if (!bytes) {
    plat::trace(std::string("LoadFont: the font movie ") + FONT_MOVIE + " cannot be read");
    return;
  }
  plat::MovieOptions options;
  options.name = FONT_MOVIE;
  // If the folder does not resolve, baseDir keeps its default and the load still goes ahead.
  if (auto dir = files.resolve(plat::Root::App, FileLookup::parentFolder(file)))
    options.baseDir = dir->string();
  // Set before the load starts, so that the callback's false can never be overwritten by this
  // true.
  m_loading = true;
  // The movie handle is this object's: if it dies first, the load is cancelled and the
  // callback never runs.
  m_fontMovie = plat::loadMovie(
      std::string(bytes->begin(), bytes->end()),
      [this](const plat::MoviePtr&, const std::string& error) {
        m_loading = false;
        if (!error.empty()) {
          plat::trace("LoadFont: the font movie failed to load: " + error);
          m_fontMovie.reset();
        }
      },
      options);
}

bool LoadFont::loaded() const {
  return m_fontMovie && m_fontMovie->loaded();
}

std::shared_ptr<plat::TextField> LoadFont::initFont(
    const std::shared_ptr<plat::TextField>& txtField, const TextEntry& textDetails,
    const std::string& fontColor, const std::string& font, const std::string& fontClass,
    bool isUpdate) {
  // Name and class fall back separately, so a caller passing just one of them gets the current
  // language's value for the other.
  const std::string fontName = font.empty() ? Global::customFont : font;
  const std::string className = fontClass.empty() ? Global::customFontClass : fontClass;
  double leading = 0;
  if (!textDetails.verticalGap.empty())
    leading = plat::parseNumber(textDetails.verticalGap).value_or(0);
  const double size = plat::parseNumber(textDetails.size).value_or(0);

  const plat::FontDef* def =
      (loaded() && !className.empty()) ? m_fontMovie->font(className) : nullptr;
  if (!def || !txtField) {
    if (txtField)
      plat::trace("LoadFont: no font class \"" + className + "\" (font movie " +
                  (loaded() ? "loaded" : "not loaded") + "); the field is left as it is");
    // The caller gets a fresh field instead of null and can use the result without a test, but
    // changes made to it do not reach the field that was passed in.
    return std::make_shared<plat::TextField>();
  }

  registerFontClass(className);

  // Starting from the field's own format keeps every property that is not set below.
  plat::TextFormat format = txtField->defaultTextFormat();
  format.font = fontName;
  format.size = size;
  // A leading of 0, which also stands for a missing or unreadable gap, means the field keeps its
  // own.
  if (leading != 0) format.leading = leading;
  if (!fontColor.empty()) {
    // The range test keeps the cast valid. "0xFF8800" is 16746496 and is accepted; "0x1000000" is
    // 16777216, one above the limit, so it is traced and ignored.
    auto colour = plat::parseNumber(fontColor);
    if (colour && *colour >= 0 && *colour <= 0xFFFFFF)
      format.color = static_cast<std::uint32_t>(*colour);
    else
      plat::trace("LoadFont: \"" + fontColor + "\" is not a colour; the field keeps its own");
  }
  txtField->setDefaultTextFormat(format);
  txtField->setEmbedFonts(true);
  txtField->setWordWrap(true);
  txtField->setSelectable(false);
  txtField->setBorder(false);
  txtField->setMouseEnabled(false);
  txtField->setText(textDetails.text);
  // Measured last, since the text height depends on the text, font and wrapping set above. With y
  // 100, height 60 and text height 40, the field moves to 110. The shift adds to the current y, so
  // a second call would move it to 120; pass isUpdate as true when refreshing a field already
  // placed.
  if (!isUpdate) txtField->setY(txtField->y() + (txtField->height() - txtField->textHeight()) / 2);
  return txtField;
}

bool LoadFont::registerFontClass(const std::string& fontClass) {
  const plat::FontDef* def = loaded() ? m_fontMovie->font(fontClass) : nullptr;
  if (!def) return false;
  // A registered font stays available to every field until the app ends; the first
  // registration of a name is kept.
  auto& fonts = plat::FontRegistry::instance();
  // The registry is keyed by the font's own name, not by the class name. The font file is tried
  // first, and the family serves when there is no file or its registration fails.
  if (!fonts.has(def->fontName)) {
    if (def->file.empty() || !fonts.registerFontFile(def->fontName, def->file))
      fonts.registerFontFamily(def->fontName, def->family);
  }
  // True says that the class exists in the movie; the outcome of the family fallback is not part
  // of the answer.
  return true;
}

}  // namespace app
