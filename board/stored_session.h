#pragma once
#include <string>

#include "board/rules/game_state.h"
#include "platform/store.h"

// The saved session's three keys, read and written only here.

// A stored score (the session's or the best) outside what play can reach is
// not trusted: it reads as 0, with a warning.
int StoredScore(const Store& store, const std::string& key);
// The session as stored.
SavedSession ReadSavedSession(const Store& store);
// Writes the three keys in one transaction, or in the one the caller holds open.
void WriteSavedSession(Store& store, const SavedSession& session);
// Whether the store holds a game to resume: the menu's Continue, the
// tutorial's question and the page ask this, and nothing else. Quiet about a
// score it does not trust: the page asks at every change of the store.
bool HoldsSavedGame(const Store& store);
