// GL backend: outlines of text bitmaps.
// Implements: a label's rim, its glyphs' coverage grown by a disc, computed once when the label's texture is made.
// Limits: radii up to kMaxRadius texels. Depends on nothing.
//
// Deliberately done here rather than in the text shader: sampling a ring of points round every fragment cost the
// software driver more than the rest of the interface together, every frame, for a rim that only changes with the text.

#pragma once

#include "engine/backends/gl/text_rasterizer.h"

namespace engine {

inline constexpr float kMaxOutlineRadius = 64.0f;

// The texels added on every side of a bitmap outlined at `radius`.
int OutlinePadding(float radius);

// `glyphs` grown by OutlinePadding(radius) transparent texels on every side, its alpha the glyphs' coverage as
// before and its red the rim: the most coverage within `radius` texels (a disc) of each texel. A radius of 0 or less
// returns the bitmap unchanged.
TextBitmap WithOutline(const TextBitmap& glyphs, float radius);

}  // namespace engine
