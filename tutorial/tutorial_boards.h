#pragma once
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/rules/cell_mask.h"
#include "board/rules/shape_layout.h"

// One prepared board of the tutorial, laid out for a side of the board.
struct TutorialBoard {
  // Rows from the top: '1' a filled cell, '.' an empty one, and 'a', 'b', 'c'
  // the empty cells that steps 1, 2 and 3 ask the player to fill.
  std::vector<std::string> slots;
  // For every filled cell its colour index as a digit, or '?' for a random one.
  std::vector<std::string> colors;
  // The block template dealt into each holder, or -1 for an empty holder.
  std::array<int, 3> holders;
  // The steps in the order they are played. The number picks the block the
  // hand starts from among the blocks still in the holders (the last one when
  // fewer are left); the cell is where the hand points, the step's first target.
  std::vector<std::pair<int, Cell>> subSteps;
};

// The three boards for a board of `side` cells (8 to 11), in the order they
// are played. They are drawn 10 by 10; another side leaves out or doubles
// lines that hold no step's cell and complete no line, so that every step and
// every clear plays as drawn.
std::vector<TutorialBoard> TutorialBoardsFor(int side);
// The three boards for this build's side.
const std::vector<TutorialBoard>& TutorialBoards();

CellMask FilledCells(const TutorialBoard& board);
// The cells step `step` (from 1) asks the player to fill; none outside the steps.
CellMask StepTargets(const TutorialBoard& board, int step);
// The step's first target in board order (by row, then column); none outside the steps.
std::optional<Cell> OpenCell(const TutorialBoard& board, int step);
// The empty cells that take no drop during `step`: every one but the open cell.
CellMask ClosedCells(const TutorialBoard& board, int step);
