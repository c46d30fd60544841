/*
 * Holds the fixed table of block templates and turns a template's descriptor into square offsets
 * around its anchor. An entry's position in the table is its blockID, the number that holders and
 * saved sessions carry. TemplateSquares lays the shape out on a board made large enough for it,
 * then subtracts the anchor's position.
 */
#include "board/rules/block_catalog.h"

#include <algorithm>
#include <limits>

#include "board/rules/deal_tiers.h"

const std::vector<BlockShape>& BlockCatalog() {
  // Each template's last field is the score from which it is dealt.
  constexpr int MIDDLE = DealTiers::MIDDLE_SCORE, TOP = DealTiers::TOP_SCORE;
  // Built once, on the first call. Moving or inserting an entry changes what a saved blockID
  // means, and the order within a group is also the order of turning. Members of a group may open
  // at different scores: line4 has 4 from the start and 24 from MIDDLE.
  static const std::vector<BlockShape> catalog = {
      {{"box", "2"}, 4, "box2", 0},                           // 0
      {{"line", "horizontal"}, 1, "dot", 0},                  // 1
      {{"line", "vertical"}, 2, "line2", 0},                  // 2
      {{"line", "horizontal"}, 3, "line3", 0},                // 3
      {{"line", "horizontal"}, 4, "line4", 0},                // 4
      {{"l", "bottom-right", "2", "1"}, 3, "smallL", 0},      // 5
      {{"l", "top-right", "2", "1"}, 3, "smallL", 0},         // 6
      {{"l", "top-left", "2", "1"}, 3, "smallL", 0},          // 7
      {{"l", "bottom-left", "2", "1"}, 3, "smallL", 0},       // 8
      {{"l", "bottom-right", "3", "2"}, 5, "bigL", 0},        // 9
      {{"l", "top-right", "3", "2"}, 5, "bigL", 0},           // 10
      {{"l", "top-left", "3", "2"}, 5, "bigL", 0},            // 11
      {{"l", "bottom-left", "3", "2"}, 5, "bigL", 0},         // 12
      {{"l", "bottom-right", "3", "1"}, 4, "L4", 0},          // 13
      {{"l", "top-right", "2", "2"}, 4, "L4", 0},             // 14
      {{"l", "top-left", "3", "1"}, 4, "L4", 0},              // 15
      {{"l", "bottom-left", "2", "2"}, 4, "L4", 0},           // 16
      {{"z", "horizontal", "left"}, 4, "Z", 0},               // 17
      {{"z", "horizontal", "right"}, 4, "S", 0},              // 18
      {{"line", "horizontal"}, 2, "line2", 0},                // 19
      {{"z", "vertical", "bottom"}, 4, "Z", 0},               // 20
      {{"z", "vertical", "top"}, 4, "S", 0},                  // 21
      {{"line", "vertical"}, 3, "line3", 0},                  // 22
      {{"line", "vertical"}, 1, "dot", 0},                    // 23
      {{"line", "vertical"}, 4, "line4", MIDDLE},             // 24
      {{"line", "horizontal"}, 5, "line5", MIDDLE},           // 25
      {{"line", "vertical"}, 5, "line5", MIDDLE},             // 26
      {{"box", "3"}, 9, "box3", MIDDLE},                      // 27
      {{"triangle", "left"}, 3, "T", TOP},                    // 28
      {{"triangle", "top"}, 3, "T", TOP},                     // 29
      {{"triangle", "right"}, 3, "T", TOP},                   // 30
      {{"triangle", "bottom"}, 3, "T", TOP},                  // 31
  };
  return catalog;
}

std::vector<Cell> TemplateSquares(const BlockShape& shape) {
  // Neither a square nor a bound test reaches further from the anchor than the
  // square count, so a board of twice that around the anchor always fits it.
  const int reach = SquareCount(shape.type, shape.totalBlocks);
  // No squares means no shape. The upper bound keeps 2 * reach + 1 within an int.
  if (reach == 0 || reach > std::numeric_limits<int>::max() / 4) return {};
  const int side = 2 * reach + 1;
  // The anchor sits in the middle: a reach of 4 gives a side of 9 and an anchor at (4, 4), so a
  // square at (4, 6) becomes (0, 2) below.
  std::vector<Cell> squares = ShapeCells(shape.type, shape.totalBlocks, reach, reach, side, side);
  for (Cell& square : squares) square = {square.row - reach, square.col - reach};
  auto anchor = std::find(squares.begin(), squares.end(), Cell{0, 0});
  // Brings the anchor to the front and keeps the order of the rest: (-1, 0), (0, 0), (1, 0)
  // becomes (0, 0), (-1, 0), (1, 0).
  if (anchor != squares.end()) std::rotate(squares.begin(), anchor, anchor + 1);
  return squares;
}
