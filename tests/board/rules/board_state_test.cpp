#include "board/rules/board_state.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "board/rules/block_catalog.h"

namespace {
using Type = std::vector<std::string>;

BoardState RandomBoard(std::mt19937& random, int percentFilled) {
  BoardState board;
  for (int r = 0; r < BOARD_SIDE; ++r)
    for (int c = 0; c < BOARD_SIDE; ++c) board.Set(r, c, int(random() % 100) < percentFilled);
  return board;
}

// Draws rows of "#" (filled) and "." (empty) into a board.
BoardState Drawn(const std::vector<std::string>& rows) {
  BoardState board;
  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < int(rows[r].size()); ++c) board.Set(r, c, rows[r][c] == '#');
  return board;
}

TEST(CellMask, BothWordsHoldTheirCells) {
  // Cells 63 and 64 sit on either side of the word boundary.
  for (Cell cell : {Cell{0, 0}, Cell{6, 3}, Cell{6, 4}, Cell{9, 9}}) {
    CellMask one = CellMask::Of(cell.row, cell.col);
    EXPECT_EQ(one.Count(), 1);
    EXPECT_TRUE(one.Has(cell.row, cell.col));
    EXPECT_EQ(one.Cells(), std::vector<Cell>{cell});
    EXPECT_EQ(one.Complement().Count(), BOARD_CELLS - 1);
    EXPECT_FALSE(one.Complement().Has(cell.row, cell.col));
  }
  EXPECT_EQ(CellMask::All().Count(), BOARD_CELLS);
  EXPECT_EQ(CellMask::Row(6).Count(), BOARD_SIDE);
  EXPECT_EQ(CellMask::Column(9).Count(), BOARD_SIDE);
  EXPECT_TRUE(CellMask::All().Covers(CellMask::Row(9) | CellMask::Column(0)));
}

// The masks must answer exactly what the fit test answers cell by cell, in the
// same order, for every template at every anchor of busy and sparse boards.
TEST(ShapeMasks, AgreeWithTheFitTestEverywhere) {
  std::mt19937 random(7);
  std::vector<BlockShape> shapes = BlockCatalog();
  shapes.push_back({{"z", "horizontal", "top"}, 0, ""});   // outside the grammar: fits nowhere
  shapes.push_back({{"line", "vertical"}, 0, ""});          // a count of 0 fits nowhere
  for (int percent : {0, 15, 40, 70}) {
    BoardState board = RandomBoard(random, percent);
    auto isFree = [&](int row, int col) { return !board.IsFilled(row, col); };
    for (const BlockShape& shape : shapes) {
      ShapeMasks masks(shape.type, shape.totalBlocks);
      for (int r = 0; r < BOARD_SIDE; ++r)
        for (int c = 0; c < BOARD_SIDE; ++c) {
          std::vector<Cell> cells = FitCells(shape.type, shape.totalBlocks, r, c, isFree);
          ASSERT_EQ(board.Fits(masks, r, c), !cells.empty()) << shape.type[0] << " at " << r << "," << c;
          ASSERT_EQ(board.FitAnchors(masks).Has(r, c), !cells.empty()) << shape.type[0] << " at " << r << "," << c;
          if (cells.empty()) continue;
          std::vector<Cell> ordered;
          for (uint8_t index : masks.OrderAt(r, c)) ordered.push_back({index / BOARD_SIDE, index % BOARD_SIDE});
          EXPECT_EQ(ordered, cells) << shape.type[0] << " at " << r << "," << c;
        }
    }
  }
}

TEST(BoardState, ScanStopsAtTheLimitAndNamesTheLastFit) {
  BoardState board = Drawn({"#.#.######", "##########", "##########", "##########", "##########",
                            "##########", "##########", "##########", "##########", "########.."});
  ShapeMasks single({"box", "1"}, 0), bar({"line", "horizontal"}, 2);

  FitScan all = board.ScanFits(single, 100);
  EXPECT_EQ(all.fits, 4);
  EXPECT_EQ((Cell{all.lastRow, all.lastCol}), (Cell{9, 9}));
  FitScan two = board.ScanFits(single, 2);
  EXPECT_EQ(two.fits, 2);
  EXPECT_EQ((Cell{two.lastRow, two.lastCol}), (Cell{0, 3})) << "anchors go row by row";

  EXPECT_EQ(board.ScanFits(bar, 100).fits, 1);
  EXPECT_EQ(board.ScanFits(bar, 100, CellMask::Of(9, 9)).fits, 0) << "a cell taken by the preview";
  FitScan skipped = board.ScanFits(single, 100, {}, CellMask::Of(0, 1) | CellMask::Of(9, 9));
  EXPECT_EQ(skipped.fits, 2);
  EXPECT_EQ((Cell{skipped.lastRow, skipped.lastCol}), (Cell{9, 8}));
}

TEST(BoardState, OutOfMovesOnlyWithBlocksThatFitNowhere) {
  BoardState board = Drawn({"#.#.#.#.#.", ".#.#.#.#.#", "#.#.#.#.#.", ".#.#.#.#.#", "#.#.#.#.#.",
                            ".#.#.#.#.#", "#.#.#.#.#.", ".#.#.#.#.#", "#.#.#.#.#.", ".#.#.#.#.#"});
  ShapeMasks bar({"line", "horizontal"}, 2), tall({"line", "vertical"}, 3), single({"box", "1"}, 0);
  const ShapeMasks* none[] = {&bar, &tall};
  const ShapeMasks* some[] = {&bar, &tall, &single};
  EXPECT_TRUE(board.IsOutOfMoves(none));
  EXPECT_FALSE(board.IsOutOfMoves(some));
  EXPECT_FALSE(board.IsOutOfMoves({})) << "empty holders never end the game";
}

TEST(BoardState, FullLinesCountThePreviewAndClearTogether) {
  BoardState board = Drawn({"#########.", ".........#", ".........#", ".........#", ".........#",
                            ".........#", ".........#", ".........#", ".........#", "........##"});
  EXPECT_FALSE(board.FullLines().Any());
  Lines withPreview = board.FullLines(CellMask::Of(0, 9));
  EXPECT_EQ(withPreview.Rows(), std::vector<int>{0});
  EXPECT_EQ(withPreview.Columns(), std::vector<int>{9});
  EXPECT_EQ(withPreview.Cells().Count(), 19) << "the crossing cell once";

  Lines cleared = board.PlaceAndClear(CellMask::Of(0, 9));
  EXPECT_EQ(cleared.Count(), 2);
  EXPECT_EQ(board.filled, CellMask::Of(9, 8)) << "only the cell outside both lines is left";
}

TEST(BoardState, ClosedCellsRefuseDropsButStayFreeForSquares) {
  BoardState board;
  board.closed = CellMask::All().Without(CellMask::Of(4, 4));
  ShapeMasks square({"box", "2"}, 0);
  EXPECT_TRUE(board.AcceptsDrop(square, 4, 4)) << "its other squares land on closed cells";
  EXPECT_FALSE(board.AcceptsDrop(square, 4, 3));
  EXPECT_TRUE(board.Fits(square, 4, 3));
  board.Set(5, 5, true);
  EXPECT_FALSE(board.AcceptsDrop(square, 4, 4));
}
}  // namespace
