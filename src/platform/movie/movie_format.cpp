// The movie file reader: JSON text to MovieData, with every field, count, size, depth and
// symbol reference checked. Errors name the field ("symbols.Scene.layers[0].keyframes[2].x").
//
// Sections: helpers (paths, base64, colours), field readers, symbols (clip, shape, text,
// bitmap), fonts and sounds, whole-movie checks (references, cycles, depth, instance budget).
#include "platform/movie/movie_format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/movie/movie_data.h"
#include "platform/movie/movie_io.h"

namespace plat {
namespace {

using nlohmann::json;

// Not derived from std::exception, so parseMovie needs a separate handler for it. It must not
// leave this file.
struct ParseError {
  std::string message;
};

// Being noreturn lets functions that return a value end in fail() without a return statement. An
// empty path gives the bare message, as for errors about the whole file.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw ParseError{where.empty() ? what : where + ": " + what};
}

// --- Helpers ---------------------------------------------------------------------------------

// Deepest nesting of arrays and objects, scanned before parsing so that a deep file is refused
// without recursing into it.
int jsonDepth(std::string_view s) {
  // Counts brackets without checking that they match; the JSON parser does that later. For
  // {"a":[1,"[["]} the depth rises to 2, and the brackets inside the text are ignored.
  int depth = 0, deepest = 0;
  bool inString = false, escape = false;
  for (char c : s) {
    if (inString) {
      // The character after a backslash is skipped whatever it is, so an escaped quote does not
      // end the text and a doubled backslash does not escape the quote after it.
      if (escape) escape = false;
      else if (c == '\\') escape = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
    else if (c == ']' || c == '}') --depth;
  }
  return deepest;
}

// Builds the paths used in error messages: child("symbols.Scene", "layers") gives
// "symbols.Scene.layers", and an empty parent gives the key alone.
std::string child(const std::string& where, std::string_view key) {
  return where.empty() ? std::string(key) : where + "." + std::string(key);
}
// Indexes in messages count from 0, unlike frame numbers, which count from 1.
std::string item(const std::string& where, std::size_t i) {
  return where + "[" + std::to_string(i) + "]";
}

// The default case covers the signed, unsigned and floating number types of the library.
const char* typeName(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "an array";
    case json::value_t::string: return "a text";
    case json::value_t::boolean: return "true/false";
    case json::value_t::binary: return "binary";
    case json::value_t::discarded: return "nothing";
    default: return "a number";
  }
}

// --- Field readers ---------------------------------------------------------------------------

struct Reader {
  // Held by reference, so the options must outlive the reader; parse() keeps both for the same
  // call.
  const MovieParseOptions& options;
  // These counters run over the whole movie, not one symbol. A single Reader must therefore read
  // every symbol, or the totals would start again from zero and the limits would not hold.
  int keyframes = 0;
  int layerCount = 0;
  int shapeOps = 0;
  double bitmapPixels = 0;

  // Returns a pointer into the parsed document, valid while that document lives. A key holding a
  // JSON null counts as present, so the typed readers refuse it and do not use their fallback.
  static const json* field(const json& obj, std::string_view key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
  }

  static void expectObject(const json& j, const std::string& where) {
    if (!j.is_object()) fail(where, std::string("expected an object, found ") + typeName(j));
  }
  static void expectArray(const json& j, const std::string& where) {
    if (!j.is_array()) fail(where, std::string("expected an array, found ") + typeName(j));
  }

  // Accepts -1e9 to 1e9 inclusive, which keeps later geometry finite.
  static double number(const json& j, const std::string& where) {
    if (!j.is_number()) fail(where, std::string("expected a number, found ") + typeName(j));
    double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e9) fail(where, "number out of range");
    return v;
  }
  // The fallback is for an absent key only. A key with the wrong type is an error, so a mistake in
  // the file is not hidden by a default.
  static double number(const json& obj, std::string_view key, const std::string& where,
                       double fallback) {
    const json* j = field(obj, key);
    return j ? number(*j, child(where, key)) : fallback;
  }

