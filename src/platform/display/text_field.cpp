// TextField, TextFormat and FontRegistry: Pango layout of formatted, wrapped text, measured
// without any renderer (one shared PangoCairo context with hinting off, so a layout measures the
// same at every on-screen scale), and the process's registry of app font names.
//
// Sections: UTF-8 helpers, shared Pango context, FontRegistry, TextFormat, TextField setters,
// layout, measurement, drawing.
#include "platform/display/text_field.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <type_traits>
#include <unordered_map>

#include "platform/util/trace.h"

#if defined(__SANITIZE_ADDRESS__)
#define STORYAPP_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STORYAPP_LSAN 1
#endif
#endif

#ifdef STORYAPP_LSAN
// Fontconfig and Pango keep process-wide font caches that they never free; under the leak
// checker those would be reported at exit by every program that lays out text.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libpango-1.0.so\n"
         "leak:libpangoft2-1.0.so\n"
         "leak:libpangocairo-1.0.so\n"
         "leak:libharfbuzz.so\n"
         "leak:libfreetype.so\n";
}
#endif

namespace plat {
namespace {

// --- UTF-8 helpers -------------------------------------------------------------------------

// Byte offset of character index `chars` in s (clamped to the end).
std::size_t byteOffsetOf(const std::string& s, int chars) {
  if (chars <= 0) return 0;
  int count = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (count == chars) return i;
      ++count;
    }
  }
  return s.size();
}

int charCount(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Replaces invalid UTF-8 sequences so that Pango never sees them (it refuses the whole text).
std::string validUtf8(std::string s) {
  const char* end = nullptr;
  if (g_utf8_validate(s.data(), static_cast<gssize>(s.size()), &end)) return s;
  gchar* fixed = g_utf8_make_valid(s.data(), static_cast<gssize>(s.size()));
  std::string out(fixed);
  g_free(fixed);
  trace("text: invalid UTF-8 replaced in a text field's text");
  return out;
}

// --- Shared Pango context ------------------------------------------------------------------

// Families tried after the asked one: Latin, then Simplified Chinese.
constexpr const char* kFallbackFamilies = "DejaVu Sans,Noto Sans CJK SC,WenQuanYi Micro Hei";
constexpr double kGutter = 2.0;

// One font map and context for every field: unhinted metrics and unrounded glyph positions, so
// a layout scales linearly and does not depend on the surface it is later drawn on.
struct PangoShared {
  PangoFontMap* fontMap = nullptr;
  PangoContext* context = nullptr;
  unsigned generation = 1;  // bumps when fonts are registered; layouts made before are stale

  PangoShared() {
    fontMap = pango_cairo_font_map_new();
    context = pango_font_map_create_context(fontMap);
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, opts);
    cairo_font_options_destroy(opts);
    pango_cairo_context_set_resolution(context, 72.0);  // 1 point = 1 pixel
    pango_context_set_round_glyph_positions(context, FALSE);
    // A fixed language: line breaking and font choice must not follow the process's locale.
    pango_context_set_language(context, pango_language_from_string("en"));
    // What a field shows when its format names no usable font or size.
    PangoFontDescription* base = pango_font_description_new();
    pango_font_description_set_family(base, kFallbackFamilies);
    pango_font_description_set_absolute_size(base, 12 * PANGO_SCALE);
    pango_context_set_font_description(context, base);
    pango_font_description_free(base);
  }
  void fontsChanged() {
    if (PANGO_IS_FC_FONT_MAP(fontMap)) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap));
    pango_context_changed(context);
    ++generation;
  }
};

PangoShared& pangoShared() {
  static PangoShared* shared = new PangoShared();  // lives for the process (Pango keeps caches)
  return *shared;
}


std::uint16_t channel16(std::uint32_t rgb, int shift) {
  return static_cast<std::uint16_t>(((rgb >> shift) & 0xFF) * 257);
}

}  // namespace

// --- FontRegistry --------------------------------------------------------------------------

FontRegistry& FontRegistry::instance() {
  static FontRegistry registry;
  return registry;
}

