#pragma once
// An independent bit-mask implementation of the board's fit test, move check
// and game-over check, written apart from the game's rules so that the game's
// figures can be given as a ratio to it: one 128-bit word per mask, shapes as
// fixed offset lists, nothing shared with board/rules/.
#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

namespace reference {
using Mask = unsigned __int128;
constexpr int SIDE = 10;

constexpr Mask Bit(int row, int col) { return Mask(1) << (row * SIDE + col); }

// One shape's masks at every anchor; zero where it would leave the board.
struct Shape {
  std::array<Mask, SIDE * SIDE> at{};
  explicit Shape(std::initializer_list<std::pair<int, int>> offsets) {
    for (int row = 0; row < SIDE; ++row)
      for (int col = 0; col < SIDE; ++col) {
        Mask m = 0;
        bool isOnBoard = true;
        for (auto [dr, dc] : offsets) {
          int r = row + dr, c = col + dc;
          if (r < 0 || r >= SIDE || c < 0 || c >= SIDE)
            isOnBoard = false;
          else
            m |= Bit(r, c);
        }
        at[row * SIDE + col] = isOnBoard ? m : 0;
      }
  }
};

inline bool Fits(const Shape& shape, int anchor, Mask taken) {
  Mask m = shape.at[anchor];
  return m != 0 && (m & taken) == 0;
}

// Fits at each anchor, as one bit per anchor.
inline Mask FitAtAllAnchors(const Shape& shape, Mask taken) {
  Mask fits = 0;
  for (int a = 0; a < SIDE * SIDE; ++a)
    if (Fits(shape, a, taken)) fits |= Mask(1) << a;
  return fits;
}

// Fits per shape, each scan stopping at its second fit.
inline int MoveCheck(const std::vector<const Shape*>& shapes, Mask taken) {
  int total = 0;
  for (const Shape* shape : shapes) {
    int fits = 0;
    for (int a = 0; a < SIDE * SIDE && fits < 2; ++a) fits += Fits(*shape, a, taken);
    total += fits;
  }
  return total;
}

inline bool IsGameOver(const std::vector<const Shape*>& shapes, Mask taken) {
  for (const Shape* shape : shapes)
    for (int a = 0; a < SIDE * SIDE; ++a)
      if (Fits(*shape, a, taken)) return false;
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
}  // namespace reference
