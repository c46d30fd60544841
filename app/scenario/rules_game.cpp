/*
 * Plays one game on the rules alone: it deals three templates whenever all holders are empty, lets
 * BestMove choose a drop, places it, clears lines and adds up the score until no held block fits.
 */
#include "app/scenario/rules_game.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/scenario/best_move.h"
#include "board/rules/block_catalog.h"
#include "board/rules/deal_tiers.h"
#include "board/rules/line_points.h"
#include "board/rules/score.h"

RulesGame RulesGame::Play(Random& random, const std::function<void(const BoardState&)>& afterMove) {
  // Built once and shared by later games. The holders point into this vector, so it must stay
  // unchanged while a game runs.
  static const std::vector<ShapeMasks> templates = [] {
    std::vector<ShapeMasks> all;
    for (const BlockShape& shape : BlockCatalog()) all.emplace_back(shape.type, shape.totalBlocks);
    return all;
  }();
  RulesGame game;
  BoardState board;
  std::array<const ShapeMasks*, 3> holders{};
  for (;;) {
    if (std::all_of(holders.begin(), holders.end(), [](const ShapeMasks* h) { return !h; })) {
      // The game's own deal: one tier draw a set at the top, then a template a holder.
      int draw = game.score >= DealTiers::TOP_SCORE ? random.Range(0, DealTiers::TOP_DRAWS) : 0;
      int limit = TemplateLimit(game.score, int(templates.size()), draw);
      for (const ShapeMasks*& holder : holders) holder = &templates[random.Range(0, limit)];
    }
    BestMove move = BestMove::On(board, holders);
    if (move.holder < 0) return game;
    CellMask squares = holders[move.holder]->AtIndex(move.anchor);
    Lines cleared = board.PlaceAndClear(squares);
    // The placed squares score first, then the cleared lines on top of that sum; a move that
    // clears nothing passes 0 and 0.
    game.score = AddPoints(game.score, squares.Count());
    game.score = AddPoints(game.score, LinePoints(cleared.RowCount(), cleared.ColumnCount()));
    holders[move.holder] = nullptr;
    ++game.moves;
    game.lines += cleared.Count();
    if (afterMove) afterMove(board);
  }
}
