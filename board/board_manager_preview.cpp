/*
 * Shows where a dragged block would land, which lines that drop would fill, and the sole spot left
 * to the other held blocks. ShowShadow first clears the old preview through HideShadow, then sets
 * shadow and previewAnchor, which PlaceRealBlock reads to make the move. CreateShadow has to come
 * before, since it picks the sprite the preview is painted with.
 */
#include "board/board_manager.h"
#include "board/board_tutorial.h"
#include "board/dealt_block.h"
#include "board/slot.h"

namespace {
Image* OverlayOf(Slot* slot) {
  SceneObject* overlay = slot->gameObject->Child(0);
  return overlay ? overlay->GetComponent<Image>() : nullptr;
}
}  // namespace

void BoardManager::CreateShadow(SceneObject* item) {
  SceneObject* firstSquare = item->Child(0);
  auto* firstImage = firstSquare ? firstSquare->GetComponent<Image>() : nullptr;
  shadowSprite = firstImage ? firstImage->sprite : nullptr;
  auto* handler = item->GetComponent<DealtBlock>();
  blockType = handler->type;
  totalBlocks = handler->totalBlocks;
}

void BoardManager::ShowShadow(int posX, int posY) {
  HideShadow();
  std::vector<Slot*> covered = IsEmpty(posX, posY, nullptr, 0, false);
  if (covered.empty()) return;
  // The tutorial takes only the block its step asks for; any other goes back.
  if (BoardTutorial* running = RunningTutorial()) {
    CellMask cells;
    for (const Slot* slot : covered) cells = cells | CellMask::Of(slot->posX, slot->posY);
    if (!running->AcceptsCells(cells)) return;
  }
  shadow = std::move(covered);
  // Row and column packed in one number: with a side of 10, posX 3 and posY 4 give 34. HideShadow
  // sets -1 for no preview.
  previewAnchor = posX * BOARD_SIDE + posY;
  PlaceShadow();
  CheckMatchShadow();
  CheckBlockOutOfMoves(false, true, false);
}

void BoardManager::HideShadow() {
  for (Slot* slot : shadow) slot->Show(blankSprite);
  shadow.clear();
  previewAnchor = -1;
  HideMatchShadow();
  // With onlyHide set, no sole fit is marked and the old marks are wiped.
  CheckBlockOutOfMoves(false, true, true);
  if (BoardTutorial* running = RunningTutorial()) running->UpdateOneEmpty();
}

void BoardManager::PlaceShadow() {
  for (Slot* slot : shadow) slot->Show(shadowSprite, Tints::PREVIEW);
}

void BoardManager::CheckMatchShadow() {
  // The lines the drop would clear: the game's, whatever still sweeps on screen.
  Lines full = game.board.FullLines(PreviewMask());
  // Only appends, so both lists must be empty by now; ShowShadow sees to that through HideShadow.
  for (int row : full.Rows()) matchPosX.push_back(row);
  for (int column : full.Columns()) matchPosY.push_back(column);
  TintLineOverlays(Tints::OPAQUE);
}

void BoardManager::TintLineOverlays(Color32 tint) {
  auto paint = [&](Slot* slot) {
    if (Image* overlay = OverlayOf(slot)) {
      overlay->sprite = colors[colorID];
      overlay->color = tint;
    }
  };
  for (int x : matchPosX)
    for (int j = 0; j < boardWidth; ++j) paint(slots[x][j]);
  for (int y : matchPosY)
    for (int j = 0; j < boardHeight; ++j) paint(slots[j][y]);
}

void BoardManager::HideMatchShadow() {
  // The overlays are reached through the two lists, so they are hidden before the lists are
  // emptied.
  TintLineOverlays(Tints::HIDDEN);
  matchPosX.clear();
  matchPosY.clear();
}

// Compares sprites and does not search shadow, so any slot whose image has the dragged block's
// sprite counts.
bool BoardManager::CheckIfBlockIsInShadow(const Slot* slot) const {
  return slot->gameObject->GetComponent<Image>()->sprite == shadowSprite;
}
