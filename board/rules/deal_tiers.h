#pragma once

// How many templates, from the start of the list, a random deal may use at
// this score: the last eight wait for 300 points and the last four for 500;
// from 500 on, `draw` (0 to 4) picks among all, all, all, all but eight, all
// but four. Never less than one template while there is one.
inline int TemplateLimit(int score, int templateCount, int draw) {
  int n = templateCount;
  int limit;
  if (score < 300)
    limit = n - 8;
  else if (score < 500)
    limit = n - 4;
  else {
    const int choices[] = {n, n, n, n - 8, n - 4};
    limit = choices[draw < 0 || draw > 4 ? 0 : draw];
  }
  if (limit > n) limit = n;
  if (limit < 1) limit = n > 0 ? 1 : 0;
  return limit;
}
