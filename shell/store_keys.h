#pragma once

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
};
