/*
 * Carries a block from its holder to the board or back. BeginDrag records the block and lifts it
 * out, HoldUnder and DragOver follow the pointer, and Drop tries to place it. After a failed drop
 * isDragging stays set until DragReturned clears it.
 */
#include <algorithm>

#include "board/board_manager.h"
#include "board/board_tutorial.h"
#include "board/dealt_block.h"
#include "board/slot.h"

void BoardManager::BeginDrag(SceneObject* block, const PointerEvent& event) {
  auto* dealt = block->GetComponent<DealtBlock>();
  isDragging = true;
  // The holder must be read before SetParent below, after which the parent is the root.
  dragHolder = HolderIndex(block->Parent());
  dragItem = block;
  dragBlockID = dealt->blockID;
  colorID = dealt->colorID;
  dealt->startParent = block->Parent();
  block->SetParent(block->Root(), true);
  HoldUnder(event);
  // The hand would go on pointing from the holder, over the block in the finger.
  if (BoardTutorial* running = RunningTutorial()) running->HideHand();
}

void BoardManager::HoldUnder(const PointerEvent& event) {
  if (!dragItem) return;
  Vec3 w = event.worldPosition;
  // The block floats above the finger, higher further up: with a padding of 2, y = 3 gives 3 + 2 +
  // 1 = 6, while y = -3 gives -1.
  dragItem->SetWorldPosition({w.x, w.y + paddingBottom + std::max(w.y / 3, 0.f), 0});
}

void BoardManager::DragOver(const Slot* slot) {
  if (slot)
    ShowShadow(slot->posX, slot->posY);
  else
    HideShadow();
}

bool BoardManager::Drop() {
  if (!PlaceRealBlock()) return false;
  isDragging = false;
  return true;
}

void BoardManager::CancelDrag() {
  dragItem = nullptr;
  dragHolder = -1;
  dragBlockID = -1;
}

void BoardManager::DragReturned(SceneObject* block) {
  HideShadow();
  if (isRotate) ShowRotateSign(block, true);
  ForgetTints();
  // Only a sole fit or none can have changed while the block was away.
  if (totalEmptySlots == 0 || totalEmptySlots == 1) CheckBlockOutOfMoves(false, false, false);
  colorID = 0;
  isDragging = false;
  if (BoardTutorial* running = RunningTutorial()) running->ShowHand();
}

void ShowRotateSign(SceneObject* block, bool shown) {
  for (auto& child : block->Children())
    if (child->Name() == "RotateButton") child->SetActive(shown);
}
