/*
 * Turns a score and a draw into a reached score, then keeps the templates whose firstScore is no
 * higher.
 */
#include "board/rules/deal_tiers.h"

int DealScore(int score, int draw) {
  if (score < DealTiers::TOP_SCORE) return score;
  // At 500 or more, draw 3 reaches 299 and draw 4 reaches 499.
  if (draw == 3) return DealTiers::MIDDLE_SCORE - 1;
  if (draw == 4) return DealTiers::TOP_SCORE - 1;
  return score;
}

std::vector<int> DealableTemplates(const std::vector<BlockShape>& shapes, int score, int draw) {
  const int reached = DealScore(score, draw);
  std::vector<int> dealable;
  for (int id = 0; id < int(shapes.size()); ++id)
    if (shapes[size_t(id)].firstScore <= reached) dealable.push_back(id);
  if (dealable.empty() && !shapes.empty()) dealable.push_back(0);
  return dealable;
}
