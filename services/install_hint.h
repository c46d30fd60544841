#pragma once
#include <string>

// Tells a player whose browser offers no install prompt how to put the game
// on the home screen, where the browser keeps its storage (a Safari tab's is
// deleted after a week without a visit, the best score with it): by itself
// once, on the menu after the second finished game, and from Settings at any
// time. Never where the front end gives no steps: installed, a prompt of the
// browser's own on offer, a desktop program.
namespace InstallHint {
inline constexpr int GAMES_BEFORE_HINT = 2;
inline constexpr const char* TITLE = "Keep your best score";

// The steps for this device; empty: there is no hint to show.
std::string Steps();
// Counts a game that ended, until the hint has shown by itself.
void CountFinishedGame();
// Shows the hint if it is due (on the menu); true when it did.
bool ShowIfDue();
// Shows it now, whatever was shown before (the Settings entry).
void Show();
}  // namespace InstallHint
