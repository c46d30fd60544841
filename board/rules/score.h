#pragma once

// The highest score a game holds. Play never comes near it, and below 2^24 the
// score's count-up in floats shows every value exactly.
constexpr int MAX_SCORE = 9'999'999;

inline bool IsSaneScore(long long score) { return score >= 0 && score <= MAX_SCORE; }

// The score after a move; it stops at MAX_SCORE instead of overflowing.
inline int AddPoints(int score, int points) { return points >= MAX_SCORE - score ? MAX_SCORE : score + points; }
