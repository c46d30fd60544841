#pragma once

#include "shell/calendar_day.h"

class BoardManager;
class SceneObject;

// The game screen of a day's board: the day over the score, the day's best
// beside it and on the game-over panel, and a share from the end of the game
// that names the day and links to its board.
void DecorateDailyScreen(SceneObject* canvas, BoardManager& board, CalendarDay day);
