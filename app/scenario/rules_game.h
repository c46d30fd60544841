#pragma once
#include <functional>

#include "board/rules/game_state.h"
#include "platform/random.h"

// One game of the bot on the rules alone: the game value dealt from the
// generator, each block put where BestMove says, until none of those left
// fits. No scene, no frames, no store: the rules' own pace. The generator
// goes on from where the game left it.
struct RulesGame {
  int score = 0, moves = 0, lines = 0;

  // `afterMove` sees the game after each move.
  static RulesGame Play(Random& random, const std::function<void(const GameState&)>& afterMove = {});
};
