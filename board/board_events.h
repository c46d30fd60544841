#pragma once
#include <vector>

#include "board/rules/cell_mask.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/signal.h"

class SceneObject;

// What the board tells the rest of the game screen. Each is raised at the
// point of the board's routines where the thing happens; the board knows none
// of its listeners. Pointers in them are non-owning and valid while heard.

// A block went down on the board, before its lines are looked at.
struct BlockPlaced {
  CellMask cells;
  int colorID = 0;
  int points = 0;  // what its squares scored; none while the tutorial runs
};

// Full lines begin to sweep clear; raised before the sweep's first step.
struct LinesCleared {
  struct Line {
    Vec3 first, last;  // world positions of the line's end cells, in sweep order
  };
  std::vector<int> rows;     // posX of each cleared row
  std::vector<int> columns;  // posY of each cleared column
  std::vector<Line> lines;   // the rows', then the columns'
  CellMask cells;
  int colorID = 0;     // the placed block's colour
  int points = 0;      // the line points, scored as the sweep ends (not in the tutorial)
  int comboCount = 0;  // lines cleared at once
  RoutineHandle sweep;  // done once every swept cell is empty

  // A listener with something to finish before the board scores the lines
  // and deals on hands its routine in here; the board waits for it.
  void Hold(RoutineHandle work) { holds.push_back(std::move(work)); }
  std::vector<RoutineHandle> holds;
};

struct ScoreChanged {
  int score = 0;
  int bestScore = 0;
};

// The stock of rotations went up or down.
struct RotationsChanged {
  int rotations = 0;
  int change = 0;  // gained (above 0) or spent (below)
};

// A holder block was turned into the next of its group.
struct BlockTurned {
  SceneObject* block = nullptr;  // the turned block
};

// A new set of blocks is in the holders (dealt at random or restored).
struct SetDealt {
  int blocks = 0;  // how many holders are filled
};

// No block in the holders fits anywhere: the game has ended.
struct GameEnded {
  int score = 0;
  int bestScore = 0;
};

// The player went on from the out-of-moves panel: the game-over panel rises.
struct GameOverOpening {
  int score = 0;
  int bestScore = 0;
  int bestBefore = 0;  // the best score the game started with
};

// The player went on from the out-of-moves panel and the game-over panel is up.
struct GameOverShown {
  int score = 0;
  int bestScore = 0;
  bool isNewBest = false;  // the game beat the best score it started with
};

struct BoardEvents {
  Signal<BlockPlaced> blockPlaced;
  Signal<LinesCleared> linesCleared;
  Signal<ScoreChanged> scoreChanged;
  Signal<RotationsChanged> rotationsChanged;
  Signal<BlockTurned> blockTurned;
  Signal<SetDealt> setDealt;
  Signal<GameEnded> gameEnded;
  Signal<GameOverOpening> gameOverOpening;
  Signal<GameOverShown> gameOverShown;
};
