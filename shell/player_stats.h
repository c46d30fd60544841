#pragma once

#include "shell/day_streak.h"

class Store;

enum class GameKind { Normal, Daily };

// The player's own figures for one kind of game, as the store keeps them.
// A stored value below 0 reads as 0.
struct PlayerStats {
  int gamesPlayed = 0;
  int totalScore = 0;  // stops at the largest int rather than overflow
  int bestScore = 0;
  int linesCleared = 0;
  int bestCombo = 0;

  // Rounded to the nearest point; 0 before the first game.
  int AverageScore() const;

  static PlayerStats Load(const Store& store, GameKind kind);
  // A game of that kind has ended with that score; its keys land together.
  static void RecordGameEnd(Store& store, GameKind kind, int score);
  // One block swept `lines` lines clear at once, kept for the end of the frame.
  static void RecordLines(Store& store, GameKind kind, int lines);
};

DayStreak LoadStreak(const Store& store);
void SaveStreak(Store& store, const DayStreak& streak);
