#pragma once
#include <memory>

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

inline constexpr float CELL_PITCH = 96;  // interface units from cell to cell
inline constexpr float CELL_SIZE = 92;
