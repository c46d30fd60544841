/*
 * Turns a block shape into a tree of scene objects, and builds the single board cell. Both are
 * laid out in the same pitch, so squares and cells line up at equal scale. A block's root carries
 * its identity, input, collider and turning components, with one child per square and a turn sign
 * as the last child. The sign's look comes from comparing the shape with the rest of its group in
 * the catalogue.
 */
#include "scenes/block_templates.h"

#include <algorithm>

#include "board/dealt_block.h"
#include "board/rules/block_catalog.h"
#include "board/slot.h"
#include "effects/quarter_turn.h"
#include "input/block_handeler.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "scenes/scene_builder.h"

namespace {
// The squares laid out from their top left, to compare shapes wherever they sit.
std::vector<Cell> Normalised(std::vector<Cell> squares) {
  // Both start at 0, so only squares above or left of the origin move the shape. Squares (0,0),
  // (-1,0), (0,1) give top -1 and left 0, and become (0,0), (1,0), (1,1) once shifted and sorted.
  int top = 0, left = 0;
  for (const Cell& c : squares) top = std::min(top, c.row), left = std::min(left, c.col);
  for (Cell& c : squares) c.row -= top, c.col -= left;
  std::sort(squares.begin(), squares.end(), [](const Cell& a, const Cell& b) {
    return a.row != b.row ? a.row < b.row : a.col < b.col;
  });
  return squares;
}
}  // namespace

// Stops at the first group member whose squares differ; a group with no other shape in it counts
// as unchanged.
bool IsUnchangedByATurn(const BlockShape& shape) {
  std::vector<Cell> own = Normalised(TemplateSquares(shape));
  for (const BlockShape& other : BlockCatalog()) {
    if (other.group != shape.group) continue;
    std::vector<Cell> theirs = Normalised(TemplateSquares(other));
    // Sizes are compared first because this form of std::equal reads as many of their squares as
    // there are own ones.
    bool isSame = theirs.size() == own.size() && std::equal(own.begin(), own.end(), theirs.begin(), [](const Cell& a, const Cell& b) {
      return a.row == b.row && a.col == b.col;
    });
    if (!isSame) return false;
  }
  return true;
}

std::unique_ptr<SceneObject> BuildBlockTemplate(int blockID, const BlockShape& shape) {
  auto block = std::make_unique<SceneObject>("Block_" + std::to_string(blockID));
  block->tag = "Blocks";
  auto* dealt = block->AddComponent<DealtBlock>();
  dealt->type = shape.type;
  dealt->totalBlocks = shape.totalBlocks;
  dealt->blockID = blockID;
  dealt->group = shape.group;
  block->AddComponent<BlockHandeler>();

  std::vector<Cell> squares = TemplateSquares(shape);
  int minRow = 0, maxRow = 0, minCol = 0, maxCol = 0;
  for (const Cell& c : squares) {
    minRow = std::min(minRow, c.row), maxRow = std::max(maxRow, c.row);
    minCol = std::min(minCol, c.col), maxCol = std::max(maxCol, c.col);
  }
  // Centre the shape on the block object.
  float centerX = (minCol + maxCol) / 2.f * CELL_PITCH, centerY = (minRow + maxRow) / 2.f * CELL_PITCH;
  // Columns 0 to 2 span three cells, hence the + 1, while their centre is one pitch in.
  Vec2 extent{(maxCol - minCol + 1) * CELL_PITCH, (maxRow - minRow + 1) * CELL_PITCH};
  // One pitch larger than the shape and at least 3.5 pitches a side, so a single cell gets 3.5
  // rather than 2; the collider below keeps the bare extent.
  block->size = {std::max(extent.x + CELL_PITCH, 3.5f * CELL_PITCH), std::max(extent.y + CELL_PITCH, 3.5f * CELL_PITCH)};
  block->AddComponent<HitArea>();
  block->AddComponent<BoxCollider2D>()->size = extent;
  block->AddComponent<CanvasGroup>();
  block->AddComponent<Canvas>();
  block->AddComponent<QuarterTurn>();
  for (size_t i = 0; i < squares.size(); ++i) {
    auto square = std::make_unique<SceneObject>("Square_" + std::to_string(i));
    // Rows count downwards while y grows upwards, so the row is subtracted: of rows 0 to 2, the
    // top one sits at plus one pitch and the bottom one at minus one.
    square->localPosition = {squares[i].col * CELL_PITCH - centerX, centerY - squares[i].row * CELL_PITCH, 0};
    square->size = {CELL_SIZE, CELL_SIZE};
    auto* image = square->AddComponent<Image>();
    image->sprite = build::SpriteNamed("Blue");
    image->raycastTarget = false;
    block->AddChild(std::move(square));
  }
  // A badge just off the shape's top right corner: clear of every square,
  // whatever the shape.
  constexpr float SIGN_SIDE = 120, SIGN_OFFSET = 0.8f * SIGN_SIDE / 2;
  auto sign = std::make_unique<SceneObject>("RotateButton");
  sign->size = {SIGN_SIDE, SIGN_SIDE};
  // The offset is 48 on each axis, which puts the sign's centre about 68 from the shape's corner,
  // more than its radius of 60.
  sign->localPosition = {extent.x / 2 + SIGN_OFFSET, extent.y / 2 + SIGN_OFFSET, 0};
  auto* signImage = sign->AddComponent<Image>();
  // A turn that changes nothing still shows its sign, faded, so that it promises nothing.
  bool isFaded = IsUnchangedByATurn(shape);
  signImage->sprite = build::SpriteNamed(isFaded ? "RotateSignFaded" : "RotateSign");
  signImage->raycastTarget = false;  // a tap goes through to the block, which turns
  sign->AddComponent<Button>();
  auto arrow = std::make_unique<SceneObject>("Arrow");
  arrow->size = {SIGN_SIDE, SIGN_SIDE};
  auto* arrowText = arrow->AddComponent<Text>();
  arrowText->text = "\u21bb";
  arrowText->fontSize = 0.72f * SIGN_SIDE;
  arrowText->color = {40, 46, 70, uint8_t(isFaded ? 110 : 255)};
  sign->AddChild(std::move(arrow));
  // Starts inactive, arrow included, until other code activates it.
  sign->SetActive(false);
  block->AddChild(std::move(sign));
  return block;
}

std::unique_ptr<SceneObject> BuildCellTemplate() {
  auto cell = std::make_unique<SceneObject>("Slot");
  // Four units less than the pitch, which leaves a gap between neighbouring pictures.
  cell->size = {CELL_SIZE, CELL_SIZE};
  auto* image = cell->AddComponent<Image>();
  image->sprite = build::SpriteNamed("Cell");
  image->raycastTarget = false;
  cell->AddComponent<Slot>();
  // Colliders tile the board without gaps, so the anchor always finds a cell.
  cell->AddComponent<BoxCollider2D>()->size = {CELL_PITCH, CELL_PITCH};
  auto overlay = std::make_unique<SceneObject>("Overlay");
  overlay->size = {CELL_SIZE, CELL_SIZE};
  auto* overlayImage = overlay->AddComponent<Image>();
  overlayImage->sprite = build::SpriteNamed("Blue");
  overlayImage->color = Tints::HIDDEN;
  overlayImage->raycastTarget = false;
  cell->AddChild(std::move(overlay));
  return cell;
}
