// The app-wide symbol registry: packaged movies first, then loaded movies while loaded.
#include "platform/movie/symbol_registry.h"

#include <algorithm>

#include "platform/movie/movie_data.h"
#include "platform/util/trace.h"

namespace plat {

SymbolRegistry::SymbolRegistry() = default;
SymbolRegistry::~SymbolRegistry() = default;

std::shared_ptr<Movie> SymbolRegistry::registerPackaged(std::string_view bytes,
                                                        MovieOptions options) {
  std::string error;
  auto movie = Movie::fromBytes(bytes, &error, std::move(options));
  if (!movie) return nullptr;  // fromBytes traced the reason
  registerPackaged(movie);
  return movie;
}

bool SymbolRegistry::registerPackaged(std::shared_ptr<Movie> movie) {
  if (!movie || !movie->loaded()) {
    trace("symbols: a packaged movie that is not loaded was refused");
    return false;
  }
  // A movie registered twice stays in the list once, at its first position, and the call still
  // reports success.
  if (std::find(packaged_.begin(), packaged_.end(), movie) != packaged_.end()) return true;
  // Fonts are registered first because the move on the next line leaves movie null.
  movie->registerFonts();
  packaged_.push_back(std::move(movie));
  return true;
}

void SymbolRegistry::addLoaded(const std::shared_ptr<Movie>& movie) {
  if (!movie || !movie->loaded()) return;
  // Dropping expired and unloaded entries here keeps the list from growing as movies come and go.
  // The lookups skip such entries themselves, so their answers do not depend on when this last
  // ran.
  std::erase_if(loaded_, [](const std::weak_ptr<Movie>& w) {
    auto m = w.lock();
    return !m || !m->loaded();
  });
  // A movie added again keeps its earlier place in the lookup order.
  for (const auto& w : loaded_) {
    if (w.lock() == movie) return;
  }
  movie->registerFonts();
  // Stored as a weak_ptr, so the registry does not keep a loaded movie alive; the entry expires
  // with the last owner.
  loaded_.push_back(movie);
}

std::shared_ptr<Movie> SymbolRegistry::movieFor(std::string_view name, const Movie* asked) const {
  // The asked movie serves any name its data holds, while the loops below also demand that the
  // name is exported.
  if (asked && asked->loaded() && asked->data()->find(name)) {
    // Null only while the asked movie is being destroyed; then the others are searched.
    if (auto self = std::const_pointer_cast<Movie>(asked->weak_from_this().lock())) return self;
  }
  for (const auto& m : packaged_) {
    if (m->loaded() && m->exports(name) && m->data()->find(name)) return m;
  }
  for (const auto& w : loaded_) {
    // The lock holds the movie through the checks and into the return value, so it cannot be
    // destroyed between them.
    auto m = w.lock();
    if (m && m->loaded() && m->exports(name) && m->data()->find(name)) return m;
  }
  return nullptr;
}

DisplayObjectPtr SymbolRegistry::create(std::string_view name, const Movie* asked) const {
  if (auto m = movieFor(name, asked)) return m->createSymbol(name);
  traceMissing("symbols: no symbol \"" + std::string(name) + "\"" +
               (asked ? " in movie " + asked->name() + " or the library" : " in the library"));
  return nullptr;
}

bool SymbolRegistry::hasDefinition(std::string_view name, const Movie* asked) const {
  if (movieFor(name, asked)) return true;
  // Font classes count as definitions too (the font movie's classes are asked for by name).
  if (asked && asked->loaded() && asked->font(name)) return true;
  for (const auto& m : packaged_) {
    if (m->exports(name) && m->font(name)) return true;
  }
  for (const auto& w : loaded_) {
    auto m = w.lock();
    if (m && m->loaded() && m->exports(name) && m->font(name)) return true;
  }
  return false;
}

}  // namespace plat
