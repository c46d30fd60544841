#pragma once
#include <string>
#include <vector>

#include "board/rules/shape_layout.h"

// One block template's geometry as the rules read it.
struct BlockShape {
  std::vector<std::string> type;
  int totalBlocks = 0;  // a line's length or a triangle's bar; the square count for the other kinds
  std::string group;    // templates that turn into each other, clockwise in blockID order
  int firstScore = 0;   // the score from which a deal may hand it out
};

// The block templates, indexed by blockID.
const std::vector<BlockShape>& BlockCatalog();

// The template's squares as (row, column) offsets from its anchor square:
// the anchor square first, at (0, 0), then the rest in layout order. Empty
// when the descriptor names no shape.
std::vector<Cell> TemplateSquares(const BlockShape& shape);
