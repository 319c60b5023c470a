#pragma once
// Where quads land on the target, shared by every renderer so that all draw the same picture.
//
// Where an upright quad lands as a rectangle copy: the software renderer's placement, which every
// renderer follows so that all draw the same picture. The picture's edges are rounded to whole
// pixels (a pixel belongs to the picture when its centre does, halves away from zero), a picture
// drawn at its own size keeps that size, and the texels are whole ones of the picture. Quads that
// are turned or sheared, show part of a texel, or are too large for a copy are no copy: they are
// drawn as they are, as triangles.
#include "pw/render.h"

#include <optional>

namespace pw {

struct UprightCopy {
  bool empty = false;  // off the target or no texel at all: nothing to draw
  // The exact rectangle in pixels, rows from the top.
  float left = 0, top = 0, width = 0, height = 0;
  // The texels copied (0, 0, 1, 1 without a picture).
  int src_x = 0, src_y = 0, src_w = 1, src_h = 1;
  // The whole pixels covered, rows from the top; a width or height of 0 or less covers none.
  int dst_x = 0, dst_y = 0, dst_w = 0, dst_h = 0;
  bool scaled = false;
  bool flip_x = false, flip_y = false;  // mirrored left to right, top to bottom
};

// Whether every corner and texture coordinate is a finite number (others are not drawn).
bool finite_quad(const Quad& q);

// `picture_w` x `picture_h` is the picture's size (0 x 0 without one); `window_height` turns engine
// rows (from the bottom) into rows from the top; the target is `target_w` x `target_h` pixels.
std::optional<UprightCopy> upright_copy(const Quad& q, int picture_w, int picture_h, float window_height,
                                        float target_w, float target_h);

}  // namespace pw
