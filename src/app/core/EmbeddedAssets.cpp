// EmbeddedAssets and EmbeddedAssetsParticles: building the packaged symbol libraries and making
// symbols from them (see EmbeddedAssets.h).
#include "app/core/EmbeddedAssets.h"

#include <string>

#include "platform/display/movie_clip.h"
#include "platform/io/files.h"
#include "platform/loop/runtime.h"
#include "platform/movie/movie.h"
#include "platform/movie/symbol_registry.h"
#include "platform/util/trace.h"

namespace app {

namespace {

// One packaged library. The runtime's symbol registry owns the movie; this keeps a weak handle,
// so a library goes with the runtime it was built for and a later runtime builds its own.
struct Library {
  std::string_view path;
  std::weak_ptr<plat::Movie> movie;

  bool build(std::string_view bytes, std::string baseDir) {
    if (!plat::Runtime::exists()) {
      plat::trace("EmbeddedAssets: no runtime to build " + std::string(path) + " on");
      return false;
    }
    plat::MovieOptions options;
    options.name = std::string(path);
    options.baseDir = std::move(baseDir);
    auto built = plat::Runtime::current().symbols().registerPackaged(bytes, options);
    movie = built;
    if (!built) plat::trace("EmbeddedAssets: library " + std::string(path) + " is broken");
    return built != nullptr;
  }

  bool builtForThisRuntime() const {
    // The registry of the runtime it was built for holds the movie: alive means built here.
    auto m = movie.lock();
    return m && m->loaded();
  }

  bool buildFromAppFolder() {
    if (builtForThisRuntime()) return true;  // a second init: the symbols are there already
    const std::string file = std::string(path) + ".json";
    const auto& files = plat::Files::current();
    auto text = files.readText(plat::Root::App, file);
    if (!text) {
      plat::trace("EmbeddedAssets: library " + file + " not found in the application folder");
      movie.reset();
      return false;
    }
    std::string baseDir;
    if (auto native = files.resolve(plat::Root::App, file)) {
      baseDir = native->parent_path().string();
    }
    return build(*text, std::move(baseDir));
  }

  std::shared_ptr<plat::MovieClip> create(std::string_view name) const {
    auto lib = movie.lock();
    if (!lib || !lib->loaded()) {
      plat::traceMissing("EmbeddedAssets: no symbol " + std::string(name) + " (library " +
                         std::string(path) + " not built)");
      return nullptr;
    }
    auto obj = lib->createSymbol(name);  // traces a missing name itself
    auto clip = std::dynamic_pointer_cast<plat::MovieClip>(obj);
    if (obj && !clip) {
      plat::traceMissing("EmbeddedAssets: symbol " + std::string(name) + " is not a clip");
    }
    return clip;
  }
};

Library& assets() {
  static Library lib{EmbeddedAssets::LIBRARY_MOVIE, {}};
  return lib;
}

Library& particles() {
  static Library lib{EmbeddedAssetsParticles::LIBRARY_MOVIE, {}};
  return lib;
}

}  // namespace

std::shared_ptr<plat::MovieClip> EmbeddedSymbol::create() const {
  return EmbeddedAssets::create(m_name);
}

bool EmbeddedAssets::init() {
  return assets().buildFromAppFolder();
}
bool EmbeddedAssets::initFromBytes(std::string_view bytes) {
  return assets().build(bytes, "");
}
bool EmbeddedAssets::loaded() {
  return assets().builtForThisRuntime();
}
std::shared_ptr<plat::MovieClip> EmbeddedAssets::create(std::string_view name) {
  return assets().create(name);
}

bool EmbeddedAssetsParticles::init() {
  return particles().buildFromAppFolder();
}
bool EmbeddedAssetsParticles::initFromBytes(std::string_view bytes) {
  return particles().build(bytes, "");
}
bool EmbeddedAssetsParticles::loaded() {
  return particles().builtForThisRuntime();
}
std::shared_ptr<plat::MovieClip> EmbeddedAssetsParticles::create(std::string_view name) {
  return particles().create(name);
}

}  // namespace app
