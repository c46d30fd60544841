#include "app/scenario/best_move.h"

namespace {
// Empty cells with no empty neighbour.
int Isolated(const BoardState& state) {
  CellMask open = state.filled.Complement();
  CellMask openAbove = open.ShiftedBy(-BOARD_SIDE), openBelow = open.ShiftedBy(BOARD_SIDE);
  // A row's first cell has no left neighbour and its last no right one.
  CellMask openLeft = open.ShiftedBy(-1).Without(CellMask::Column(0));
  CellMask openRight = open.ShiftedBy(1).Without(CellMask::Column(BOARD_SIDE - 1));
  return open.Without(openAbove | openBelow | openLeft | openRight).Count();
}
}  // namespace

BestMove BestMove::On(const BoardState& board, std::span<const ShapeMasks* const> holders) {
  BestMove best;
  for (int h = 0; h < int(holders.size()); ++h) {
    if (!holders[h]) continue;
    const ShapeMasks& shape = *holders[h];
    // The drops the board takes, in board order.
    for (CellMask drops = board.FitAnchors(shape).Without(board.closed); drops.Any(); drops = drops.WithoutFirst()) {
      int anchor = drops.First();
      BoardState after = board;
      BestMove candidate{h, anchor, after.PlaceAndClear(shape.AtIndex(anchor)).Count(), 0};
      candidate.isolated = Isolated(after);
      if (best.holder < 0 || candidate.IsBetterThan(best)) best = candidate;
    }
  }
  return best;
}
