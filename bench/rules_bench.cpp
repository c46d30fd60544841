// The rules core against the bit-mask reference, on the same boards and shapes.
#include <benchmark/benchmark.h>

#include <array>
#include <functional>
#include <random>
#include <vector>

#include "app/scenario/rules_game.h"
#include "bench/bitmask_reference.h"
#include "board/rules/board_state.h"
#include "board/rules/shape_layout.h"

namespace {
// Fills the cells whose row and column add up to an odd number: (0, 0) stays free and (0, 1) is
// taken. No two free cells share a side, so a shape with two cells next to each other has no place
// to go.
BoardState Checkerboard() {
  BoardState board;
  for (int r = 0; r < BOARD_SIDE; ++r)
    for (int c = 0; c < BOARD_SIDE; ++c) board.Set(r, c, (r + c) % 2);
  return board;
}

// Shared by the three rules-core fit benchmarks. With a count of 5 it has to give the same cells
// as reference::BIG_L, which IsAgreed tests on the autoplay boards.
const std::vector<std::string> BIG_L_TYPE{"l", "bottom-left", "3", "2"};

// Three holder blocks that fit nowhere on a checkerboard: every anchor is tried.
struct Holders {
  ShapeMasks box3{{"box", "3"}, 9};
  ShapeMasks line5{{"line", "horizontal"}, 5};
  ShapeMasks t{{"triangle", "top"}, 3};
  // Points at this object's own members, so a copy of a Holders would still refer to the one it
  // was copied from.
  const ShapeMasks* all[3] = {&box3, &line5, &t};
};
// The same three shapes as Holders::all, so that both sides of a move check do the same work.
const reference::Shape* const REFERENCE_HOLDERS[3] = {&reference::BOX3, &reference::LINE5, &reference::T};

// Reads the board cell by cell through IsFilled, so it needs to know nothing of how the core lays
// out its bits. IsAgreed also uses it to translate a mask of anchors.
reference::Mask ReferenceMask(const BoardState& board) {
  reference::Mask mask = 0;
  for (int r = 0; r < BOARD_SIDE; ++r)
    for (int c = 0; c < BOARD_SIDE; ++c)
      if (board.IsFilled(r, c)) mask |= reference::Bit(r, c);
  return mask;
}

// Adds up the fits over all the shapes and does not stop at the first that fits. The sum is
// compared with the reference's in IsAgreed.
int MoveCheck(const BoardState& board, std::span<const ShapeMasks* const> shapes) {
  int total = 0;
  for (const ShapeMasks* shape : shapes) total += board.ScanFits(*shape, 2).fits;
  return total;
}

// Boards as games leave them: every board after a move of the bot's
// seeded games on the rules, game after game.
std::vector<BoardState> AutoplayBoards(size_t count) {
  Random random;
  // Seeded once, before the loop: each game goes on from where the last one left the generator,
  // while a seed per game would play the same game again and again.
  random.Seed(1);
  std::vector<BoardState> boards;
  // The count is tested here between games, and a game can go past it; the test inside the
  // callback drops the surplus, so exactly `count` boards come back.
  while (boards.size() < count)
    RulesGame::Play(random, [&](const GameState& game) {
      if (boards.size() < count) boards.push_back(game.board);
    });
  return boards;
}

// A few hundred autoplay boards, each with three holders drawn from shapes
// that both sides define on their own, and whether both sides agree on every
// one of them (a benchmark of different answers would compare nothing).
struct GameBoards {
  // One board and its three shapes in both forms, converted ahead so that the timed loops pay for
  // no translation. The shape pointers lead into the GameBoards that made it, which must outlive
  // it and stay in place.
  struct Position {
    BoardState board;
    reference::Mask referenceBoard;
    std::array<const ShapeMasks*, 3> shapes;
    std::array<const reference::Shape*, 3> referenceShapes;
  };
  ShapeMasks bigL{BIG_L_TYPE, 5}, box3{{"box", "3"}, 9}, line5{{"line", "horizontal"}, 5};
  ShapeMasks t{{"triangle", "top"}, 3}, square{{"box", "2"}, 4}, bar3{{"line", "vertical"}, 3};
  // Entry i here and entry i of referenceShapes must be the same shape, as one pick indexes both.
  // A new shape goes into both arrays and raises the 6 in the pick below.
  const ShapeMasks* shapes[6] = {&bigL, &box3, &line5, &t, &square, &bar3};
  const reference::Shape* referenceShapes[6] = {&reference::BIG_L, &reference::BOX3,   &reference::LINE5,
                                                &reference::T,     &reference::SQUARE, &reference::BAR3};
  std::vector<Position> positions;
  bool isAgreed = true;

