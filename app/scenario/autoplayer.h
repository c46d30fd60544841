#pragma once
#include <iosfwd>

class ScenarioRunner;

// Plays whole games with a simple bot through the same drag path a script
// uses: the placement that clears the most lines, then leaves the fewest
// isolated empty cells. Prints a line per game and a summary; returns 0.
int Autoplay(ScenarioRunner& runner, int games, std::ostream& out);
