#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "board/rules/cell_mask.h"
#include "board/rules/shape_layout.h"

// The prepared boards are drawn TUTORIAL_SIDE cells square. A smaller board
// plays their top left corner, which holds every step, and the lines the
// steps complete stay complete there.
inline constexpr int TUTORIAL_SIDE = 10;
static_assert(BOARD_SIDE <= TUTORIAL_SIDE, "the tutorial's boards are drawn for a board of at most 10 cells a side");
using TutorialRows = std::array<std::string_view, TUTORIAL_SIDE>;

// One prepared board of the tutorial.
struct TutorialBoard {
  // Rows from the top: '1' a filled cell, '.' an empty one, and 'a', 'b', 'c'
  // the empty cells that steps 1, 2 and 3 ask the player to fill.
  TutorialRows slots;
  // For every filled cell its colour index as a digit, or '?' for a random one.
  TutorialRows colors;
  // The block template dealt into each holder, or -1 for an empty holder.
  std::array<int, 3> holders;
  // The steps in the order they are played. The number picks the block the
  // hand starts from among the blocks still in the holders (the last one when
  // fewer are left); the cell is where the hand points, the step's first target.
  std::vector<std::pair<int, Cell>> subSteps;
};

// The three boards, in the order they are played.
const std::vector<TutorialBoard>& TutorialBoards();

CellMask FilledCells(const TutorialBoard& board);
// The cells step `step` (from 1) asks the player to fill; none outside the steps.
CellMask StepTargets(const TutorialBoard& board, int step);
// The step's first target in board order (by row, then column); none outside the steps.
std::optional<Cell> OpenCell(const TutorialBoard& board, int step);
// The empty cells that take no drop during `step`: every one but the open cell.
CellMask ClosedCells(const TutorialBoard& board, int step);
