#include "board/rules/board_state.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "board/rules/block_catalog.h"
#include "board_side.h"

namespace {
using Type = std::vector<std::string>;

// Takes one draw per cell, row by row, so 0 gives an empty board and 100 a full one. The generator
// is shared with the caller: adding or reordering calls changes the boards that later calls
// produce from the same seed.
BoardState RandomBoard(std::mt19937& random, int percentFilled) {
  BoardState board;
  for (int r = 0; r < BOARD_SIDE; ++r)
    for (int c = 0; c < BOARD_SIDE; ++c) board.Set(r, c, int(random() % 100) < percentFilled);
  return board;
}

// Draws rows of "#" (filled) and "." (empty) into a board.
BoardState Drawn(const std::vector<std::string>& rows) {
  // Any character other than "#" counts as free, and cells beyond the drawn rows keep the state of
  // a new board.
  BoardState board;
  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < int(rows[r].size()); ++c) board.Set(r, c, rows[r][c] == '#');
  return board;
}

// Cells 63 and 64 sit on either side of the word boundary; an 8 by 8 board
// ends at 63 and leaves the second word empty.
std::vector<int> CellsAtTheEdgesOfTheWords() {
  std::vector<int> cells{0, 5, 63};
  if (BOARD_CELLS > 64) cells.insert(cells.end(), {64, BOARD_CELLS - 1});
  return cells;
}

TEST(CellMask, BothWordsHoldTheirCells) {
  for (int index : CellsAtTheEdgesOfTheWords()) {
    Cell cell{index / BOARD_SIDE, index % BOARD_SIDE};
    CellMask one = CellMask::Of(cell.row, cell.col);
    EXPECT_EQ(one.Count(), 1);
    EXPECT_TRUE(one.Has(cell.row, cell.col));
    EXPECT_EQ(one.Cells(), std::vector<Cell>{cell});
    EXPECT_EQ(one.Complement().Count(), BOARD_CELLS - 1);
    EXPECT_FALSE(one.Complement().Has(cell.row, cell.col));
  }
  EXPECT_EQ(CellMask::All().Count(), BOARD_CELLS);
  EXPECT_EQ(CellMask::Row(BOARD_SIDE - 1).Count(), BOARD_SIDE);
  EXPECT_EQ(CellMask::Column(BOARD_SIDE - 1).Count(), BOARD_SIDE);
  EXPECT_TRUE(CellMask::All().Covers(CellMask::Row(BOARD_SIDE - 1) | CellMask::Column(0)));
  EXPECT_EQ(CellMask::All().Complement(), CellMask{});
}

// The fit shifts whole masks by a square's offset, across the word boundary
// and off both ends of the board: every offset against the cell-by-cell meaning.
TEST(CellMask, ShiftMovesEveryCellByTheOffsetAndDropsWhatLeavesTheBoard) {
  std::mt19937 random(3);
  for (CellMask mask : {CellMask::All(), RandomBoard(random, 50).filled, CellMask::Of(6, 3) | CellMask::Of(6, 4)}) {
    // At either end of this range the shift is as long as the board, so no cell may remain.
    for (int offset = -BOARD_CELLS; offset <= BOARD_CELLS; ++offset) {
      CellMask shifted = mask.ShiftedBy(offset);
      for (int i = 0; i < BOARD_CELLS; ++i) {
        // Cell i of the result comes from cell i + offset of the source, so a positive offset
        // moves cells towards index 0: offset 1 takes 63 and 64 to 62 and 63. The shift knows only
        // flat indexes, so a cell leaving a row at its start arrives at the end of the row before.
        bool expected = i + offset >= 0 && i + offset < BOARD_CELLS && mask.HasIndex(i + offset);
        ASSERT_EQ(shifted.HasIndex(i), expected) << "offset " << offset << ", cell " << i;
      }
      // The loop above reads only real cells; this catches bits left in the unused part of the
      // second word, which would upset counts and comparisons.
      ASSERT_TRUE(CellMask::All().Covers(shifted)) << "offset " << offset << " left cells past the board";
    }
  }
}

TEST(CellMask, FirstWalksTheCellsInBoardOrder) {
  CellMask mask;
  for (int index : CellsAtTheEdgesOfTheWords()) mask = mask | CellMask::OfIndex(index);
  std::vector<int> walked;
  for (CellMask rest = mask; rest.Any(); rest = rest.WithoutFirst()) walked.push_back(rest.First());
  EXPECT_EQ(walked, CellsAtTheEdgesOfTheWords());
  EXPECT_EQ(CellMask{}.First(), BOARD_CELLS);
}

