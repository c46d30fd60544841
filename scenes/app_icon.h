#pragma once
#include <cstdint>
#include <vector>

class Assets;

// The app's icon for home screens: a corner of the board with two placed
// blocks, in the game's own colours, `size` pixels square. Everything that
// matters sits inside the middle 60%, so a launcher may crop it to any shape.
// `assets` must hold the game's pictures. PNG bytes.
std::vector<uint8_t> MakeAppIcon(const Assets& assets, int size);
