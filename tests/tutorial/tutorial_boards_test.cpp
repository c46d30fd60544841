#include "tutorial/tutorial_boards.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "board/rules/block_catalog.h"
#include "board/rules/board_state.h"

namespace {
CellMask Covered(int blockID, Cell anchor) {
  const BlockShape& shape = BlockCatalog().at(blockID);
  CellMask cells;
  for (const Cell& c : ShapeCells(shape.type, shape.totalBlocks, anchor.row, anchor.col))
    cells = cells | CellMask::Of(c.row, c.col);
  return cells;
}

// The cells left once the full rows and columns are cleared.
CellMask Clear(CellMask filled) {
  BoardState state{filled, {}};
  state.Clear(state.FullLines());
  return state.filled;
}
}  // namespace

// Each step's hand starts from the block whose shape, anchored on the step's
// first target, covers exactly that step's cells; the last step's clear
// leaves the board empty, and no earlier step completes a line.
TEST(TutorialBoards, TheBlockTheHandPicksFillsEachStepAndTheLastStepClearsTheBoard) {
  const auto& boards = TutorialBoards();
  ASSERT_EQ(boards.size(), 3u);
  for (size_t b = 0; b < boards.size(); ++b) {
    SCOPED_TRACE("board " + std::to_string(b + 1));
    const TutorialBoard& board = boards[b];
    std::vector<int> left;  // the holders with blocks, in holder order
    for (int h = 0; h < 3; ++h)
      if (board.holders[h] >= 0) left.push_back(h);
    CellMask filled = FilledCells(board);
    for (size_t s = 0; s < board.subSteps.size(); ++s) {
      int step = int(s) + 1;
      SCOPED_TRACE("step " + std::to_string(step));
      auto [blockIndex, cell] = board.subSteps[s];
      ASSERT_FALSE(left.empty());
      size_t pick = std::min(size_t(blockIndex), left.size() - 1);
      int holder = left[pick];
      left.erase(left.begin() + long(pick));
      EXPECT_EQ(OpenCell(board, step), cell) << "the hand points at the one open cell";
      CellMask targets = StepTargets(board, step);
      EXPECT_EQ(Covered(board.holders[holder], cell), targets);
      EXPECT_FALSE(targets.Overlaps(filled));
      EXPECT_EQ(ClosedCells(board, step), FilledCells(board).Complement().Without(CellMask::Of(cell.row, cell.col)));
      filled = filled | targets;
      if (step < int(board.subSteps.size())) {
        EXPECT_EQ(Clear(filled), filled) << "a line cleared too early";
      }
    }
    EXPECT_TRUE(left.empty()) << "every dealt block is used";
    EXPECT_TRUE(Clear(filled).None());
    EXPECT_TRUE(StepTargets(board, int(board.subSteps.size()) + 1).None());
  }
}
