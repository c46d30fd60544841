#include "scenes/app_icon.h"

#include <algorithm>
#include <string>

#include "platform/assets.h"
#include "shell/block_colors.h"

namespace {
constexpr int CELLS = 4;
// Which cells hold a block, and which colour of the block list: an L and a square.
constexpr int LAYOUT[CELLS][CELLS] = {{1, 0, 0, 0}, {1, 0, 3, 3}, {1, 1, 3, 3}, {0, 0, 0, 0}};

Color32 ColorOf(const Assets& assets, const std::string& name) {
  const Sprite* sprite = assets.FindSprite(name);
  return sprite ? sprite->color : Color32{};
}
}  // namespace

std::vector<Color32> DrawAppIcon(const Assets& assets, int size, IconPurpose purpose) {
  if (size < CELLS * 4) return {};
  std::vector<Color32> pixels(size_t(size) * size_t(size), ColorOf(assets, "Background"));
  // A square of side 54% has its corners 38% from the middle, inside the safe circle's 40%.
  int grid = size * (purpose == IconPurpose::Maskable ? 54 : 60) / 100;
  int cell = grid / CELLS;
  int gap = std::max(1, cell / 12);
  int origin = (size - cell * CELLS) / 2;
  const std::vector<std::string>& colors = BlockColorNames();
  for (int row = 0; row < CELLS; ++row)
    for (int col = 0; col < CELLS; ++col) {
      int kind = LAYOUT[row][col];
      Color32 color = kind ? ColorOf(assets, colors[size_t(kind) % colors.size()]) : ColorOf(assets, "Cell");
      for (int y = origin + row * cell + gap; y < origin + (row + 1) * cell - gap; ++y)
        for (int x = origin + col * cell + gap; x < origin + (col + 1) * cell - gap; ++x)
          pixels[size_t(y) * size_t(size) + size_t(x)] = color;
    }
  return pixels;
}
