#pragma once
#include <string>

#include "board/rules/game_state.h"
#include "platform/store.h"
#include "shell/store_keys.h"

// The saved session's keys, read and written only here: the normal game's
// unless the keys of another game (a daily board's) are given.

// A stored score (the session's or the best) outside what play can reach is
// not trusted: it reads as 0, with a warning.
int StoredScore(const Store& store, const std::string& key);
// The session as stored.
SavedSession ReadSavedSession(const Store& store, const SessionKeys& keys = SessionKeys::Normal());
// Writes the keys in one transaction, or in the one the caller holds open;
// nothing for a game that is not kept. An empty session erases the game.
void WriteSavedSession(Store& store, const SavedSession& session, const SessionKeys& keys = SessionKeys::Normal());
// Whether the store holds a game to resume: the menu's Continue, the
// tutorial's question and the page ask this, and nothing else. Quiet about a
// score it does not trust: the page asks at every change of the store.
bool HoldsSavedGame(const Store& store);
