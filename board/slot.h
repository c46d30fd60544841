#pragma once
#include "board/board_owned.h"
#include "platform/component.h"

struct Sprite;

// One board cell: its row and column, and what occupies it. What occupies it
// is written only by BoardManager::SetCell, which keeps the rules value too.
class Slot : public ComponentOf<Slot> {
 public:
  int posX = 0;  // row, 0 at the top
  int posY = 0;  // column, 0 at the left
  BoardOwned<bool> isEmpty{true};
  BoardOwned<int> colorID{0};  // meaningful only while the cell is filled

  // Shows the picture on the cell, tinted; what the cell holds is unchanged.
  void Show(const Sprite* picture, Color32 tint = Tints::OPAQUE);
};
