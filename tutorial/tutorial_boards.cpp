/*
 * Turns boards drawn as text into TutorialBoard values for a requested side, and answers questions
 * about their cells. FittedLines picks the drawn rows and columns to use, Fitted copies them and
 * moves each step's cell to match, and TutorialBoards keeps the result for BOARD_SIDE. The mask
 * functions at the end scan a board's characters through CellsWhere, where a step is known by its
 * letter.
 */
#include "tutorial/tutorial_boards.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {
constexpr int DRAWN_SIDE = 10;
using DrawnRows = std::array<std::string_view, DRAWN_SIDE>;
constexpr std::string_view ANY_COLOR = "??????????";

// A board as drawn, with the lines another side may leave out or double, in
// the order it does: none holds a step's cell or is a line the steps
// complete, and each is filled where it crosses one that they complete.
struct DrawnBoard {
  DrawnRows slots;
  DrawnRows colors;
  std::array<int, 3> holders;
  std::vector<std::pair<int, Cell>> subSteps;
  std::array<int, 2> spareRows;
  std::array<int, 2> spareColumns;
};

char StepMark(int step) { return char('a' + step - 1); }

// Reads BOARD_SIDE rows and columns whatever the board holds, so the board must have been laid out
// for that side.
template <class Test>
CellMask CellsWhere(const TutorialBoard& board, Test test) {
  CellMask cells;
  for (int posX = 0; posX < BOARD_SIDE; ++posX)
    for (int posY = 0; posY < BOARD_SIDE; ++posY)
      if (test(board.slots[size_t(posX)][size_t(posY)])) cells = cells | CellMask::Of(posX, posY);
  return cells;
}

constexpr DrawnRows CROSS_SLOTS = {"....11....", "....11....", "....11....", "....11....", "1111aa1111",
                                   "1111aa1111", "....11....", "....11....", "....11....", "....11...."};
constexpr DrawnRows CROSS_COLORS = {ANY_COLOR, ANY_COLOR, ANY_COLOR, ANY_COLOR, "00000??333",
                                    "111????111", ANY_COLOR, ANY_COLOR, ANY_COLOR, ANY_COLOR};
// The a cells complete no line, because column 4 still lacks rows 4 and 5. The b square then
// completes rows and columns 4 and 5 together.
constexpr DrawnRows TWO_STEP_SLOTS = {"....11....", "....11....", "....11....", "....11....", "1111bb1111",
                                      "1111bb1111", "....a1....", "....a1....", "....a1....", "....11...."};
constexpr DrawnRows THREE_STEP_SLOTS = {".......1..", ".......1..", ".......1..", ".......c..", "1111aaccc1",
                                        ".......b..", ".......b..", ".......b..", ".......b..", ".......1.."};
constexpr DrawnRows ALL_ANY_COLOR = {ANY_COLOR, ANY_COLOR, ANY_COLOR, ANY_COLOR, ANY_COLOR,
                                     ANY_COLOR, ANY_COLOR, ANY_COLOR, ANY_COLOR, ANY_COLOR};

// DrawnRows fixes the number of rows but not their length. A row with a character missing stops
// the build here instead of being read past its end in Fitted.
constexpr bool IsDrawnSquare(const DrawnRows& rows) {
  for (std::string_view row : rows)
    if (row.size() != size_t(DRAWN_SIDE)) return false;
  return true;
}
static_assert(IsDrawnSquare(CROSS_SLOTS) && IsDrawnSquare(CROSS_COLORS) && IsDrawnSquare(TWO_STEP_SLOTS) &&
              IsDrawnSquare(THREE_STEP_SLOTS) && IsDrawnSquare(ALL_ANY_COLOR));

