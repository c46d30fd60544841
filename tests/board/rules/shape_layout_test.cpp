/*
 * Checks how a shape's text and count become board cells, from single layouts up to the whole
 * block catalogue. ShapeCells lays a shape out from its anchor and returns nothing if any part
 * falls off the board; FitCells adds a test of whether the covered cells are free; SquareCount
 * gives the size without a position. A table fixes the exact cells and their order, sweeps over
 * sizes and anchors check the general rules, and the catalogue tests tie TemplateSquares and the
 * turning order to the same layouts.
 */
#include "board/rules/shape_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "board/rules/block_catalog.h"
#include "board_side.h"

namespace {
using Type = std::vector<std::string>;
using RowCol = std::pair<int, int>;  // printable form of a Cell
using RowCols = std::vector<RowCol>;

// Keeps the order of the cells, so comparing two results also compares the order in which cells
// are collected.
RowCols Pairs(const std::vector<Cell>& cells) {
  RowCols pairs;
  for (const Cell& cell : cells) pairs.push_back({cell.row, cell.col});
  return pairs;
}

// Quotes every entry so that stray spaces and empty texts show up in a failure message, as in
// "line" "vertical" 3.
std::string Describe(const Type& type, int count) {
  std::string text;
  for (const std::string& entry : type) text += '"' + entry + "\" ";
  return text + std::to_string(count);
}

// One anchor on one board, with the cells expected there in collection order.
struct LayoutCase {
  Type type;
  int count;
  int row, col;
  RowCols cells;  // empty: no fit
  // Cases that leave the size out run on ten by ten, whatever the game's own board size is.
  int height = 10, width = 10;
};

// Many shapes come as pairs, the last anchor that fits and the first that does not. A line of five
// from column 5 ends in column 9 and fits; from column 6 it would need column 10. The anchor is
// not always the top left cell: the triangle with its tip on top has its anchor at the tip (3, 4),
// and its bar covers columns 3 to 5 of row 4.
const LayoutCase LAYOUT_CASES[] = {
    // Lines: right to left, bottom to top.
    {{"line", "horizontal"}, 5, 0, 5, {{0, 9}, {0, 8}, {0, 7}, {0, 6}, {0, 5}}},
    {{"line", "horizontal"}, 5, 0, 6, {}},
    {{"line", "horizontal"}, 1, 9, 9, {{9, 9}}},
    {{"line", "vertical"}, 3, 7, 2, {{9, 2}, {8, 2}, {7, 2}}},
    {{"line", "vertical"}, 3, 8, 2, {}},
    {{"line", "horizontal"}, 0, 0, 0, {}},
    {{"line", "vertical"}, -1, 0, 0, {}},
    // Boxes: bottom row first, each row left to right.
    {{"box", "3"}, 9, 7, 7, {{9, 7}, {9, 8}, {9, 9}, {8, 7}, {8, 8}, {8, 9}, {7, 7}, {7, 8}, {7, 9}}},
    {{"box", "3"}, 9, 8, 0, {}},
    {{"box", "3"}, 9, 0, 8, {}},
    {{"box", "2"}, 4, 0, 0, {{1, 0}, {1, 1}, {0, 0}, {0, 1}}},
    {{"box", "1"}, 1, 9, 9, {{9, 9}}},
    {{"box", "0"}, 0, 0, 0, {}},
    {{"box", "-2"}, 4, 5, 5, {}},
    // L: vertical arm from the bottom, then the horizontal arm away from it.
    {{"l", "bottom-left", "3", "2"}, 5, 0, 1, {}},
    {{"l", "bottom-left", "3", "2"}, 5, 0, 2, {{2, 2}, {1, 2}, {0, 2}, {2, 1}, {2, 0}}},
    {{"l", "bottom-left", "3", "2"}, 5, 7, 2, {{9, 2}, {8, 2}, {7, 2}, {9, 1}, {9, 0}}},
    {{"l", "bottom-left", "3", "2"}, 5, 8, 2, {}},
    {{"l", "bottom-right", "2", "1"}, 3, 8, 8, {{9, 8}, {8, 8}, {9, 9}}},
    {{"l", "bottom-right", "2", "1"}, 3, 8, 9, {}},
    {{"l", "bottom-right", "2", "1"}, 3, 9, 8, {}},
    {{"l", "top-right", "3", "2"}, 5, 7, 7, {{9, 7}, {8, 7}, {7, 7}, {7, 8}, {7, 9}}},
    {{"l", "top-right", "3", "2"}, 5, 7, 8, {}},
    {{"l", "top-left", "2", "2"}, 4, 8, 2, {{9, 2}, {8, 2}, {8, 1}, {8, 0}}},
    {{"l", "top-left", "2", "2"}, 4, 8, 1, {}},
    {{"l", "top-left", "0", "1"}, 1, 5, 5, {}},
    {{"l", "top-left", "1", "0"}, 1, 5, 5, {}},
    {{"l", "top-right", "-1", "2"}, 1, 5, 5, {}},
    // Triangles: the bar right to left or bottom to top, then the tip.
    {{"triangle", "top"}, 3, 3, 4, {{4, 5}, {4, 4}, {4, 3}, {3, 4}}},
    {{"triangle", "bottom"}, 3, 3, 4, {{3, 5}, {3, 4}, {3, 3}, {4, 4}}},
    {{"triangle", "left"}, 3, 3, 4, {{5, 4}, {4, 4}, {3, 4}, {4, 3}}},
    {{"triangle", "right"}, 3, 3, 4, {{5, 4}, {4, 4}, {3, 4}, {4, 5}}},
    {{"triangle", "left"}, 3, 7, 1, {{9, 1}, {8, 1}, {7, 1}, {8, 0}}},
    {{"triangle", "left"}, 3, 8, 1, {}},
    {{"triangle", "left"}, 3, 3, 0, {}},
    {{"triangle", "right"}, 3, 3, 9, {}},
    {{"triangle", "top"}, 2, 3, 4, {{4, 4}, {4, 3}, {3, 4}}},
    {{"triangle", "bottom"}, 2, 8, 1, {{8, 1}, {8, 0}, {9, 1}}},
    {{"triangle", "left"}, 2, 8, 1, {{9, 1}, {8, 1}, {9, 0}}},
    // The top and bottom tests keep column y + 1 free of the edge whatever the bar.
    {{"triangle", "top"}, 2, 3, 9, {}},
    {{"triangle", "top"}, 4, 3, 4, {}},
    {{"triangle", "left"}, 1, 3, 4, {}},
    {{"triangle", "right"}, 0, 3, 4, {}},
    // Zigzags.
    {{"z", "horizontal", "left"}, 4, 3, 4, {{3, 3}, {3, 4}, {4, 5}, {4, 4}}},
    {{"z", "horizontal", "right"}, 4, 3, 4, {{3, 5}, {3, 4}, {4, 3}, {4, 4}}},
    {{"z", "vertical", "top"}, 4, 3, 4, {{2, 4}, {3, 4}, {4, 5}, {3, 5}}},
    {{"z", "vertical", "bottom"}, 4, 3, 4, {{4, 4}, {3, 4}, {2, 5}, {3, 5}}},
    {{"z", "horizontal", "left"}, 4, 8, 1, {{8, 0}, {8, 1}, {9, 2}, {9, 1}}},
    {{"z", "vertical", "top"}, 4, 1, 8, {{0, 8}, {1, 8}, {2, 9}, {1, 9}}},
    // Boards of other sizes: rows bound vertical reach, columns horizontal reach.
    {{"line", "horizontal"}, 3, 0, 1, {{0, 3}, {0, 2}, {0, 1}}, 10, 4},
    {{"line", "horizontal"}, 3, 0, 2, {}, 10, 4},
    {{"line", "vertical"}, 3, 1, 0, {{3, 0}, {2, 0}, {1, 0}}, 4, 10},
    {{"line", "vertical"}, 3, 2, 0, {}, 4, 10},
    {{"box", "2"}, 4, 1, 3, {{2, 3}, {2, 4}, {1, 3}, {1, 4}}, 3, 5},
    {{"box", "2"}, 4, 2, 0, {}, 3, 5},
    {{"z", "vertical", "bottom"}, 4, 1, 0, {{2, 0}, {1, 0}, {0, 1}, {1, 1}}, 3, 2},
    {{"z", "vertical", "bottom"}, 4, 1, 1, {}, 3, 2},
    // Anchors off the board fit nowhere, though some bound tests alone would pass.
    {{"line", "horizontal"}, 2, 0, -1, {}},
    {{"line", "vertical"}, 2, -1, 0, {}},
    {{"box", "2"}, 4, -1, -1, {}},
    {{"line", "horizontal"}, 1, 10, 0, {}},
    {{"l", "top-left", "1", "1"}, 2, 0, 10, {}},
};

// Every board cell, row by row.
std::vector<Cell> AllCells(int height = 10, int width = 10) {
  std::vector<Cell> cells;
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) cells.push_back({row, col});
  return cells;
}

