#include "board/board_manager.h"
#include "board/board_panels.h"
#include "board/dealt_block.h"
#include "board/slot.h"
#include "services/ad.h"

namespace {
void Paint(const std::vector<Slot*>& cells, const Sprite* picture) {
  for (Slot* slot : cells) slot->Show(picture);
}
}  // namespace

void BoardManager::CheckBlockOutOfMoves(bool checkGame, bool isWithShadow, bool onlyHide) {
  if (isGameOver) return;
  totalEmptySlots = 0;
  previousOneEmpty = oneEmpty;
  int lastFitOwner = -1;
  // The preview's cells are taken, and no anchor on them is tried.
  CellMask preview = isWithShadow ? PreviewMask() : CellMask{};
  const ShapeMasks* lastFitShape = nullptr;
  FitScan lastFit;
  for (int h = 0; h < GameState::HOLDERS; ++h) {
    SceneObject* block = heldObjects[h];
    const ShapeMasks* shape = game.ShapeIn(h);
    if (!block || !shape || (isWithShadow && block == dragItem)) continue;
    FitScan scan = playBoard.ScanFits(*shape, 2, preview, preview);
    if (scan.fits > 0) {
      totalEmptySlots += scan.fits;
      lastFitOwner = game.holders[h].blockID;
      lastFitShape = shape;
      lastFit = scan;
    }
    if (block != dragItem) TintHeld(h, scan.fits > 0);
  }
  if (lastFitShape) oneEmpty = CoveredSlots(*lastFitShape, lastFit.lastRow, lastFit.lastCol);
  bool isSoleFit = totalEmptySlots == 1 && !oneEmpty.empty() && !onlyHide;
  if (isSoleFit) {
    Paint(oneEmpty, oneEmptySprite);
  } else {
    ClearOneEmpty(previousOneEmpty);
    oneEmpty.clear();
  }
  // While the block that owns the last sole fit is dragged, its cells stay marked.
  if (totalEmptySlots == 0 && lastEmptySlots == 0 && isDragging && lastBlockID == dragBlockID)
    for (Slot* slot : lastOneEmpty)
      if (!CheckIfBlockIsInShadow(slot)) Paint({slot}, oneEmptySprite);
  lastEmptySlots = totalEmptySlots;
  if (isSoleFit) {
    lastBlockID = lastFitOwner;
    lastOneEmpty = oneEmpty;
  }
  if (checkGame) CheckGameOver();
}

void BoardManager::TintHeld(int holder, bool isFitting) {
  HeldTint tint = isFitting ? HeldTint::Opaque : HeldTint::Dimmed;
  if (heldTints[holder] == tint) return;
  TintBlock(heldObjects[holder], isFitting ? Tints::OPAQUE : Tints::DIMMED);
  heldTints[holder] = tint;
}

void BoardManager::ClearOneEmpty(std::vector<Slot*>& list) {
  Paint(list, blankSprite);
  list.clear();
}

void BoardManager::CheckGameOver() {
  std::vector<const ShapeMasks*> holderShapes;
  for (int h = 0; h < GameState::HOLDERS; ++h)
    if (heldObjects[h] && game.ShapeIn(h)) holderShapes.push_back(game.ShapeIn(h));
  // The game's board: a sweep still under way ends no game.
  if (!game.board.IsOutOfMoves(holderShapes)) return;
  isGameOver = true;
  UpdateTouchAreas();
  if (buttonRotate) buttonRotate->interactable = false;
  // Erased now, not only once the game-over panel is up, so that leaving or
  // a kill under the out-of-moves panel cannot bring the ended game back.
  if (!isSaveDebug) EraseSession(sessionKeys);
  for (int h = 0; h < GameState::HOLDERS; ++h)
    if (heldObjects[h]) TintHeld(h, false);
  events.gameEnded.Emit(GameEnded{score, bestScore});
  ShowOutOfMoves();
}

void BoardManager::GameOver() {
  events.gameOverOpening.Emit(GameOverOpening{score, bestScore, lastBestScore});
  auto shown = [this] {
    if (!isSaveDebug) EraseSession(sessionKeys);
    isGameOverShown = true;
    events.gameOverShown.Emit(GameOverShown{score, bestScore, lastBestScore < bestScore});
  };
  if (panels)
    panels->SlideUpOutOfMove(shown);
  else
    shown();
}

void BoardManager::ShowIntertialAd(std::function<void()> next) {
  if (isLeavingGameOver) return;  // a second tap while the first one's way goes on
  isLeavingGameOver = true;
  ObjectRef self(gameObject);
  Ad::Instance()->ShowInterstitial([self, next = std::move(next)] {
    if (self) next();
  });
}
