#include "board/rules/game_state.h"

#include <algorithm>

#include "board/rules/deal_tiers.h"
#include "board/rules/line_points.h"
#include "board/rules/score.h"

namespace {
// A uniform integer from low to high - 1, low when the range is empty; the
// same draw as the engine's generator makes, so a seed deals alike in both.
int Range(std::mt19937_64& random, int low, int high) {
  if (high <= low) return low;
  return std::uniform_int_distribution<int>(low, high - 1)(random);
}
}  // namespace

GameState::GameState(int colorCount, const TemplateSet& templates) : templates(&templates), colorCount(colorCount) {}

GameState GameState::New(uint64_t seed, int colorCount, const TemplateSet& templates) {
  GameState game(colorCount, templates);
  game.random.seed(seed);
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
