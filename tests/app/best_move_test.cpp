#include "app/scenario/best_move.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {
constexpr int LAST = BOARD_SIDE - 1;

BoardState WithFilled(const std::vector<Cell>& cells) {
  BoardState board;
  for (Cell cell : cells) board.Set(cell.row, cell.col, true);
  return board;
}

const ShapeMasks& Dot() {
  static const ShapeMasks dot({"line", "horizontal"}, 1);
  return dot;
}

BestMove OnlyDot(const BoardState& board) {
  const std::array<const ShapeMasks*, 3> holders{&Dot(), nullptr, nullptr};
  return BestMove::On(board, holders);
}

int Index(int row, int col) { return row * BOARD_SIDE + col; }
}  // namespace

// A corner pocket of two cells: a dot in either leaves the other alone, a dot
// beside the pocket leaves nothing alone.
TEST(BestMove, LeavesTheFewestIsolatedHoles) {
  BoardState board = WithFilled({{0, 2}, {1, 0}, {1, 1}});
  BestMove move = OnlyDot(board);
  EXPECT_EQ(move.anchor, Index(0, 3));
  EXPECT_EQ(move.lines, 0);
  EXPECT_EQ(move.isolated, 0);
}

// The clear comes first, even where filling an isolated hole instead would
// leave fewer of them.
TEST(BestMove, ClearsTheMostLinesBeforeLookingAtHoles) {
  std::vector<Cell> filled{{0, 1}, {1, 0}, {1, 2}, {2, 1}};  // (0, 0) and (1, 1) closed in
  for (int col = 1; col < BOARD_SIDE; ++col) filled.push_back({LAST, col});
  BestMove move = OnlyDot(WithFilled(filled));
  EXPECT_EQ(move.anchor, Index(LAST, 0));
  EXPECT_EQ(move.lines, 1);
  EXPECT_EQ(move.isolated, 2);
}

// The last cell of a row and the first of the next sit side by side in the
// cell order but are no neighbours: closed in above, below and on their
// inner sides, both are holes alone.
TEST(BestMove, NeighboursDoNotWrapAcrossRows) {
  for (int row : {0, BOARD_SIDE / 2, BOARD_SIDE - 3}) {
    SCOPED_TRACE("row " + std::to_string(row));
    std::vector<Cell> filled{{row, 0}, {row, LAST - 1}, {row + 1, LAST}, {row + 1, 1}, {row + 2, 0}};
    if (row > 0) filled.push_back({row - 1, LAST});
    BoardState board = WithFilled(filled);
    board.closed = CellMask::All().Without(CellMask::Of(LAST, LAST));  // the one drop, far from both
    BestMove move = OnlyDot(board);
    ASSERT_EQ(move.anchor, Index(LAST, LAST));
    EXPECT_EQ(move.isolated, 2);
  }
}

// Drops that score alike go to the first holder that has one, at its first
// anchor in board order.
TEST(BestMove, ATieGoesToTheFirstHolderAndAnchor) {
  struct Case {
    std::array<const ShapeMasks*, 3> holders;
    int holder;
  };
  const Case cases[] = {
      {{&Dot(), &Dot(), &Dot()}, 0},
      {{nullptr, &Dot(), &Dot()}, 1},
      {{nullptr, nullptr, nullptr}, -1},
  };
  BoardState board;
  board.closed = CellMask::Of(0, 0);  // the first open anchor is (0, 1)
  for (const Case& c : cases) {
    BestMove move = BestMove::On(board, c.holders);
    EXPECT_EQ(move.holder, c.holder);
    if (c.holder >= 0) {
      EXPECT_EQ(move.anchor, Index(0, 1));
    }
  }
}