// Drops the order and keeps the covered cells alone. With the anchor {0, 0} it simply turns
// offsets into a set.
std::set<RowCol> Translated(const std::vector<Cell>& offsets, const Cell& anchor) {
  std::set<RowCol> cells;
  for (const Cell& offset : offsets) cells.insert({anchor.row + offset.row, anchor.col + offset.col});
  return cells;
}

// An empty set counts as on the board, so callers that care must check for emptiness themselves.
bool OnBoard(const std::set<RowCol>& cells, int height = 10, int width = 10) {
  return std::all_of(cells.begin(), cells.end(), [&](const RowCol& c) {
    return c.first >= 0 && c.first < height && c.second >= 0 && c.second < width;
  });
}

// A screen quarter turn clockwise (rows grow downward), moved back to row and column 0.
std::set<RowCol> Normalised(const std::set<RowCol>& cells) {
  // Reads the first element to start the minimum, so the set must not be empty.
  int minRow = cells.begin()->first, minCol = cells.begin()->second;
  for (const RowCol& c : cells) minRow = std::min(minRow, c.first), minCol = std::min(minCol, c.second);
  std::set<RowCol> moved;
  for (const RowCol& c : cells) moved.insert({c.first - minRow, c.second - minCol});
  return moved;
}

// Maps (row, col) to (col, -row). The bar (0, 0), (0, 1), (0, 2) becomes (0, 0), (1, 0), (2, 0), a
// column. Cells in lower rows get negative columns, which is why the result is moved back before
// it is compared.
std::set<RowCol> TurnedClockwise(const std::set<RowCol>& cells) {
  std::set<RowCol> turned;
  for (const RowCol& c : cells) turned.insert({c.second, -c.first});
  return Normalised(turned);
}
}  // namespace

