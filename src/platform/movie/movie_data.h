// The parsed content of one movie file: its symbol table (clips, shapes, texts, bitmaps), fonts,
// sounds, exports and root, plus the life record its clips share. Built by parseMovie
// (movie_format.h); instantiated by Movie::createSymbol and by timelines placing children.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/bitmap.h"
#include "platform/display/display_object.h"
#include "platform/display/graphics.h"
#include "platform/display/text_field.h"
#include "platform/movie/timeline.h"

namespace plat {

// Shared by a movie and every clip made from it: unloading marks it, and such clips stop and
// refuse to play again.
struct MovieLife {
  bool unloaded = false;
  std::string movieName;  // for trace lines
};

// One recorded drawing call of a shape symbol, replayed onto Graphics.
struct ShapeOp {
  enum class Kind {
    Fill, GradientFill, EndFill, Line, NoLine, Rect, RoundRect, Circle, Ellipse, MoveTo, LineTo,
    CurveTo, CubicTo
  };
  Kind kind = Kind::Fill;
  double v[6] = {0, 0, 0, 0, 0, 0};
  std::uint32_t color = 0;
  double alpha = 1;
  std::shared_ptr<const Gradient> gradient;  // GradientFill
};

struct TextDef {
  std::string text;
  double width = 100, height = 100;
  TextFormat format;
  bool wordWrap = false, multiline = false, embedFonts = false, selectable = false;
  bool border = false, background = false;
  std::uint32_t borderColor = 0, backgroundColor = 0xFFFFFF;
  AutoSize autoSize = AutoSize::None;
};

enum class SymbolKind { Clip, Shape, Text, Bitmap };

struct SymbolDef {
  std::string name;
  SymbolKind kind = SymbolKind::Clip;
  std::shared_ptr<Timeline> timeline;  // Clip
  std::vector<ShapeOp> shape;          // Shape
  // Shape: the ops replayed once, with its bounds; every instance gets a copy (main thread).
  mutable std::shared_ptr<const Graphics> drawing;
  TextDef text;                       // Text
  std::shared_ptr<BitmapData> bitmap;  // Bitmap
  bool smoothing = true;               // Bitmap
};

struct FontDef {
  std::string className;  // the name code asks for ("Linotte_BoldClass")
  std::string fontName;   // the name text formats use ("Linotte-Bold")
  std::string family;     // an installed family serving it, or
  std::string file;       // a font file (full path, checked)
};

struct SoundDef {
  std::string name;
  std::string file;   // full path of a relative file (checked), or
  std::string bytes;  // the embedded data
};

struct MovieData {
  int version = 1;
  double width = 0, height = 0, frameRate = 0;
  std::vector<SymbolDef> symbols;
  std::map<std::string, int, std::less<>> symbolIndex;
  std::vector<std::string> exports;
  std::string root;  // symbol name, may be empty
  std::vector<FontDef> fonts;
  std::vector<SoundDef> sounds;
  std::shared_ptr<MovieLife> life = std::make_shared<MovieLife>();

  const SymbolDef* find(std::string_view name) const;
  bool exported(std::string_view name) const;
};

// Stops every clip made from the movie with that life record and takes it out of the playhead
// registry (display/movie_clip.cpp keeps the registry).
void stopClipsOf(const MovieLife& life);

// A fresh display object for symbol index i of data (null for a bad index).
DisplayObjectPtr instantiateSymbol(const std::shared_ptr<const MovieData>& data, int index);

}  // namespace plat
