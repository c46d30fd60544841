#pragma once
#include <optional>

#include "shell/calendar_day.h"

class BoardManager;
class PlayColumn;
class SceneObject;
struct AudioClip;

// What the game screen keeps of the player's own figures, and the new-best
// moment over the board, wired to the board's events: lines and combos as
// they clear, the game and its score when it ends, and a daily game's day.
// `day` is the daily board's day, none for the normal game.
void WirePlayerFigures(SceneObject* canvas, BoardManager& board, PlayColumn& column, const AudioClip* newBestClip,
                       std::optional<CalendarDay> day);
