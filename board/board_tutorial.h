#pragma once
#include "board/rules/cell_mask.h"

// What the board needs of a scripted tutorial. The board reports its moves
// here and asks which drops the tutorial allows; it never sees the tutorial's
// own type.
class BoardTutorial {
 public:
  virtual ~BoardTutorial() = default;

  // True while the scripted boards run: no score, no rate dialog, no normal deal.
  virtual bool IsTutorial() const = 0;
  // True from the end of the script until the player's next drag (the final hint).
  virtual bool IsLastTutorial() const = 0;

  // Whether a preview covering exactly these cells may be shown and dropped.
  virtual bool AcceptsCells(const CellMask& cells) const = 0;
  // The cells that take no drop at this step; their touch areas stay off.
  virtual CellMask ClosedCells() const = 0;

  virtual void NextStep() = 0;        // after every placement
  virtual void NextTutorial() = 0;    // after a clear of at least one line
  virtual void ShowHand() = 0;        // a dragged block went back to its holder
  virtual void HideHand() = 0;        // a clear begins
  virtual void UpdateOneEmpty() = 0;  // the preview was hidden; mark the targets again
  virtual void FinishTutorial() = 0;  // the first drag after the script
};