bool FontRegistry::registerFontFile(const std::string& fontName, const std::string& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
    trace("fonts: font file not found for " + fontName + ": " + path);
    return false;
  }
  FcConfig* config = FcConfigGetCurrent();
  if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()))) {
    trace("fonts: font file could not be loaded for " + fontName + ": " + path);
    return false;
  }
  // Read the family (and style) that the file declares from the application font set.
  FontInfo info{fontName, "", path, false, false};
  if (FcFontSet* set = FcConfigGetFonts(config, FcSetApplication)) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
      if (path != reinterpret_cast<const char*>(file)) continue;
      FcChar8* family = nullptr;
      if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
        info.family = reinterpret_cast<const char*>(family);
      int weight = 0, slant = 0;
      if (FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &weight) == FcResultMatch)
        info.bold = weight >= FC_WEIGHT_BOLD;
      if (FcPatternGetInteger(set->fonts[i], FC_SLANT, 0, &slant) == FcResultMatch)
        info.italic = slant != FC_SLANT_ROMAN;
      break;
    }
  }
  if (info.family.empty()) {
    trace("fonts: font file declares no family for " + fontName + ": " + path);
    return false;
  }
  std::erase_if(fonts_, [&](const FontInfo& f) { return f.fontName == fontName; });
  fonts_.push_back(info);
  pangoShared().fontsChanged();
  return true;
}

void FontRegistry::registerFontFamily(const std::string& fontName, const std::string& family) {
  std::erase_if(fonts_, [&](const FontInfo& f) { return f.fontName == fontName; });
  fonts_.push_back({fontName, family, "", false, false});
  ++pangoShared().generation;
}

std::vector<FontRegistry::FontInfo> FontRegistry::enumerateFonts() const { return fonts_; }

std::string FontRegistry::familyFor(const std::string& fontName) const {
  for (auto& f : fonts_)
    if (f.fontName == fontName) return f.family;
  return fontName;
}

bool FontRegistry::has(const std::string& fontName) const { return find(fontName) != nullptr; }

const FontRegistry::FontInfo* FontRegistry::find(const std::string& fontName) const {
  for (auto& f : fonts_)
    if (f.fontName == fontName) return &f;
  return nullptr;
}

// --- TextFormat ----------------------------------------------------------------------------

TextFormat TextFormat::merged(const TextFormat& base) const {
  TextFormat r = *this;
  if (!r.font) r.font = base.font;
  if (!r.size) r.size = base.size;
  if (!r.color) r.color = base.color;
  if (!r.bold) r.bold = base.bold;
  if (!r.italic) r.italic = base.italic;
  if (!r.underline) r.underline = base.underline;
  if (!r.align) r.align = base.align;
  if (!r.leading) r.leading = base.leading;
  if (!r.letterSpacing) r.letterSpacing = base.letterSpacing;
  return r;
}

// --- TextField setters ---------------------------------------------------------------------

// A laid-out text. Once built it is only read (its lines, extents and glyphs were computed while
// building), so that every field with the same content can draw and measure from one.
struct TextField::Layout {
  PangoLayout* layout = nullptr;
  unsigned generation = 0;
  double offsetX = 0;  // alignment offset of the whole layout inside the box (no wrap)
  PangoRectangle ink{}, logical{};
  int lines = 0;
  int unknownGlyphs = 0;
  Layout() = default;
  Layout(const Layout&) = delete;
  Layout& operator=(const Layout&) = delete;
  ~Layout() {
    if (layout) g_object_unref(layout);
  }
};

TextField::TextField() {
  defaultFormat_.font = "DejaVu Sans";
  defaultFormat_.size = 12;
  defaultFormat_.color = 0x000000;
  defaultFormat_.bold = false;
  defaultFormat_.italic = false;
  defaultFormat_.underline = false;
  defaultFormat_.align = TextAlign::Left;
  defaultFormat_.leading = 0;
  defaultFormat_.letterSpacing = 0;
}

TextField::~TextField() = default;