  GameBoards() {
    // A generator of its own with a fixed seed: the picks do not disturb the games' draws. The
    // standard fixes the numbers mt19937 gives, so every run gets the same shapes.
    std::mt19937 random(2);
    for (const BoardState& board : AutoplayBoards(300)) {
      Position position{board, ReferenceMask(board), {}, {}};
      for (int h = 0; h < 3; ++h) {
        // Each holder draws on its own, so a position may hold the same shape twice or three
        // times.
        int pick = int(random() % 6);
        position.shapes[h] = shapes[pick];
        position.referenceShapes[h] = referenceShapes[pick];
      }
      // One disagreement keeps this false for good, and the && then skips the check for the
      // positions that follow.
      isAgreed = isAgreed && IsAgreed(position);
      positions.push_back(position);
    }
  }
  static bool IsAgreed(const Position& p) {
    // The anchors the core finds are put in as the filled cells of a throwaway board, so that
    // ReferenceMask can turn them into the reference's form. This compares the anchors themselves,
    // where equal counts could hide two different sets.
    for (int h = 0; h < 3; ++h)
      if (ReferenceMask({p.board.FitAnchors(*p.shapes[h]), {}}) !=
          reference::FitAtAllAnchors(*p.referenceShapes[h], p.referenceBoard))
        return false;
    return MoveCheck(p.board, p.shapes) == reference::MoveCheck(p.referenceShapes, p.referenceBoard) &&
           p.board.IsOutOfMoves(p.shapes) == reference::IsGameOver(p.referenceShapes, p.referenceBoard);
  }
};

// Built once for all the benchmarks that use them.
const GameBoards& AutoplayPositions() {
  // Built at the first call, so a run filtered to other benchmarks does not play the games. The
  // library may call a benchmark function several times to settle its iteration count, and these
  // calls share the one set.
  static const GameBoards boards;
  return boards;
}

// Runs one position a pass, the next one each time.
template <class Run>
void OnGameBoards(benchmark::State& state, Run run) {
  const GameBoards& boards = AutoplayPositions();
  // Tested before the loop, so a disagreement reports an error in place of a time.
  if (!boards.isAgreed) {
    state.SkipWithError("the rules core and the reference disagree on an autoplay board");
    return;
  }
  size_t next = 0;
  for (auto _ : state) {
    run(boards.positions[next]);
    // Wraps by comparison, without a division inside the timed loop: with 300 positions, 299 is
    // followed by 0.
    next = next + 1 == boards.positions.size() ? 0 : next + 1;
  }
}

void FitAtAllAnchorsRulesCore(benchmark::State& state) {
  BoardState board;
  ShapeMasks shape(BIG_L_TYPE, 5);
  for (auto _ : state) {
    // Makes the compiler take the board as possibly changed, so that it cannot work out the fit
    // once and reuse it for every pass.
    benchmark::DoNotOptimize(board);
    benchmark::DoNotOptimize(board.FitAnchors(shape));
  }
}
BENCHMARK(FitAtAllAnchorsRulesCore)->Name("FitAtAllAnchors/RulesCore");

// One anchor at a time, the mask that the fit at all anchors must equal.
void FitAtAllAnchorsPerAnchor(benchmark::State& state) {
  BoardState board;
  ShapeMasks shape(BIG_L_TYPE, 5);
  for (auto _ : state) {
    benchmark::DoNotOptimize(board);
    CellMask anchors;
    // Index a stands for row a / BOARD_SIDE and column a % BOARD_SIDE: on a side of 10, 57 is row
    // 5, column 7.
    for (int a = 0; a < BOARD_CELLS; ++a)
      if (board.Fits(shape, a / BOARD_SIDE, a % BOARD_SIDE)) anchors = anchors | CellMask::OfIndex(a);
    benchmark::DoNotOptimize(anchors);
  }
}
BENCHMARK(FitAtAllAnchorsPerAnchor)->Name("FitAtAllAnchors/PerAnchor");

// The descriptor read at every call, as the fit test did before the core.
void FitAtAllAnchorsTextDescriptor(benchmark::State& state) {
  BoardState board;
  // Each cell test goes through a std::function call, and that cost is part of the time measured.
  std::function<bool(int, int)> isFree = [&](int r, int c) { return !board.IsFilled(r, c); };
  for (auto _ : state)
    for (int a = 0; a < BOARD_CELLS; ++a)
      benchmark::DoNotOptimize(FitCells(BIG_L_TYPE, 5, a / BOARD_SIDE, a % BOARD_SIDE, isFree));
}
BENCHMARK(FitAtAllAnchorsTextDescriptor)->Name("FitAtAllAnchors/TextDescriptor");

void FitAtAllAnchorsReference(benchmark::State& state) {
  reference::Mask board = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(board);
    benchmark::DoNotOptimize(reference::FitAtAllAnchors(reference::BIG_L, board));
  }
}
BENCHMARK(FitAtAllAnchorsReference)->Name("FitAtAllAnchors/Reference");

