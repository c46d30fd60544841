#pragma once
#include <functional>
#include <string>
#include <vector>

#include "board/rules/board_geometry.h"

// A board cell as (row, column).
struct Cell {
  int row;
  int col;
  bool operator==(const Cell&) const = default;
};

// The cells a shape descriptor covers with its anchor square on
// (anchorRow, anchorCol), in the order the fit test collects them. Empty when
// the descriptor names no shape, the anchor is off the board or the shape
// would leave the board there. Occupancy is not looked at.
std::vector<Cell> ShapeCells(const std::vector<std::string>& type, int count, int anchorRow, int anchorCol,
                             int height = BOARD_SIDE, int width = BOARD_SIDE);

// ShapeCells when every covered cell is free, else empty. `isFree` is asked
// about every covered cell, once each, even after one has been found taken;
// it is never asked about a cell off the board.
std::vector<Cell> FitCells(const std::vector<std::string>& type, int count, int anchorRow, int anchorCol,
                           const std::function<bool(int row, int col)>& isFree, int height = BOARD_SIDE,
                           int width = BOARD_SIDE);

// The number of squares of the shape, or 0 when the descriptor names none.
int SquareCount(const std::vector<std::string>& type, int count);