void TextField::setText(std::string utf8) {
  text_ = validUtf8(std::move(utf8));
  ranges_.clear();
  invalidate();
}

void TextField::appendText(const std::string& utf8) {
  text_ += validUtf8(utf8);
  invalidate();
}

int TextField::length() const { return charCount(text_); }

void TextField::setFieldWidth(double w) {
  if (!std::isfinite(w)) return;
  boxWidth_ = std::max(0.0, w);
  invalidate();
}

void TextField::setFieldHeight(double h) {
  if (!std::isfinite(h)) return;
  boxHeight_ = std::max(0.0, h);
  invalidate();
}

void TextField::setDefaultTextFormat(const TextFormat& f) {
  defaultFormat_ = f.merged(defaultFormat_);
  invalidate();
}

void TextField::setTextFormat(const TextFormat& f, int begin, int end) {
  int n = length();
  if (begin < 0) begin = 0, end = n;
  if (end < 0 || end > n) end = n;
  begin = std::min(begin, n);
  if (begin >= end) return;
  // Older ranges that this one hides completely go, so that formatting the same words again and
  // again (highlights) does not pile ranges up.
  auto hides = [&](const Range& r) {
    const TextFormat& o = r.format;
    return r.begin >= begin && r.end <= end && (!o.font || f.font) && (!o.size || f.size) &&
           (!o.color || f.color) && (!o.bold || f.bold) && (!o.italic || f.italic) &&
           (!o.underline || f.underline) && (!o.align || f.align) && (!o.leading || f.leading) &&
           (!o.letterSpacing || f.letterSpacing);
  };
  std::erase_if(ranges_, hides);
  ranges_.push_back({begin, end, f});
  invalidate();
}

TextFormat TextField::getTextFormat(int index) const {
  TextFormat r = defaultFormat_;
  for (auto& range : ranges_)
    if (index >= range.begin && index < range.end) r = range.format.merged(r);
  return r;
}

// Wrapping and auto-size decide whether the box may wait for its size: the size owed under the
// old settings is settled first, so that a box starting to move measures from where it was.
void TextField::setWordWrap(bool v) { settleSize(), wordWrap_ = v, invalidate(); }
void TextField::setMultiline(bool v) { multiline_ = v, invalidate(); }
void TextField::setAutoSize(AutoSize a) { settleSize(), autoSize_ = a, invalidate(); }
void TextField::setEmbedFonts(bool v) { embedFonts_ = v, invalidate(); }
void TextField::setBorder(bool v) { border_ = v, invalidate(); }
void TextField::setBorderColor(std::uint32_t c) { borderColor_ = c, invalidate(); }
void TextField::setBackground(bool v) { background_ = v, invalidate(); }
void TextField::setBackgroundColor(std::uint32_t c) { backgroundColor_ = c, invalidate(); }

// Drops the layout; with auto-size on, the box follows the text. A box that moves the field
// when it changes width (centre or right auto-size without wrapping) is laid out at once, so
// that the field moves now; any other waits until a size is read (settleSize), so that a chain
// of setters lays the text out once. Only the box waits: the field reports its change at once.
void TextField::invalidate() {
  layout_.reset();
  sizePending_ = false;
  if (autoSize_ == AutoSize::Left || (autoSize_ != AutoSize::None && wordWrap_)) {
    sizePending_ = true;
  } else if (autoSize_ != AutoSize::None) {
    double oldWidth = boxWidth_;
    applyAutoSize();
    double shift = (oldWidth - boxWidth_) * scaleX();
    if (autoSize_ == AutoSize::Center) setX(x() + shift / 2);
    if (autoSize_ == AutoSize::Right) setX(x() + shift);
  }
  contentChanged();
}

void TextField::applyAutoSize() const {
  sizePending_ = false;
  double w = textWidth() + 2 * kGutter, h = textHeight() + 2 * kGutter;
  if (!wordWrap_) boxWidth_ = w;
  boxHeight_ = h;
}

// --- Layout --------------------------------------------------------------------------------

