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

SavedSession ReadSavedSession(const Store& store) {
  SavedSession session;
  session.score = StoredScore(store, StoreKeys::PREVIOUS_SCORE);
  session.cells = store.GetString(StoreKeys::PREVIOUS_SLOT, "");
  session.holders = store.GetString(StoreKeys::PREVIOUS_BLOCKS, "");
  return session;
}

bool HoldsSavedGame(const Store& store) {
  int score = store.GetInt(StoreKeys::PREVIOUS_SCORE, 0);
  SavedSession saved;
  saved.score = IsSaneScore(score) ? score : 0;
  return HoldsSavedGame(saved);
}

void WriteSavedSession(Store& store, const SavedSession& session) {
  Store::Transaction transaction(store);
  store.SetString(StoreKeys::PREVIOUS_SLOT, session.cells);
  store.SetString(StoreKeys::PREVIOUS_BLOCKS, session.holders);
  store.SetInt(StoreKeys::PREVIOUS_SCORE, session.score);
}
