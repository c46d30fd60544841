#pragma once
#include <vector>

#include "platform/math.h"

class Assets;

// The picture a share carries: a board in the game's own colours, with a few
// lines nearly complete. `assets` must hold the game's pictures.
struct SharePicture {
  static constexpr int SIZE = 512;  // pixels, both ways
  std::vector<Color32> pixels;      // SIZE rows of SIZE, top row first
};
SharePicture DrawSharePicture(const Assets& assets);