// Every template and a few shapes that span the board, beside some that name no shape.
std::vector<BlockShape> ShapesToCheck() {
  // A copy, so the extra shapes below stay out of the catalogue.
  std::vector<BlockShape> shapes = BlockCatalog();
  shapes.push_back({{"z", "horizontal", "top"}, 0, ""});   // outside the grammar: fits nowhere
  shapes.push_back({{"line", "vertical"}, 0, ""});          // a count of 0 fits nowhere
  shapes.push_back({{"line", "vertical"}, 10, ""});         // the whole height, in both words
  shapes.push_back({{"box", "10"}, 100, ""});               // the whole board, at one anchor
  // On a ten by ten board it fits only at (0, 9): its arm takes cells 0 to 8 before the anchor,
  // and its column runs down to cell 99.
  shapes.push_back({{"l", "top-left", "10", "9"}, 19, ""});  // squares before and far after the anchor
  shapes.push_back({{"box", "11"}, 121, ""});               // larger than the board: fits nowhere
  return shapes;
}

// The masks must answer exactly what the fit test answers cell by cell, in the
// same order, for every template at every anchor of busy and sparse boards.
TEST(ShapeMasks, AgreeWithTheFitTestEverywhere) {
  std::mt19937 random(7);
  for (int percent : {0, 15, 40, 70}) {
    BoardState board = RandomBoard(random, percent);
    auto isFree = [&](int row, int col) { return !board.IsFilled(row, col); };
    for (const BlockShape& shape : ShapesToCheck()) {
      ShapeMasks masks(shape.type, shape.totalBlocks);
      CellMask fitAnchors = board.FitAnchors(masks);
      for (int r = 0; r < BOARD_SIDE; ++r)
        for (int c = 0; c < BOARD_SIDE; ++c) {
          std::vector<Cell> cells = FitCells(shape.type, shape.totalBlocks, r, c, isFree);
          ASSERT_EQ(board.Fits(masks, r, c), !cells.empty()) << shape.type[0] << " at " << r << "," << c;
          ASSERT_EQ(fitAnchors.Has(r, c), !cells.empty()) << shape.type[0] << " at " << r << "," << c;
          // The order is compared only where the shape fits, since elsewhere there are no cells to
          // list.
          if (cells.empty()) continue;
          std::vector<Cell> ordered;
          // Turns a flat index back into row and column: with ten columns, 64 becomes {6, 4}.
          for (uint8_t index : masks.OrderAt(r, c)) ordered.push_back({index / BOARD_SIDE, index % BOARD_SIDE});
          EXPECT_EQ(ordered, cells) << shape.type[0] << " at " << r << "," << c;
        }
    }
  }
}

// The fit at all anchors at once against one anchor at a time, with cells
// also taken by a preview and anchors passed over, as the move check asks.
TEST(BoardState, ScanOfAllAnchorsAgreesWithOneAnchorAtATime) {
  std::mt19937 random(11);
  for (int percent : {0, 20, 45, 65, 90}) {
    BoardState board = RandomBoard(random, percent);
    CellMask preview = RandomBoard(random, 5).filled;
    for (const BlockShape& shape : ShapesToCheck()) {
      ShapeMasks masks(shape.type, shape.totalBlocks);
      // One pass over the anchors fills the expected result for three limits. If the fits are at
      // anchors 1, 5 and 9, limit 1 stops at 1, limit 2 at 5, and the full limit ends at 9. With
      // no fit at all, the entry keeps its initial last cell, and the scan must report the same.
      FitScan expected[3];
      const int limits[3] = {1, 2, BOARD_CELLS};
      for (int a = 0; a < BOARD_CELLS; ++a) {
        if (!board.Fits(masks, a / BOARD_SIDE, a % BOARD_SIDE, preview) || preview.HasIndex(a)) continue;
        for (int i = 0; i < 3; ++i)
          if (expected[i].fits < limits[i]) expected[i] = {expected[i].fits + 1, a / BOARD_SIDE, a % BOARD_SIDE};
      }
      for (int i = 0; i < 3; ++i) {
        FitScan scan = board.ScanFits(masks, limits[i], preview, preview);
        ASSERT_EQ(scan.fits, expected[i].fits) << shape.type[0] << " at " << percent << "%, limit " << limits[i];
        ASSERT_EQ((Cell{scan.lastRow, scan.lastCol}), (Cell{expected[i].lastRow, expected[i].lastCol}))
            << shape.type[0] << " at " << percent << "%, limit " << limits[i];
      }
      // With a limit of 1 the scan counts 0 or 1, which makes it a yes or no answer.
      ASSERT_EQ(board.FitsAnywhere(masks), board.ScanFits(masks, 1).fits == 1) << shape.type[0];
    }
  }
}