  // Reads through double, so 3.0 passes as 3 while 3.5 is refused. The range test must come before
  // the cast, since converting a double that does not fit in an int is undefined. Callers must
  // pass bounds that fit in an int.
  static int integer(const json& j, const std::string& where, long long lo, long long hi) {
    if (!j.is_number()) fail(where, std::string("expected a whole number, found ") + typeName(j));
    double v = j.get<double>();
    if (!std::isfinite(v) || v != std::floor(v)) fail(where, "expected a whole number");
    if (v < double(lo) || v > double(hi)) {
      fail(where, "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
    }
    return static_cast<int>(v);
  }
  // The fallback is not range checked, so a caller can pass a value outside the range to mean "not
  // given", as clip() does with 0 frames.
  static int integer(const json& obj, std::string_view key, const std::string& where,
                     long long lo, long long hi, int fallback) {
    const json* j = field(obj, key);
    return j ? integer(*j, child(where, key), lo, hi) : fallback;
  }

  // Strict: 0, 1 and the text "true" are refused.
  static bool boolean(const json& obj, std::string_view key, const std::string& where,
                      bool fallback) {
    const json* j = field(obj, key);
    if (!j) return fallback;
    if (!j->is_boolean()) fail(child(where, key), std::string("expected true/false, found ") +
                                                      typeName(*j));
    return j->get<bool>();
  }

  // The limit counts bytes, not characters, so accented letters in UTF-8 use more than one. The
  // text is read by reference and copied only once its length is accepted.
  static std::string text(const json& j, const std::string& where, std::size_t maxLength) {
    if (!j.is_string()) fail(where, std::string("expected a text, found ") + typeName(j));
    const auto& s = j.get_ref<const std::string&>();
    if (s.size() > maxLength) fail(where, "text too long");
    return s;
  }
  static std::string text(const json& obj, std::string_view key, const std::string& where,
                          std::size_t maxLength, std::string fallback = {}) {
    const json* j = field(obj, key);
    return j ? text(*j, child(where, key), maxLength) : fallback;
  }
  // A missing or empty name gives "" without an error. Callers that need a name test for that
  // themselves, while checkName() guards the keys of objects.
  static std::string name(const json& obj, std::string_view key, const std::string& where) {
    return text(obj, key, where, MovieLimits::maxNameLength);
  }
  static void checkName(const std::string& n, const std::string& where) {
    if (n.empty()) fail(where, "empty name");
    if (n.size() > MovieLimits::maxNameLength) fail(where, "name too long");
  }

  // 0xRRGGBB as a number, or "#RRGGBB" / "0xRRGGBB".
  static std::uint32_t color(const json& j, const std::string& where) {
    if (j.is_string()) {
      std::string s = j.get<std::string>();
      // A text without a known prefix leaves hex empty and so fails the length test below:
      // "FF8800" is refused, while "#FF8800" becomes 16746496.
      std::string hex = s.rfind('#', 0) == 0 ? s.substr(1)
                        : (s.rfind("0x", 0) == 0 || s.rfind("0X", 0) == 0) ? s.substr(2)
                                                                           : std::string();
      // The cast matters because isxdigit is undefined for negative values, which a plain char can
      // hold for non-ASCII bytes.
      auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
      if (hex.size() != 6 || !std::all_of(hex.begin(), hex.end(), isHex)) {
        fail(where, "expected a colour like \"#FF8800\"");
      }
      // Six checked hex digits cannot make stoul throw or overflow.
      return static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
    }
    return static_cast<std::uint32_t>(integer(j, where, 0, 0xFFFFFF));
  }
  static std::uint32_t color(const json& obj, std::string_view key, const std::string& where,
                             std::uint32_t fallback) {
    const json* j = field(obj, key);
    return j ? color(*j, child(where, key)) : fallback;
  }

  // A list of exactly n (or, with optional, n - 1) numbers.
  static void numbers(const json& j, const std::string& where, double* out, int n,
                      int optional = 0) {
    // Writes only as many entries as the file gives, leaving the rest of out as the caller set it.
    // out must have room for n values. With n = 6 and optional = 1, lists of 5 or 6 numbers pass.
    expectArray(j, where);
    int size = static_cast<int>(j.size());
    if (size > n || size < n - optional) {
      fail(where, "expected " + std::to_string(n) + " numbers");
    }
    for (int i = 0; i < size; ++i) out[i] = number(j[i], item(where, i));
  }

  // --- Clip symbols --------------------------------------------------------------------------

  std::shared_ptr<Timeline> clip(const json& s, const std::string& symName,
                                 const std::string& where) {
    // The sections are read in a fixed order because each needs the one before: layers give the
    // last frame, that settles the clip's length, labels are checked against the length, and
    // actions may jump to labels.
    auto tl = std::make_shared<Timeline>();
    tl->symbolName = symName;
    // 0 stands for an absent "frames", since a given value must be at least 1.
    int declaredFrames = integer(s, "frames", where, 1, MovieLimits::maxFrames, 0);

    // Starts at 1, so a clip without any keyframes still has one frame. Each layer() call raises
    // it to the last frame it reaches.
    int lastFrame = 1;
    if (const json* layers = field(s, "layers")) {
      std::string lw = child(where, "layers");
      expectArray(*layers, lw);
      if (layers->size() > std::size_t(MovieLimits::maxLayers)) fail(lw, "too many layers");
      // The per-clip limit is tested first, so only a bounded number is added to the movie's
      // total.
      layerCount += static_cast<int>(layers->size());
      if (layerCount > MovieLimits::maxLayersTotal) fail(lw, "too many layers in the movie");
      for (std::size_t li = 0; li < layers->size(); ++li) {
        tl->layers.push_back(layer((*layers)[li], item(lw, li), lastFrame));
      }
      // Mask references, by layer name.
      for (std::size_t li = 0; li < layers->size(); ++li) {
        // A second pass, because a layer may name a mask that comes after it in the list. layer()
        // has already checked that this entry is an object.
        const json& lj = (*layers)[li];
        const json* m = field(lj, "mask");
        if (!m) continue;
        std::string mw = child(item(lw, li), "mask");
        std::string maskName = text(*m, mw, MovieLimits::maxNameLength);
        for (std::size_t k = 0; k < tl->layers.size(); ++k) {
          // A layer cannot mask itself. There is no break, so if several other layers share the
          // name the last one is used.
          if (k != li && tl->layers[k].name == maskName) tl->layers[li].maskLayer = int(k);
        }
        if (tl->layers[li].maskLayer < 0) fail(mw, "no other layer named \"" + maskName + "\"");
      }
    }
    if (declaredFrames > 0) {
      // A declared length may exceed the keyframes but not cut them off. With keyframes up to
      // frame 10, "frames": 24 gives a clip of 24 frames and "frames": 8 is an error.
      if (lastFrame > declaredFrames) {
        fail(child(where, "frames"), "keyframes reach frame " + std::to_string(lastFrame) +
                                         ", beyond the clip's " +
                                         std::to_string(declaredFrames) + " frames");
      }
      tl->totalFrames = declaredFrames;
    } else {
      tl->totalFrames = lastFrame;
    }

    if (const json* labels = field(s, "labels")) {
      std::string lw = child(where, "labels");
      expectObject(*labels, lw);
      for (auto it = labels->begin(); it != labels->end(); ++it) {
        checkName(it.key(), lw);
        int frame = integer(it.value(), child(lw, it.key()), 1, tl->totalFrames);
        tl->labels.push_back({it.key(), frame});
      }
      // Labels arrive in key order, as the JSON library keeps object keys sorted. The stable sort
      // keeps that order for labels on the same frame.
      std::stable_sort(tl->labels.begin(), tl->labels.end(),
                       [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
    }

    if (const json* actions = field(s, "actions")) {
      std::string aw = child(where, "actions");
      expectArray(*actions, aw);
      // A frame holds at most one action, so a longer list must contain a duplicate; it is refused
      // before any entry is read.
      if (actions->size() > std::size_t(tl->totalFrames)) fail(aw, "more actions than frames");
      std::set<int> seen;
      for (std::size_t i = 0; i < actions->size(); ++i) {
        FrameAction a = action((*actions)[i], item(aw, i), *tl);
        // Duplicates are refused because Timeline::actionAt returns a single action for a frame.
        if (!seen.insert(a.frame).second) fail(item(aw, i), "a second action on one frame");
        tl->actions.push_back(a);
      }
      // The file may list actions in any order, but actionAt searches by halves and needs them
      // sorted. Frames are unique here, so a stable sort is not needed.
      std::sort(tl->actions.begin(), tl->actions.end(),
                [](const FrameAction& a, const FrameAction& b) { return a.frame < b.frame; });
    }
    return tl;
  }

  // Reads one layer's keyframes in time order, which TimelineLayer::keyframeAt depends on. Gaps
  // between keyframes are allowed and overlaps are refused. A layer without keyframes is valid and
  // stays empty.
  TimelineLayer layer(const json& lj, const std::string& where, int& lastFrame) {
    expectObject(lj, where);
    TimelineLayer layer;
    layer.name = name(lj, "name", where);
    const json* kfs = field(lj, "keyframes");
    if (!kfs) return layer;
    std::string kw = child(where, "keyframes");
    expectArray(*kfs, kw);
    int next = 1;  // first frame after the previous keyframe
    // Raised before use, so the first keyframe that places something gets span 0.
    int span = -1;
    const Keyframe* prev = nullptr;
    for (std::size_t i = 0; i < kfs->size(); ++i) {
      // Counted before the keyframe is read, so an overlong list stops at the limit.
      if (++keyframes > MovieLimits::maxKeyframes) fail(item(kw, i), "too many keyframes");
      Keyframe k = keyframe((*kfs)[i], item(kw, i), next);
      if (k.start < next) {
        fail(item(kw, i), "frame " + std::to_string(k.start) +
                              " overlaps the previous keyframe (which ends at frame " +
                              std::to_string(next - 1) + ")");
      }
      if (!k.ref.empty()) {
        // Consecutive keyframes belong to one span when they touch and place the same symbol under
        // the same name. Say A covers frames 1 to 5 and again 6 to 10: both get span 0. If an
        // empty keyframe or a gap lies between them, the second A gets span 1.
        bool continues = prev && !prev->ref.empty() && prev->end() + 1 == k.start &&
                         prev->ref == k.ref && prev->name == k.name;
        if (!continues) ++span;
        k.span = span;
      }
      next = k.end() + 1;
      lastFrame = std::max(lastFrame, k.end());
      layer.keyframes.push_back(std::move(k));
      // Points into the vector, so the next push_back may invalidate it. It is read only before
      // that push and set again right after.
      prev = &layer.keyframes.back();
    }
    return layer;
  }

  Keyframe keyframe(const json& kj, const std::string& where, int next) {
    expectObject(kj, where);
    Keyframe k;
    // Without "frame" the keyframe starts right after the previous one, and without "duration" it
    // lasts one frame. Three keyframes that give neither therefore cover frames 1, 2 and 3.
    k.start = integer(kj, "frame", where, 1, MovieLimits::maxFrames, next);
    k.duration = integer(kj, "duration", where, 1, MovieLimits::maxFrames, 1);
    // Start and duration are each within the limit, but together they may pass it. This also
    // catches a default start that already lies beyond the limit, because fallbacks are not range
    // checked.
    if (k.end() > MovieLimits::maxFrames) fail(where, "ends beyond the frame limit");
    // An empty ref is allowed: such a keyframe places nothing and only fills its frames.
    k.ref = name(kj, "ref", where);
    k.name = name(kj, "name", where);
    k.x = number(kj, "x", where, 0);
    k.y = number(kj, "y", where, 0);
    k.scaleX = number(kj, "scaleX", where, 1);
    k.scaleY = number(kj, "scaleY", where, 1);
    k.rotation = number(kj, "rotation", where, 0);
    k.skewX = number(kj, "skewX", where, 0);
    k.skewY = number(kj, "skewY", where, 0);
    k.pivotX = number(kj, "pivotX", where, 0);
    k.pivotY = number(kj, "pivotY", where, 0);
    // Out-of-range alpha is pulled into 0 to 1 and not treated as an error.
    k.alpha = std::clamp(number(kj, "alpha", where, 1), 0.0, 1.0);
    k.visible = boolean(kj, "visible", where, true);
    k.tween = boolean(kj, "tween", where, false);
    return k;
  }

  // Needs the clip's final length and labels, so clip() must have filled both in tl before calling
  // this.
  FrameAction action(const json& aj, const std::string& where, const Timeline& tl) {
    expectObject(aj, where);
    FrameAction a;
    const json* f = field(aj, "frame");
    if (!f) fail(where, "missing \"frame\"");
    a.frame = integer(*f, child(where, "frame"), 1, tl.totalFrames);
    // A missing "do" reads as an empty text and ends in the unknown action error.
    std::string what = text(aj, "do", where, 32);
    if (what == "stop") a.kind = FrameAction::Kind::Stop;
    else if (what == "play") a.kind = FrameAction::Kind::Play;
    else if (what == "gotoAndPlay") a.kind = FrameAction::Kind::GotoAndPlay;
    else if (what == "gotoAndStop") a.kind = FrameAction::Kind::GotoAndStop;
    else fail(child(where, "do"), "unknown action \"" + what + "\" (stop, play, gotoAndPlay, gotoAndStop)");
    if (a.kind == FrameAction::Kind::GotoAndPlay || a.kind == FrameAction::Kind::GotoAndStop) {
      const json* t = field(aj, "target");
      std::string tw = child(where, "target");
      if (!t) fail(where, "missing \"target\" (a frame number or label)");
      // A label is turned into its frame number here, so playback needs no lookup by name. If
      // label "loop" sits on frame 12, a target of "loop" is stored as 12. A numeric target must
      // lie within the clip.
      if (t->is_string()) {
        std::string label = t->get<std::string>();
        auto it = std::find_if(tl.labels.begin(), tl.labels.end(),
                               [&](const FrameLabel& l) { return l.name == label; });
        if (it == tl.labels.end()) fail(tw, "no label \"" + label + "\" in this clip");
        a.target = it->frame;
      } else {
        a.target = integer(*t, tw, 1, tl.totalFrames);
      }
    }
    return a;
  }

  // --- Shape symbols -------------------------------------------------------------------------

  std::vector<ShapeOp> shape(const json& s, const std::string& where) {
    std::vector<ShapeOp> ops;
    const json* draw = field(s, "draw");
    // A shape without "draw" is valid and draws nothing.
    if (!draw) return ops;
    std::string dw = child(where, "draw");
    expectArray(*draw, dw);
    for (std::size_t i = 0; i < draw->size(); ++i) {
      // The limit covers the drawing calls of all shapes in the movie together.
      if (++shapeOps > MovieLimits::maxShapeOps) fail(item(dw, i), "too many drawing calls");
      ops.push_back(shapeOp((*draw)[i], item(dw, i)));
    }
    return ops;
  }

  // {"gradient": "linear", "from": [x, y], "to": [x, y], "stops": [[ratio, colour, alpha?], ...]}
  // or {"gradient": "radial", "center": [x, y], "radius": r, "focus": [x, y], "stops": ...}.
  Gradient gradient(const json& oj, const json& type, const std::string& where) {
    std::string gw = child(where, "gradient");
    if (!type.is_string()) fail(gw, "expected \"linear\" or \"radial\"");
    Gradient g;
    std::string kind = type.get<std::string>();
    // Scratch space for one point at a time; each pair is copied out before the next is read.
    double v[2] = {0, 0};
    if (kind == "linear") {
      g.type = Gradient::Type::Linear;
      const json* from = field(oj, "from");
      const json* to = field(oj, "to");
      if (!from || !to) fail(where, "a linear gradient needs \"from\" and \"to\"");
      numbers(*from, child(where, "from"), v, 2);
      g.x0 = v[0], g.y0 = v[1];
      numbers(*to, child(where, "to"), v, 2);
      g.x1 = v[0], g.y1 = v[1];
    } else if (kind == "radial") {
      g.type = Gradient::Type::Radial;
      const json* center = field(oj, "center");
      if (!center) fail(where, "a radial gradient needs \"center\" and \"radius\"");
      numbers(*center, child(where, "center"), v, 2);
      // The focus starts at the centre and moves only if the file gives one.
      g.cx = g.fx = v[0], g.cy = g.fy = v[1];
      // A missing or negative radius becomes 0, and very large ones are capped.
      g.r = std::clamp(number(oj, "radius", where, 0), 0.0, 100000.0);
      if (const json* focus = field(oj, "focus")) {
        numbers(*focus, child(where, "focus"), v, 2);
        g.fx = v[0], g.fy = v[1];
      }
    } else {
      fail(gw, "expected \"linear\" or \"radial\"");
    }
    const json* stops = field(oj, "stops");
    if (!stops) fail(where, "a gradient needs \"stops\"");
    std::string sw = child(where, "stops");
    expectArray(*stops, sw);
    if (stops->size() < 1 || stops->size() > 16) fail(sw, "expected 1 to 16 stops");
    for (std::size_t i = 0; i < stops->size(); ++i) {
      const json& st = (*stops)[i];
      std::string w = item(sw, i);
      expectArray(st, w);
      if (st.size() < 2 || st.size() > 3) fail(w, "a stop is [ratio, colour] or [ratio, colour, alpha]");
      GradientStop stop;
      stop.ratio = std::clamp(number(st[0], item(w, 0)), 0.0, 1.0);
      stop.color = color(st[1], item(w, 1));
      // A stop with two entries is fully opaque.
      stop.alpha = st.size() == 3 ? std::clamp(number(st[2], item(w, 2)), 0.0, 1.0) : 1.0;
      g.stops.push_back(stop);
    }
    return g;
  }

  // The key that is present decides the kind, and the tests run in a fixed order with the first
  // match winning. An object with both "fill" and "rect" is therefore read as a fill only, so each
  // call needs its own object in the list.
  ShapeOp shapeOp(const json& oj, const std::string& where) {
    expectObject(oj, where);
    ShapeOp op;
    struct PathKind {
      const char* key;
      ShapeOp::Kind kind;
      int count;
      int optional;
    };
    // count is the full number of values and optional how many may be left off the end. No count
    // may exceed 6, the size of ShapeOp::v.
    static const PathKind paths[] = {
        {"rect", ShapeOp::Kind::Rect, 4, 0},       {"roundRect", ShapeOp::Kind::RoundRect, 6, 1},
        {"circle", ShapeOp::Kind::Circle, 3, 0},   {"ellipse", ShapeOp::Kind::Ellipse, 4, 0},
        {"moveTo", ShapeOp::Kind::MoveTo, 2, 0},   {"lineTo", ShapeOp::Kind::LineTo, 2, 0},
        {"curveTo", ShapeOp::Kind::CurveTo, 4, 0}, {"cubicTo", ShapeOp::Kind::CubicTo, 6, 0},
    };
    if (const json* f = field(oj, "fill")) {
      op.kind = ShapeOp::Kind::Fill;
      op.color = color(*f, child(where, "fill"));
      op.alpha = std::clamp(number(oj, "alpha", where, 1), 0.0, 1.0);
      return op;
    }
    if (const json* g = field(oj, "gradient")) {
      op.kind = ShapeOp::Kind::GradientFill;
      op.gradient = std::make_shared<const Gradient>(gradient(oj, *g, where));
      return op;
    }
    // Only the presence of the key counts; its value is not read.
    if (field(oj, "endFill")) {
      op.kind = ShapeOp::Kind::EndFill;
      return op;
    }
    if (const json* l = field(oj, "line")) {
      double thickness = number(*l, child(where, "line"));
      // A negative thickness means no line, and colour and alpha are then not read. Zero is still
      // a line, with thickness 0.
      if (thickness < 0) {
        op.kind = ShapeOp::Kind::NoLine;
        return op;
      }
      op.kind = ShapeOp::Kind::Line;
      op.v[0] = std::min(thickness, 1000.0);
      op.color = color(oj, "color", where, 0);
      op.alpha = std::clamp(number(oj, "alpha", where, 1), 0.0, 1.0);
      return op;
    }
    for (const auto& p : paths) {
      if (const json* v = field(oj, p.key)) {
        op.kind = p.kind;
        numbers(*v, child(where, p.key), op.v, p.count, p.optional);
        // One corner value serves both directions: [0, 0, 100, 50, 8] is stored as if it ended in
        // 8, 8.
        if (p.kind == ShapeOp::Kind::RoundRect && v->size() == 5) op.v[5] = op.v[4];
        return op;
      }
    }
    fail(where, "unknown drawing call (fill, gradient, endFill, line, rect, roundRect, circle, ellipse, "
                "moveTo, lineTo, curveTo, cubicTo)");
  }

  // --- Text symbols --------------------------------------------------------------------------

  TextDef textDef(const json& s, const std::string& where) {
    // Missing fields get the same defaults as TextDef itself.
    TextDef t;
    t.text = text(s, "text", where, MovieLimits::maxTextLength);
    t.width = std::clamp(number(s, "width", where, 100), 0.0, 100000.0);
    t.height = std::clamp(number(s, "height", where, 100), 0.0, 100000.0);
    t.wordWrap = boolean(s, "wordWrap", where, false);
    t.multiline = boolean(s, "multiline", where, false);
    t.embedFonts = boolean(s, "embedFonts", where, false);
    t.selectable = boolean(s, "selectable", where, false);
    t.border = boolean(s, "border", where, false);
    t.background = boolean(s, "background", where, false);
    t.borderColor = color(s, "borderColor", where, 0);
    t.backgroundColor = color(s, "backgroundColor", where, 0xFFFFFF);
    std::string autoSize = text(s, "autoSize", where, 16, "none");
    if (autoSize == "none") t.autoSize = AutoSize::None;
    else if (autoSize == "left") t.autoSize = AutoSize::Left;
    else if (autoSize == "center") t.autoSize = AutoSize::Center;
    else if (autoSize == "right") t.autoSize = AutoSize::Right;
    else fail(child(where, "autoSize"), "expected none, left, center or right");
    if (const json* f = field(s, "format")) {
      std::string fw = child(where, "format");
      expectObject(*f, fw);
      // Format fields are set only when the file gives them, so the others keep the state
      // TextFormat starts with. The fallbacks passed to these readers are thus not used, as each
      // key is known to be present.
      if (field(*f, "font")) t.format.font = name(*f, "font", fw);
      if (field(*f, "size")) t.format.size = std::clamp(number(*f, "size", fw, 12), 0.0, 2000.0);
      if (field(*f, "color")) t.format.color = color(*f, "color", fw, 0);
      if (field(*f, "bold")) t.format.bold = boolean(*f, "bold", fw, false);
      if (field(*f, "italic")) t.format.italic = boolean(*f, "italic", fw, false);
      if (field(*f, "underline")) t.format.underline = boolean(*f, "underline", fw, false);
      // Leading and letter spacing are not clamped like the size, so negative values pass through.
      if (field(*f, "leading")) t.format.leading = number(*f, "leading", fw, 0);
      if (field(*f, "letterSpacing")) t.format.letterSpacing = number(*f, "letterSpacing", fw, 0);
      if (field(*f, "align")) {
        std::string a = text(*f, "align", fw, 16);
        if (a == "left") t.format.align = TextAlign::Left;
        else if (a == "center") t.format.align = TextAlign::Center;
        else if (a == "right") t.format.align = TextAlign::Right;
        else if (a == "justify") t.format.align = TextAlign::Justify;
        else fail(child(fw, "align"), "expected left, center, right or justify");
      }
    }
    return t;
  }

  // --- Bitmap symbols ------------------------------------------------------------------------

  std::shared_ptr<BitmapData> bitmap(const json& s, const std::string& where) {
    // Null means the symbol exists without pixels; serious errors throw instead. If both "png" and
    // "file" are given, "png" is used and "file" is ignored.
    std::string bytes;
    if (const json* png = field(s, "png")) {
      std::string pw = child(where, "png");
      if (!decodeBase64(text(*png, pw, MovieLimits::maxBytes), bytes)) fail(pw, "bad base64 data");
    } else if (const json* file = field(s, "file")) {
      std::string fw = child(where, "file");
      std::string rel = text(*file, fw, 4096);
      std::string path, why;
      // The path is resolved before reading, and whichever step fails leaves its reason in why.
      // The movie still loads without this picture.
      if (!resolveMovieFile(options.baseDir, rel, path, why) || !readMovieFile(path, bytes, why)) {
        movieTrace(options.name, fw + ": " + why + "; the bitmap stays empty");
        return nullptr;
      }
    } else {
      fail(where, "a bitmap needs \"png\" (base64) or \"file\"");
    }
    // Embedded data belongs to the file, so bad data fails it; a file beside the movie that
    // is broken only leaves that bitmap empty.
    bool embedded = field(s, "png") != nullptr;
    // For embedded data this throws and does not return; for a file beside the movie it traces the
    // reason and gives null. Callers return its result so that both cases end the function.
    auto problem = [&](const std::string& why) -> std::shared_ptr<BitmapData> {
      if (embedded) fail(where, why);
      movieTrace(options.name, where + ": " + why + "; the bitmap stays empty");
      return nullptr;
    };
    int w = 0, h = 0;
    std::string why;
    // The dimensions are checked before decodePng runs, so a small file that claims a huge picture
    // is refused before its pixels are unpacked.
    if (!pngSize(bytes, w, h, why)) return problem(why);
    if (w > MovieLimits::maxBitmapSide || h > MovieLimits::maxBitmapSide) {
      return problem("bitmap larger than " + std::to_string(MovieLimits::maxBitmapSide) +
                     " pixels");
    }
    // Multiplied and summed as double, so large sides cannot overflow an int. The total runs over
    // all bitmaps, and passing it fails the movie even when the picture comes from a separate
    // file.
    bitmapPixels += double(w) * h;
    if (bitmapPixels > MovieLimits::maxBitmapPixels) fail(where, "bitmaps too large in total");
    auto data = decodePng(bytes, why);
    if (!data) return problem(why);
    return data;
  }

  // --- Fonts and sounds ----------------------------------------------------------------------

  FontDef font(const std::string& className, const json& fj, const std::string& where) {
    // The font name is required because registerFonts registers under it; the class name is the
    // key in the file.
    expectObject(fj, where);
    FontDef f;
    f.className = className;
    f.fontName = name(fj, "fontName", where);
    if (f.fontName.empty()) fail(where, "missing \"fontName\"");
    f.family = name(fj, "family", where);
    if (const json* file = field(fj, "file")) {
      std::string fw = child(where, "file");
      std::string rel = text(*file, fw, 4096), why;
      // An unusable path is traced and cleared and does not fail the movie, so registerFonts goes
      // straight to the family.
      if (!resolveMovieFile(options.baseDir, rel, f.file, why)) {
        movieTrace(options.name, fw + ": " + why);
        f.file.clear();
      }
    }
    // Tests whether the file names a source, not whether that source worked. A font with only a
    // bad path passes here, and registerFonts later skips it.
    if (f.family.empty() && !field(fj, "file")) fail(where, "a font needs \"family\" or \"file\"");
    return f;
  }

  // Embedded data is decoded now, while for a file only the path is resolved and the contents are
  // not read. "data" wins if both are given.
  SoundDef sound(const std::string& soundName, const json& sj, const std::string& where) {
    expectObject(sj, where);
    SoundDef d;
    d.name = soundName;
    if (const json* data = field(sj, "data")) {
      std::string dw = child(where, "data");
      if (!decodeBase64(text(*data, dw, MovieLimits::maxBytes), d.bytes)) {
        fail(dw, "bad base64 data");
      }
    } else if (const json* file = field(sj, "file")) {
      std::string fw = child(where, "file");
      std::string rel = text(*file, fw, 4096), why;
      if (!resolveMovieFile(options.baseDir, rel, d.file, why)) {
        movieTrace(options.name, fw + ": " + why);
        // The sound stays in the list under its name, with neither a path nor data.
        d.file.clear();
      }
    } else {
      fail(where, "a sound needs \"file\" or \"data\" (base64)");
    }
    return d;
  }
};

// --- Whole-movie checks ----------------------------------------------------------------------

// Resolves keyframe refs to symbol indexes, refuses reference cycles and too deep nesting, and
// bounds how many objects one symbol can build at once.
void checkReferences(MovieData& data) {
  // Runs in two passes: names become indexes first, then a walk over those indexes finds cycles,
  // depth and object counts. Each symbol is finished once, so one placed in many clips is not
  // walked again.
  const int n = static_cast<int>(data.symbols.size());
  for (auto& sym : data.symbols) {
    if (!sym.timeline) continue;
    for (std::size_t li = 0; li < sym.timeline->layers.size(); ++li) {
      for (auto& k : sym.timeline->layers[li].keyframes) {
        // Empty keyframes keep their initial symbol value, which the walk below skips as negative.
        if (k.ref.empty()) continue;
        auto it = data.symbolIndex.find(k.ref);
        if (it == data.symbolIndex.end()) {
          fail("symbols." + sym.name + ".layers[" + std::to_string(li) + "]",
               "keyframe at frame " + std::to_string(k.start) + " places unknown symbol \"" +
                   k.ref + "\"");
        }
        k.symbol = it->second;
      }
    }
  }
  // Depth-first walk without recursion: state 0 new, 1 on the path, 2 done.
  std::vector<int> state(n, 0), depth(n, 1);
  // How many objects one instance of a symbol can hold at once, itself included. Shapes, texts and
  // bitmaps keep the initial 1.
  std::vector<double> weight(n, 1);
  for (int startIndex = 0; startIndex < n; ++startIndex) {
    if (state[startIndex] != 0) continue;
    // A symbol on the path with the position of the next keyframe to look at, so the walk can
    // resume there after a child is done.
    struct Frame {
      int symbol;
      std::size_t layer = 0, key = 0;
    };
    std::vector<Frame> stack{{startIndex}};
    state[startIndex] = 1;
    while (!stack.empty()) {
      // This reference dies when the stack grows, so after the push_back below the loop starts
      // over and fetches it again.
      Frame& f = stack.back();
      const auto& tl = data.symbols[f.symbol].timeline;
      int nextChild = -1;
      while (tl && f.layer < tl->layers.size()) {
        const auto& keys = tl->layers[f.layer].keyframes;
        if (f.key >= keys.size()) {
          ++f.layer, f.key = 0;
          continue;
        }
        // The position moves on before going down into the child; otherwise the same keyframe
        // would be examined again on return.
        int ref = keys[f.key++].symbol;
        if (ref < 0) continue;
        // A symbol still on the path has been reached from inside itself. If A places B and B
        // places A, the walk from A finds A in state 1 while looking at B.
        if (state[ref] == 1) {
          fail("symbols." + data.symbols[f.symbol].name,
               "symbol \"" + data.symbols[ref].name + "\" contains itself");
        }
        if (state[ref] == 0) {
          nextChild = ref;
          break;
        }
      }
      if (nextChild >= 0) {
        // Bounds the path itself, so a long chain is refused before the stack grows past the
        // limit.
        if (static_cast<int>(stack.size()) >= MovieLimits::maxSymbolDepth) {
          fail("symbols." + data.symbols[f.symbol].name,
               "clips nest deeper than " + std::to_string(MovieLimits::maxSymbolDepth));
        }
        state[nextChild] = 1;
        stack.push_back({nextChild});
        continue;
      }
      // All children done: depth and the most objects alive at once below this symbol.
      int s = f.symbol;
      // Only clips have children. All of them are in state 2 by now, so their weights and depths
      // are final.
      if (tl) {
        double total = 1;
        for (const auto& layer : tl->layers) {
          // A layer shows one keyframe at a time, so only its heaviest child counts, while layers
          // add up. If one layer places children of weight 3 and 5 and another a child of weight
          // 2, the clip weighs 1 + 5 + 2 = 8.
          double most = 0;
          for (const auto& k : layer.keyframes) {
            if (k.symbol >= 0) {
              most = std::max(most, weight[k.symbol]);
              depth[s] = std::max(depth[s], depth[k.symbol] + 1);
            }
          }
          total += most;
        }
        weight[s] = total;
        // The stack test above misses children that were already done, since they are not pushed
        // again. A clip placing a finished symbol of depth 5 gets depth 6 here, however short the
        // current path is.
        if (depth[s] > MovieLimits::maxSymbolDepth) {
          fail("symbols." + data.symbols[s].name,
               "clips nest deeper than " + std::to_string(MovieLimits::maxSymbolDepth));
        }
        if (total > MovieLimits::maxInstances) {
          fail("symbols." + data.symbols[s].name, "builds too many objects at once");
        }
      }
      state[s] = 2;
      stack.pop_back();
    }
  }
}

// Any problem throws, so a returned movie has passed all the checks. Size and nesting are tested
// on the raw bytes, before the JSON parser builds anything from them.
std::shared_ptr<MovieData> parse(std::string_view bytes, const MovieParseOptions& options) {
  if (bytes.size() > MovieLimits::maxBytes) fail("", "file too large");
  if (jsonDepth(bytes) > MovieLimits::maxJsonDepth) fail("", "JSON nested too deeply");
  json doc;
  try {
    doc = json::parse(bytes.begin(), bytes.end());
  } catch (const json::exception& e) {
    fail("", std::string("not valid JSON (") + e.what() + ")");
  }
  Reader r{options};
  r.expectObject(doc, "");
  auto data = std::make_shared<MovieData>();
  // Clips share this record, so their trace lines can name the movie.
  data->life->movieName = options.name;
  const json* version = r.field(doc, "version");
  if (!version) fail("", "missing \"version\"");
  data->version = r.integer(*version, "version", 0, std::numeric_limits<int>::max());
  // Tested before the other fields, so a file of another version is refused for its version and
  // not for some field it writes differently.
  if (data->version != 1) {
    fail("version", "version " + std::to_string(data->version) + " is not supported (only 1)");
  }
  // Negative sizes and rates become 0, the same as when the file gives none.
  data->width = std::max(0.0, r.number(doc, "width", "", 0));
  data->height = std::max(0.0, r.number(doc, "height", "", 0));
  data->frameRate = std::clamp(r.number(doc, "frameRate", "", 0), 0.0, 1000.0);

  if (const json* symbols = r.field(doc, "symbols")) {
    r.expectObject(*symbols, "symbols");
    if (symbols->size() > std::size_t(MovieLimits::maxSymbols)) fail("symbols", "too many symbols");
    // The JSON library sorts object keys, so symbol indexes follow name order and not the order in
    // the file.
    for (auto it = symbols->begin(); it != symbols->end(); ++it) {
      std::string where = "symbols." + it.key();
      r.checkName(it.key(), "symbols");
      const json& s = it.value();
      r.expectObject(s, where);
      SymbolDef def;
      def.name = it.key();
      // A symbol without "type" is a clip.
      std::string type = r.text(s, "type", where, 16, "clip");
      if (type == "clip") {
        def.kind = SymbolKind::Clip;
        def.timeline = r.clip(s, def.name, where);
      } else if (type == "shape") {
        def.kind = SymbolKind::Shape;
        def.shape = r.shape(s, where);
      } else if (type == "text") {
        def.kind = SymbolKind::Text;
        def.text = r.textDef(s, where);
      } else if (type == "bitmap") {
        def.kind = SymbolKind::Bitmap;
        def.smoothing = r.boolean(s, "smoothing", where, true);
        def.bitmap = r.bitmap(s, where);
      } else {
        fail(child(where, "type"), "unknown type \"" + type + "\" (clip, shape, text, bitmap)");
      }
      // The index is taken before the push, so it equals the position the symbol is about to get.
      data->symbolIndex.emplace(def.name, static_cast<int>(data->symbols.size()));
      data->symbols.push_back(std::move(def));
    }
  }
  // Must wait until every symbol is in the table, because a keyframe may place a symbol that is
  // read later.
  checkReferences(*data);

  if (const json* fonts = r.field(doc, "fonts")) {
    r.expectObject(*fonts, "fonts");
    if (fonts->size() > 1000) fail("fonts", "too many fonts");
    for (auto it = fonts->begin(); it != fonts->end(); ++it) {
      r.checkName(it.key(), "fonts");
      // Symbols and font classes share one set of names, as exports and Movie::hasDefinition look
      // in both. Sounds are looked up separately and may reuse a name.
      if (data->symbolIndex.count(it.key())) {
        fail(child("fonts", it.key()), "a symbol has the same name");
      }
      data->fonts.push_back(r.font(it.key(), it.value(), child("fonts", it.key())));
    }
  }
  if (const json* sounds = r.field(doc, "sounds")) {
    r.expectObject(*sounds, "sounds");
    if (sounds->size() > 10000) fail("sounds", "too many sounds");
    for (auto it = sounds->begin(); it != sounds->end(); ++it) {
      r.checkName(it.key(), "sounds");
      data->sounds.push_back(r.sound(it.key(), it.value(), child("sounds", it.key())));
    }
  }
  // Read after symbols and fonts, since an export may name either and must exist.
  if (const json* exports = r.field(doc, "exports")) {
    r.expectArray(*exports, "exports");
    for (std::size_t i = 0; i < exports->size(); ++i) {
      std::string w = item("exports", i);
      std::string n = r.text((*exports)[i], w, MovieLimits::maxNameLength);
      bool isFont = std::any_of(data->fonts.begin(), data->fonts.end(),
                                [&](const FontDef& f) { return f.className == n; });
      if (!data->symbolIndex.count(n) && !isFont) fail(w, "no symbol or font \"" + n + "\"");
      // A repeated export is dropped without an error, and the first one keeps its place.
      if (std::find(data->exports.begin(), data->exports.end(), n) == data->exports.end()) {
        data->exports.push_back(n);
      }
    }
  }
  if (const json* root = r.field(doc, "root")) {
    data->root = r.text(*root, "root", MovieLimits::maxNameLength);
    // An absent root leaves the name empty and Movie::root() then gives null. A root that is given
    // must be a clip, which is what the cast in Movie::root() expects.
    const SymbolDef* def = data->find(data->root);
    if (!def) fail("root", "no symbol \"" + data->root + "\"");
    if (def->kind != SymbolKind::Clip) fail("root", "\"" + data->root + "\" is not a clip");
  }
  // Timelines find the symbols they place through the content.
  for (auto& sym : data->symbols) {
    // Done once everything has passed, so a timeline is not linked to content that is then
    // refused. Symbols other than clips have no timeline.
    if (sym.timeline) sym.timeline->data = data;
  }
  return data;
}

}  // namespace

// Turns the exceptions used inside this file into a result. On failure the data stays null,
// because the assignment is not reached, and error holds the message; on success error stays
// empty.
MovieParseResult parseMovie(std::string_view bytes, const MovieParseOptions& options) {
  MovieParseResult result;
  try {
    result.data = parse(bytes, options);
  } catch (const ParseError& e) {
    result.error = e.message;
  } catch (const std::exception& e) {
    // Allocation failure or a library error: still an error message, never a crash.
    result.error = std::string("cannot read the movie (") + e.what() + ")";
  }
  return result;
}

}  // namespace plat
