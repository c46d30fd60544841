#pragma once
#include <vector>

#include "platform/math.h"

class Assets;

// The app's icon for home screens: a corner of the board with two placed
// blocks, in the game's own colours, `size` pixels square. Everything that
// matters sits inside the middle 60%, so a launcher may crop it to any shape.
// `assets` must hold the game's pictures. `size` rows of `size` pixels, top
// row first; empty for a size too small to show the blocks.
std::vector<Color32> DrawAppIcon(const Assets& assets, int size);