TEST(ShapeCells, CoverEachVariantsCellsInCollectionOrder) {
  for (const LayoutCase& c : LAYOUT_CASES) {
    // The board size is passed explicitly, so this table needs no skip on other board sizes.
    std::vector<Cell> cells = ShapeCells(c.type, c.count, c.row, c.col, c.height, c.width);
    EXPECT_EQ(Pairs(cells), c.cells) << Describe(c.type, c.count) << " at (" << c.row << "," << c.col << ") on "
                                     << c.height << "x" << c.width;
  }
}

// Words must match exactly, including case, spaces and position, and sizes must be whole decimal
// numbers that fit. Every anchor is tried, so a bad text cannot slip through at a place where the
// bounds happen to allow it.
TEST(ShapeCells, TextsOutsideTheGrammarFitNowhere) {
  const Type invalid[] = {
      {},
      {"line"},
      {"line", "diagonal"},
      {"line", "Horizontal"},
      {"Line", "horizontal"},
      {"line", "horizontal "},
      {"box"},
      {"box", "two"},
      {"box", "3x"},
      {"box", " 3"},
      {"box", "3.0"},
      {"box", ""},
      {"box", "0x3"},
      {"box", "99999999999999999999"},
      {"l", "top-left", "2"},
      {"l", "top-left", "a", "1"},
      {"l", "top-left", "2", "b"},
      {"l", "bottom-centre", "2", "1"},
      {"l", "2", "1", "top-left"},
      {"triangle"},
      {"triangle", "up"},
      {"z"},
      {"z", "horizontal"},
      {"z", "horizontal", "top"},
      {"z", "vertical", "left"},
      {"z", "diagonal", "left"},
      {"z", "left", "horizontal"},
      {"circle", "horizontal"},
      {"", "horizontal"},
  };
  for (const Type& type : invalid) {
    // The size must agree with the layout: a text that covers no cells has no squares either.
    EXPECT_EQ(SquareCount(type, 3), 0) << Describe(type, 3);
    for (const Cell& anchor : AllCells())
      ASSERT_TRUE(ShapeCells(type, 3, anchor.row, anchor.col).empty())
          << Describe(type, 3) << " at (" << anchor.row << "," << anchor.col << ")";
  }
}

