#pragma once
#include "platform/component.h"

class BoardManager;
struct Sprite;

// A cell's state as everyone reads it and only the board manager writes it
// (BoardManager::SetCell), so that the board's rules value stays in step.
template <class T>
class CellField {
 public:
  explicit CellField(T value) : value(value) {}
  CellField(const CellField&) = default;  // a copied cell starts as its original
  operator T() const { return value; }

 private:
  friend class BoardManager;
  CellField& operator=(const CellField&) = default;
  CellField& operator=(T newValue) {
    value = newValue;
    return *this;
  }
  T value;
};

// One board cell: its row and column, and what occupies it.
class Slot : public ComponentOf<Slot> {
 public:
  int posX = 0;  // row, 0 at the top
  int posY = 0;  // column, 0 at the left
  CellField<bool> isEmpty{true};
  CellField<int> colorID{0};  // meaningful only while the cell is filled

  // Shows the picture on the cell, tinted; what the cell holds is unchanged.
  void Show(const Sprite* picture, Color32 tint = Tints::OPAQUE);
};