namespace {

PangoAttribute* ranged(PangoAttribute* a, std::size_t begin, std::size_t end) {
  a->start_index = static_cast<guint>(begin);
  a->end_index = static_cast<guint>(end);
  return a;
}

void addFormatAttributes(PangoAttrList* list, const TextFormat& f, std::size_t begin,
                         std::size_t end) {
  if (f.font) {
    std::string families = FontRegistry::instance().familyFor(*f.font) + "," + kFallbackFamilies;
    pango_attr_list_insert(list, ranged(pango_attr_family_new(families.c_str()), begin, end));
  }
  if (f.size && std::isfinite(*f.size) && *f.size > 0) {
    int size = static_cast<int>(std::lround(std::min(*f.size, 10000.0) * PANGO_SCALE));
    pango_attr_list_insert(list, ranged(pango_attr_size_new_absolute(size), begin, end));
  }
  if (f.color) {
    std::uint32_t c = *f.color;
    pango_attr_list_insert(list, ranged(pango_attr_foreground_new(channel16(c, 16), channel16(c, 8),
                                                                  channel16(c, 0)),
                                        begin, end));
  }
  if (f.bold)
    pango_attr_list_insert(list, ranged(pango_attr_weight_new(*f.bold ? PANGO_WEIGHT_BOLD
                                                                      : PANGO_WEIGHT_NORMAL),
                                        begin, end));
  if (f.italic)
    pango_attr_list_insert(list, ranged(pango_attr_style_new(*f.italic ? PANGO_STYLE_ITALIC
                                                                       : PANGO_STYLE_NORMAL),
                                        begin, end));
  if (f.underline)
    pango_attr_list_insert(list, ranged(pango_attr_underline_new(*f.underline
                                                                     ? PANGO_UNDERLINE_SINGLE
                                                                     : PANGO_UNDERLINE_NONE),
                                        begin, end));
  if (f.font) {
    if (auto* info = FontRegistry::instance().find(*f.font)) {
      if (info->bold)
        pango_attr_list_insert(list, ranged(pango_attr_weight_new(PANGO_WEIGHT_BOLD), begin, end));
      if (info->italic)
        pango_attr_list_insert(list, ranged(pango_attr_style_new(PANGO_STYLE_ITALIC), begin, end));
    }
  }
  if (f.letterSpacing && std::isfinite(*f.letterSpacing)) {
    int spacing = static_cast<int>(std::lround(*f.letterSpacing * PANGO_SCALE));
    pango_attr_list_insert(list, ranged(pango_attr_letter_spacing_new(spacing), begin, end));
  }
}

}  // namespace

namespace {

// --- Shared layouts ------------------------------------------------------------------------

// Fields with the same content share one layout: the key holds everything a layout is built
// from, and the map holds no layout alive (a layout lives while some field holds it). Expired
// entries are swept whenever the map has doubled since the last sweep. Main thread only.
struct LayoutCache {
  std::unordered_map<std::string, std::weak_ptr<const void>> entries;
  std::size_t sweepAt = 64;
  std::uint64_t built = 0;

  void sweep() {
    std::erase_if(entries, [](const auto& e) { return e.second.expired(); });
    sweepAt = std::max<std::size_t>(64, 2 * entries.size());
  }
};

LayoutCache& layoutCache() {
  static LayoutCache* cache = new LayoutCache();  // outlives every field, even at exit
  return *cache;
}

void putBytes(std::string& key, const void* p, std::size_t n) {
  key.append(static_cast<const char*>(p), n);
}

void putString(std::string& key, const std::string& s) {
  std::size_t n = s.size();
  putBytes(key, &n, sizeof n);
  key += s;
}

template <class T>
void putOptional(std::string& key, const std::optional<T>& v) {
  key.push_back(v ? 1 : 0);
  if (!v) return;
  if constexpr (std::is_same_v<T, std::string>) {
    putString(key, *v);
  } else {
    putBytes(key, &*v, sizeof(T));
  }
}

void putFormat(std::string& key, const TextFormat& f) {
  putOptional(key, f.font);
  putOptional(key, f.size);
  putOptional(key, f.color);
  putOptional(key, f.bold);
  putOptional(key, f.italic);
  putOptional(key, f.underline);
  putOptional(key, f.align);
  putOptional(key, f.leading);
  putOptional(key, f.letterSpacing);
}

}  // namespace

