#pragma once
#include <functional>

#include "platform/routine.h"

// The panels that slide in at the end of a game, as the board drives them.
// The effects implement it; the board never sees their type.
class BoardPanels {
 public:
  virtual ~BoardPanels() = default;
  // The out-of-moves panel comes down; the board runs it as its own routine.
  virtual Routine SlideDownOutOfMove() = 0;
  // The out-of-moves panel leaves and the game-over panel opens; then `callback`.
  virtual void SlideUpOutOfMove(std::function<void()> callback) = 0;
  // The game-over panel closes; then `callback`.
  virtual void SlideUpGameOver(std::function<void()> callback) = 0;
};
