// Movie: one movie file's content, once built: its symbols (created by name as fresh display
// object trees), exports, fonts, sounds and bitmaps, and its root clip. Made synchronously from
// bytes (packaged library movies, tests) or by loadMovie, which completes on a later frame.
//
// Unloading stops every clip made from the movie (they leave the playhead registry and refuse to
// play), runs the unload callbacks (the sound module stops the movie's sounds there), cancels a
// pending arrival (its callback never runs) and withdraws the movie's exports from the
// SymbolRegistry. Dropping the last handle unloads too.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/bitmap.h"
#include "platform/display/display_object.h"
#include "platform/events/token.h"

namespace plat {

class MovieClip;
struct MovieData;
struct FontDef;
struct SoundDef;

struct MovieOptions {
  // Folder that the movie's relative files (bitmaps, fonts, sounds) are read from; empty: none.
  std::string baseDir;
  // Name used in trace lines and messages (normally the movie's path without extension).
  std::string name;
};

class Movie : public std::enable_shared_from_this<Movie> {
 public:
  enum class State { Pending, Loaded, Failed, Unloaded };

  // Builds a movie now. A broken file gives null and its message in *error (also traced).
  static std::shared_ptr<Movie> fromBytes(std::string_view bytes, std::string* error = nullptr,
                                          MovieOptions options = {});
  ~Movie();
  Movie(const Movie&) = delete;
  Movie& operator=(const Movie&) = delete;

  State state() const { return state_; }
  bool loaded() const { return state_ == State::Loaded; }
  const std::string& name() const { return options_.name; }
  // The load error (state Failed), else "".
  const std::string& error() const { return error_; }

  // Authored stage size and frame rate of the movie (0 when the file gives none).
  double width() const;
  double height() const;
  double frameRate() const;

  // The root clip, made when the movie arrives (null without a root symbol or before arrival).
  std::shared_ptr<MovieClip> root();

  // Any symbol this movie defines, as a fresh tree: MovieClip, Shape, TextField or Bitmap. A
  // missing name gives null and a missing-part trace line. Works until the movie is unloaded.
  DisplayObjectPtr createSymbol(std::string_view name) const;
  template <class T>
  std::shared_ptr<T> create(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(createSymbol(name));
  }
  bool hasDefinition(std::string_view name) const;  // symbol or font class, no trace
  bool exports(std::string_view name) const;
  std::vector<std::string> exportNames() const;
  std::vector<std::string> symbolNames() const;

  const std::vector<FontDef>& fonts() const;
  const FontDef* font(std::string_view className) const;
  const std::vector<SoundDef>& sounds() const;
  const SoundDef* sound(std::string_view name) const;
  // The pixels of a bitmap symbol, or null.
  std::shared_ptr<BitmapData> bitmap(std::string_view name) const;

  // Registers the movie's fonts with the FontRegistry under their font names; a name already
  // registered is kept (a later movie never replaces a font). Returns how many were added.
  int registerFonts() const;

  // Runs fn once when the movie unloads (or dies). Cancelling the token removes it.
  Token onUnload(std::function<void()> fn);
  // See the file comment. Safe to call twice and in any state.
  void unload();

  // For the loader and the registry.
  const std::shared_ptr<const MovieData>& data() const { return data_; }
  struct Private;

 private:
  Movie() = default;
  friend struct Private;
  void runUnloadCallbacks();
  State state_ = State::Pending;
  std::string error_;
  MovieOptions options_;
  std::shared_ptr<const MovieData> data_;
  std::shared_ptr<MovieClip> root_;
  struct UnloadEntry;
  std::vector<std::shared_ptr<UnloadEntry>> unloadCallbacks_;
};

using MoviePtr = std::shared_ptr<Movie>;

// Called once when a load ends: error is "" on success (movie->root() is ready), else the message
// (movie->state() == Failed). Never called synchronously, never after unload().
using MovieCallback = std::function<void(const MoviePtr& movie, const std::string& error)>;

// Starts building a movie from bytes on the current runtime: the callback runs on a later frame
// (start of frame, with the posted results). Keep the handle: dropping it cancels the load.
[[nodiscard]] MoviePtr loadMovie(std::string bytes, MovieCallback done, MovieOptions options = {});

}  // namespace plat
