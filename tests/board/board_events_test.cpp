/*
 * Plays drops, turns and dealings through the game fixture and checks which events the board
 * raises, in what order and with what values. The fixture opens a game and turns each event it
 * hears into a line of text, so one vector comparison covers both contents and order. A test that
 * compares this record clears it once the blocks are laid out, acts by pointer, and advances the
 * driver where an event comes later. The last test checks listener order and lifetime on a bare
 * signal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenario/game_probe.h"
#include "board/rules/line_points.h"
#include "board_side.h"
#include "game_fixture.h"
#include "services/ad.h"

namespace {
constexpr int L4 = 13;  // first of a four-member rotation group

// Hears every board event and keeps a line for each, in the order heard.
class BoardEventsTest : public GameTest {
 protected:
  void SetUp() override {
    // The game opens before any listener is connected, so events raised earlier during opening
    // stay out of the record.
    OpenGame();
    BoardEvents& events = Board().events;
    BoardManager& board = Board();
    events.blockPlaced.Connect(board, [this](BlockPlaced& e) {
      heard.push_back("placed " + std::to_string(e.cells.Count()) + " colour " + std::to_string(e.colorID) +
                      " points " + std::to_string(e.points));
    });
    events.linesCleared.Connect(board, [this](LinesCleared& e) {
      heard.push_back("cleared " + std::to_string(e.rows.size()) + "+" + std::to_string(e.columns.size()) +
                      " cells " + std::to_string(e.cells.Count()) + " colour " + std::to_string(e.colorID) +
                      " points " + std::to_string(e.points) + " combo " + std::to_string(e.comboCount));
      // The copy outlasts the callback, so a test can later ask its sweep handle whether the sweep
      // has ended.
      lastClear = e;
    });
    events.scoreChanged.Connect(board, [this](ScoreChanged& e) {
      heard.push_back("score " + std::to_string(e.score) + " best " + std::to_string(e.bestScore));
    });
    events.rotationsChanged.Connect(board, [this](RotationsChanged& e) {
      heard.push_back("rotations " + std::to_string(e.rotations));
    });
    events.blockTurned.Connect(board, [this](BlockTurned& e) {
      heard.push_back("turned to " + std::to_string(e.block->GetComponent<DealtBlock>()->blockID));
    });
    events.setDealt.Connect(board, [this](SetDealt& e) { heard.push_back("dealt " + std::to_string(e.blocks)); });
    events.gameEnded.Connect(board, [this](GameEnded& e) { heard.push_back("ended at " + std::to_string(e.score)); });
    events.gameOverShown.Connect(board, [this](GameOverShown& e) {
      heard.push_back("game over " + std::to_string(e.score) + (e.isNewBest ? " new best" : ""));
    });
  }

  std::vector<std::string> heard;
  LinesCleared lastClear;
};
}  // namespace

TEST_F(BoardEventsTest, ADropThatFillsARowAndAColumnTellsOfThePlacementTheClearAndEachScore) {
  SKIP_UNLESS_TEN_BY_TEN();  // the scores are those of a 10 by 10 board
  // Row 0 and column 0 each lack only their shared cell, so a dot at 0,0 completes both: 10 + 10 -
  // 1 = 19 cells.
  for (int c = 1; c < BOARD_SIDE; ++c) Fill({{0, c}});
  for (int r = 1; r < BOARD_SIDE; ++r) Fill({{r, 0}});
  PutBlock(0, DOT, 3);
  heard.clear();
  ASSERT_TRUE(Drag(0, 0, 0));
  int points = LinePoints(1, 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"score 1 best 1", "placed 1 colour 3 points 1",
                                             "cleared 1+1 cells 19 colour 3 points 20 combo 2"}));
  EXPECT_FALSE(lastClear.sweep.IsDone()) << "the clear is told of as its sweep begins";
  driver->Advance(1);
  EXPECT_TRUE(lastClear.sweep.IsDone());
  // The line points come as a second score event, 1 + 20 = 21. The size is asserted first because
  // heard[3] would be out of bounds in a shorter record.
  ASSERT_GE(heard.size(), 4u);
  EXPECT_EQ(heard[3], "score " + std::to_string(1 + points) + " best " + std::to_string(1 + points));
}

TEST_F(BoardEventsTest, TheScoreWaitsForAListenerThatHoldsTheClearAndASaveMeanwhileCountsItsPoints) {
  for (int c = 1; c < BOARD_SIDE; ++c) Fill({{0, c}});
  PutBlock(0, DOT, 1);
  // Holds the clear for two seconds past its sweep.
  Board().events.linesCleared.Connect(Board(), [this](LinesCleared& e) {
    // The sweep is passed as an argument, not captured: a coroutine copies its parameters into its
    // own frame, while captures live in the lambda, a temporary that is gone when the routine
    // resumes.
    e.Hold(Board().StartRoutine([](RoutineHandle sweep) -> Routine {
      co_await sweep;
      co_await WaitForSeconds(2);
    }(e.sweep)));
  });
  ASSERT_TRUE(Drag(0, 0, 0));
  for (int frame = 0; frame < 120 && !lastClear.sweep.IsDone(); ++frame) driver->Step();
  ASSERT_TRUE(lastClear.sweep.IsDone());
  // With 1.9 of the 2 held seconds gone the board still shows 1, yet the save made on pausing
  // holds 1 + 10 = 11. The last 1.5 seconds run past the hold.
  driver->Advance(1.9);
  EXPECT_EQ(Board().score, 1) << "the line's points wait for the hold";
  driver->GetEngine().SendApplicationPause(true);  // sent to the background, perhaps never to come back
  EXPECT_EQ(StoreNow().GetInt("previousScore"), 1 + LinePoints(1, 0)) << "the save counts the points to come";
  driver->GetEngine().SendApplicationPause(false);
  driver->Advance(1.5);
  EXPECT_EQ(Board().score, 1 + LinePoints(1, 0));
}

TEST_F(BoardEventsTest, TurningABlockTellsOfTheSpentRotationAndTheTurnedBlock) {
  PutBlock(0, L4, 2);
  int before = Ad::Instance()->GetRewardAmount();
  ASSERT_GT(before, 0);
  heard.clear();
  Finger(*driver).Click(Board().buttonRotate->gameObject);
  // Turning takes two steps: the button arms it, then a press and release at one point, without a
  // drag, turns the block from 13 to 14.
  Vec2 at = driver->ToScreen(HolderBlock(0)->WorldPosition());
  driver->PointerDownScreen(at);
  driver->PointerUpScreen(at);
  EXPECT_EQ(heard, (std::vector<std::string>{"rotations " + std::to_string(before - 1),
                                             "turned to " + std::to_string(L4 + 1)}));
}

TEST_F(BoardEventsTest, TheLastMoveTellsOfTheEndAndContinuingOfTheGameOverPanel) {
  PrepareLastMove();
  heard.clear();
  ASSERT_TRUE(Drag(0, 0, 0));
  int score = Board().score;
  EXPECT_EQ(heard.back(), "ended at " + std::to_string(score));
  driver->Advance(3);
  Finger(*driver).Click(GameProbe::FindObject(driver->GetEngine(), "TapToContinue"));
  driver->Advance(5);
  EXPECT_EQ(heard.back(), "game over " + std::to_string(score) + " new best");
}

TEST_F(BoardEventsTest, EmptiedHoldersTellOfTheNewSet) {
  for (int h = 0; h < 3; ++h) PutBlock(h, DOT, h);
  heard.clear();
  // The dots land at columns 0, 2 and 4 of row 5, so they neither overlap nor complete a line.
  for (int h = 0; h < 3; ++h) ASSERT_TRUE(Drag(h, 5, 2 * h));
  driver->Advance(1);
  EXPECT_EQ(heard.back(), "dealt 3");
}

TEST(Signal, ListenersAreHeardInOrderUntilTheirObjectIsGone) {
  // Plain objects stand for listeners; a signal hears only live ones.
  HeadlessDriver driver;
  Engine& engine = driver.GetEngine();
  SceneObject* first = engine.CreateObject("First");
  SceneObject* second = engine.CreateObject("Second");
  auto* a = first->AddComponent<Slot>();
  auto* b = second->AddComponent<Slot>();
  Signal<int> signal;
  std::vector<std::string> heard;
  signal.Connect(*a, [&](int& n) { heard.push_back("a" + std::to_string(n)); });
  signal.Connect(*b, [&](int& n) {
    heard.push_back("b" + std::to_string(n));
    // Connected while raised: heard from the next one on.
    signal.Connect(*b, [&](int& m) { heard.push_back("c" + std::to_string(m)); });
  });
  signal.Emit(1);
  // Only b hears 2, followed by the c connected during the first emit. That second call of b
  // connects another c, which stays silent until a further emit, so c2 appears once.
  engine.Destroy(first);
  driver.Step();
  signal.Emit(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "b2", "c2"}));
}
