/*
 * Holds the table of block shapes and turns an entry into squares relative to its anchor.
 * TemplateSquares has ShapeCells lay the shape out in the middle of an imagined board, then shifts
 * the result so that the anchor becomes (0, 0) and moves it to the front.
 */
#include "board/rules/block_catalog.h"

#include <algorithm>
#include <limits>

// A row's position is its blockID, so inserting or reordering rows renumbers the templates after
// them. The end of the list also matters to TemplateLimit: with these 32 entries, a score below
// 300 leaves out 24 to 31, and one from 300 to 499 leaves out 28 to 31.
const std::vector<BlockShape>& BlockCatalog() {
  static const std::vector<BlockShape> catalog = {
      {{"box", "2"}, 4, "box2"},                       // 0
      {{"line", "horizontal"}, 1, "dot"},              // 1
      {{"line", "vertical"}, 2, "line2"},              // 2
      {{"line", "horizontal"}, 3, "line3"},            // 3
      {{"line", "horizontal"}, 4, "line4"},            // 4
      {{"l", "bottom-right", "2", "1"}, 3, "smallL"},  // 5
      {{"l", "top-right", "2", "1"}, 3, "smallL"},     // 6
      {{"l", "top-left", "2", "1"}, 3, "smallL"},      // 7
      {{"l", "bottom-left", "2", "1"}, 3, "smallL"},   // 8
      {{"l", "bottom-right", "3", "2"}, 5, "bigL"},    // 9
      {{"l", "top-right", "3", "2"}, 5, "bigL"},       // 10
      {{"l", "top-left", "3", "2"}, 5, "bigL"},        // 11
      {{"l", "bottom-left", "3", "2"}, 5, "bigL"},     // 12
      {{"l", "bottom-right", "3", "1"}, 4, "L4"},      // 13
      {{"l", "top-right", "2", "2"}, 4, "L4"},         // 14
      {{"l", "top-left", "3", "1"}, 4, "L4"},          // 15
      {{"l", "bottom-left", "2", "2"}, 4, "L4"},       // 16
      {{"z", "horizontal", "left"}, 4, "Z"},           // 17
      {{"z", "horizontal", "right"}, 4, "S"},          // 18
      {{"line", "horizontal"}, 2, "line2"},            // 19
      {{"z", "vertical", "bottom"}, 4, "Z"},           // 20
      {{"z", "vertical", "top"}, 4, "S"},              // 21
      {{"line", "vertical"}, 3, "line3"},              // 22
      {{"line", "vertical"}, 1, "dot"},                // 23
      {{"line", "vertical"}, 4, "line4"},              // 24
      {{"line", "horizontal"}, 5, "line5"},            // 25
      {{"line", "vertical"}, 5, "line5"},              // 26
      {{"box", "3"}, 9, "box3"},                       // 27
      {{"triangle", "left"}, 3, "T"},                  // 28
      {{"triangle", "top"}, 3, "T"},                   // 29
      {{"triangle", "right"}, 3, "T"},                 // 30
      {{"triangle", "bottom"}, 3, "T"},                // 31
  };
  return catalog;
}

std::vector<Cell> TemplateSquares(const BlockShape& shape) {
  // Neither a square nor a bound test reaches further from the anchor than the
  // square count, so a board of twice that around the anchor always fits it.
  const int reach = SquareCount(shape.type, shape.totalBlocks);
  // Zero means the descriptor names no shape. The upper limit keeps `side` and the coordinates of
  // the layout within int.
  if (reach == 0 || reach > std::numeric_limits<int>::max() / 4) return {};
  // A horizontal line of 3 has reach 3 and side 7. Anchored at (3, 3) it covers columns 5, 4 and
  // 3, which become the offsets (0, 2), (0, 1) and (0, 0).
  const int side = 2 * reach + 1;
  std::vector<Cell> squares = ShapeCells(shape.type, shape.totalBlocks, reach, reach, side, side);
  for (Cell& square : squares) square = {square.row - reach, square.col - reach};
  auto anchor = std::find(squares.begin(), squares.end(), Cell{0, 0});
  // Rotating, unlike a swap, keeps the other squares in layout order: the line of 3 ends as (0,
  // 0), (0, 2), (0, 1).
  if (anchor != squares.end()) std::rotate(squares.begin(), anchor, anchor + 1);
  return squares;
}
