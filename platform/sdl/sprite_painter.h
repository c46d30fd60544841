#pragma once
#include <vector>

#include "platform/assets.h"

// A picture made from a sprite's description, in straight (not premultiplied)
// RGBA, row by row from the top left.
struct Picture {
  int width = 0;
  int height = 0;
  // Texels at each edge that keep their size when the picture is stretched
  // (corners of a rounded shape); 0: the picture stretches as a whole.
  int border = 0;
  std::vector<Color32> pixels;
  Color32 At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// Paints the sprite's style in its colour at its pixel size (kept between
// 8 and 1024 texels a side). Transparent texels keep the nearby colour so that
// filtering at the edges does not darken them.
Picture PaintSprite(const Sprite& sprite);

// The texel at (x, y) of the sprite's picture, worked out on its own where
// PaintSprite may copy it from a neighbour: for checking the picture.
Color32 PaintTexel(const Sprite& sprite, int x, int y);
