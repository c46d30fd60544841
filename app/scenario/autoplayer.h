#pragma once
#include <iosfwd>

class ScenarioRunner;

// Plays whole games with a simple bot through the same drag path a script
// uses: the placement that clears the most lines, then leaves the fewest
// isolated empty cells. It plays on the running game screen, or launches one.
// Prints a line per game and a summary and returns 0; a game that stops
// making progress ends the run with a message on err, its state dumped on
// out, and 1.
int Autoplay(ScenarioRunner& runner, int games, std::ostream& out, std::ostream& err);
