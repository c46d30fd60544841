#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "board/rules/cell_mask.h"

// A shape descriptor laid out once at every anchor cell of the board: the
// cells it covers there as a mask, and in the order the fit test lists them.
class ShapeMasks {
 public:
  ShapeMasks() = default;  // names no shape: it fits nowhere
  ShapeMasks(const std::vector<std::string>& type, int count);

  const std::vector<std::string>& Type() const { return type; }
  int Count() const { return count; }
  // The cells covered with the anchor square on (row, col); none where the
  // shape would leave the board or the descriptor names no shape.
  CellMask At(int row, int col) const { return masks[row * BOARD_SIDE + col]; }
  CellMask AtIndex(int anchor) const { return masks[anchor]; }
  // The anchors at which the shape stays on the board.
  CellMask Anchors() const { return anchors; }
  // How far each square's cell index lies from the anchor's, the same at
  // every anchor.
  std::span<const int8_t> Offsets() const { return std::span<const int8_t>(offsets).first(squares); }
  // The same cells as indexes, in the order of the layout tables.
  std::span<const uint8_t> OrderAt(int row, int col) const;
  // Whether the masks were laid out from exactly this descriptor.
  bool IsFor(const std::vector<std::string>& otherType, int otherCount) const {
    return count == otherCount && type == otherType;
  }

 private:
  std::vector<std::string> type;
  int count = 0;
  std::array<CellMask, BOARD_CELLS> masks{};
  CellMask anchors;
  std::array<int8_t, BOARD_CELLS> offsets{};
  int squares = 0;
  std::array<uint16_t, BOARD_CELLS + 1> orderStart{};  // anchor a's cells: order[orderStart[a], orderStart[a + 1])
  std::vector<uint8_t> order;
};
