// How fast the rules answer: the fit test, a full move check on a busy board,
// and whole moves through the real event path.
#include <benchmark/benchmark.h>

#include "app/scenario/finger.h"
#include "board/board_manager.h"
#include "board/rules/shape_layout.h"
#include "board/slot.h"
#include "input/block_handeler.h"
#include "platform/headless/headless_driver.h"
#include "scenes/game_content.h"

namespace {
void FitTestOnAnEmptyBoard(benchmark::State& state) {
  const std::vector<std::string> type{"l", "bottom-left", "3", "2"};
  auto isFree = [](int, int) { return true; };
  for (auto _ : state)
    for (int r = 0; r < 10; ++r)
      for (int c = 0; c < 10; ++c) benchmark::DoNotOptimize(FitCells(type, 5, r, c, isFree));
}
BENCHMARK(FitTestOnAnEmptyBoard);

// A game screen whose board is a checkerboard, where nothing big fits.
struct BusyGame {
  HeadlessDriver driver;
  BusyGame() {
    RegisterGameContent(driver.GetEngine());
    driver.Seed(1);
    driver.OpenScene("Game");
    driver.Advance(1);
    BoardManager& board = *BoardManager::Instance();
    for (int r = 0; r < 10; ++r)
      for (int c = 0; c < 10; ++c)
        if ((r + c) % 2) board.slots[r][c]->isEmpty = false;
  }
};

void MoveCheckOnABusyBoard(benchmark::State& state) {
  BusyGame game;
  BoardManager& board = *BoardManager::Instance();
  for (auto _ : state) board.CheckBlockOutOfMoves(false, false, false);
}
BENCHMARK(MoveCheckOnABusyBoard);

void OneFrameOfTheGameScreen(benchmark::State& state) {
  BusyGame game;
  for (auto _ : state) game.driver.Step();
}
BENCHMARK(OneFrameOfTheGameScreen);

void DragAndReturnThroughPointerEvents(benchmark::State& state) {
  BusyGame game;
  Finger finger(game.driver);
  for (auto _ : state) {
    finger.Drag(0, 0, 0);  // a checkerboard corner that few blocks fit: most fly back
    game.driver.Advance(0.4);
  }
}
BENCHMARK(DragAndReturnThroughPointerEvents);
}  // namespace

BENCHMARK_MAIN();
