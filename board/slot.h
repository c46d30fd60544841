#pragma once
#include "platform/component.h"

// One board cell: its row and column, and what occupies it.
class Slot : public ComponentOf<Slot> {
 public:
  int posX = 0;  // row, 0 at the top
  int posY = 0;  // column, 0 at the left
  bool isEmpty = true;
  int colorID = 0;  // meaningful only while the cell is filled
};
