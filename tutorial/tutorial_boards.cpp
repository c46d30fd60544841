/*
 * Keeps the tutorial's prepared boards as drawn text and turns the marks in them into cell masks.
 * The filled cells and a step's targets are both read by scanning the drawing, and the open and
 * closed cells are then derived from those two. The answers depend on the drawing and the step
 * number alone, so they do not follow what the player has placed since.
 */
#include "tutorial/tutorial_boards.h"

namespace {
constexpr std::string_view ANY_COLOR = "??????????";

char StepMark(int step) { return char('a' + step - 1); }

template <class Test>
CellMask CellsWhere(const TutorialBoard& board, Test test) {
  CellMask cells;
  for (int posX = 0; posX < BOARD_SIDE; ++posX)
    for (int posY = 0; posY < BOARD_SIDE; ++posY)
      if (test(board.slots[posX][posY])) cells = cells | CellMask::Of(posX, posY);
  return cells;
}

constexpr TutorialRows CROSS_SLOTS = {"....11....", "....11....", "....11....", "....11....", "1111aa1111",
                                      "1111aa1111", "....11....", "....11....", "....11....", "....11...."};
// A digit counts only where CROSS_SLOTS has a '1': the '0' at row 4, column 4 lies on an 'a' and
// goes unused.
constexpr TutorialRows CROSS_COLORS = {ANY_COLOR,    ANY_COLOR,    ANY_COLOR, ANY_COLOR, "00000??333",
                                       "111????111", ANY_COLOR,    ANY_COLOR, ANY_COLOR, ANY_COLOR};
constexpr TutorialRows TWO_STEP_SLOTS = {"....11....", "....11....", "....11....", "....11....", "1111bb1111",
                                         "1111bb1111", "....a1....", "....a1....", "....a1....", "....11...."};
constexpr TutorialRows THREE_STEP_SLOTS = {".......1..", ".......1..", ".......1..", ".......c..", "1111aaccc1",
                                           ".......b..", ".......b..", ".......b..", ".......b..", ".......1.."};
constexpr TutorialRows ALL_ANY_COLOR = {ANY_COLOR, ANY_COLOR, ANY_COLOR, ANY_COLOR, ANY_COLOR,
                                        ANY_COLOR, ANY_COLOR, ANY_COLOR, ANY_COLOR, ANY_COLOR};

// Run at compile time. A row missing from a drawing would be an empty view and fail too, which
// keeps indexing by row and column in bounds.
constexpr bool IsDrawnSquare(const TutorialRows& rows) {
  for (std::string_view row : rows)
    if (row.size() != size_t(TUTORIAL_SIDE)) return false;
  return true;
}
static_assert(IsDrawnSquare(CROSS_SLOTS) && IsDrawnSquare(CROSS_COLORS) && IsDrawnSquare(TWO_STEP_SLOTS) &&
              IsDrawnSquare(THREE_STEP_SLOTS) && IsDrawnSquare(ALL_ANY_COLOR));
}  // namespace

const std::vector<TutorialBoard>& TutorialBoards() {
  // Built on the first call and constant afterwards, so a pointer to one of its boards stays
  // valid.
  static const std::vector<TutorialBoard> boards = {
      {CROSS_SLOTS, CROSS_COLORS, {-1, 0, -1}, {{0, {4, 4}}}},
      {TWO_STEP_SLOTS, ALL_ANY_COLOR, {22, 0, -1}, {{0, {6, 4}}, {1, {4, 4}}}},
      // Written in playing order: the short bar first, then the long one, then the T.
      {THREE_STEP_SLOTS, ALL_ANY_COLOR, {29, 19, 24}, {{1, {4, 4}}, {2, {5, 7}}, {0, {3, 7}}}},
  };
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

CellMask ClosedCells(const TutorialBoard& board, int step) {
  // On the first board step 1 opens (4,4) alone; its other three 'a' cells stay closed although
  // they are targets. Outside the steps nothing opens.
  CellMask closed = FilledCells(board).Complement();
  if (std::optional<Cell> open = OpenCell(board, step)) closed = closed.Without(CellMask::Of(open->row, open->col));
  return closed;
}
