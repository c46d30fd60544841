/*
 * Lays a shape out at every anchor in advance, so later questions become table lookups; the cell
 * lists share one vector, which orderStart cuts into slices.
 */
#include "board/rules/shape_masks.h"

ShapeMasks::ShapeMasks(const std::vector<std::string>& type, int count) : type(type), count(count) {
  for (int anchor = 0; anchor < BOARD_CELLS; ++anchor) {
    orderStart[anchor] = uint16_t(order.size());
    for (const Cell& cell : ShapeCells(type, count, anchor / BOARD_SIDE, anchor % BOARD_SIDE, BOARD_SIDE, BOARD_SIDE)) {
      masks[anchor] = masks[anchor] | CellMask::Of(cell.row, cell.col);
      order.push_back(uint8_t(cell.row * BOARD_SIDE + cell.col));
    }
    if (masks[anchor].None()) continue;
    // The first fitting anchor supplies the offsets for all.
    if (anchors.None())
      for (CellMask rest = masks[anchor]; rest.Any(); rest = rest.WithoutFirst())
        offsets[squares++] = int8_t(rest.First() - anchor);
    anchors = anchors | CellMask::OfIndex(anchor);
  }
  // Closing entry: it gives the last anchor's slice an end.
  orderStart[BOARD_CELLS] = uint16_t(order.size());
}

std::span<const uint8_t> ShapeMasks::OrderAt(int row, int col) const {
  int anchor = row * BOARD_SIDE + col;
  return std::span<const uint8_t>(order).subspan(orderStart[anchor], orderStart[anchor + 1] - orderStart[anchor]);
}
