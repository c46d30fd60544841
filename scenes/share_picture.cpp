/*
 * Paints the share image straight into a pixel buffer, back to front: background, board frame,
 * then one tile for each cell. Later fills overwrite earlier ones, so the order matters.
 */
#include "scenes/share_picture.h"

#include <string>

#include "platform/assets.h"
#include "scenes/game_assets.h"

namespace {
constexpr int SIZE = SharePicture::SIZE;
constexpr int BOARD_CELLS = 10;
constexpr int MARGIN = 36;
// (512 - 72) / 10 gives 44 pixels a cell, so the board spans 36 to 476 with equal margins.
constexpr int CELL = (SIZE - 2 * MARGIN) / BOARD_CELLS;
constexpr int GAP = 4;

Color32 ColorOf(const Assets& assets, const std::string& name) {
  const Sprite* sprite = assets.FindSprite(name);
  return sprite ? sprite->color : Color32{};
}

// Which cells hold a block: the lower rows nearly full, each missing one cell,
// so the picture reads as a game about to clear them.
bool IsFilled(int row, int col) { return row >= 5 && col != (row * 3) % BOARD_CELLS; }

// No clipping: the rectangle must lie wholly inside the picture.
void FillRect(std::vector<Color32>& pixels, int left, int top, int width, int height, Color32 color) {
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) pixels[size_t(y) * SIZE + size_t(x)] = color;
}
}  // namespace

SharePicture DrawSharePicture(const Assets& assets) {
  std::vector<Color32> pixels(size_t(SIZE) * SIZE, ColorOf(assets, "Background"));
  FillRect(pixels, MARGIN - GAP, MARGIN - GAP, CELL * BOARD_CELLS + 2 * GAP, CELL * BOARD_CELLS + 2 * GAP,
           ColorOf(assets, "BoardFrame"));
  const std::vector<std::string>& colors = BlockColorNames();
  for (int row = 0; row < BOARD_CELLS; ++row)
    for (int col = 0; col < BOARD_CELLS; ++col) {
      // Row 5 leaves column 5 empty, row 6 column 8. Filled cells change colour every three
      // columns, and the pattern shifts by one each row.
      Color32 color = IsFilled(row, col) ? ColorOf(assets, colors[size_t(row + col / 3) % colors.size()])
                                         : ColorOf(assets, "Cell");
      FillRect(pixels, MARGIN + col * CELL + GAP / 2, MARGIN + row * CELL + GAP / 2, CELL - GAP, CELL - GAP, color);
    }
  return {std::move(pixels)};
}
