// The game's own operations and frames on the headless engine.
#include <benchmark/benchmark.h>

#include "app/scenario/finger.h"
#include "board/board_manager.h"
#include "board/rules/block_catalog.h"
#include "board/slot.h"
#include "platform/draw_order.h"
#include "platform/headless/headless_driver.h"
#include "platform/physics.h"
#include "scenes/game_content.h"

namespace {
int TemplateOf(const std::vector<std::string>& type, int count) {
  const std::vector<BlockShape>& catalog = BlockCatalog();
  for (int i = 0; i < int(catalog.size()); ++i)
    if (catalog[i].type == type && catalog[i].totalBlocks == count) return i;
  return -1;
}

// The game screen after its first deal, for a player who has done the tutorial.
struct Game {
  HeadlessDriver driver;
  Game() {
    RegisterGameContent(driver.GetEngine());
    driver.GetEngine().GetStore().SetInt("isTutorial", 1);
    driver.Seed(1);
    driver.OpenScene("Game");
    driver.Advance(1);
  }
  BoardManager& Board() { return *BoardManager::Instance(); }
  // Holders with a 3x3 box, a bar of five and a T, on a checkerboard where none fits.
  void MakeCheckerboardWithBigBlocks() {
    BoardManager& board = Board();
    int templates[] = {TemplateOf({"box", "3"}, 9), TemplateOf({"line", "horizontal"}, 5),
                       TemplateOf({"triangle", "top"}, 3)};
    for (int h = 0; h < 3; ++h) board.PutInHolder(h, templates[h], 0);
    for (int r = 0; r < 10; ++r)
      for (int c = 0; c < 10; ++c)
        if ((r + c) % 2) board.SetCell(*board.slots[r][c], true, 0);
    driver.Step();
  }
};

void FitAtAllAnchorsBoardManager(benchmark::State& state) {
  Game game;
  BoardManager& board = game.Board();
  const std::vector<std::string> type{"l", "bottom-left", "3", "2"};
  for (auto _ : state)
    for (int a = 0; a < 100; ++a) benchmark::DoNotOptimize(board.IsEmpty(a / 10, a % 10, &type, 5, false));
}
BENCHMARK(FitAtAllAnchorsBoardManager)->Name("FitAtAllAnchors/BoardManagerIsEmpty");

// The whole check as the game runs it: find the blocks, scan, tint them.
void MoveCheckBoardManager(benchmark::State& state) {
  Game game;
  game.MakeCheckerboardWithBigBlocks();
  BoardManager& board = game.Board();
  for (auto _ : state) board.CheckBlockOutOfMoves(false, false, false);
}
BENCHMARK(MoveCheckBoardManager)->Name("MoveCheck/BoardManager");

void IdleFrameOfTheGameScreen(benchmark::State& state) {
  Game game;
  game.driver.Advance(3);  // the deal's motions have settled
  for (auto _ : state) game.driver.Step();
}
BENCHMARK(IdleFrameOfTheGameScreen)->Name("Frame/Idle");

// A finger holds a block and slides it over the board by a tenth of a cell a
// frame, so one frame in ten brings the preview onto a new cell.
void FrameWhileDragging(benchmark::State& state) {
  Game game;
  Finger finger(game.driver);
  finger.Drag(1, 4, 0, false);
  BoardManager& board = game.Board();
  Vec3 left = board.slots[4][0]->gameObject->WorldPosition(), right = board.slots[4][6]->gameObject->WorldPosition();
  Vec2 from = game.driver.ToScreen(left), to = game.driver.ToScreen(right);
  Vec2 touch = game.driver.GetEngine().GetInput().TouchPosition();  // over (4, 0) with the anchor square
  constexpr int STEPS = 60;
  int step = 0;
  for (auto _ : state) {
    float t = float(step % STEPS) / STEPS;
    ++step;
    game.driver.PointerMoveScreen(touch + (to - from) * t);
  }
  state.counters["dragging"] = board.isDragging ? 1 : 0;
}
BENCHMARK(FrameWhileDragging)->Name("Frame/Dragging");

// The hit test a drag runs on every pointer move: which board cell lies under
// the held block's anchor square, on the game screen with its whole scene.
void HitTestUnderTheFinger(benchmark::State& state) {
  Game game;
  BoardManager& board = game.Board();
  Vec3 cell = board.slots[7][3]->gameObject->WorldPosition();
  for (auto _ : state) benchmark::DoNotOptimize(Physics2D::OverlapPoint(cell));
  state.counters["colliders"] = double(game.driver.GetEngine().Colliders().size());
}
BENCHMARK(HitTestUnderTheFinger)->Name("HitTest/OverlapPoint");

// The hit test of a press: what the finger touches first, over a holder's
// block on the game screen.
void HitTestOfAPress(benchmark::State& state) {
  Game game;
  Engine& engine = game.driver.GetEngine();
  Vec3 block = game.Board().HolderBlock(1)->WorldPosition();
  for (auto _ : state) benchmark::DoNotOptimize(RaycastInterface(engine, block));
  state.counters["objects"] = double(engine.HitCatchers().size());
}
BENCHMARK(HitTestOfAPress)->Name("HitTest/Interface");
}  // namespace
