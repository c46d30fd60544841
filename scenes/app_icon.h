#pragma once
#include <vector>

#include "platform/math.h"

class Assets;

// How a launcher shows the icon: as drawn, or cut to a shape of its own.
enum class IconPurpose { Any, Maskable };

// The app's icon for home screens: a corner of the board with two placed
// blocks, in the game's own colours, `size` pixels square, on a background
// that reaches every edge. As drawn, the blocks fill the middle 60%; for a
// launcher's mask they sit wholly inside the circle of 80% of the width that
// every mask keeps. `assets` must hold the game's pictures. `size` rows of
// `size` pixels, top row first; empty for a size too small to show the blocks.
std::vector<Color32> DrawAppIcon(const Assets& assets, int size, IconPurpose purpose);
