#include "board/rules/game_state.h"

#include <algorithm>

#include "board/rules/deal_tiers.h"
#include "board/rules/line_points.h"
#include "board/rules/score.h"

namespace {
// The high and low words of a * b, in 64-bit arithmetic alone.
void Multiply(uint64_t a, uint64_t b, uint64_t& high, uint64_t& low) {
  constexpr uint64_t HALF = 0xFFFF'FFFFULL;
  uint64_t lowLow = (a & HALF) * (b & HALF), lowHigh = (a & HALF) * (b >> 32);
  uint64_t highLow = (a >> 32) * (b & HALF), highHigh = (a >> 32) * (b >> 32);
  uint64_t middle = (lowLow >> 32) + (lowHigh & HALF) + (highLow & HALF);
  high = highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32);
  low = (middle << 32) | (lowLow & HALF);
}

// A uniform integer from low to high - 1, low when the range is empty. The
// draw is written out here rather than left to the standard library, whose
// way of drawing differs from one library to another: a seed must deal the
// same sets on every device (the daily board). It is the multiply-and-reject
// draw that GCC's library makes for this generator, so a seed also deals as
// the engine's generator does there.
int Range(std::mt19937_64& random, int low, int high) {
  if (high <= low) return low;
  uint64_t span = uint64_t(int64_t(high) - low), top = 0, bottom = 0;
  Multiply(random(), span, top, bottom);
  if (bottom < span) {
    uint64_t threshold = (0 - span) % span;
    while (bottom < threshold) Multiply(random(), span, top, bottom);
  }
  return int(int64_t(low) + int64_t(top));
}

// The generator's seed for a deal on a board dealt from its seed alone: the
// board's seed, the score and the filled cells, mixed.
uint64_t DealSeed(uint64_t boardSeed, int score, const CellMask& filled) {
  uint64_t mixed = boardSeed;
  for (uint64_t part : {uint64_t(uint32_t(score)), filled.low, filled.high}) {
    mixed ^= part + 0x9E3779B97F4A7C15ULL + (mixed << 6) + (mixed >> 2);
    mixed = (mixed ^ (mixed >> 31)) * 0xBF58476D1CE4E5B9ULL;
  }
  return mixed ^ (mixed >> 29);
}
}  // namespace

GameState::GameState(int colorCount, const TemplateSet& templates) : templates(&templates), colorCount(colorCount) {}

GameState GameState::New(uint64_t seed, int colorCount, const TemplateSet& templates) {
  GameState game(colorCount, templates);
  game.random.seed(seed);
  game.Deal();
  return game;
}

GameState GameState::OnSeededBoard(uint64_t boardSeed, int colorCount, const TemplateSet& templates) {
  GameState game(colorCount, templates);
  game.boardSeed = boardSeed;
  game.Deal();
  return game;
}

std::array<const ShapeMasks*, GameState::HOLDERS> GameState::HolderShapes() const {
  std::array<const ShapeMasks*, HOLDERS> shapes{};
  for (int h = 0; h < HOLDERS; ++h) shapes[h] = ShapeIn(h);
  return shapes;
}

bool GameState::AreHoldersEmpty() const {
  return std::all_of(holders.begin(), holders.end(), [](const HeldBlock& held) { return held.IsEmpty(); });
}

bool GameState::CanMove(int holder, int anchor) const {
  if (holder < 0 || holder >= HOLDERS || anchor < 0 || anchor >= BOARD_CELLS) return false;
  const ShapeMasks* shape = ShapeIn(holder);
  return shape && board.AcceptsDrop(*shape, anchor / BOARD_SIDE, anchor % BOARD_SIDE);
}

MoveResult GameState::Move(int holder, int anchor) {
  MoveResult result;
  if (!CanMove(holder, anchor)) return result;
  result.isPlaced = true;
  result.cells = ShapeIn(holder)->AtIndex(anchor);
  for (CellMask rest = result.cells; rest.Any(); rest = rest.WithoutFirst())
    cellColors[rest.First()] = uint8_t(holders[holder].colorID);
  result.cleared = board.PlaceAndClear(result.cells);
  result.squarePoints = result.cells.Count();
  result.linePoints = LinePoints(result.cleared.RowCount(), result.cleared.ColumnCount());
  score = AddPoints(AddPoints(score, result.squarePoints), result.linePoints);
  holders[holder] = {};
  if (AreHoldersEmpty() && isDealingOnItsOwn) {
    Deal();
    result.isSetSpent = true;
  }
  return result;
}

void GameState::Deal() {
  if (boardSeed) random.seed(DealSeed(*boardSeed, score, board.filled));
  int draw = score >= DealTiers::TOP_SCORE ? Range(random, 0, DealTiers::TOP_DRAWS) : 0;
  std::vector<int> dealable = DealableTemplates(templates->Shapes(), score, draw);
  if (dealable.empty() || colorCount <= 0) return;
  for (HeldBlock& held : holders) {
    held.colorID = Range(random, 0, colorCount);
    held.blockID = dealable[size_t(Range(random, 0, int(dealable.size())))];
  }
}

bool GameState::Turn(int holder) {
  if (holder < 0 || holder >= HOLDERS || holders[holder].IsEmpty()) return false;
  holders[holder].blockID = templates->TurnOf(holders[holder].blockID);
  return true;
}

namespace {
// The shape's squares as offsets from its first, in order: the same for two
// templates of one shape, whichever square each anchors on.
std::vector<int> Outline(const ShapeMasks& shape) {
  std::vector<int> squares(shape.Offsets().begin(), shape.Offsets().end());
  std::sort(squares.begin(), squares.end());
  for (size_t i = squares.size(); i-- > 0;) squares[i] -= squares.front();
  return squares;
}
}  // namespace

bool GameState::CanAnyTurn() const {
  for (const HeldBlock& held : holders) {
    if (held.IsEmpty()) continue;
    // The dot has two templates, across and down, that look alike.
    int turned = templates->TurnOf(held.blockID);
    if (turned != held.blockID && Outline(templates->Masks(turned)) != Outline(templates->Masks(held.blockID)))
      return true;
  }
  return false;
}

bool GameState::IsOutOfMoves() const {
  std::vector<const ShapeMasks*> shapes;
  for (int h = 0; h < HOLDERS; ++h)
    if (const ShapeMasks* shape = ShapeIn(h)) shapes.push_back(shape);
  return board.IsOutOfMoves(shapes);
}

void GameState::SetCell(int row, int col, bool isFilled, int colorID) {
  board.Set(row, col, isFilled);
  if (isFilled) cellColors[row * BOARD_SIDE + col] = uint8_t(colorID);
}