void MoveCheckRulesCore(benchmark::State& state) {
  BoardState board = Checkerboard();
  // The shapes are parsed here, outside the timed loop, so the loop measures the scan alone.
  Holders holders;
  for (auto _ : state) {
    benchmark::DoNotOptimize(board);
    benchmark::DoNotOptimize(MoveCheck(board, holders.all));
  }
}
BENCHMARK(MoveCheckRulesCore)->Name("MoveCheck/RulesCore");

// The preview's cells count as taken and are passed over as anchors.
void MoveCheckWithPreviewRulesCore(benchmark::State& state) {
  BoardState board = Checkerboard();
  Holders holders;
  // Both cells are free on the checkerboard (0 + 0 and 9 + 9 are even), so the preview really
  // takes cells away.
  CellMask preview = CellMask::Of(0, 0) | CellMask::Of(9, 9);
  for (auto _ : state) {
    benchmark::DoNotOptimize(board);
    int total = 0;
    for (const ShapeMasks* shape : holders.all) total += board.ScanFits(*shape, 2, preview, preview).fits;
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(MoveCheckWithPreviewRulesCore)->Name("MoveCheck/RulesCoreWithPreview");

void MoveCheckReference(benchmark::State& state) {
  reference::Mask board = reference::Checkerboard();
  for (auto _ : state) {
    benchmark::DoNotOptimize(board);
    benchmark::DoNotOptimize(reference::MoveCheck(REFERENCE_HOLDERS, board));
  }
}
BENCHMARK(MoveCheckReference)->Name("MoveCheck/Reference");

// Nothing fits here, so the answer is reached only once all three shapes are ruled out.
void GameOverCheckRulesCore(benchmark::State& state) {
  BoardState board = Checkerboard();
  Holders holders;
  for (auto _ : state) {
    benchmark::DoNotOptimize(board);
    benchmark::DoNotOptimize(board.IsOutOfMoves(holders.all));
  }
}
BENCHMARK(GameOverCheckRulesCore)->Name("GameOverCheck/RulesCore");

void GameOverCheckReference(benchmark::State& state) {
  reference::Mask board = reference::Checkerboard();
  for (auto _ : state) {
    benchmark::DoNotOptimize(board);
    benchmark::DoNotOptimize(reference::IsGameOver(REFERENCE_HOLDERS, board));
  }
}
BENCHMARK(GameOverCheckReference)->Name("GameOverCheck/Reference");

// One pass fits the three shapes of one position, so the time reported is for three fits, averaged
// over the boards.
void FitOnGameBoardsRulesCore(benchmark::State& state) {
  OnGameBoards(state, [](const GameBoards::Position& p) {
    for (const ShapeMasks* shape : p.shapes) benchmark::DoNotOptimize(p.board.FitAnchors(*shape));
  });
}
BENCHMARK(FitOnGameBoardsRulesCore)->Name("FitOnGameBoards/RulesCore");

void FitOnGameBoardsReference(benchmark::State& state) {
  OnGameBoards(state, [](const GameBoards::Position& p) {
    for (const reference::Shape* shape : p.referenceShapes)
      benchmark::DoNotOptimize(reference::FitAtAllAnchors(*shape, p.referenceBoard));
  });
}
BENCHMARK(FitOnGameBoardsReference)->Name("FitOnGameBoards/Reference");

void MoveCheckOnGameBoardsRulesCore(benchmark::State& state) {
  OnGameBoards(state, [](const GameBoards::Position& p) { benchmark::DoNotOptimize(MoveCheck(p.board, p.shapes)); });
}
BENCHMARK(MoveCheckOnGameBoardsRulesCore)->Name("MoveCheckOnGameBoards/RulesCore");

void MoveCheckOnGameBoardsReference(benchmark::State& state) {
  OnGameBoards(state, [](const GameBoards::Position& p) {
    benchmark::DoNotOptimize(reference::MoveCheck(p.referenceShapes, p.referenceBoard));
  });
}
BENCHMARK(MoveCheckOnGameBoardsReference)->Name("MoveCheckOnGameBoards/Reference");

// Unlike on the checkerboard, a holder's shape may fit on these boards.
void GameOverCheckOnGameBoardsRulesCore(benchmark::State& state) {
  OnGameBoards(state, [](const GameBoards::Position& p) { benchmark::DoNotOptimize(p.board.IsOutOfMoves(p.shapes)); });
}
BENCHMARK(GameOverCheckOnGameBoardsRulesCore)->Name("GameOverCheckOnGameBoards/RulesCore");

void GameOverCheckOnGameBoardsReference(benchmark::State& state) {
  OnGameBoards(state, [](const GameBoards::Position& p) {
    benchmark::DoNotOptimize(reference::IsGameOver(p.referenceShapes, p.referenceBoard));
  });
}
BENCHMARK(GameOverCheckOnGameBoardsReference)->Name("GameOverCheckOnGameBoards/Reference");

// One move of the autoplayer's search: every placement of three blocks, each
// settled with its line clears.
void SettleEveryPlacementRulesCore(benchmark::State& state) {
  BoardState board = Checkerboard();
  // Two rows and a column are opened because the bar and the square would fit nowhere on the full
  // checkerboard.
  board.filled = board.filled.Without(CellMask::Row(4) | CellMask::Row(5) | CellMask::Column(2));
  ShapeMasks dot({"line", "horizontal"}, 1), bar({"line", "vertical"}, 2), square({"box", "2"}, 4);
  const ShapeMasks* shapes[] = {&dot, &bar, &square};
  for (auto _ : state) {
    int lines = 0;
    for (const ShapeMasks* shape : shapes)
      for (int a = 0; a < BOARD_CELLS; ++a)
        if (board.Fits(*shape, a / BOARD_SIDE, a % BOARD_SIDE)) {
          // Each placement starts from a fresh copy; on a shared board the earlier pieces would
          // stay and block the later ones.
          BoardState after = board;
          lines += after.PlaceAndClear(shape->AtIndex(a)).Count();
        }
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(SettleEveryPlacementRulesCore)->Name("SettleEveryPlacement");

// The bot's games on the rules alone: 200 from seed 1 an iteration.
void AutoplayOnTheRules(benchmark::State& state) {
  // Counts over all iterations, as the rate below divides the total by the time of the whole run.
  int64_t moves = 0;
  for (auto _ : state) {
    Random random;
    // Seeded again in each iteration, so that every one plays the same 200 games and their times
    // can be compared.
    random.Seed(1);
    for (int game = 0; game < 200; ++game) moves += RulesGame::Play(random).moves;
  }
  state.counters["moves_per_second"] = benchmark::Counter(double(moves), benchmark::Counter::kIsRate);
}
BENCHMARK(AutoplayOnTheRules)->Unit(benchmark::kMillisecond);
}  // namespace
