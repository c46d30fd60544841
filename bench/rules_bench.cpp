// The rules core against the bit-mask reference, on the same boards and shapes.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/bitmask_reference.h"
#include "board/rules/board_state.h"
#include "board/rules/shape_layout.h"

namespace {
BoardState Checkerboard() {
  BoardState board;
  for (int r = 0; r < BOARD_SIDE; ++r)
    for (int c = 0; c < BOARD_SIDE; ++c) board.Set(r, c, (r + c) % 2);
  return board;
}

const std::vector<std::string> BIG_L_TYPE{"l", "bottom-left", "3", "2"};

// Three holder blocks that fit nowhere on a checkerboard: every anchor is tried.
struct Holders {
  ShapeMasks box3{{"box", "3"}, 9};
  ShapeMasks line5{{"line", "horizontal"}, 5};
  ShapeMasks t{{"triangle", "top"}, 3};
  const ShapeMasks* all[3] = {&box3, &line5, &t};
};
const std::vector<const reference::Shape*> REFERENCE_HOLDERS{&reference::BOX3, &reference::LINE5, &reference::T};

void FitAtAllAnchorsRulesCore(benchmark::State& state) {
  BoardState board;
  ShapeMasks shape(BIG_L_TYPE, 5);
  for (auto _ : state) benchmark::DoNotOptimize(board.FitAnchors(shape));
}
BENCHMARK(FitAtAllAnchorsRulesCore)->Name("FitAtAllAnchors/RulesCore");

// The descriptor read at every call, as the fit test did before the core.
void FitAtAllAnchorsTextDescriptor(benchmark::State& state) {
  BoardState board;
  std::function<bool(int, int)> isFree = [&](int r, int c) { return !board.IsFilled(r, c); };
  for (auto _ : state)
    for (int a = 0; a < BOARD_CELLS; ++a)
      benchmark::DoNotOptimize(FitCells(BIG_L_TYPE, 5, a / BOARD_SIDE, a % BOARD_SIDE, isFree));
}
BENCHMARK(FitAtAllAnchorsTextDescriptor)->Name("FitAtAllAnchors/TextDescriptor");

void FitAtAllAnchorsReference(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(reference::FitAtAllAnchors(reference::BIG_L, 0));
}
BENCHMARK(FitAtAllAnchorsReference)->Name("FitAtAllAnchors/Reference");

void MoveCheckRulesCore(benchmark::State& state) {
  BoardState board = Checkerboard();
  Holders holders;
  for (auto _ : state) {
    int total = 0;
    for (const ShapeMasks* shape : holders.all) total += board.ScanFits(*shape, 2).fits;
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(MoveCheckRulesCore)->Name("MoveCheck/RulesCore");

// The preview's cells count as taken and are passed over as anchors.
void MoveCheckWithPreviewRulesCore(benchmark::State& state) {
  BoardState board = Checkerboard();
  Holders holders;
  CellMask preview = CellMask::Of(0, 0) | CellMask::Of(9, 9);
  for (auto _ : state) {
    int total = 0;
    for (const ShapeMasks* shape : holders.all) total += board.ScanFits(*shape, 2, preview, preview).fits;
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(MoveCheckWithPreviewRulesCore)->Name("MoveCheck/RulesCoreWithPreview");

void MoveCheckReference(benchmark::State& state) {
  reference::Mask board = reference::Checkerboard();
  for (auto _ : state) benchmark::DoNotOptimize(reference::MoveCheck(REFERENCE_HOLDERS, board));
}
BENCHMARK(MoveCheckReference)->Name("MoveCheck/Reference");

void GameOverCheckRulesCore(benchmark::State& state) {
  BoardState board = Checkerboard();
  Holders holders;
  for (auto _ : state) benchmark::DoNotOptimize(board.IsOutOfMoves(holders.all));
}
BENCHMARK(GameOverCheckRulesCore)->Name("GameOverCheck/RulesCore");

void GameOverCheckReference(benchmark::State& state) {
  reference::Mask board = reference::Checkerboard();
  for (auto _ : state) benchmark::DoNotOptimize(reference::IsGameOver(REFERENCE_HOLDERS, board));
}
BENCHMARK(GameOverCheckReference)->Name("GameOverCheck/Reference");

// One move of the autoplayer's search: every placement of three blocks, each
// settled with its line clears.
void SettleEveryPlacementRulesCore(benchmark::State& state) {
  BoardState board = Checkerboard();
  board.filled = board.filled.Without(CellMask::Row(4) | CellMask::Row(5) | CellMask::Column(2));
  ShapeMasks dot({"line", "horizontal"}, 1), bar({"line", "vertical"}, 2), square({"box", "2"}, 4);
  const ShapeMasks* shapes[] = {&dot, &bar, &square};
  for (auto _ : state) {
    int lines = 0;
    for (const ShapeMasks* shape : shapes)
      for (int a = 0; a < BOARD_CELLS; ++a)
        if (board.Fits(*shape, a / BOARD_SIDE, a % BOARD_SIDE)) {
          BoardState after = board;
          lines += after.PlaceAndClear(shape->AtIndex(a)).Count();
        }
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(SettleEveryPlacementRulesCore)->Name("SettleEveryPlacement");
}  // namespace
