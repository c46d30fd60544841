#pragma once
#include <bit>
#include <cstdint>
#include <vector>

#include "board/rules/board_geometry.h"
#include "board/rules/shape_layout.h"

// A set of board cells as BOARD_CELLS bits in two words; cell (row, col) is
// bit row * BOARD_SIDE + col.
struct CellMask {
  uint64_t low = 0;   // cells 0 to 63
  uint64_t high = 0;  // cells from 64 on

  static constexpr CellMask OfIndex(int index) {
    return index < 64 ? CellMask{uint64_t(1) << index, 0} : CellMask{0, uint64_t(1) << (index - 64)};
  }
  static constexpr CellMask Of(int row, int col) { return OfIndex(row * BOARD_SIDE + col); }
  static constexpr CellMask All() { return {~uint64_t(0), (uint64_t(1) << (BOARD_CELLS - 64)) - 1}; }
  static constexpr CellMask Row(int row) {
    CellMask m;
    for (int col = 0; col < BOARD_SIDE; ++col) m = m | Of(row, col);
    return m;
  }
  static constexpr CellMask Column(int col) {
    CellMask m;
    for (int row = 0; row < BOARD_SIDE; ++row) m = m | Of(row, col);
    return m;
  }

  constexpr bool HasIndex(int index) const {
    return index < 64 ? (low >> index) & 1 : (high >> (index - 64)) & 1;
  }
  constexpr bool Has(int row, int col) const { return HasIndex(row * BOARD_SIDE + col); }
  constexpr bool Any() const { return (low | high) != 0; }
  constexpr bool None() const { return !Any(); }
  constexpr bool Overlaps(CellMask o) const { return ((low & o.low) | (high & o.high)) != 0; }
  constexpr bool Covers(CellMask o) const { return (low & o.low) == o.low && (high & o.high) == o.high; }
  constexpr int Count() const { return std::popcount(low) + std::popcount(high); }

  constexpr CellMask operator|(CellMask o) const { return {low | o.low, high | o.high}; }
  constexpr CellMask operator&(CellMask o) const { return {low & o.low, high & o.high}; }
  constexpr CellMask Without(CellMask o) const { return {low & ~o.low, high & ~o.high}; }
  constexpr CellMask Complement() const { return All().Without(*this); }
  // Cell i of the result is cell i + offset of this mask, for an offset
  // between -BOARD_CELLS and BOARD_CELLS; cells from beyond either end of the
  // board are empty. Rows are not respected: a cell moved past a row's end
  // lands on the next row.
  constexpr CellMask ShiftedBy(int offset) const {
    return offset >= 0 ? TowardsFirst(offset) : TowardsLast(-offset) & All();
  }
  // The lowest cell index in the mask; BOARD_CELLS when it is empty.
  constexpr int First() const {
    return low ? std::countr_zero(low) : high ? 64 + std::countr_zero(high) : BOARD_CELLS;
  }
  constexpr CellMask WithoutFirst() const {
    return low ? CellMask{low & (low - 1), high} : CellMask{0, high & (high - 1)};
  }
  constexpr bool operator==(const CellMask&) const = default;

  // The cells in board order: row by row, each row from column 0.
  std::vector<Cell> Cells() const {
    std::vector<Cell> cells;
    for (int i = 0; i < BOARD_CELLS; ++i)
      if (HasIndex(i)) cells.push_back({i / BOARD_SIDE, i % BOARD_SIDE});
    return cells;
  }

 private:
  // The two words moved by n < 128 bits; both arms are computed and one is
  // picked, so the shift costs the same whichever word the bits cross into.
  constexpr CellMask TowardsFirst(int n) const {
    int s = n & 63;
    uint64_t carried = (low >> s) | (high << 1 << (63 - s)), rest = high >> s;
    return n < 64 ? CellMask{carried, rest} : CellMask{rest, 0};
  }
  constexpr CellMask TowardsLast(int n) const {
    int s = n & 63;
    uint64_t rest = low << s, carried = (high << s) | (low >> 1 >> (63 - s));
    return n < 64 ? CellMask{rest, carried} : CellMask{0, rest};
  }
};
