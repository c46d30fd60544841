#pragma once
#include "platform/component.h"

struct Sprite;

// One board cell on screen: its row and column. What occupies it is the
// game value's, as BoardManager::IsCellFilled tells; the cell only shows it.
class Slot : public ComponentOf<Slot> {
 public:
  int posX = 0;  // row, 0 at the top
  int posY = 0;  // column, 0 at the left

  // Shows the picture on the cell, tinted; what the cell holds is unchanged.
  void Show(const Sprite* picture, Color32 tint = Tints::OPAQUE);
};
