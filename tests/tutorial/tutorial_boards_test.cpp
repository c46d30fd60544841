#include "tutorial/tutorial_boards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/rules/block_catalog.h"

namespace {
using Cells = std::set<std::pair<int, int>>;

Cells Covered(int blockID, Cell anchor, int side) {
  const BlockShape& shape = BlockCatalog().at(size_t(blockID));
  Cells cells;
  for (const Cell& c : ShapeCells(shape.type, shape.totalBlocks, anchor.row, anchor.col, side, side))
    cells.insert({c.row, c.col});
  return cells;
}

Cells Marked(const TutorialBoard& board, char mark) {
  Cells cells;
  for (int row = 0; row < int(board.slots.size()); ++row)
    for (int col = 0; col < int(board.slots[size_t(row)].size()); ++col)
      if (board.slots[size_t(row)][size_t(col)] == mark) cells.insert({row, col});
  return cells;
}

// The cells left once the full rows and columns are cleared.
Cells Clear(const Cells& filled, int side) {
  std::vector<int> rows(static_cast<size_t>(side)), columns(static_cast<size_t>(side));
  for (auto [row, col] : filled) ++rows[size_t(row)], ++columns[size_t(col)];
  Cells left;
  for (auto [row, col] : filled)
    if (rows[size_t(row)] < side && columns[size_t(col)] < side) left.insert({row, col});
  return left;
}
}  // namespace

// On every side a build may have, each step's hand starts from the block
// whose shape, anchored on the step's first target, covers exactly that
// step's cells; the last step's clear leaves the board empty, and no earlier
// step completes a line.
TEST(TutorialBoards, OnEverySideTheBlockTheHandPicksFillsEachStepAndTheLastStepClearsTheBoard) {
  for (int side = 8; side <= 11; ++side) {
    const std::vector<TutorialBoard> boards = TutorialBoardsFor(side);
    ASSERT_EQ(boards.size(), 3u);
    for (size_t b = 0; b < boards.size(); ++b) {
      SCOPED_TRACE("side " + std::to_string(side) + ", board " + std::to_string(b + 1));
      const TutorialBoard& board = boards[b];
      ASSERT_EQ(board.slots.size(), size_t(side));
      ASSERT_EQ(board.colors.size(), size_t(side));
      for (size_t row = 0; row < board.slots.size(); ++row) {
        ASSERT_EQ(board.slots[row].size(), size_t(side));
        ASSERT_EQ(board.colors[row].size(), size_t(side));
      }
      std::vector<int> left;  // the holders with blocks, in holder order
      for (int h = 0; h < 3; ++h)
        if (board.holders[size_t(h)] >= 0) left.push_back(h);
      Cells filled = Marked(board, '1');
      for (size_t s = 0; s < board.subSteps.size(); ++s) {
        SCOPED_TRACE("step " + std::to_string(s + 1));
        auto [blockIndex, cell] = board.subSteps[s];
        ASSERT_FALSE(left.empty());
        size_t pick = std::min(size_t(blockIndex), left.size() - 1);
        int holder = left[pick];
        left.erase(left.begin() + long(pick));
        Cells targets = Marked(board, char('a' + s));
        ASSERT_FALSE(targets.empty());
        EXPECT_EQ(*targets.begin(), std::pair(cell.row, cell.col)) << "the hand points at the first target";
        EXPECT_EQ(Covered(board.holders[size_t(holder)], cell, side), targets);
        filled.insert(targets.begin(), targets.end());
        if (s + 1 < board.subSteps.size()) {
          EXPECT_EQ(Clear(filled, side), filled) << "a line cleared too early";
        }
      }
      EXPECT_TRUE(left.empty()) << "every dealt block is used";
      EXPECT_TRUE(Clear(filled, side).empty());
      EXPECT_TRUE(Marked(board, char('a' + board.subSteps.size())).empty());
    }
  }
}

// This build's boards as the tutorial reads them: one open cell a step, the
// step's first target, and every other empty cell closed.
TEST(TutorialBoards, EachStepOpensOnlyItsFirstTarget) {
  for (const TutorialBoard& board : TutorialBoards()) {
    for (size_t s = 0; s < board.subSteps.size(); ++s) {
      int step = int(s) + 1;
      Cell cell = board.subSteps[s].second;
      EXPECT_EQ(OpenCell(board, step), cell);
      EXPECT_TRUE(StepTargets(board, step).Has(cell.row, cell.col));
      EXPECT_FALSE(StepTargets(board, step).Overlaps(FilledCells(board)));
      EXPECT_EQ(ClosedCells(board, step), FilledCells(board).Complement().Without(CellMask::Of(cell.row, cell.col)));
    }
    EXPECT_TRUE(StepTargets(board, int(board.subSteps.size()) + 1).None());
  }
}
