#pragma once
// An independent bit-mask implementation of the board's fit test, move check
// and game-over check, written apart from the game's rules so that the game's
// figures can be given as a ratio to it: one 128-bit word per mask, shapes as
// fixed offset lists, nothing shared with board/rules/. It tests every anchor
// at once: an anchor fits when none of the cells its squares land on is
// taken, so shifting the board once per square and merging the shifts gives
// every blocked anchor in one word.
#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>

namespace reference {
using Mask = unsigned __int128;
constexpr int SIDE = 10;

constexpr Mask Bit(int row, int col) { return Mask(1) << (row * SIDE + col); }

// One shape: how far each square's cell lies from the anchor's, and the
// anchors at which every square stays on the board (so no shift wraps).
struct Shape {
  std::array<int, SIDE * SIDE> offsets{};
  int squares = 0;
  Mask anchors = 0;
  Shape(std::initializer_list<std::pair<int, int>> cells) {
    for (auto [dr, dc] : cells) offsets[squares++] = dr * SIDE + dc;
    for (int row = 0; row < SIDE; ++row)
      for (int col = 0; col < SIDE; ++col) {
        bool isOnBoard = true;
        for (auto [dr, dc] : cells)
          isOnBoard = isOnBoard && row + dr >= 0 && row + dr < SIDE && col + dc >= 0 && col + dc < SIDE;
        if (isOnBoard) anchors |= Bit(row, col);
      }
  }
};

// Fits at each anchor, as one bit per anchor.
inline Mask FitAtAllAnchors(const Shape& shape, Mask taken) {
  Mask blocked = 0;
  for (int i = 0; i < shape.squares; ++i) {
    int offset = shape.offsets[i];
    blocked |= offset >= 0 ? taken >> offset : taken << -offset;
  }
  return shape.anchors & ~blocked;
}

inline int Count(Mask m) { return std::popcount(uint64_t(m)) + std::popcount(uint64_t(m >> 64)); }

// Fits per shape, each counted up to two.
inline int MoveCheck(std::span<const Shape* const> shapes, Mask taken) {
  int total = 0;
  for (const Shape* shape : shapes) {
    int fits = Count(FitAtAllAnchors(*shape, taken));
    total += fits < 2 ? fits : 2;
  }
  return total;
}

inline bool IsGameOver(std::span<const Shape* const> shapes, Mask taken) {
  for (const Shape* shape : shapes)
    if (FitAtAllAnchors(*shape, taken) != 0) return false;
  return !shapes.empty();
}

inline Mask Checkerboard() {
  Mask m = 0;
  for (int r = 0; r < SIDE; ++r)
    for (int c = 0; c < SIDE; ++c)
      if ((r + c) % 2) m |= Bit(r, c);
  return m;
}

// The shapes the benchmarks use, as offsets from the anchor square.
inline const Shape BIG_L{{0, 0}, {1, 0}, {2, 0}, {2, -1}, {2, -2}};  // "l" "bottom-left" "3" "2"
inline const Shape BOX3{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
inline const Shape LINE5{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}};  // horizontal
inline const Shape T{{0, 0}, {1, -1}, {1, 0}, {1, 1}};              // "triangle" "top" 3
inline const Shape SQUARE{{0, 0}, {0, 1}, {1, 0}, {1, 1}};          // "box" "2"
inline const Shape BAR3{{0, 0}, {1, 0}, {2, 0}};                    // "line" "vertical" 3
}  // namespace reference