TEST(ShapeCells, EdgeAnchorsThatNeverFit) {
  SKIP_UNLESS_TEN_BY_TEN();
  struct Case {
    Type type;
    // A plain function pointer is enough because the lambdas below capture nothing.
    bool (*isRefused)(const Cell& anchor);
  };
  // These shapes reach one column to either side of the anchor and one row below it, so columns 0
  // and 9 and row 9 are out while row 0 is fine.
  const auto sidesOrBottom = [](const Cell& a) { return a.col == 0 || a.col == 9 || a.row == 9; };
  // The upright zigzags reach one row above and one below the anchor and one column to its right,
  // so column 0 is fine.
  const auto topBottomOrRight = [](const Cell& a) { return a.row == 0 || a.row == 9 || a.col == 9; };
  // Each fits at every other anchor; the triangle is refused on the edges even
  // where its tip, the anchor square, would stay on the board.
  const Case cases[] = {
      {{"triangle", "top"}, sidesOrBottom},
      {{"z", "horizontal", "left"}, sidesOrBottom},
      {{"z", "horizontal", "right"}, sidesOrBottom},
      {{"z", "vertical", "top"}, topBottomOrRight},
      {{"z", "vertical", "bottom"}, topBottomOrRight},
  };
  // Comparing emptiness with the rule at all 100 anchors checks both directions: refused where
  // listed, fitting everywhere else. The count 3 is the triangle's bar length.
  for (const Case& c : cases)
    for (const Cell& anchor : AllCells())
      EXPECT_EQ(ShapeCells(c.type, 3, anchor.row, anchor.col).empty(), c.isRefused(anchor))
          << Describe(c.type, 3) << " at (" << anchor.row << "," << anchor.col << ")";
}

// Boxes, Ls and zigzags take their size from the text, so even a negative count must not change
// them. The anchor (4, 4) leaves room on all sides, so an empty result could not come from an
// edge.
TEST(ShapeCells, TheCountOnlySizesLinesAndTriangles) {
  const Type ignoring[] = {{"box", "2"}, {"l", "bottom-left", "3", "2"}, {"z", "vertical", "top"}};
  for (const Type& type : ignoring) {
    const RowCols reference = Pairs(ShapeCells(type, 1, 4, 4));
    ASSERT_FALSE(reference.empty()) << Describe(type, 1);
    for (int count : {-5, 0, 2, 3, 99}) {
      EXPECT_EQ(Pairs(ShapeCells(type, count, 4, 4)), reference) << Describe(type, count);
      EXPECT_EQ(SquareCount(type, count), int(reference.size())) << Describe(type, count);
    }
  }
}

