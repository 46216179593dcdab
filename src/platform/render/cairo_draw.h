// Internal to render/: drawing display objects with Cairo (vector replay of Graphics, text,
// bitmaps, whole subtrees with scroll windows, masks, alpha and blur), and the tree geometry
// helpers the compositor shares with it. Not a public platform header.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <unordered_set>

#include "platform/display/display_object.h"
#include "platform/display/graphics.h"

namespace plat::render {

using MaskSet = std::unordered_set<const DisplayObject*>;

// Objects that serve as another object's mask within root's subtree (they are not drawn in
// their own place).
MaskSet collectMasks(const DisplayObject& root);

// Maps an object's content (its drawing and children) to its own space: the scroll window's
// offset, or identity.
Matrix scrollShift(const DisplayObject& o);
// Maps obj's own space to root's own space (through every ancestor's transform and scroll
// window). When root is not an ancestor, goes through both trees' top spaces.
Matrix localToRootLocal(const DisplayObject& obj, const DisplayObject& root);

// Bounds of o's visible drawing and children, where m maps o's own space to the target;
// scroll windows clip. Masks and filters are not counted (callers pad for blur).
Rect subtreeBounds(const DisplayObject& o, const Matrix& m, const MaskSet& masks);

// The Graphics commands of a shape or sprite, or null.
const Graphics* graphicsOf(const DisplayObject& o);

// Replays recorded drawing commands into cr (in cr's current user space).
void drawGraphics(cairo_t* cr, const Graphics& g, bool smoothing);
// Draws a leaf's own content (graphics, text, bitmap) in cr's user space. False when it draws
// nothing.
bool drawContent(cairo_t* cr, const DisplayObject& o, bool smoothing);
// Whether o draws anything of its own (not counting children), and the bounds of that drawing
// in o's content space.
bool hasContent(const DisplayObject& o);
Rect ownBounds(const DisplayObject& o);

// Draws o (and its children) with m mapping o's own space to cr's device space, as the root of
// the drawing: o's own alpha and visibility are ignored (its filters, mask and scroll window
// apply). masks lists the objects that are drawn only as masks.
void drawTree(cairo_t* cr, const DisplayObject& o, const Matrix& m, bool smoothing,
              const MaskSet& masks);

// Box blur of an ARGB32 image surface in place: sizes in pixels, quality = passes. Beyond the
// edges lie transparent pixels, or copies of the edge pixels (clampEdges).
void boxBlur(cairo_surface_t* image, double blurX, double blurY, int quality,
             bool clampEdges = false);

inline cairo_matrix_t toCairo(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }
inline Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
inline Matrix scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }

}  // namespace plat::render
