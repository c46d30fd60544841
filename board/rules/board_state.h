#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "board/rules/cell_mask.h"
#include "board/rules/shape_masks.h"

// Rows and columns of the board, as one bit per line.
struct Lines {
  uint16_t rows = 0;
  uint16_t columns = 0;
  bool Any() const { return (rows | columns) != 0; }
  int RowCount() const;
  int ColumnCount() const;
  int Count() const { return RowCount() + ColumnCount(); }
  std::vector<int> Rows() const;     // ascending
  std::vector<int> Columns() const;  // ascending
  CellMask Cells() const;            // every cell of the lines
};

// What a scan of anchors found: how many fits, and where the last one was.
struct FitScan {
  int fits = 0;
  int lastRow = -1;
  int lastCol = -1;
};

// The board as a value: which cells hold a square, and which cells accept no
// drop (the tutorial closes all but the one it asks for; empty otherwise).
// Occupied and closed are separate: a closed cell is still free for the
// squares of a shape whose anchor lies elsewhere.
struct BoardState {
  CellMask filled;
  CellMask closed;

  bool IsFilled(int row, int col) const { return filled.Has(row, col); }
  void Set(int row, int col, bool isFilled) {
    filled = isFilled ? filled | CellMask::Of(row, col) : filled.Without(CellMask::Of(row, col));
  }

  // Whether the shape fits with its anchor square on (row, col): it stays on
  // the board and every cell it covers is neither filled nor in alsoTaken.
  bool Fits(const ShapeMasks& shape, int row, int col, CellMask alsoTaken = {}) const {
    CellMask covered = shape.At(row, col);
    return covered.Any() && !covered.Overlaps(filled | alsoTaken);
  }
  // The anchors at which the shape fits, as a mask.
  CellMask FitAnchors(const ShapeMasks& shape, CellMask alsoTaken = {}) const;
  // Whether a drop there is taken: the anchor's cell is open and the shape fits.
  bool AcceptsDrop(const ShapeMasks& shape, int row, int col) const {
    return !closed.Has(row, col) && Fits(shape, row, col);
  }
  // Scans the anchors in board order (rows from the top, each from column 0),
  // passing over skipAnchors, and stops at the limit-th fit.
  FitScan ScanFits(const ShapeMasks& shape, int limit, CellMask alsoTaken = {}, CellMask skipAnchors = {}) const;
  bool FitsAnywhere(const ShapeMasks& shape) const { return FitAnchors(shape).Any(); }
  // No move is left: there is at least one shape and none fits anywhere.
  bool IsOutOfMoves(std::span<const ShapeMasks* const> shapes) const;

  // The rows and columns that are complete once alsoFilled is filled too.
  Lines FullLines(CellMask alsoFilled = {}) const;
  void Clear(Lines lines) { filled = filled.Without(lines.Cells()); }
  // Fills the cells and clears the lines they complete; those lines.
  Lines PlaceAndClear(CellMask cells);
};
