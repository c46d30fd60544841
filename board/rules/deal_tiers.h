#pragma once
#include <vector>

#include "board/rules/block_catalog.h"

// The deal widens as the score grows: each template names the score from
// which it is dealt (its firstScore), so a template added anywhere in the
// catalogue waits for its own score and moves no other.
struct DealTiers {
  static constexpr int MIDDLE_SCORE = 300;  // the middle tier starts here
  static constexpr int TOP_SCORE = 500;     // and the top tier here
  static constexpr int TOP_DRAWS = 5;       // the top tier's draw is 0 to TOP_DRAWS - 1
};

// The score a deal's templates are chosen by: the score itself below the top
// tier. In the top tier `draw` (0 to 4) takes the score itself three times,
// then only what is dealt below the middle tier, then only what is dealt
// below the top tier.
int DealScore(int score, int draw);

// The blockIDs a deal at this score may use, in catalogue order: every
// template whose first score the deal's score has reached. The first
// template alone when none has, so that a catalogue with a template deals.
std::vector<int> DealableTemplates(const std::vector<BlockShape>& shapes, int score, int draw);