std::string TextField::layoutKey() const {
  std::string key;
  key.reserve(text_.size() + 96 + ranges_.size() * 64);
  putString(key, text_);
  putFormat(key, defaultFormat_);
  std::size_t n = ranges_.size();
  putBytes(key, &n, sizeof n);
  for (auto& range : ranges_) {
    putBytes(key, &range.begin, sizeof range.begin);
    putBytes(key, &range.end, sizeof range.end);
    putFormat(key, range.format);
  }
  // The box width matters to a wrapped text (its lines) and to the alignment offset of a text
  // without wrap or auto-size; a text that sizes its own box is laid out whatever the box.
  const bool widthMatters = wordWrap_ || autoSize_ == AutoSize::None;
  key.push_back(wordWrap_ ? 'w' : autoSize_ == AutoSize::None ? 'n' : 'a');
  if (widthMatters) putBytes(key, &boxWidth_, sizeof boxWidth_);
  return key;
}

void TextField::ensureLayout() const {
  auto& shared = pangoShared();
  if (layout_ && layout_->generation == shared.generation) return;
  auto& cache = layoutCache();
  std::string key = layoutKey();
  auto found = cache.entries.find(key);
  if (found != cache.entries.end()) {
    auto hit = std::static_pointer_cast<const Layout>(found->second.lock());
    if (hit && hit->generation == shared.generation) {
      layout_ = std::move(hit);
      return;
    }
  }
  auto built = std::make_shared<Layout>();
  ++cache.built;
  built->generation = shared.generation;
  PangoLayout* layout = pango_layout_new(shared.context);
  built->layout = layout;
  pango_layout_set_text(layout, text_.c_str(), static_cast<int>(text_.size()));

  PangoAttrList* attrs = pango_attr_list_new();
  addFormatAttributes(attrs, defaultFormat_, 0, G_MAXUINT);
  for (auto& range : ranges_)
    addFormatAttributes(attrs, range.format, byteOffsetOf(text_, range.begin),
                        byteOffsetOf(text_, range.end));
  pango_layout_set_attributes(layout, attrs);
  pango_attr_list_unref(attrs);

  // Paragraph settings come from the format of the first character.
  // FIXME(text-paragraph-formats): alignment and leading apply to the whole field, not per
  // paragraph.
  TextFormat first = getTextFormat(0);
  double leading = first.leading && std::isfinite(*first.leading) ? *first.leading : 0;
  pango_layout_set_spacing(layout, static_cast<int>(std::lround(leading * PANGO_SCALE)));
  TextAlign align = first.align.value_or(TextAlign::Left);
  PangoAlignment pa = align == TextAlign::Center  ? PANGO_ALIGN_CENTER
                      : align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                  : PANGO_ALIGN_LEFT;
  pango_layout_set_alignment(layout, pa);
  pango_layout_set_justify(layout, align == TextAlign::Justify);

  double available = std::max(0.0, boxWidth_ - 2 * kGutter);
  if (wordWrap_) {
    pango_layout_set_width(layout, static_cast<int>(std::lround(available * PANGO_SCALE)));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  } else {
    pango_layout_set_width(layout, -1);
  }
  // Shaping and line breaking happen here, once: what the field reads later only looks.
  pango_layout_get_extents(layout, &built->ink, &built->logical);
  built->lines = pango_layout_get_line_count(layout);
  built->unknownGlyphs = pango_layout_get_unknown_glyphs_count(layout);
  if (!wordWrap_) {
    // Without a wrap width Pango aligns lines against the widest one; place that in the box.
    double slack = available - double(built->logical.width) / PANGO_SCALE;
    if (autoSize_ == AutoSize::None && slack > 0)
      built->offsetX = align == TextAlign::Center ? slack / 2
                       : align == TextAlign::Right ? slack
                                                   : 0;
  }
  if (cache.entries.size() >= cache.sweepAt) cache.sweep();
  cache.entries.insert_or_assign(std::move(key), std::shared_ptr<const void>(built));
  layout_ = std::move(built);
}

