#pragma once

// The deal widens as the score grows: the templates at the end of the list
// are held back at first. A new template goes to the end of the list only if
// it is to wait; the deal-tier test lists where each template comes in.
struct DealTiers {
  static constexpr int MIDDLE_SCORE = 300;  // the middle tier starts here
  static constexpr int TOP_SCORE = 500;     // and the top tier here
  static constexpr int HELD_BACK_BELOW_MIDDLE = 8;  // the last eight wait for MIDDLE_SCORE
  static constexpr int HELD_BACK_BELOW_TOP = 4;     // the last four wait for TOP_SCORE
  static constexpr int TOP_DRAWS = 5;               // the top tier's draw is 0 to TOP_DRAWS - 1
};

// How many templates, from the start of the list, a random deal may use at
// this score. In the top tier `draw` (0 to 4) picks among all, all, all, all
// but the middle tier's held back and all but the top tier's. Never less than
// one template while there is one.
inline int TemplateLimit(int score, int templateCount, int draw) {
  int n = templateCount;
  int limit;
  if (score < DealTiers::MIDDLE_SCORE)
    limit = n - DealTiers::HELD_BACK_BELOW_MIDDLE;
  else if (score < DealTiers::TOP_SCORE)
    limit = n - DealTiers::HELD_BACK_BELOW_TOP;
  else {
    const int choices[DealTiers::TOP_DRAWS] = {n, n, n, n - DealTiers::HELD_BACK_BELOW_MIDDLE,
                                               n - DealTiers::HELD_BACK_BELOW_TOP};
    limit = choices[draw < 0 || draw >= DealTiers::TOP_DRAWS ? 0 : draw];
  }
  if (limit > n) limit = n;
  if (limit < 1) limit = n > 0 ? 1 : 0;
  return limit;
}