TEST(BoardState, ScanStopsAtTheLimitAndNamesTheLastFit) {
  SKIP_UNLESS_TEN_BY_TEN();
  // The free cells are (0, 1), (0, 3), (9, 8) and (9, 9); only the last two touch, so a bar of two
  // has one place.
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
  // Passing over the first and last free cells leaves (0, 3) and (9, 8).
  FitScan skipped = board.ScanFits(single, 100, {}, CellMask::Of(0, 1) | CellMask::Of(9, 9));
  EXPECT_EQ(skipped.fits, 2);
  EXPECT_EQ((Cell{skipped.lastRow, skipped.lastCol}), (Cell{9, 8}));
}

TEST(BoardState, OutOfMovesOnlyWithBlocksThatFitNowhere) {
  std::vector<std::string> checkered;
  for (int row = 0; row < BOARD_SIDE; ++row) {
    checkered.emplace_back();
    for (int col = 0; col < BOARD_SIDE; ++col) checkered.back() += (row + col) % 2 ? '.' : '#';
  }
  BoardState board = Drawn(checkered);
  ShapeMasks bar({"line", "horizontal"}, 2), tall({"line", "vertical"}, 3), single({"box", "1"}, 0);
  const ShapeMasks* none[] = {&bar, &tall};
  const ShapeMasks* some[] = {&bar, &tall, &single};
  EXPECT_TRUE(board.IsOutOfMoves(none));
  EXPECT_FALSE(board.IsOutOfMoves(some));
  EXPECT_FALSE(board.IsOutOfMoves({})) << "empty holders never end the game";
}

TEST(BoardState, FullLinesCountThePreviewAndClearTogether) {
  SKIP_UNLESS_TEN_BY_TEN();
  // The cell (0, 9) is the one gap in both row 0 and column 9, so filling it completes the two
  // together.
  BoardState board = Drawn({"#########.", ".........#", ".........#", ".........#", ".........#",
                            ".........#", ".........#", ".........#", ".........#", "........##"});
  EXPECT_FALSE(board.FullLines().Any());
  Lines withPreview = board.FullLines(CellMask::Of(0, 9));
  EXPECT_EQ(withPreview.Rows(), std::vector<int>{0});
  EXPECT_EQ(withPreview.Columns(), std::vector<int>{9});
  EXPECT_EQ(withPreview.Cells().Count(), 19) << "the crossing cell once";

  // Both lines have to be found before either is emptied: clearing row 0 first would take (0, 9)
  // out of column 9 and leave that column incomplete.
  Lines cleared = board.PlaceAndClear(CellMask::Of(0, 9));
  EXPECT_EQ(cleared.Count(), 2);
  EXPECT_EQ(board.filled, CellMask::Of(9, 8)) << "only the cell outside both lines is left";
}

TEST(BoardState, ClosedCellsRefuseDropsButStayFreeForSquares) {
  BoardState board;
  board.closed = CellMask::All().Without(CellMask::Of(4, 4));
  ShapeMasks square({"box", "2"}, 0);
  EXPECT_TRUE(board.AcceptsDrop(square, 4, 4)) << "its other squares land on closed cells";
  // The square would cover the open cell (4, 4) here too, but its anchor is closed, and the anchor
  // alone decides. The plain fit below ignores closed cells.
  EXPECT_FALSE(board.AcceptsDrop(square, 4, 3));
  EXPECT_TRUE(board.Fits(square, 4, 3));
  // This is the lower right square of a drop at (4, 4): an open anchor does not excuse a filled
  // cell elsewhere under the shape.
  board.Set(5, 5, true);
  EXPECT_FALSE(board.AcceptsDrop(square, 4, 4));
}
}  // namespace
