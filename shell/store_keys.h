#pragma once

#include <string>

// Where one game's saved session and best score are kept: the normal game's
// keys, or a daily board's. A daily board's session also names its day.
struct SessionKeys {
  std::string score, cells, holders, best;
  std::string dayKey, day;  // empty for the normal game
  // The session is not kept at all (a past day's board, played again).
  bool IsUnsaved() const { return score.empty(); }
  static SessionKeys Normal();
};

// The store keys of one kind of game's figures, normal or daily.
struct StatsKeys {
  const char* gamesPlayed;
  const char* totalScore;  // of the games played, for their average
  const char* bestScore;
  const char* linesCleared;
  const char* bestCombo;  // most lines cleared by one block
};

// The names of everything the game keeps in the store. Settings start with an
// underscore, the saved session's keys do not. A renamed key loses what
// players have stored under the old name.
struct StoreKeys {
  // The saved session, written together.
  static constexpr const char* PREVIOUS_SCORE = "previousScore";
  static constexpr const char* PREVIOUS_SLOT = "previousSlot";
  static constexpr const char* PREVIOUS_BLOCKS = "previousBlocks";
  static constexpr const char* BEST_SCORE = "bestScore";
  static constexpr const char* REWARD_AMOUNT = "_rewardAmount";
  static constexpr const char* IS_FIRST_TIME = "_isFirstTime";
  static constexpr const char* IS_SFX = "_isSFX";
  static constexpr const char* IS_MUSIC = "_isMusic";
  // 1 or 0; on until the player turns it off.
  static constexpr const char* IS_VIBRATION = "_isVibration";
  // 1 or 0; off until the player turns it on.
  static constexpr const char* IS_BLOCK_PATTERNS = "_isBlockPatterns";
  static constexpr const char* IS_TUTORIAL = "isTutorial";
  // 1 once the first rotate mode on the device has explained itself.
  static constexpr const char* IS_ROTATE_HINT_SHOWN = "_isRotateHintShown";
  static constexpr const char* GAME_PLAYED = "gamePlayed";
  // The player's figures. The normal game's best is the best score itself.
  static constexpr StatsKeys NORMAL_STATS{"statsGamesPlayed", "statsTotalScore", BEST_SCORE, "statsLinesCleared",
                                          "statsBestCombo"};
  static constexpr StatsKeys DAILY_STATS{"dailyGamesPlayed", "dailyTotalScore", "dailyBestScore", "dailyLinesCleared",
                                         "dailyBestCombo"};
  // The day streak: the last day a daily game was finished (its day number),
  // the days in a row up to it and the longest run.
  static constexpr const char* STREAK_LAST_DAY = "dailyStreakLastDay";
  static constexpr const char* STREAK_CURRENT = "dailyStreak";
  static constexpr const char* STREAK_LONGEST = "dailyStreakLongest";
  // The daily board's saved game, beside the normal one and written as it is,
  // with the day it belongs to; and the best of each day, under this prefix
  // and the day ("dailyBest_2027-01-04").
  static constexpr const char* DAILY_DAY = "dailyDay";
  static constexpr const char* DAILY_SCORE = "dailyScore";
  static constexpr const char* DAILY_SLOT = "dailySlot";
  static constexpr const char* DAILY_BLOCKS = "dailyBlocks";
  static constexpr const char* DAILY_BEST_PREFIX = "dailyBest_";
  // Games that ended, counted until the home-screen hint has shown.
  static constexpr const char* FINISHED_GAMES = "_finishedGames";
  // 1 once the home-screen hint has shown by itself.
  static constexpr const char* IS_INSTALL_HINT_SHOWN = "_isInstallHintShown";
};

inline SessionKeys SessionKeys::Normal() {
  return {StoreKeys::PREVIOUS_SCORE, StoreKeys::PREVIOUS_SLOT, StoreKeys::PREVIOUS_BLOCKS, StoreKeys::BEST_SCORE, "", ""};
}
