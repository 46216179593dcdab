// Renderer: draws a display list. Each leaf (shape, text, bitmap) is rasterised with Cairo at
// its on-screen scale and cached; frames are composed from the cached rasters with each
// object's transform, alpha, scroll window and mask. Also draws one object into bitmap data
// (captures) and encodes PNG.
//
// Who calls what: the host makes one Renderer for its window (or headless target) and calls
// renderFrame() from the frame loop's render slot; tests and the app call drawInto() for
// captures; the scripted driver calls readPixels()/writePng() for snapshots.
//
// Rasters of what is about to show are made ahead where the cache's bound has room: content
// the app hands to prepareAhead, and leaves of the drawn tree just outside the frame.
//
// Composition runs on an SDL_Renderer with premultiplied blending: the host's window, or
// headless an offscreen GL target (SDL's offscreen video driver on Mesa, whatever
// SDL_VIDEODRIVER says). Where no such renderer can be made (a process that already opened the
// dummy video driver, SDL's software renderer) frames are composed with Cairo in memory instead,
// with a trace line; the pixels are the same. Only the parts of a frame that changed since the
// last one are composed again, and readPixels() reads back only those.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/bitmap.h"
#include "platform/display/display_object.h"

namespace plat {

// Which compositor puts the cached rasters on the frame.
enum class CompositorChoice {
  Auto,   // SDL_Renderer on a GPU; Cairo in memory where GL is a software rasteriser (llvmpipe),
          // as composing there costs more CPU across all cores than Cairo's damage-limited
          // composition on one; Cairo too where no SDL renderer can be made
  Sdl,    // SDL_Renderer whenever one can be made (also on software GL)
  Cairo,  // Cairo in memory always
};

struct RendererOptions {
  int width = 1280;
  int height = 720;
  // Upper bound of the raster cache; least recently used rasters go first. 0 follows the frame
  // size: kCacheScreens frames' worth of pixels (at least 16 MB), set again on resize.
  std::size_t cacheBytes = 0;
  // An SDL_Window* to present into; null renders into an offscreen target (headless).
  void* nativeWindow = nullptr;
  CompositorChoice compositor = CompositorChoice::Sdl;
};

struct RenderStats {
  int leavesDrawn = 0;       // rasters composed this frame
  int leavesRasterised = 0;  // rasters (re)made this frame
  std::size_t cacheBytes = 0;
  int leavesPrepared = 0;    // rasters made ahead (prepareAhead) taken into the cache this frame
  long long pixelsComposed = 0;  // frame pixels cleared and composed again (the damage)
  bool skipped = false;      // nothing changed: the last frame was kept
};

class Renderer {
 public:
  static constexpr int kCacheScreens = 6;

  explicit Renderer(RendererOptions options = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Resizes the target (the stage size or the window's pixel size changed).
  void resize(int width, int height);
  // Where the root goes on the frame: view maps root coordinates to frame pixels (a window's
  // fit: scaled, with bands), and only `shown` (in frame pixels) shows the root; the rest of
  // the frame is the background. The default is no transform and the whole frame.
  void setView(const Matrix& view, const Rect& shown);
  // Composes the whole frame again on the next renderFrame (the window's content was lost, or
  // a measurement wants a full frame); the cached rasters stay.
  void invalidate();
  // Draws root (normally the stage) with background colour (0xRRGGBB) and presents it.
  void renderFrame(const DisplayObject& root, std::uint32_t background = 0xFFFFFF);
  // Waits until the rasters asked for by prepareAhead are made, and takes them into the cache
  // with the texts drawn once (tests; frames take them as they come).
  void finishPreparing();
  // The last frame's pixels, read back into memory.
  std::shared_ptr<BitmapData> readPixels();
  const RenderStats& lastStats() const;

  // Draws source (and its children) into target with the given source-to-target matrix, as if
  // the source were the root (its own transform ignored). Works for objects not on the stage.
  static void drawInto(BitmapData& target, const DisplayObject& source, const Matrix& m = {},
                       bool smoothing = true);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Content the app is about to show, built off the stage and placed as it will be there, as
// children of the root the renderer draws (a book's next and previous pages, an overlay a tap
// will open). The renderer takes it at its next frame and rasterises its shapes ahead on a
// worker thread into its raster cache, within the cache's bound and without pushing out what
// the frame shows or was prepared before in the same request; the first frame that shows the
// same drawing at the same on-screen scale finds it made, with the same pixels. Its texts are
// drawn once on the main thread, one a frame, so that their fonts are loaded. Replaces content
// asked for earlier and not yet taken; an empty list clears it. Main thread only.
void prepareAhead(std::vector<std::shared_ptr<const DisplayObject>> content);

// Blurs bitmap data in place (a capture shown as a blurred backdrop), as the blur filter draws.
void applyFilter(BitmapData& data, const BlurFilter& filter);

// Bitmap data as the bytes of a PNG file; nullopt (and a trace line) on failure.
std::optional<std::vector<std::uint8_t>> encodePng(const BitmapData& data);
// Writes bitmap data as a PNG file; false (and a trace line) on failure.
bool writePng(const BitmapData& data, const std::string& path);
// Reads a PNG file (or bytes) into bitmap data; null (and a trace line) on failure.
std::shared_ptr<BitmapData> readPng(const std::string& path);
std::shared_ptr<BitmapData> decodePng(const std::uint8_t* bytes, std::size_t size);

}  // namespace plat