bool TextField::sharesLayoutWith(const TextField& other) const {
  ensureLayout();
  other.ensureLayout();
  return layout_ == other.layout_;
}

std::uint64_t TextField::layoutsBuilt() { return layoutCache().built; }

std::size_t TextField::sharedLayoutEntries() { return layoutCache().entries.size(); }

// --- Measurement ---------------------------------------------------------------------------

double TextField::textWidth() const {
  ensureLayout();
  return text_.empty() ? 0.0 : double(layout_->logical.width) / PANGO_SCALE;
}

double TextField::textHeight() const {
  ensureLayout();
  return text_.empty() ? 0.0 : double(layout_->logical.height) / PANGO_SCALE;
}

int TextField::numLines() const {
  ensureLayout();
  return layout_->lines;
}

Rect TextField::getCharBoundaries(int index) const {
  if (index < 0 || index >= length()) return {};
  ensureLayout();
  PangoRectangle pos;
  pango_layout_index_to_pos(layout_->layout, static_cast<int>(byteOffsetOf(text_, index)), &pos);
  double x = double(pos.x) / PANGO_SCALE, w = double(pos.width) / PANGO_SCALE;
  if (w < 0) x += w, w = -w;  // right-to-left runs
  return {kGutter + layout_->offsetX + x, kGutter + double(pos.y) / PANGO_SCALE, w,
          double(pos.height) / PANGO_SCALE};
}

Rect TextField::textBounds() const {
  if (text_.empty()) return {};
  ensureLayout();
  const PangoRectangle& ink = layout_->ink;
  return {kGutter + layout_->offsetX + double(ink.x) / PANGO_SCALE,
          kGutter + double(ink.y) / PANGO_SCALE, double(ink.width) / PANGO_SCALE,
          double(ink.height) / PANGO_SCALE};
}

int TextField::unknownGlyphCount() const {
  ensureLayout();
  return layout_->unknownGlyphs;
}

Rect TextField::contentBounds() const {
  settleSize();
  return {0, 0, boxWidth_, boxHeight_};
}

bool TextField::hitContent(Point local) const {
  settleSize();
  return local.x >= 0 && local.y >= 0 && local.x < boxWidth_ && local.y < boxHeight_;
}

// --- Drawing -------------------------------------------------------------------------------

void TextField::renderTo(void* cairoContext) const {
  auto* cr = static_cast<cairo_t*>(cairoContext);
  if (!cr) return;
  settleSize();
  ensureLayout();
  cairo_save(cr);
  if (background_) {
    cairo_set_source_rgb(cr, ((backgroundColor_ >> 16) & 0xFF) / 255.0,
                         ((backgroundColor_ >> 8) & 0xFF) / 255.0, (backgroundColor_ & 0xFF) / 255.0);
    cairo_rectangle(cr, 0, 0, boxWidth_, boxHeight_);
    cairo_fill(cr);
  }
  if (border_) {
    cairo_set_source_rgb(cr, ((borderColor_ >> 16) & 0xFF) / 255.0,
                         ((borderColor_ >> 8) & 0xFF) / 255.0, (borderColor_ & 0xFF) / 255.0);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 0.5, 0.5, std::max(0.0, boxWidth_ - 1), std::max(0.0, boxHeight_ - 1));
    cairo_stroke(cr);
  }
  // Text is clipped to the box, as a field shows only what fits.
  cairo_rectangle(cr, 0, 0, boxWidth_, boxHeight_);
  cairo_clip(cr);
  cairo_translate(cr, kGutter + layout_->offsetX, kGutter);
  cairo_set_source_rgb(cr, 0, 0, 0);
  pango_cairo_show_layout(cr, layout_->layout);
  cairo_restore(cr);
}

}  // namespace plat
