#include "app/scenario/finger.h"

#include "board/board_manager.h"
#include "board/dealt_block.h"
#include "board/slot.h"
#include "input/finger_path.h"

namespace {
// Where the cell is, or would be past the board's edges, in world units.
Vec3 CellPosition(const BoardManager& board, int row, int col) {
  auto at = [&](int r, int c) { return board.slots[r][c]->gameObject->WorldPosition(); };
  Vec3 origin = at(0, 0);
  return origin + (at(1, 0) - origin) * float(row) + (at(0, 1) - origin) * float(col);
}
}  // namespace

bool Finger::Drag(int holder, int row, int col, bool release) {
  BoardManager* board = BoardManager::Instance();
  SceneObject* block = board ? board->HolderBlock(holder) : nullptr;
  if (!block || isHolding) return false;
  // A dragged block hangs from the interface root at board size, so its anchor
  // square sits at its local offset times the root's scale. The offset is the
  // template's: a block still swinging from a turn is made whole on pick-up.
  const SceneObject& shape = *board->blocks[block->GetComponent<DealtBlock>()->blockID];
  anchorOffset = shape.Child(0)->localPosition * block->Root()->WorldScale().x;
  position = block->WorldPosition();
  driver.PointerDown(position);
  isHolding = true;
  MoveTo(row, col);
  if (release) Release();
  return true;
}

void Finger::MoveTo(int row, int col) {
  BoardManager* board = BoardManager::Instance();
  if (!isHolding || !board) return;
  Vec3 start = position;
  Vec3 cell = CellPosition(*board, row, col);
  Vec3 target = FingerForAnchor(cell, anchorOffset, board->paddingBottom);
  for (int i = 1; i <= STEPS; ++i) driver.PointerMove(Lerp(start, target, float(i) / STEPS));
  position = target;
}

bool Finger::Tap(int holder) {
  BoardManager* board = BoardManager::Instance();
  SceneObject* block = board ? board->HolderBlock(holder) : nullptr;
  if (!block || isHolding) return false;
  driver.PointerDown(block->WorldPosition());
  driver.PointerUp(block->WorldPosition());
  return true;
}

void Finger::Release() {
  if (!isHolding) return;
  driver.PointerUp(position);
  isHolding = false;
}

void Finger::Click(SceneObject* control) {
  Vec3 at = control->WorldPosition();
  driver.PointerDown(at);
  driver.PointerUp(at);
}
