#include "board/board_manager.h"
#include "board/rules/shape_layout.h"
#include "board/slot.h"

std::vector<Slot*> BoardManager::IsEmpty(int posX, int posY, const std::vector<std::string>* type, int blockCount,
                                         bool isWithShadow) {
  if (!type) type = &blockType;
  if (blockCount == 0) blockCount = totalBlocks;
  auto isFree = [&](int row, int col) {
    const Slot* slot = slots[row][col];
    return slot->isEmpty && !(isWithShadow && CheckIfBlockIsInShadow(slot));
  };
  std::vector<Slot*> covered;
  for (const Cell& cell : FitCells(*type, blockCount, posX, posY, isFree, boardHeight, boardWidth))
    covered.push_back(slots[cell.row][cell.col]);
  return covered;
}
