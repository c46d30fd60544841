#pragma once
#include <functional>

#include "board/rules/board_state.h"
#include "platform/random.h"

// One game of the bot on the rules alone: three blocks dealt at a time from
// the templates the score allows, each put where BestMove says, until none of
// those left fits. No scene, no frames, no store: the rules' own pace.
struct RulesGame {
  int score = 0, moves = 0, lines = 0;

  // `afterMove` sees the board after each move.
  static RulesGame Play(Random& random, const std::function<void(const BoardState&)>& afterMove = {});
};
