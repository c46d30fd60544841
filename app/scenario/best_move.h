#pragma once
#include <span>

#include "board/rules/board_state.h"

// The bot's pick among every drop of the holders' blocks: the one that clears
// the most lines, then the one that leaves the fewest holes a single square
// alone can fill; the first in holder and board order on a tie.
struct BestMove {
  int holder = -1;  // none: no block fits
  int anchor = 0;
  int lines = -1;
  int isolated = 0;

  // `holders` may hold nulls for empty holders.
  static BestMove On(const BoardState& board, std::span<const ShapeMasks* const> holders);
  bool IsBetterThan(const BestMove& other) const {
    if (lines != other.lines) return lines > other.lines;
    return isolated < other.isolated;
  }
};
