#include "board/board_manager.h"
#include "board/board_tutorial.h"
#include "board/slot.h"

bool BoardManager::PlaceRealBlock() {
  if (shadow.empty()) return false;
  MoveResult move = OnProcessRandom([this] { return game.Move(dragHolder, previewAnchor); });
  if (!move.isPlaced) return false;
  SetHeldObject(dragHolder, nullptr);
  // The lines are empty in the game at once; on screen their sweep empties them.
  unswept = unswept | move.cleared.Cells();
  RefreshPlayBoard();
  BlockPlaced placed{move.cells, colorID, RunningTutorial() ? 0 : move.squarePoints};
  for (Slot* slot : oneEmpty) slot->Show(blankSprite);
  for (Slot* slot : shadow) slot->Show(shadowSprite);
  if (placed.points > 0) AddScore(placed.points);
  shadow.clear();
  previewAnchor = -1;
  dragHolder = -1;
  lastOneEmpty.clear();
  lastBlockID = -1;
  --blockPickCount;
  for (int x : matchPosX)
    for (int j = 0; j < boardWidth; ++j) slots[x][j]->Show(colors[colorID]);
  for (int y : matchPosY)
    for (int j = 0; j < boardHeight; ++j) slots[j][y]->Show(colors[colorID]);
  // The searches for holder blocks later in this frame must not find it.
  dragItem->tag = "Untagged";
  Engine::Current().Destroy(dragItem);
  dragBlockID = -1;
  dragItem = nullptr;
  if (isRotate) RemoveRotate();
  events.blockPlaced.Emit(placed);
  StartRoutine(DestroyBlocks(move.cleared.Rows(), move.cleared.Columns(), move.linePoints));
  // Kept at once, the next set with it: the sweep and the deal that follow
  // take most of a second.
  SaveSettledSession();
  if (BoardTutorial* running = RunningTutorial()) running->NextStep();
  return true;
}
