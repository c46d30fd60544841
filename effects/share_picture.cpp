#include "effects/share_picture.h"

#include <string>

#include "board/rules/board_geometry.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/png_encoding.h"
#include "shell/block_colors.h"
#include "shell/config.h"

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
constexpr Color32 TITLE_GOLD{255, 206, 84, 255};
constexpr Color32 MUTED{150, 160, 190, 255};
constexpr Color32 WHITE{255, 255, 255, 255};

// The link without its scheme, as a player would type it.
std::string Address(const std::string& link) {
  size_t scheme = link.find("://");
  return scheme == std::string::npos ? link : link.substr(scheme + 3);
}

// Writes `text` centred across the picture with its line's top at `top`,
// letters `size` pixels high, blending each letter's coverage over what is there.
void Write(std::vector<Color32>& pixels, const ShareLetters& letters, const std::string& text, int top, int size,
           bool isBold, Color32 color) {
  if (!letters) return;
  Lettering line = letters(text, size, isBold);
  if (line.coverage.size() != size_t(line.width) * size_t(line.height)) return;
  int left = (SIZE - line.width) / 2;
  for (int y = 0; y < line.height; ++y)
    for (int x = 0; x < line.width; ++x) {
      int px = left + x, py = top + y;
      // Sixteen steps of coverage look as smooth and keep the card to a
      // palette's few colours, a quarter of the bytes.
      uint8_t cover = uint8_t((line.coverage[size_t(y) * size_t(line.width) + size_t(x)] + 8) / 17 * 17);
      if (cover == 0 || px < 0 || py < 0 || px >= SIZE || py >= SIZE) continue;
      Color32& under = pixels[size_t(py) * SIZE + size_t(px)];
      auto mix = [cover](uint8_t ink, uint8_t base) { return uint8_t(base + (ink - base) * cover / 255); };
      under = {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), 255};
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

SharePicture DrawShareCard(const Assets& assets, const ShareCard& card, const ShareLetters& letters) {
  std::vector<Color32> pixels(size_t(SIZE) * SIZE, ColorOf(assets, "Background"));
  Write(pixels, letters, Config::appName, 18, 46, true, TITLE_GOLD);
  Write(pixels, letters, card.caption, 88, 22, true, MUTED);
  Write(pixels, letters, std::to_string(card.number), 112, 54, true, WHITE);
  if (card.isNewBest) Write(pixels, letters, "New best!", 180, 26, true, TITLE_GOLD);
  if (card.board)
    MiniBoard(pixels, assets, *card.board, 228);
  else
    Emblem(pixels, assets, 236);
  Write(pixels, letters, Address(Config::appLink), 474, 22, false, MUTED);
  return {std::move(pixels)};
}

std::vector<uint8_t> ShareCardPng(const ShareCard& card) {
  Engine& engine = Engine::Current();
  ShareLetters letters = [&engine](const std::string& text, int size, bool isBold) {
    return engine.Letters(text, size, isBold);
  };
  SharePicture picture = DrawShareCard(engine.GetAssets(), card, letters);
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
