// Layout check and stage dump: one walk of the display list in drawing order collects what is
// shown (texts, opaque drawings), then each text is held against its box, the stage, the other
// texts and the app's ids.
#include "platform/host/layout_check.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "platform/display/bitmap.h"
#include "platform/display/container.h"
#include "platform/display/display_object.h"
#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"

namespace plat::host {
namespace {

// One shown object, in drawing order.
struct Shown {
  const DisplayObject* object = nullptr;
  std::string path;
  Rect bounds;          // stage bounds of what shows, clipped by the windows above it
  Rect view;            // the stage, cut by every scroll window and mask above the object
  bool clipped = false; // some scroll window or mask lies above it
  double alpha = 1;     // its own alpha times its ancestors'
  int order = 0;        // drawing order
};

std::string kindName(const DisplayObject& o) {
  switch (o.kind()) {
    case DisplayKind::Shape: return "shape";
    case DisplayKind::Bitmap: return "bitmap";
    case DisplayKind::Text: return "text";
    case DisplayKind::Container:
    case DisplayKind::Other: break;
  }
  if (dynamic_cast<const MovieClip*>(&o)) return "movieclip";
  if (dynamic_cast<const Sprite*>(&o)) return "sprite";
  if (dynamic_cast<const DisplayObjectContainer*>(&o)) return "container";
  return "object";
}

std::string fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", std::round(v));
  return buf;
}

std::string fmtRect(const Rect& r) {
  return fmt(r.x) + "," + fmt(r.y) + " " + fmt(r.width) + "x" + fmt(r.height);
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\n' || c == '\r') out += "\\n";
    else if (c == '"') out += "\\\"";
    else out += c;
  }
  return out + "\"";
}

std::string trimmed(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Whether an object's own drawing hides what lies under it: a bitmap, or vector drawing whose
// fills are all solid colours at full alpha.
bool drawsOpaque(const DisplayObject& o) {
  if (o.kind() == DisplayKind::Bitmap) return true;
  const Graphics* g = nullptr;
  if (auto* shape = dynamic_cast<const Shape*>(&o)) g = &shape->graphics();
  else if (auto* sprite = dynamic_cast<const Sprite*>(&o)) g = &sprite->graphics();
  if (!g) return false;
  bool anyFill = false;
  for (const auto& c : g->commands()) {
    if (c.kind != GraphicsCommand::Kind::BeginFill) continue;
    if (c.fill.bitmap || c.fill.alpha < 0.99) return false;
    anyFill = true;
  }
  return anyFill;
}

// The walk of the display list: every shown object in drawing order, and the names of every
// object on the stage (hidden ones too).
class Walk {
 public:
  explicit Walk(const Stage& stage)
      : stageRect_{0, 0, double(stage.stageWidth()), double(stage.stageHeight())} {
    visit(stage, "", stageRect_, false, 1.0, true);
  }

  std::vector<Shown> shown;
  std::set<std::string> names;

 private:
  void visit(const DisplayObject& o, const std::string& path, Rect view, bool clipped,
             double alpha, bool isStage) {
    if (!o.name().empty()) names.insert(o.name());
    auto* container = dynamic_cast<const DisplayObjectContainer*>(&o);
    bool hidden = !isStage && (!o.visible() || o.isMask() || alpha * o.alpha() <= kShownAlpha);
    if (hidden) {
      collectNames(container);
      return;
    }
    if (!isStage) {
      alpha *= o.alpha();
      Matrix toStage = o.concatenatedMatrix();
      if (o.scrollRect()) {
        view = view.intersection(toStage.transformRect(*o.scrollRect()));
        clipped = true;
      }
      if (o.mask()) {
        view = view.intersection(o.mask()->getVisibleGlobalBounds());
        clipped = true;
      }
      Rect bounds = o.getVisibleGlobalBounds().intersection(view);
      if (bounds.isEmpty() && o.kind() != DisplayKind::Container) {
        collectNames(container);
        return;
      }
      shown.push_back({&o, path, bounds, view, clipped, alpha, int(shown.size())});
    }
    if (!container) return;
    for (const auto& child : container->children()) {
      std::string name = child->name().empty() ? "[" + kindName(*child) + "]" : child->name();
      visit(*child, path.empty() ? name : path + "." + name, view, clipped, alpha, false);
    }
  }

  void collectNames(const DisplayObjectContainer* c) {
    if (!c) return;
    for (const auto& child : c->children()) {
      if (!child->name().empty()) names.insert(child->name());
      collectNames(dynamic_cast<const DisplayObjectContainer*>(child.get()));
    }
  }

  Rect stageRect_;
};

bool contains(const Rect& outer, const Rect& inner) {
  return inner.x >= outer.x - kLayoutSlack && inner.y >= outer.y - kLayoutSlack &&
         inner.right() <= outer.right() + kLayoutSlack &&
         inner.bottom() <= outer.bottom() + kLayoutSlack;
}

// Whether an opaque drawing made after the object at `order` covers the area.
bool coveredAfter(const std::vector<Shown>& shown, int order, const Rect& area) {
  for (std::size_t i = std::size_t(order) + 1; i < shown.size(); ++i) {
    const Shown& s = shown[i];
    if (s.alpha >= 0.99 && drawsOpaque(*s.object) && contains(s.bounds, area)) return true;
  }
  return false;
}

// A text that is shown, with where its letters are drawn on the stage.
struct ShownText {
  const Shown* at;
  const TextField* field;
  std::string text;
  Rect drawn;     // the laid-out text cut by its box and the view, in stage space
  Rect offStage;  // where the text is drawn when it runs off the stage, else empty
};

// Whether one text draws some of the other's words over them (a highlight of a phrase, a
// shadow): its text is part of the other's and it lies within the other's letters.
bool sameWords(const ShownText& a, const ShownText& b) {
  const ShownText& inner = a.text.size() <= b.text.size() ? a : b;
  const ShownText& outer = &inner == &a ? b : a;
  if (outer.text.find(inner.text) == std::string::npos) return false;
  constexpr double kShadowOffset = 4;
  Rect grown{outer.drawn.x - kShadowOffset, outer.drawn.y - kShadowOffset,
             outer.drawn.width + 2 * kShadowOffset, outer.drawn.height + 2 * kShadowOffset};
  return contains(grown, inner.drawn);
}

}  // namespace

