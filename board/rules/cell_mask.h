#pragma once
#include <bit>
#include <cstdint>
#include <vector>

#include "board/rules/shape_layout.h"

// The board is BOARD_SIDE by BOARD_SIDE cells; cell (row, col) is bit
// row * BOARD_SIDE + col of a mask.
inline constexpr int BOARD_SIDE = 10;
inline constexpr int BOARD_CELLS = BOARD_SIDE * BOARD_SIDE;

// A set of board cells as 100 bits in two words.
struct CellMask {
  uint64_t low = 0;   // cells 0 to 63
  uint64_t high = 0;  // cells 64 to 99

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
  constexpr bool operator==(const CellMask&) const = default;

  // The cells in board order: row by row, each row from column 0.
  std::vector<Cell> Cells() const {
    std::vector<Cell> cells;
    for (int i = 0; i < BOARD_CELLS; ++i)
      if (HasIndex(i)) cells.push_back({i / BOARD_SIDE, i % BOARD_SIDE});
    return cells;
  }
};
