// SymbolRegistry: the app-wide lookup of symbols by name. It holds the packaged library movies
// (built synchronously before start-up) and knows the movies loaded at run time while they stay
// loaded. The Runtime owns one (Runtime::current().symbols()).
//
// Lookup order of create(name, asked):
//   1. the asked movie (any symbol it defines: a story's own next-page button);
//   2. the exports of packaged movies, which no loaded movie can replace;
//   3. the exports of loaded movies, in the order they arrived, while they are loaded.
// A name found nowhere gives null and a missing-part trace line.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/display_object.h"
#include "platform/movie/movie.h"

namespace plat {

class SymbolRegistry {
 public:
  SymbolRegistry();
  ~SymbolRegistry();
  SymbolRegistry(const SymbolRegistry&) = delete;
  SymbolRegistry& operator=(const SymbolRegistry&) = delete;

  // Builds a packaged library movie from its bytes now and registers its exports and fonts.
  // A broken file is traced and gives null (the app goes on without those symbols).
  std::shared_ptr<Movie> registerPackaged(std::string_view bytes, MovieOptions options = {});
  // Registers an already built movie as packaged. False for null or a movie that is not loaded.
  bool registerPackaged(std::shared_ptr<Movie> movie);

  // Called by loadMovie when a movie arrives: its exports become findable while it is loaded
  // and its fonts are registered (a font name already registered is never replaced).
  void addLoaded(const std::shared_ptr<Movie>& movie);

  // A fresh display object tree for the symbol (see the lookup order above).
  DisplayObjectPtr create(std::string_view name, const Movie* asked = nullptr) const;
  template <class T>
  std::shared_ptr<T> createAs(std::string_view name, const Movie* asked = nullptr) const {
    return std::dynamic_pointer_cast<T>(create(name, asked));
  }
  // Whether create(name, asked) would find a symbol (no trace).
  bool hasDefinition(std::string_view name, const Movie* asked = nullptr) const;
  // The movie that would serve the name, or null (no trace).
  std::shared_ptr<Movie> movieFor(std::string_view name, const Movie* asked = nullptr) const;

 private:
  std::vector<std::shared_ptr<Movie>> packaged_;
  mutable std::vector<std::weak_ptr<Movie>> loaded_;
};

}  // namespace plat