// A step's block number counts the blocks still held, not the holders. On the third board step 1
// takes number 1, holder 1; step 2's number 2 is then capped to the last of the two left, holder
// 2; step 3 takes holder 0.
const std::vector<DrawnBoard>& DrawnBoards() {
  static const std::vector<DrawnBoard> boards = {
      {CROSS_SLOTS, CROSS_COLORS, {-1, 0, -1}, {{0, {4, 4}}}, {9, 0}, {9, 0}},
      {TWO_STEP_SLOTS, ALL_ANY_COLOR, {22, 0, -1}, {{0, {6, 4}}, {1, {4, 4}}}, {9, 0}, {9, 0}},
      // Written in playing order: the short bar first, then the long one, then the T.
      {THREE_STEP_SLOTS, ALL_ANY_COLOR, {29, 19, 24}, {{1, {4, 4}}, {2, {5, 7}}, {0, {3, 7}}}, {9, 0}, {9, 0}},
  };
  return boards;
}

// The drawn lines that make up `side` lines, in order: a smaller side leaves
// out the first spares, a larger one draws them twice.
std::vector<int> FittedLines(const std::array<int, 2>& spares, int side) {
  const int change = std::clamp(side - DRAWN_SIDE, -int(spares.size()), int(spares.size()));
  const auto changedEnd = spares.begin() + std::abs(change);
  auto isChanged = [&](int line) { return std::find(spares.begin(), changedEnd, line) != changedEnd; };
  std::vector<int> lines;
  for (int line = 0; line < DRAWN_SIDE; ++line) {
    if (isChanged(line) && change < 0) continue;
    lines.push_back(line);
    if (isChanged(line) && change > 0) lines.push_back(line);
  }
  return lines;
}

int PlaceOf(const std::vector<int>& lines, int drawn) {
  return int(std::find(lines.begin(), lines.end(), drawn) - lines.begin());
}

TutorialBoard Fitted(const DrawnBoard& drawn, int side) {
  std::vector<int> rows = FittedLines(drawn.spareRows, side), columns = FittedLines(drawn.spareColumns, side);
  TutorialBoard board{{}, {}, drawn.holders, {}};
  for (int row : rows) {
    std::string slots, colors;
    for (int column : columns) {
      slots += drawn.slots[size_t(row)][size_t(column)];
      colors += drawn.colors[size_t(row)][size_t(column)];
    }
    board.slots.push_back(std::move(slots));
    board.colors.push_back(std::move(colors));
  }
  // A step's cell lies on no spare line, so it has one place on any side.
  for (auto [block, cell] : drawn.subSteps)
    board.subSteps.push_back({block, {PlaceOf(rows, cell.row), PlaceOf(columns, cell.col)}});
  return board;
}
}  // namespace

std::vector<TutorialBoard> TutorialBoardsFor(int side) {
  std::vector<TutorialBoard> boards;
  for (const DrawnBoard& drawn : DrawnBoards()) boards.push_back(Fitted(drawn, side));
  return boards;
}

// Built on the first call and kept for good, since TutorialManager holds a pointer to one of these
// boards while it is played.
const std::vector<TutorialBoard>& TutorialBoards() {
  static const std::vector<TutorialBoard> boards = TutorialBoardsFor(BOARD_SIDE);
  return boards;
}

CellMask FilledCells(const TutorialBoard& board) {
  return CellsWhere(board, [](char c) { return c == '1'; });
}

CellMask StepTargets(const TutorialBoard& board, int step) {
  if (step < 1 || step > int(board.subSteps.size())) return {};
  return CellsWhere(board, [mark = StepMark(step)](char c) { return c == mark; });
}

std::optional<Cell> OpenCell(const TutorialBoard& board, int step) {
  std::vector<Cell> targets = StepTargets(board, step).Cells();
  if (targets.empty()) return std::nullopt;
  return targets.front();
}

// Works from the prepared layout, so cells filled by an earlier step keep their letter and stay
// closed. With a step out of range there is no open cell, and every cell not drawn as '1' is
// closed.
CellMask ClosedCells(const TutorialBoard& board, int step) {
  CellMask closed = FilledCells(board).Complement();
  if (std::optional<Cell> open = OpenCell(board, step)) closed = closed.Without(CellMask::Of(open->row, open->col));
  return closed;
}
