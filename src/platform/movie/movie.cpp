// Movie objects: symbol instantiation, the movie's library queries, unloading, and loadMovie.
#include "platform/movie/movie.h"

#include <algorithm>

#include "platform/display/bitmap.h"
#include "platform/display/container.h"
#include "platform/display/movie_clip.h"
#include "platform/display/text_field.h"
#include "platform/loop/runtime.h"
#include "platform/movie/movie_data.h"
#include "platform/movie/movie_format.h"
#include "platform/movie/movie_io.h"
#include "platform/movie/symbol_registry.h"
#include "platform/util/trace.h"

namespace plat {

// --- Timeline lookups ------------------------------------------------------------------------

int TimelineLayer::keyframeAt(int frame) const {
  // Relies on keyframes being sorted and not overlapping, which the movie reader enforces. The
  // search finds the first keyframe starting after the frame, so the one before it is the only
  // candidate. With keyframes covering 1 to 5 and 10 to 12, frame 7 finds the second, steps back
  // to the first and gives -1, since 7 lies past its end.
  auto it = std::upper_bound(keyframes.begin(), keyframes.end(), frame,
                             [](int f, const Keyframe& k) { return f < k.start; });
  if (it == keyframes.begin()) return -1;
  --it;
  return frame <= it->end() ? static_cast<int>(it - keyframes.begin()) : -1;
}

// Binary search, so actions must be sorted by frame with at most one per frame; the reader ensures
// both. The result points into the timeline's own vector.
const FrameAction* Timeline::actionAt(int frame) const {
  auto it = std::lower_bound(actions.begin(), actions.end(), frame,
                             [](const FrameAction& a, int f) { return a.frame < f; });
  return it != actions.end() && it->frame == frame ? &*it : nullptr;
}

const SymbolDef* MovieData::find(std::string_view name) const {
  auto it = symbolIndex.find(name);
  return it == symbolIndex.end() ? nullptr : &symbols[it->second];
}

bool MovieData::exported(std::string_view name) const {
  return std::find(exports.begin(), exports.end(), name) != exports.end();
}

// --- Instantiation ---------------------------------------------------------------------------

namespace {

// Each kind uses only the leading entries of v that its call needs, and the reader has already
// checked how many were given. The order of the ops matters, because fills, lines and the pen
// position carry over to later calls.
void replay(Graphics& g, const std::vector<ShapeOp>& ops) {
  for (const auto& op : ops) {
    const double* v = op.v;
    switch (op.kind) {
      case ShapeOp::Kind::Fill: g.beginFill(op.color, op.alpha); break;
      case ShapeOp::Kind::GradientFill:
        if (op.gradient) g.beginGradientFill(*op.gradient);
        break;
      case ShapeOp::Kind::EndFill: g.endFill(); break;
      case ShapeOp::Kind::Line: g.lineStyle(v[0], op.color, op.alpha); break;
      case ShapeOp::Kind::NoLine: g.lineStyle(); break;
      case ShapeOp::Kind::Rect: g.drawRect(v[0], v[1], v[2], v[3]); break;
      case ShapeOp::Kind::RoundRect: g.drawRoundRect(v[0], v[1], v[2], v[3], v[4], v[5]); break;
      case ShapeOp::Kind::Circle: g.drawCircle(v[0], v[1], v[2]); break;
      case ShapeOp::Kind::Ellipse: g.drawEllipse(v[0], v[1], v[2], v[3]); break;
      case ShapeOp::Kind::MoveTo: g.moveTo(v[0], v[1]); break;
      case ShapeOp::Kind::LineTo: g.lineTo(v[0], v[1]); break;
      case ShapeOp::Kind::CurveTo: g.curveTo(v[0], v[1], v[2], v[3]); break;
      case ShapeOp::Kind::CubicTo: g.cubicCurveTo(v[0], v[1], v[2], v[3], v[4], v[5]); break;
    }
  }
}

// The text is set last, on a field that already has its format, size and auto size.
std::shared_ptr<TextField> makeText(const TextDef& t) {
  auto field = std::make_shared<TextField>();
  field->setDefaultTextFormat(t.format);
  field->setWordWrap(t.wordWrap);
  field->setMultiline(t.multiline);
  field->setEmbedFonts(t.embedFonts);
  field->setSelectable(t.selectable);
  field->setBorder(t.border);
  field->setBorderColor(t.borderColor);
  field->setBackground(t.background);
  field->setBackgroundColor(t.backgroundColor);
  field->setFieldWidth(t.width);
  field->setFieldHeight(t.height);
  field->setAutoSize(t.autoSize);
  field->setText(t.text);
  return field;
}

}  // namespace

// Clips share their symbol's timeline and bitmaps share their pixel data, while a shape gets its
// own copy of the drawing. A bitmap symbol whose file could not be read still gives a Bitmap
// object, built with null pixels.
DisplayObjectPtr instantiateSymbol(const std::shared_ptr<const MovieData>& data, int index) {
  if (!data || index < 0 || index >= static_cast<int>(data->symbols.size())) return nullptr;
  const SymbolDef& def = data->symbols[index];
  switch (def.kind) {
    case SymbolKind::Clip:
      return std::make_shared<MovieClip>(def.timeline);
    case SymbolKind::Shape: {
      // Replayed and flattened once per symbol: a page that places many shapes copies them.
      if (!def.drawing) {
        auto g = std::make_shared<Graphics>();
        replay(*g, def.shape);
        (void)g->bounds();
        // Cached only after the whole replay, through a mutable field of otherwise const data;
        // there is no lock, so this must stay on the main thread.
        def.drawing = std::move(g);
      }
      auto shape = std::make_shared<Shape>();
      shape->graphics() = *def.drawing;
      return shape;
    }
    case SymbolKind::Text:
      return makeText(def.text);
    case SymbolKind::Bitmap:
      return std::make_shared<Bitmap>(def.bitmap, def.smoothing);
  }
  return nullptr;
}

// --- Movie -----------------------------------------------------------------------------------

struct Movie::UnloadEntry : Cancelable {
  // Cancelling drops the function as well as the flag, so whatever it captured is released at once
  // and not when the movie dies.
  std::function<void()> fn;
  bool live = true;
  void cancel() override {
    live = false;
    fn = nullptr;
  }
  bool active() const override { return live; }
};

// Gives fromBytes and loadMovie one way to create and fill a movie. The constructor is private, so
// make() uses new here; std::make_shared could not reach it.
struct Movie::Private {
  static MoviePtr make(MovieOptions options) {
    MoviePtr m(new Movie());
    m->options_ = std::move(options);
    return m;
  }
  // Moves the movie from Pending to Loaded or Failed. data_ is set only on success, so a Loaded
  // movie has content, and other code tests the state before using it.
  static bool build(Movie& m, std::string_view bytes) {
    MovieParseOptions po{m.options_.baseDir, m.options_.name};
    MovieParseResult r = parseMovie(bytes, po);
    if (!r.data) {
      m.state_ = State::Failed;
      m.error_ = r.error;
      movieTrace(m.options_.name, "cannot load: " + r.error);
      return false;
    }
    m.data_ = std::move(r.data);
    m.state_ = State::Loaded;
    return true;
  }
};

MoviePtr Movie::fromBytes(std::string_view bytes, std::string* error, MovieOptions options) {
  MoviePtr m = Private::make(std::move(options));
  if (!Private::build(*m, bytes)) {
    if (error) *error = m->error_;
    return nullptr;
  }
  if (error) error->clear();
  return m;
}

// Callbacks may run from inside the destructor, when weak pointers to this movie no longer lock.
Movie::~Movie() { unload(); }

// Unloading does not clear data_, so the size, the frame rate and the font and sound lists stay
// readable afterwards; only a movie that never loaded gives 0.
double Movie::width() const { return data_ ? data_->width : 0; }
double Movie::height() const { return data_ ? data_->height : 0; }
double Movie::frameRate() const { return data_ ? data_->frameRate : 0; }

// Built on first request and then kept, so later calls return the same clip. After an unload an
// existing root is still returned, but a new one is not made.
std::shared_ptr<MovieClip> Movie::root() {
  if (!root_ && state_ == State::Loaded && !data_->root.empty()) {
    root_ = std::dynamic_pointer_cast<MovieClip>(createSymbol(data_->root));
  }
  return root_;
}

DisplayObjectPtr Movie::createSymbol(std::string_view name) const {
  if (state_ != State::Loaded) {
    traceMissing("movie " + options_.name + ": symbol \"" + std::string(name) +
                 "\" asked of a movie that is not loaded");
    return nullptr;
  }
  auto it = data_->symbolIndex.find(name);
  if (it == data_->symbolIndex.end()) {
    traceMissing("movie " + options_.name + ": no symbol \"" + std::string(name) + "\"");
    return nullptr;
  }
  return instantiateSymbol(data_, it->second);
}

// The state is tested first because data_ is null until the movie has loaded.
bool Movie::hasDefinition(std::string_view name) const {
  return state_ == State::Loaded && (data_->symbolIndex.count(name) > 0 || font(name) != nullptr);
}

bool Movie::exports(std::string_view name) const {
  return state_ == State::Loaded && data_->exported(name);
}

std::vector<std::string> Movie::exportNames() const {
  return data_ ? data_->exports : std::vector<std::string>{};
}

std::vector<std::string> Movie::symbolNames() const {
  std::vector<std::string> names;
  if (data_) {
    for (const auto& s : data_->symbols) names.push_back(s.name);
  }
  return names;
}

namespace {
// Returned by reference when there is no content, so these must outlive any caller's use of them.
const std::vector<FontDef> kNoFonts;
const std::vector<SoundDef> kNoSounds;
}  // namespace

const std::vector<FontDef>& Movie::fonts() const { return data_ ? data_->fonts : kNoFonts; }

const FontDef* Movie::font(std::string_view className) const {
  for (const auto& f : fonts()) {
    if (f.className == className) return &f;
  }
  return nullptr;
}

const std::vector<SoundDef>& Movie::sounds() const { return data_ ? data_->sounds : kNoSounds; }

const SoundDef* Movie::sound(std::string_view name) const {
  for (const auto& s : sounds()) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

// Null also for a bitmap symbol whose file was missing or broken when the movie was read.
std::shared_ptr<BitmapData> Movie::bitmap(std::string_view name) const {
  const SymbolDef* def = data_ ? data_->find(name) : nullptr;
  return def && def->kind == SymbolKind::Bitmap ? def->bitmap : nullptr;
}

// Tries the font file first and falls back to the installed family. A font with neither a usable
// file nor a family is skipped and not counted. With three fonts, one already registered and two
// loading well, the result is 2.
int Movie::registerFonts() const {
  int added = 0;
  auto& registry = FontRegistry::instance();
  for (const auto& f : fonts()) {
    if (registry.has(f.fontName)) continue;
    if (!f.file.empty()) {
      if (registry.registerFontFile(f.fontName, f.file)) {
        ++added;
        continue;
      }
      movieTrace(options_.name, "font \"" + f.className + "\": cannot load " + f.file +
                                    (f.family.empty() ? "" : "; using family " + f.family));
    }
    if (!f.family.empty()) {
      registry.registerFontFamily(f.fontName, f.family);
      ++added;
    }
  }
  return added;
}

Token Movie::onUnload(std::function<void()> fn) {
  auto entry = std::make_shared<UnloadEntry>();
  entry->fn = std::move(fn);
  // Clears out cancelled entries here, so repeated subscribing and cancelling does not make the
  // list grow.
  std::erase_if(unloadCallbacks_, [](const auto& e) { return !e->live; });
  unloadCallbacks_.push_back(entry);
  return Token(entry);
}

void Movie::runUnloadCallbacks() {
  // The list is moved out first, so a callback that calls onUnload does not change the vector
  // being walked. A callback may also cancel a later one, which the live test then skips.
  auto callbacks = std::move(unloadCallbacks_);
  unloadCallbacks_.clear();
  for (auto& e : callbacks) {
    if (!e->live) continue;
    // The function is moved out and the entry marked dead before the call, so a callback that
    // cancels its own token does not destroy itself while running.
    auto fn = std::move(e->fn);
    e->live = false;
    if (fn) fn();
  }
}

void Movie::unload() {
  if (state_ == State::Unloaded) return;
  // The old state is kept because callbacks run only for a movie that had loaded. Changing the
  // state before anything else makes a nested unload() return at once.
  State was = state_;
  state_ = State::Unloaded;  // also cancels a pending arrival (it checks the state)
  if (data_) {
    // Marked before the clips are stopped, so the shared record already says unloaded while they
    // stop.
    data_->life->unloaded = true;
    stopClipsOf(*data_->life);
  }
  if (was == State::Loaded) runUnloadCallbacks();
  // Drops the callbacks of a movie that never loaded, and any added while the others were running.
  unloadCallbacks_.clear();
}

// --- Loading ---------------------------------------------------------------------------------

MoviePtr loadMovie(std::string bytes, MovieCallback done, MovieOptions options) {
  MoviePtr movie = Movie::Private::make(std::move(options));
  if (!Runtime::exists()) {
    // Nothing could ever deliver the arrival: say so now rather than hang.
    movieTrace(movie->name(), "loadMovie without a runtime; the load is dropped");
    movie->unload();
    return movie;
  }
  // The queued job holds only a weak pointer, so it does not keep the movie alive and dropping the
  // handle really cancels the load.
  std::weak_ptr<Movie> weak = movie;
  // Held through a shared pointer so that copying the job does not copy the bytes, and so that the
  // job can clear them although its captures are const.
  auto payload = std::make_shared<std::string>(std::move(bytes));
  Runtime::current().mainQueue().post([weak, payload, done = std::move(done)]() {
    MoviePtr m = weak.lock();
    if (!m || m->state() != Movie::State::Pending) return;  // unloaded or dropped before arrival
    bool ok = Movie::Private::build(*m, *payload);
    payload->clear();
    if (ok) {
      // The movie is registered before the callback runs, so the callback can already rely on it
      // being there. A failed movie is not registered.
      if (Runtime::exists()) Runtime::current().symbols().addLoaded(m);
      m->root();  // the root's first frame exists when the callback runs
    }
    // Runs for failure too, with the parse message; on success the error is still empty.
    if (done) done(m, m->error());
  });
  return movie;
}

}  // namespace plat
