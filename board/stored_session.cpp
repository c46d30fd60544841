/*
 * Moves a session between the store and SavedSession, checking the score on the way in. A daily
 * game counts only while its stored day matches the keys' day; otherwise the reader gets a default
 * session and no error.
 */
#include "board/stored_session.h"

#include "board/rules/score.h"
#include "platform/engine.h"
#include "shell/store_keys.h"

int StoredScore(const Store& store, const std::string& key) {
  int stored = store.GetInt(key, 0);
  if (IsSaneScore(stored)) return stored;
  Engine::Current().GetLog().Warning("The stored " + key + " " + std::to_string(stored) + " is outside 0 to " +
                                     std::to_string(MAX_SCORE) + "; it reads as 0");
  return 0;
}

SavedSession ReadSavedSession(const Store& store, const SessionKeys& keys) {
  SavedSession session;
  // A daily board's saved game is only that day's.
  if (keys.IsUnsaved() || (!keys.dayKey.empty() && store.GetString(keys.dayKey, "") != keys.day)) return session;
  session.score = StoredScore(store, keys.score);
  session.cells = store.GetString(keys.cells, "");
  session.holders = store.GetString(keys.holders, "");
  return session;
}

// Applies StoredScore's rule without its warning, and reads the score key alone: the overload
// called here judges a session whose cells and holders were not loaded.
bool HoldsSavedGame(const Store& store) {
  int score = store.GetInt(StoreKeys::PREVIOUS_SCORE, 0);
  SavedSession saved;
  saved.score = IsSaneScore(score) ? score : 0;
  return HoldsSavedGame(saved);
}

void WriteSavedSession(Store& store, const SavedSession& session, const SessionKeys& keys) {
  if (keys.IsUnsaved()) return;
  Store::Transaction transaction(store);
  store.SetString(keys.cells, session.cells);
  store.SetString(keys.holders, session.holders);
  store.SetInt(keys.score, session.score);
  // Without this stamp ReadSavedSession would find a different day and return a default session.
  if (!keys.dayKey.empty()) store.SetString(keys.dayKey, keys.day);
}
