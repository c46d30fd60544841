#pragma once
#include <memory>

#include "board/rules/board_geometry.h"

class SceneObject;
struct BlockShape;

// Builds the template of block `blockID`: its squares laid out from its shape,
// the anchor square first, so shape and picture cannot disagree.
std::unique_ptr<SceneObject> BuildBlockTemplate(int blockID, const BlockShape& shape);
// True when every turn of the shape within its group gives the same shape
// again (the squares, the single cell).
bool IsUnchangedByATurn(const BlockShape& shape);
// The template of one board cell: picture, line overlay and collider.
std::unique_ptr<SceneObject> BuildCellTemplate();

// The board is BOARD_WIDTH interface units square, whatever its number of cells.
inline constexpr float BOARD_WIDTH = 960;
inline constexpr float CELL_PITCH = BOARD_WIDTH / BOARD_SIDE;  // interface units from cell to cell
inline constexpr float CELL_SIZE = CELL_PITCH - 4;