std::vector<std::string> dumpStage(const Stage& stage) {
  Walk walk(stage);
  std::vector<std::string> lines;
  for (const Shown& s : walk.shown) {
    std::string line = s.path + " " + kindName(*s.object) + " " + fmtRect(s.bounds);
    if (auto* t = dynamic_cast<const TextField*>(s.object)) {
      line += " box " + fmt(t->fieldWidth()) + "x" + fmt(t->fieldHeight()) + " " +
              quoted(t->text());
      if (int unknown = t->unknownGlyphCount(); unknown > 0)
        line += " missing-glyphs " + std::to_string(unknown);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> layoutFaults(const Stage& stage, const LayoutWords& words) {
  Walk walk(stage);
  const Rect stageRect{0, 0, double(stage.stageWidth()), double(stage.stageHeight())};
  std::set<std::string> ids(words.ids.begin(), words.ids.end());
  std::set<std::string> peopleTexts(words.texts.begin(), words.texts.end());
  std::vector<ShownText> texts;
  for (const Shown& s : walk.shown) {
    auto* t = dynamic_cast<const TextField*>(s.object);
    if (!t) continue;
    std::string text = trimmed(t->text());
    if (text.empty()) continue;
    Rect box{0, 0, t->fieldWidth(), t->fieldHeight()};
    Rect onStage = t->concatenatedMatrix().transformRect(t->textBounds().intersection(box));
    // A scroll window or mask cuts the text where it wants; the stage's edge should not.
    Rect drawn = onStage.intersection(s.view);
    bool offStage = !contains(stageRect, s.clipped ? drawn : onStage);
    if (drawn.isEmpty() || coveredAfter(walk.shown, s.order, drawn)) continue;
    texts.push_back({&s, t, text, drawn, offStage ? onStage : Rect{}});
  }

  std::vector<std::string> faults;
  auto fault = [&](const ShownText& t, const std::string& what) {
    faults.push_back(t.at->path + " " + quoted(t.text) + ": " + what);
  };
  for (const ShownText& t : texts) {
    const TextField& f = *t.field;
    Rect laid = f.textBounds();
    // The box clips its text: letters past its edges are cut off.
    const struct {
      const char* edge;
      double past;
    } edges[] = {{"left", -laid.x}, {"right", laid.right() - f.fieldWidth()},
                 {"top", -laid.y}, {"bottom", laid.bottom() - f.fieldHeight()}};
    for (const auto& e : edges) {
      if (e.past > kLayoutSlack)
        fault(t, std::string("the text is cut at the ") + e.edge + " of its " +
                     fmt(f.fieldWidth()) + "x" + fmt(f.fieldHeight()) + " box (" + fmt(e.past) +
                     " px of its letters)");
    }
    if (!t.offStage.isEmpty())
      fault(t, "the text runs off the stage (drawn at " + fmtRect(t.offStage) + ")");
    if (!peopleTexts.count(t.text) &&
        (ids.count(t.text) || walk.names.count(t.text) ||
         (words.isSymbol && words.isSymbol(t.text))))
      fault(t, "the text is an internal id, not a text for people");
    if (int unknown = f.unknownGlyphCount(); unknown > 0)
      fault(t, std::to_string(unknown) + " glyph(s) drawn from the missing-glyph box");
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      Rect overlap = texts[i].drawn.intersection(texts[j].drawn);
      if (overlap.width <= kLayoutSlack || overlap.height <= kLayoutSlack) continue;
      if (coveredAfter(walk.shown, texts[i].at->order, overlap)) continue;
      if (sameWords(texts[i], texts[j])) continue;
      fault(texts[i], "overlaps " + texts[j].at->path + " " + quoted(texts[j].text) + " at " +
                          fmtRect(overlap));
    }
  }
  return faults;
}

}  // namespace plat::host
