/*
 * Plays a bot game to its end on a local game value, adding up moves and cleared lines as it goes.
 */
#include "app/scenario/rules_game.h"

#include "app/scenario/best_move.h"
#include "shell/block_colors.h"

RulesGame RulesGame::Play(Random& random, const std::function<void(const GameState&)>& afterMove) {
  RulesGame played;
  GameState game(int(BlockColorNames().size()));
  // Set before Deal, so that the first blocks already come from the caller's generator.
  game.random = random.Generator();
  game.Deal();
  for (;;) {
    BestMove move = BestMove::On(game.board, game.HolderShapes());
    if (move.holder < 0) break;
    MoveResult result = game.Move(move.holder, move.anchor);
    ++played.moves;
    played.lines += result.cleared.Count();
    if (afterMove) afterMove(game);
  }
  played.score = game.score;
  random.Generator() = game.random;
  return played;
}