TEST(ShapeCells, EveryFitStaysOnTheBoardAndCoversItsSquaresOnce) {
  // Shapes other than lines and triangles are listed with count 0, since their text already holds
  // the size.
  std::vector<std::pair<Type, int>> shapes;
  for (const char* side : {"horizontal", "vertical"})
    for (int n = 1; n <= 10; ++n) shapes.push_back({{"line", side}, n});
  for (const char* k : {"1", "2", "3", "4"}) shapes.push_back({{"box", k}, 0});
  for (const char* corner : {"bottom-left", "bottom-right", "top-right", "top-left"})
    for (const char* d : {"1", "2", "3", "4"})
      for (const char* c : {"1", "2", "3", "4"}) shapes.push_back({{"l", corner, d, c}, 0});
  for (const char* tip : {"top", "bottom", "left", "right"})
    for (int n : {2, 3}) shapes.push_back({{"triangle", tip}, n});
  for (const Type& type : {Type{"z", "horizontal", "left"}, Type{"z", "horizontal", "right"},
                           Type{"z", "vertical", "top"}, Type{"z", "vertical", "bottom"}})
    shapes.push_back({type, 0});

  // Height comes first in these pairs. The two oblong boards would expose a layout that mixes up
  // rows and columns, which a square board hides.
  for (auto [height, width] : {RowCol{10, 10}, RowCol{6, 8}, RowCol{8, 6}}) {
    for (const auto& [type, count] : shapes) {
      int fits = 0;
      for (const Cell& anchor : AllCells(height, width)) {
        std::vector<Cell> cells = ShapeCells(type, count, anchor.row, anchor.col, height, width);
        if (cells.empty()) continue;
        ++fits;
        const RowCols pairs = Pairs(cells);
        // A set drops repeated cells, so equal sizes below mean that no cell was covered twice.
        const std::set<RowCol> distinct(pairs.begin(), pairs.end());
        const std::string where = Describe(type, count) + " at (" + std::to_string(anchor.row) + "," +
                                  std::to_string(anchor.col) + ") on " + std::to_string(height) + "x" +
                                  std::to_string(width);
        EXPECT_EQ(int(cells.size()), SquareCount(type, count)) << where;
        EXPECT_EQ(distinct.size(), cells.size()) << where;
        EXPECT_TRUE(OnBoard(distinct, height, width)) << where;
        // The anchor belongs to the shape wherever it fits, so a caller can take the anchor cell
        // as one of the covered cells.
        EXPECT_TRUE(distinct.count({anchor.row, anchor.col})) << where;
      }
      // Among these shapes lines alone can outgrow a board. On the board 6 high and 8 wide, a
      // horizontal line of 8 still fits and one of 9 does not, while an upright line stops at 6.
      // Every other shape listed must fit somewhere.
      const bool isTooBig = type[0] == "line" && count > (type[1] == "horizontal" ? width : height);
      EXPECT_EQ(fits > 0, !isTooBig) << Describe(type, count) << " on " << height << "x" << width;
    }
  }
}

