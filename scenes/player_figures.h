#pragma once

class BoardManager;
class PlayColumn;
class SceneObject;
struct AudioClip;

// What the game screen keeps of the player's own figures, and the new-best
// moment over the board, wired to the board's events: lines and combos as
// they clear, the game and its score when it ends.
void WirePlayerFigures(SceneObject* canvas, BoardManager& board, PlayColumn& column, const AudioClip* newBestClip);
