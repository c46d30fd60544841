/*
 * Answers where a shape fits and keeps the rules' board and the displayed slots in step. IsEmpty
 * gets the shape's masks from ShapeOf, tests them against boardState and turns the covered cells
 * back into slots. ShapeOf lays a shape out once and then finds it again by template or by
 * content.
 */
#include "board/board_manager.h"
#include "board/dealt_block.h"
#include "board/slot.h"
#include "platform/physics.h"

// A null type means the dragged block, and a blockCount of 0 means totalBlocks. An anchor off the
// board gives an empty list.
std::vector<Slot*> BoardManager::IsEmpty(int posX, int posY, const std::vector<std::string>* type, int blockCount,
                                         bool isWithShadow) {
  bool isDragged = !type;
  if (!type) type = &blockType;
  if (blockCount == 0) blockCount = totalBlocks;
  if (posX < 0 || posX >= BOARD_SIDE || posY < 0 || posY >= BOARD_SIDE) return {};
  const ShapeMasks& shape = ShapeOf(*type, blockCount, isDragged ? dragBlockID : -1);
  if (!boardState.Fits(shape, posX, posY, isWithShadow ? PreviewMask() : CellMask{})) return {};
  return CoveredSlots(shape, posX, posY);
}

void BoardManager::SetCell(Slot& slot, bool isFilled, int colorIndex) {
  slot.isEmpty = !isFilled;
  slot.colorID = colorIndex;
  // A slot placed outside the board changes only its own fields.
  if (slot.posX >= 0 && slot.posX < BOARD_SIDE && slot.posY >= 0 && slot.posY < BOARD_SIDE)
    boardState.Set(slot.posX, slot.posY, isFilled);
}

void BoardManager::SetClosedCells(CellMask closed) {
  boardState.closed = closed;
  for (auto& row : slots)
    for (Slot* slot : row)
      if (auto* collider = slot->gameObject->GetComponent<BoxCollider2D>())
        collider->enabled = !closed.Has(slot->posX, slot->posY);
}

const ShapeMasks& BoardManager::ShapeOf(const DealtBlock& block) {
  return ShapeOf(block.type, block.totalBlocks, block.blockID);
}

const ShapeMasks& BoardManager::ShapeOf(const std::vector<std::string>& type, int count, int blockID) {
  bool isTemplate = blockID >= 0 && blockID < int(blocks.size());
  // The remembered shape is compared again with the type and count asked for, so a block whose
  // type no longer matches its template gets its own shape.
  if (isTemplate && blockID < int(shapeIndexByTemplate.size()))
    if (int known = shapeIndexByTemplate[blockID]; known >= 0 && shapes[known].IsFor(type, count)) return shapes[known];
  // Templates with equal shapes share one entry.
  int index = -1;
  for (int i = 0; i < int(shapes.size()) && index < 0; ++i)
    if (shapes[i].IsFor(type, count)) index = i;
  if (index < 0) {
    shapes.emplace_back(type, count);
    index = int(shapes.size()) - 1;
  }
  if (isTemplate) {
    if (blockID >= int(shapeIndexByTemplate.size())) shapeIndexByTemplate.resize(blocks.size(), -1);
    shapeIndexByTemplate[blockID] = index;
  }
  return shapes[index];
}

CellMask BoardManager::PreviewMask() const {
  CellMask preview;
  for (const Slot* slot : shadow) preview = preview | CellMask::Of(slot->posX, slot->posY);
  return preview;
}

std::vector<Slot*> BoardManager::CoveredSlots(const ShapeMasks& shape, int posX, int posY) const {
  std::vector<Slot*> covered;
  // A cell number is row * BOARD_SIDE + column, so BOARD_SIDE + 2 is slots[1][2].
  for (uint8_t cell : shape.OrderAt(posX, posY)) covered.push_back(slots[cell / BOARD_SIDE][cell % BOARD_SIDE]);
  return covered;
}
