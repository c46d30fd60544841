/*
 * Tests where shapes fit and writes cell states. IsEmpty fetches a shape's masks, checks them
 * against playBoard and turns a fit into slots. Changes to cells go to the game first and then
 * through RefreshPlayBoard, so later tests see them.
 */
#include "board/board_manager.h"
#include "board/dealt_block.h"
#include "board/slot.h"
#include "platform/physics.h"

// A null type means the dragged block, and a count of 0 means totalBlocks. An empty result means
// no fit or a position off the board.
std::vector<Slot*> BoardManager::IsEmpty(int posX, int posY, const std::vector<std::string>* type, int blockCount,
                                         bool isWithShadow) {
  bool isDragged = !type;
  if (!type) type = &blockType;
  if (blockCount == 0) blockCount = totalBlocks;
  if (posX < 0 || posX >= BOARD_SIDE || posY < 0 || posY >= BOARD_SIDE) return {};
  const ShapeMasks& shape = ShapeOf(*type, blockCount, isDragged ? dragBlockID : -1);
  if (!playBoard.Fits(shape, posX, posY, isWithShadow ? PreviewMask() : CellMask{})) return {};
  return CoveredSlots(shape, posX, posY);
}

void BoardManager::SetCell(Slot& slot, bool isFilled, int colorIndex) {
  if (slot.posX >= 0 && slot.posX < BOARD_SIDE && slot.posY >= 0 && slot.posY < BOARD_SIDE)
    game.SetCell(slot.posX, slot.posY, isFilled, colorIndex);
  RefreshPlayBoard();
}

std::vector<std::string> BoardManager::ShownRows() const {
  std::vector<std::string> rows;
  for (int row = 0; row < BOARD_SIDE; ++row) {
    std::string line;
    // A filled cell is written as its colour digit, so colour 3 becomes '3'; an empty one is a
    // dot.
    for (int col = 0; col < BOARD_SIDE; ++col) line += IsCellFilled(row, col) ? char('0' + CellColor(row, col)) : '.';
    rows.push_back(line);
  }
  return rows;
}

void BoardManager::SetClosedCells(CellMask closed) {
  game.board.closed = closed;
  RefreshPlayBoard();
  for (auto& row : slots)
    for (Slot* slot : row)
      if (auto* collider = slot->gameObject->GetComponent<BoxCollider2D>())
        collider->enabled = !closed.Has(slot->posX, slot->posY);
}

const ShapeMasks& BoardManager::ShapeOf(const DealtBlock& block) const {
  return ShapeOf(block.type, block.totalBlocks, block.blockID);
}

const ShapeMasks& BoardManager::ShapeOf(const std::vector<std::string>& type, int count, int blockID) const {
  const TemplateSet& templates = game.Templates();
  // The template's masks serve only while they match the type and count; otherwise the kept shapes
  // are searched, and a new one is added if none matches.
  if (templates.Has(blockID) && templates.Masks(blockID).IsFor(type, count)) return templates.Masks(blockID);
  for (const ShapeMasks& known : shapes)
    if (known.IsFor(type, count)) return known;
  return shapes.emplace_back(type, count);
}

CellMask BoardManager::PreviewMask() const {
  CellMask preview;
  for (const Slot* slot : shadow) preview = preview | CellMask::Of(slot->posX, slot->posY);
  return preview;
}

std::vector<Slot*> BoardManager::CoveredSlots(const ShapeMasks& shape, int posX, int posY) const {
  std::vector<Slot*> covered;
  // Cells are numbered row by row: with a side of 8, cell 19 would be row 2, column 3.
  for (uint8_t cell : shape.OrderAt(posX, posY)) covered.push_back(slots[cell / BOARD_SIDE][cell % BOARD_SIDE]);
  return covered;
}
