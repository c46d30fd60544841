#include "effects/share_picture.h"

#include <array>
#include <map>
#include <string>

#include "board/rules/board_geometry.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/png_encoding.h"
#include "shell/block_colors.h"

namespace {
constexpr int SIZE = SharePicture::SIZE;
constexpr int MARGIN = 36;
constexpr int CELL = (SIZE - 2 * MARGIN) / BOARD_SIDE;
constexpr int GAP = 4;

Color32 ColorOf(const Assets& assets, const std::string& name) {
  const Sprite* sprite = assets.FindSprite(name);
  return sprite ? sprite->color : Color32{};
}

// Which cells hold a block: the lower rows nearly full, each missing one cell,
// so the picture reads as a game about to clear them.
bool IsFilled(int row, int col) { return row >= 5 && col != (row * 3) % BOARD_SIDE; }

void FillRect(std::vector<Color32>& pixels, int left, int top, int width, int height, Color32 color) {
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) pixels[size_t(y) * SIZE + size_t(x)] = color;
}
}  // namespace

namespace {
// Letters built of small squares, as the game's blocks are: five columns by
// seven rows each, '#' for a square.
const std::map<char, std::array<const char*, 7>>& Glyphs() {
  static const std::map<char, std::array<const char*, 7>> glyphs{
      {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
      {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
      {'C', {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}},
      {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
      {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
      {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
      {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
      {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
      {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
      {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
      {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
      {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
      {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
      {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
      {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
      {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
      {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
      {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
      {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
      {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
  };
  return glyphs;
}

// Writes `text` centred on the picture with its top at `top`, each square `cell` pixels.
void Write(std::vector<Color32>& pixels, const std::string& text, int top, int cell, Color32 color) {
  const int advance = 6 * cell;
  int left = (SIZE - int(text.size()) * advance + cell) / 2;
  for (size_t i = 0; i < text.size(); ++i) {
    auto glyph = Glyphs().find(text[i]);
    if (glyph == Glyphs().end()) continue;
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col)
        if (glyph->second[size_t(row)][col] == '#')
          FillRect(pixels, left + int(i) * advance + col * cell, top + row * cell, cell - 1, cell - 1, color);
  }
}

// A small board at `top`, centred: its frame, its cells, each filled one in its colour.
void MiniBoard(std::vector<Color32>& pixels, const Assets& assets, const std::vector<std::string>& rows, int top) {
  constexpr int MINI = 22, INSET = 6;
  int side = MINI * BOARD_SIDE, left = (SIZE - side) / 2;
  FillRect(pixels, left - INSET, top - INSET, side + 2 * INSET, side + 2 * INSET, ColorOf(assets, "BoardFrame"));
  const std::vector<std::string>& colors = BlockColorNames();
  for (int row = 0; row < BOARD_SIDE; ++row)
    for (int col = 0; col < BOARD_SIDE; ++col) {
      char c = size_t(row) < rows.size() && size_t(col) < rows[size_t(row)].size() ? rows[size_t(row)][size_t(col)] : '.';
      bool isFilled = c >= '0' && size_t(c - '0') < colors.size();
      Color32 color = isFilled ? ColorOf(assets, colors[size_t(c - '0')]) : ColorOf(assets, "Cell");
      FillRect(pixels, left + col * MINI + 1, top + row * MINI + 1, MINI - 2, MINI - 2, color);
    }
}

// The menu's emblem: a T and an L locked together on a three by three tile, one square open.
void Emblem(std::vector<Color32>& pixels, const Assets& assets, int top) {
  constexpr int PITCH = 72, INSET = 14;
  int side = 3 * PITCH, left = (SIZE - side) / 2;
  FillRect(pixels, left - INSET, top - INSET, side + 2 * INSET, side + 2 * INSET, ColorOf(assets, "BoardFrame"));
  const char* rows[] = {"BBB", "YB.", "YY."};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      char c = rows[row][col];
      Color32 color = ColorOf(assets, c == 'B' ? "Blue" : c == 'Y' ? "Yellow" : "Cell");
      FillRect(pixels, left + col * PITCH + 4, top + row * PITCH + 4, PITCH - 8, PITCH - 8, color);
    }
}
}  // namespace

SharePicture DrawShareCard(const Assets& assets, const ShareCard& card) {
  std::vector<Color32> pixels(size_t(SIZE) * SIZE, ColorOf(assets, "Background"));
  Write(pixels, "TESSARUNE", 28, 6, {255, 206, 84, 255});
  Write(pixels, card.caption, 100, 3, {150, 160, 190, 255});
  Write(pixels, std::to_string(card.number), 130, 6, {255, 255, 255, 255});
  if (card.board)
    MiniBoard(pixels, assets, *card.board, 228);
  else
    Emblem(pixels, assets, 236);
  return {std::move(pixels)};
}

std::vector<uint8_t> ShareCardPng(const ShareCard& card) {
  SharePicture picture = DrawShareCard(Engine::Current().GetAssets(), card);
  return EncodePng(SIZE, SIZE, picture.pixels);
}

SharePicture DrawSharePicture(const Assets& assets) {
  std::vector<Color32> pixels(size_t(SIZE) * SIZE, ColorOf(assets, "Background"));
  FillRect(pixels, MARGIN - GAP, MARGIN - GAP, CELL * BOARD_SIDE + 2 * GAP, CELL * BOARD_SIDE + 2 * GAP,
           ColorOf(assets, "BoardFrame"));
  const std::vector<std::string>& colors = BlockColorNames();
  for (int row = 0; row < BOARD_SIDE; ++row)
    for (int col = 0; col < BOARD_SIDE; ++col) {
      Color32 color = IsFilled(row, col) ? ColorOf(assets, colors[size_t(row + col / 3) % colors.size()])
                                         : ColorOf(assets, "Cell");
      FillRect(pixels, MARGIN + col * CELL + GAP / 2, MARGIN + row * CELL + GAP / 2, CELL - GAP, CELL - GAP, color);
    }
  return {std::move(pixels)};
}
