#pragma once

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
};
