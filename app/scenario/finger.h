#pragma once
#include "platform/headless/headless_driver.h"

class BoardManager;

// Drives the game screen as one finger would: presses, slides in small
// steps, lets go. Nothing here writes game state.
class Finger {
 public:
  explicit Finger(HeadlessDriver& driver) : driver(driver) {}

  // Presses on the block in the holder and slides until the block's anchor
  // square is over the cell, which may lie past the board's edges; false
  // when the holder is empty.
  bool Drag(int holder, int row, int col, bool release = true);
  // While holding, slides on until the held block's anchor square is over the cell.
  void MoveTo(int row, int col);
  bool Tap(int holder);
  void Release();
  bool IsHolding() const { return isHolding; }
  // Presses and lets go over the object.
  void Click(SceneObject* control);

  static constexpr int STEPS = 12;

 private:
  HeadlessDriver& driver;
  Vec3 position;
  Vec3 anchorOffset;  // from the finger's block to its anchor square, in world units
  bool isHolding = false;
};