// An L counts both arms, so 3 and 2 give 5, and an arm of zero makes the whole shape zero. A
// triangle is its bar plus the tip, so a bar of 3 gives 4 squares; bars other than 2 and 3 give
// none.
TEST(SquareCount, FollowsEachKindsSize) {
  struct Case {
    Type type;
    int count;
    int squares;
  };
  const Case cases[] = {
      {{"line", "horizontal"}, 1, 1},
      {{"line", "vertical"}, 7, 7},
      {{"line", "horizontal"}, 0, 0},
      {{"box", "1"}, 0, 1},
      {{"box", "4"}, 0, 16},
      {{"box", "0"}, 0, 0},
      {{"l", "bottom-left", "3", "2"}, 0, 5},
      {{"l", "top-right", "1", "1"}, 0, 2},
      {{"l", "top-right", "0", "1"}, 0, 0},
      {{"triangle", "top"}, 2, 3},
      {{"triangle", "left"}, 3, 4},
      {{"triangle", "left"}, 4, 0},
      {{"triangle", "right"}, 1, 0},
      {{"z", "vertical", "bottom"}, 0, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(SquareCount(c.type, c.count), c.squares) << Describe(c.type, c.count);
}

// The taken corner starts at row 7 and column 7, well away from this L, so the first call must
// return the full layout in its usual order. One column further left the arm would need column -1,
// so the second call fails on the layout and not on a taken cell.
TEST(FitCells, ReturnsTheLayoutWhenEveryCoveredCellIsFree) {
  const auto isFreeButBottomRight = [](int row, int col) { return row < 7 || col < 7; };
  const RowCols expected = {{2, 2}, {1, 2}, {0, 2}, {2, 1}, {2, 0}};
  const Type bigL = {"l", "bottom-left", "3", "2"};
  EXPECT_EQ(Pairs(FitCells(bigL, 0, 0, 2, isFreeButBottomRight)), expected);
  EXPECT_TRUE(FitCells(bigL, 0, 0, 1, isFreeButBottomRight).empty());
}

TEST(FitCells, OneTakenCellSpoilsTheFitButEveryCellIsStillExamined) {
  SKIP_UNLESS_TEN_BY_TEN();
  for (const BlockShape& shape : BlockCatalog()) {
    // Every template has to fit at both anchors on an empty board. (5, 2) is tight: an upright
    // line of five ends in row 9, and an L with two squares to the left reaches column 0.
    for (const Cell& anchor : {Cell{4, 4}, Cell{5, 2}}) {
      const std::vector<Cell> layout = ShapeCells(shape.type, shape.totalBlocks, anchor.row, anchor.col);
      ASSERT_FALSE(layout.empty()) << Describe(shape.type, shape.totalBlocks);
      // Takes each covered cell in turn, so a cell left unchecked by FitCells would show up as a
      // fit.
      for (const Cell& taken : layout) {
        std::vector<Cell> visited;
        // Records the cell before answering, so the list also holds what is asked after the taken
        // cell. An early return in FitCells would leave it shorter than the layout.
        auto isFree = [&](int row, int col) {
          visited.push_back({row, col});
          return Cell{row, col} != taken;
        };
        EXPECT_TRUE(FitCells(shape.type, shape.totalBlocks, anchor.row, anchor.col, isFree).empty())
            << Describe(shape.type, shape.totalBlocks) << " taken (" << taken.row << "," << taken.col << ")";
        EXPECT_EQ(Pairs(visited), Pairs(layout)) << Describe(shape.type, shape.totalBlocks);
      }
    }
  }
}

// The layout is settled before the first question, so a test that looks cells up in a board array
// is not handed a position outside it. The line from BOARD_SIDE - 4 would need column BOARD_SIDE,
// one past the last; two other cases fail on an unknown word and on a negative anchor.
TEST(FitCells, AsksAboutNoCellWhenTheShapeCannotBeLaidOut) {
  struct Case {
    Type type;
    int count, row, col;
  };
  const Case cases[] = {
      {{"line", "horizontal"}, 5, 0, BOARD_SIDE - 4},  {{"box", "3"}, 0, BOARD_SIDE - 2, 0},
      {{"triangle", "top"}, 3, BOARD_SIDE - 1, 4},     {{"z", "vertical", "top"}, 0, 0, 4},
      {{"z", "vertical", "up"}, 0, 4, 4}, {{"line", "horizontal"}, 2, 0, -1},
  };
  for (const Case& c : cases) {
    int asked = 0;
    auto isFree = [&](int, int) {
      ++asked;
      return true;
    };
    EXPECT_TRUE(FitCells(c.type, c.count, c.row, c.col, isFree).empty()) << Describe(c.type, c.count);
    EXPECT_EQ(asked, 0) << Describe(c.type, c.count);
  }
}

TEST(BlockCatalog, ThirtyTwoTemplatesOfAtMostNineSquares) {
  const std::vector<BlockShape>& catalog = BlockCatalog();
  ASSERT_EQ(catalog.size(), 32u);
  // Kept apart from the per-template checks so that the bound of nine is proved to be reached and
  // not merely respected.
  int largest = 0;
  for (const BlockShape& shape : catalog) {
    const int squares = SquareCount(shape.type, shape.totalBlocks);
    EXPECT_GT(squares, 0) << Describe(shape.type, shape.totalBlocks);
    largest = std::max(largest, squares);
  }
  EXPECT_EQ(largest, 9);
  EXPECT_EQ(SquareCount(catalog[27].type, catalog[27].totalBlocks), 9);
}

// For a T, totalBlocks is the length of the bar, 3, although the block covers 4 squares. Code that
// needs the number of squares must therefore ask SquareCount or TemplateSquares and not read
// totalBlocks.
TEST(BlockCatalog, CountIsTheLineLengthTheTriangleBarOrTheSquareCount) {
  const std::map<std::string, int> squaresOfGroup = {
      {"box2", 4}, {"dot", 1}, {"line2", 2}, {"line3", 3}, {"line4", 4}, {"line5", 5}, {"smallL", 3},
      {"bigL", 5}, {"L4", 4},  {"Z", 4},     {"S", 4},     {"box3", 9},  {"T", 4},
  };
  for (const BlockShape& shape : BlockCatalog()) {
    // A template in a new group fails here until the group's size is added to the table.
    ASSERT_TRUE(squaresOfGroup.count(shape.group)) << shape.group;
    const int squares = squaresOfGroup.at(shape.group);
    EXPECT_EQ(SquareCount(shape.type, shape.totalBlocks), squares) << Describe(shape.type, shape.totalBlocks);
    EXPECT_EQ(int(TemplateSquares(shape).size()), squares) << Describe(shape.type, shape.totalBlocks);
    EXPECT_EQ(shape.totalBlocks, shape.type[0] == "triangle" ? squares - 1 : squares)
        << Describe(shape.type, shape.totalBlocks);
  }
}

// TemplateSquares gives offsets from the anchor, some of them negative, while FitCells gives board
// cells. Shifting the offsets to an anchor must give the same cells, so a picture drawn from them
// matches where the block lands.
TEST(BlockCatalog, TemplateSquaresAreWhatTheFitTestCoversAroundTheAnchor) {
  SKIP_UNLESS_TEN_BY_TEN();
  const auto allFree = [](int, int) { return true; };
  for (const BlockShape& shape : BlockCatalog()) {
    const std::vector<Cell> squares = TemplateSquares(shape);
    ASSERT_FALSE(squares.empty()) << Describe(shape.type, shape.totalBlocks);
    EXPECT_TRUE(squares[0] == (Cell{0, 0})) << "anchor square first: " << Describe(shape.type, shape.totalBlocks);
    for (const Cell& anchor : AllCells()) {
      const std::set<RowCol> pictured = Translated(squares, anchor);
      const RowCols covered = Pairs(FitCells(shape.type, shape.totalBlocks, anchor.row, anchor.col, allFree));
      const std::set<RowCol> coveredSet(covered.begin(), covered.end());
      // All or nothing: if a single pictured cell is off the board, the fit must be empty and not
      // cut down to the part that is on it.
      const std::set<RowCol> expected = OnBoard(pictured) ? pictured : std::set<RowCol>{};
      EXPECT_EQ(coveredSet, expected) << Describe(shape.type, shape.totalBlocks) << " at (" << anchor.row << ","
                                      << anchor.col << ")";
    }
  }
}

// GameState::Turn steps to the next member of a group, so this order is what makes that step look
// like a clockwise turn. Reordering a group in the catalogue would make the block jump to a wrong
// position.
TEST(BlockCatalog, GroupMembersAreClockwiseQuarterTurnsInBlockIDOrder) {
  // Tip up turns to tip right: a clockwise turn on screen.
  ASSERT_EQ(TurnedClockwise({{0, 1}, {1, 0}, {1, 1}, {1, 2}}), (std::set<RowCol>{{0, 0}, {1, 0}, {2, 0}, {1, 1}}));

  std::map<std::string, std::vector<int>> members;
  const std::vector<BlockShape>& catalog = BlockCatalog();
  // Walking the IDs upwards leaves every group's list in ascending order.
  for (int id = 0; id < int(catalog.size()); ++id) members[catalog[id].group].push_back(id);
  EXPECT_EQ(members.size(), 13u);
  for (const auto& [group, ids] : members) {
    for (size_t i = 0; i < ids.size(); ++i) {
      // The remainder leads the last member back to the first. A group of one is compared with
      // itself, so its block has to look the same after a quarter turn, as a box does.
      const int from = ids[i], to = ids[(i + 1) % ids.size()];
      const std::set<RowCol> turned = TurnedClockwise(Translated(TemplateSquares(catalog[from]), {0, 0}));
      // Offsets are relative to the anchor, which may sit elsewhere in the turned template. Moving
      // both shapes to row and column 0 compares their outlines alone.
      const std::set<RowCol> next = Normalised(Translated(TemplateSquares(catalog[to]), {0, 0}));
      EXPECT_EQ(turned, next) << group << ": " << from << " turned clockwise should be " << to;
    }
  }
}
