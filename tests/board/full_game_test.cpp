/*
 * Plays a whole game by pointer and checks it against a score worked out separately. Each turn
 * takes the first placement that fits, predicts its squares and completed lines from a copy of the
 * board, drags the block there and waits for the points before comparing. A second test opens a
 * debug scene and checks its prepared board.
 */
#include <gtest/gtest.h>

#include "app/scenario/game_probe.h"
#include "board/rules/line_points.h"
#include "board/test_board.h"
#include "game_fixture.h"
#include "scenes/game_scene.h"

namespace {
// The holder stays -1 when nothing fits. The unnamed namespace keeps this type apart from the Move
// fixture in move_test.cpp, so both can be linked into one program.
struct Move {
  int holder = -1, row = 0, col = 0;
  int squares = 0, rows = 0, cols = 0;
};

// The first placement found, with the points it must score, worked out from
// the board alone.
Move FirstFit(BoardManager& board) {
  for (int h = 0; h < 3; ++h) {
    SceneObject* block = board.HolderBlock(h);
    if (!block) continue;
    auto* handler = block->GetComponent<DealtBlock>();
    for (int r = 0; r < BOARD_SIDE; ++r)
      for (int c = 0; c < BOARD_SIDE; ++c) {
        std::vector<Slot*> cells = board.IsEmpty(r, c, &handler->type, handler->totalBlocks, false);
        if (cells.empty()) continue;
        bool filled[BOARD_SIDE][BOARD_SIDE];
        for (int i = 0; i < BOARD_SIDE; ++i)
          for (int k = 0; k < BOARD_SIDE; ++k) filled[i][k] = board.IsCellFilled(i, k);
        // The block is laid into the local copy only, leaving the board untouched. posX is the row
        // and posY the column.
        for (Slot* s : cells) filled[s->posX][s->posY] = true;
        Move move{h, r, c, int(cells.size()), 0, 0};
        for (int i = 0; i < BOARD_SIDE; ++i) {
          bool row = true, col = true;
          // One pass tests row i and column i together by swapping the indices; each full one then
          // adds 1 through the bool.
          for (int k = 0; k < BOARD_SIDE; ++k) row = row && filled[i][k], col = col && filled[k][i];
          move.rows += row, move.cols += col;
        }
        return move;
      }
  }
  return {};
}
}  // namespace

class FullGame : public GameTest {};

TEST_F(FullGame, SeededGamePlaysToGameOverByPointerEventsAlone) {
  OpenGame();
  int expected = 0, moves = 0, lines = 0;
  while (!Board().isGameOver && moves < 500) {
    Move move = FirstFit(Board());
    if (move.holder < 0) {
      driver->Advance(0.1);
      continue;
    }
    ASSERT_TRUE(Drag(move.holder, move.row, move.col));
    // Four squares that complete one row add 4 + 10 = 14.
    expected += move.squares + LinePoints(move.rows, move.cols);
    lines += move.rows + move.cols;
    ++moves;
    driver->Advance(0.6);
    // An empty set of holders needs extra time for the next deal.
    if (Board().blockPickCount == 0) driver->Advance(0.4);
    ASSERT_EQ(Board().score, expected) << "after move " << moves;
    CellMask shown;
    for (int r = 0; r < BOARD_SIDE; ++r)
      for (int c = 0; c < BOARD_SIDE; ++c)
        if (Board().IsCellFilled(r, c)) shown = shown | CellMask::Of(r, c);
    ASSERT_EQ(Board().Rules().filled.Cells(), shown.Cells()) << "the rules and the cells agree after move " << moves;
  }
  ASSERT_TRUE(Board().isGameOver);
  EXPECT_GT(moves, 3);
  EXPECT_GT(lines, 0) << "a game this long clears lines";
  driver->Advance(2.5);
  Finger(*driver).Click(GameProbe::FindObject(driver->GetEngine(), "TapToContinue"));
  EXPECT_EQ(LabelNamed("FinalScore").text, std::to_string(expected));
  driver->Advance(3);  // the session is erased once the game-over panel has opened
  // The fallback of -1 tells a stored 0 from a missing entry.
  EXPECT_EQ(StoreNow().GetInt("previousScore", -1), 0);
}

TEST_F(FullGame, DebugBoardFillerStartsFromItsFixedPosition) {
  SKIP_UNLESS_TEN_BY_TEN();
  Config::isDebug = true;
  Relaunch();
  driver->GetEngine().RegisterScene("DebugGame", [](Scene& scene) {
    BuildGameScene(scene);
    Engine::Current().FindObjectOfType<TestBoard>()->isTestBoard = true;
  });
  driver->OpenScene("DebugGame");
  driver->Advance(1);
  // The flag is shared by the whole program, so it is reset before an ASSERT below can leave the
  // test early.
  Config::isDebug = false;
  EXPECT_TRUE(driver->GetLog().Contains("TEST BOARD"));
  EXPECT_EQ(Board().score, 100);
  std::string pattern;
  for (const std::string& row : BoardRows())
    for (char c : row) pattern += c == '.' ? '0' : '1';
  // Ten characters make a row: these are rows 0 and 1, and offset 90 starts row 9.
  EXPECT_EQ(pattern.substr(0, 20), "11011111111001111111");
  EXPECT_EQ(pattern.substr(90), "1111101000");
  ASSERT_NE(Dealt(1), nullptr);
  EXPECT_EQ(Dealt(1)->blockID, 15);
  EXPECT_EQ(HolderBlock(0), nullptr);
  EXPECT_EQ(HolderBlock(2), nullptr);
}
