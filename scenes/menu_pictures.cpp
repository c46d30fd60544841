/*
 * Draws the menu's emblem and its three How to play pictures out of small named squares. BuildLogo
 * and BuildHowToPicture make a backing object, then Squares lays an empty grid on it and coloured
 * squares over that, with the same centre and pitch. The grid comes first so that later siblings
 * show on top of it.
 */
#include "scenes/menu_pictures.h"

#include <string>
#include <vector>

#include "scenes/scene_builder.h"
#include "shell/block_colors.h"

namespace {
using namespace build;

struct Square {
  int col, row;  // from the picture's top left
  int color;     // a block colour index; -1 for an empty cell
};

// Lays squares out on a grid of `pitch` centred on `centre`, each `side` big.
void Squares(SceneObject* parent, const std::string& name, const std::vector<Square>& squares, Vec2 centre,
             float pitch, float side) {
  // The extent comes from the squares listed, not from the grid beneath. A list lines up with a
  // grid at the same centre only if it reaches the same last column and row.
  int cols = 0, rows = 0;
  for (const Square& s : squares) cols = std::max(cols, s.col + 1), rows = std::max(rows, s.row + 1);
  int i = 0;
  for (const Square& s : squares) {
    // Rows count downwards while y grows upwards, hence the minus. With 5 columns at pitch 40
    // around x = 0, column 0 sits at -80 and column 4 at 80.
    Vec2 at{centre.x + (s.col - (cols - 1) / 2.f) * pitch, centre.y - (s.row - (rows - 1) / 2.f) * pitch};
    SceneObject* square = Object(name + "_" + std::to_string(i++), parent, at, {side, side});
    // Colour numbers index BlockColorNames, so the constants below must keep to its order; a
    // negative one must be caught before the cast to size_t.
    Picture(square, s.color < 0 ? "Cell" : BlockColorNames()[size_t(s.color)]);
  }
}

std::vector<Square> Grid(int cols, int rows) {
  std::vector<Square> cells;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) cells.push_back({c, r, -1});
  return cells;
}

constexpr int BLUE = 0, PINK = 1, GREEN = 2, YELLOW = 3, PURPLE = 5, ORANGE = 6;
constexpr float MINI = 36, MINI_PITCH = 40;

void DragPicture(SceneObject* frame) {
  Squares(frame, "Cell", Grid(5, 2), {0, -44}, MINI_PITCH, MINI);
  // Columns 1 and 2 stay open as the gap for the block above; the squares in column 4 and row 1
  // keep this list as wide and tall as the 5 by 2 grid.
  Squares(frame, "Filled", {{0, 0, GREEN}, {4, 0, GREEN}, {0, 1, ORANGE}, {3, 1, ORANGE}, {4, 1, GREEN}}, {0, -44},
          MINI_PITCH, MINI);
  // The block on its way down into the gap, the finger on it.
  Squares(frame, "Block", {{0, 0, PINK}, {1, 0, PINK}}, {-10, 52}, MINI_PITCH, MINI);
  Label(frame, "Arrow", "\u2193", 40, {-10, 8}, {236, 240, 248, 230}, true);
  Picture(Object("Hand", frame, {34, 30}, {70, 70}), "Hand");
}

void ClearLinePicture(SceneObject* frame) {
  Squares(frame, "Cell", Grid(5, 3), {0, 0}, MINI_PITCH, MINI);
  std::vector<Square> row;
  for (int c = 0; c < 5; ++c) row.push_back({c, 1, YELLOW});
  // The two squares in row 2 also make the list three rows tall. Without them the full row would
  // be centred as the last of two, at y = -20 instead of 0, off its cells and the flash.
  row.push_back({0, 2, BLUE});
  row.push_back({3, 2, PURPLE});
  Squares(frame, "Filled", row, {0, 0}, MINI_PITCH, MINI);
  Picture(Object("Flash", frame, {0, 0}, {230, 64}), "Glow", {255, 248, 200, 230});
  Label(frame, "Points", "+10", 34, {0, 60}, {255, 255, 255, 255}, true)->outlineWidth = 4;
}

void RotatePicture(SceneObject* frame) {
  // An L, then the same L a quarter turn on.
  Squares(frame, "Before", {{0, 0, ORANGE}, {0, 1, ORANGE}, {0, 2, ORANGE}, {1, 2, ORANGE}}, {-64, 0}, MINI_PITCH, MINI);
  // A clockwise turn takes column c, row r to column 2 - r, row c: the foot at (1, 2) lands at (0,
  // 1).
  Squares(frame, "After", {{0, 0, ORANGE}, {1, 0, ORANGE}, {2, 0, ORANGE}, {0, 1, ORANGE}}, {62, 0}, MINI_PITCH, MINI);
  Label(frame, "Arrow", "\u21bb", 44, {0, 52}, {255, 206, 84, 255}, true);
}
}  // namespace

SceneObject* BuildLogo(SceneObject* parent, Vec2 position) {
  SceneObject* logo = Object("Logo", parent, position, {330, 330});
  Picture(Object("Glow", logo, {0, 0}, {520, 420}), "Glow", {255, 196, 90, 110});
  Picture(Object("Tile", logo, {0, 0}, {300, 300}), "BoardFrame");
  // Three squares span 2 * 86 + 80 = 252 units, leaving a rim of 24 on each side of the 300 tile.
  constexpr float SIDE = 80, PITCH = 86;
  Squares(logo, "Cell", Grid(3, 3), {0, 0}, PITCH, SIDE);
  // A T and an L that lock together, one square left open.
  Squares(logo, "Block",
          {{0, 0, BLUE}, {1, 0, BLUE}, {2, 0, BLUE}, {1, 1, BLUE}, {0, 1, YELLOW}, {0, 2, YELLOW}, {1, 2, YELLOW}},
          {0, 0}, PITCH, SIDE);
  return logo;
}

SceneObject* BuildHowToPicture(SceneObject* parent, HowToPicture kind, Vec2 position) {
  SceneObject* frame = Object("Picture", parent, position, {240, 180});
  Picture(frame, "Holder");
  switch (kind) {
    case HowToPicture::Drag: DragPicture(frame); break;
    case HowToPicture::ClearLine: ClearLinePicture(frame); break;
    case HowToPicture::Rotate: RotatePicture(frame); break;
  }
  return frame;
}
