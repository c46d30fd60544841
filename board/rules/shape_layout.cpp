/*
 * Turns a textual shape descriptor into board cells. ParseShape reads the words and numbers into a
 * Shape, InBounds decides whether it stays on the board from a given anchor, and Layout lists its
 * cells in a fixed order. ShapeCells runs these three in turn, FitCells adds the occupancy test,
 * and SquareCount needs only the parsed shape. Nothing is kept between calls, and a descriptor
 * that cannot be read yields an empty list or 0 instead of an error. Throughout, x is a row and y
 * is a column.
 */
#include "board/rules/shape_layout.h"

#include <charconv>
#include <initializer_list>
#include <limits>
#include <optional>

namespace {

// The four Z values must stay together and in this order, because AppendZ turns them into an index
// into its offset table.
enum class Variant {
  LineHorizontal,
  LineVertical,
  Box,
  LBottomLeft,
  LBottomRight,
  LTopRight,
  LTopLeft,
  TriangleTop,
  TriangleBottom,
  TriangleLeft,
  TriangleRight,
  ZHorizontalLeft,
  ZHorizontalRight,
  ZVerticalTop,
  ZVerticalBottom,
};

// A descriptor that names a shape. `first` is a line's length, a triangle's
// bar, a box's side or an L's vertical arm; `second` is an L's horizontal arm.
struct Shape {
  Variant variant;
  int first = 0;
  // Stays 0 for every shape but an L.
  int second = 0;
};

struct Name {
  const char* text;
  Variant variant;
};

// Gives nothing both when the descriptor is too short and when the word is not in the list, so
// callers need no size check of their own.
std::optional<Variant> Lookup(const std::vector<std::string>& type, size_t index, std::initializer_list<Name> names) {
  if (index >= type.size()) return std::nullopt;
  for (const Name& name : names)
    if (type[index] == name.text) return name.variant;
  return std::nullopt;
}

// Digits with an optional minus sign, nothing else; out of int's range is no number.
std::optional<int> ParseNumber(const std::vector<std::string>& type, size_t index) {
  if (index >= type.size()) return std::nullopt;
  const std::string& text = type[index];
  const char* end = text.data() + text.size();
  int value = 0;
  // An empty text, a leading plus or a leading space is already an error here; the check of `stop`
  // refuses trailing characters such as the "x" in "3x".
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// The vertical arm counts the corner square and the horizontal arm does not: "l", "bottom-left",
// "3", "2" is 3 + 2 = 5 squares.
std::optional<Shape> ParseL(const std::vector<std::string>& type) {
  std::optional<int> vertical = ParseNumber(type, 2), horizontal = ParseNumber(type, 3);
  if (!vertical || !horizontal || *vertical < 1 || *horizontal < 1) return std::nullopt;
  std::optional<Variant> corner = Lookup(type, 1,
                                         {{"bottom-left", Variant::LBottomLeft},
                                          {"bottom-right", Variant::LBottomRight},
                                          {"top-right", Variant::LTopRight},
                                          {"top-left", Variant::LTopLeft}});
  if (!corner) return std::nullopt;
  return Shape{*corner, *vertical, *horizontal};
}

std::optional<Variant> LookupZ(const std::vector<std::string>& type) {
  if (type.size() < 2) return std::nullopt;
  if (type[1] == "horizontal")
    return Lookup(type, 2, {{"left", Variant::ZHorizontalLeft}, {"right", Variant::ZHorizontalRight}});
  if (type[1] == "vertical")
    return Lookup(type, 2, {{"top", Variant::ZVerticalTop}, {"bottom", Variant::ZVerticalBottom}});
  return std::nullopt;
}

// Sizes the layouts cannot draw (no squares, a triangle bar other than 2 or 3) name no shape.
std::optional<Shape> ParseShape(const std::vector<std::string>& type, int count) {
  if (type.empty()) return std::nullopt;
  const std::string& kind = type[0];
  std::optional<Variant> variant;
  if (kind == "line") {
    variant = Lookup(type, 1, {{"horizontal", Variant::LineHorizontal}, {"vertical", Variant::LineVertical}});
    // Lines, triangles and Zs take `first` from count; a box or an L reads its sizes from the
    // descriptor and ignores count.
    if (count < 1) return std::nullopt;
  } else if (kind == "box") {
    std::optional<int> side = ParseNumber(type, 1);
    if (!side || *side < 1) return std::nullopt;
    return Shape{Variant::Box, *side};
  } else if (kind == "l") {
    return ParseL(type);
  } else if (kind == "triangle") {
    variant = Lookup(type, 1,
                     {{"top", Variant::TriangleTop},
                      {"bottom", Variant::TriangleBottom},
                      {"left", Variant::TriangleLeft},
                      {"right", Variant::TriangleRight}});
    if (count != 2 && count != 3) return std::nullopt;
  } else if (kind == "z") {
    variant = LookupZ(type);
  }
  // An unknown kind ends here too, since no branch has set a variant.
  if (!variant) return std::nullopt;
  return Shape{*variant, count};
}

// Tests only the edges the shape reaches towards, relying on an anchor that is on the board. The
// size is subtracted from the board's side, not added to the anchor, so a huge parsed size cannot
// overflow. A horizontal line of 3 on a width of 8 needs y < 6: from column 5 it ends in column 7.
bool InBounds(const Shape& shape, int x, int y, int height, int width) {
  const int n = shape.first, c = shape.second;
  switch (shape.variant) {
    case Variant::LineHorizontal: return y < width - (n - 1);
    case Variant::LineVertical: return x < height - (n - 1);
    case Variant::Box: return x < height - (n - 1) && y < width - (n - 1);
    // The horizontal arm runs c columns to the left, so with c = 2 the anchor can be no further
    // left than column 2.
    case Variant::LBottomLeft:
    case Variant::LTopLeft: return y >= c && x <= height - n;
    case Variant::LBottomRight:
    case Variant::LTopRight: return x <= height - n && y < width - c;
    case Variant::TriangleTop:
    case Variant::TriangleBottom:
    case Variant::ZHorizontalLeft:
    case Variant::ZHorizontalRight: return 1 <= y && y < width - 1 && x < height - 1;
    // The tip lies in row x + 1, which a bar of 2 or 3 already covers, so only its column needs a
    // test of its own.
    case Variant::TriangleLeft: return 1 <= y && x < height - (n - 1);
    case Variant::TriangleRight: return x < height - (n - 1) && y < width - 1;
    // The anchor is in the middle row: the shape takes rows x - 1 to x + 1 and columns y and y +
    // 1.
    case Variant::ZVerticalTop:
    case Variant::ZVerticalBottom: return 1 <= x && x < height - 1 && y < width - 1;
  }
  return false;
}

bool IsLeft(Variant v) { return v == Variant::LBottomLeft || v == Variant::LTopLeft; }
bool IsBottom(Variant v) { return v == Variant::LBottomLeft || v == Variant::LBottomRight; }

// The vertical arm from the bottom up, then the horizontal arm away from it.
void AppendL(const Shape& shape, int x, int y, std::vector<Cell>& cells) {
  const int d = shape.first, c = shape.second;
  // The anchor is the top square of the vertical arm, even when the corner is at the bottom. A
  // bottom-left L with arms 3 and 2 at (4, 5) gives (6,5), (5,5), (4,5), then (6,4), (6,3).
  for (int row = x + d - 1; row >= x; --row) cells.push_back({row, y});
  const int armRow = IsBottom(shape.variant) ? x + d - 1 : x;
  const int step = IsLeft(shape.variant) ? -1 : 1;
  // Starts at 1 because the vertical arm has already laid the corner square.
  for (int i = 1; i <= c; ++i) cells.push_back({armRow, y + step * i});
}

// The bar right to left or bottom to top, then the tip.
void AppendTriangle(const Shape& shape, int x, int y, std::vector<Cell>& cells) {
  const int n = shape.first;
  if (shape.variant == Variant::TriangleTop || shape.variant == Variant::TriangleBottom) {
    const bool isTipUp = shape.variant == Variant::TriangleTop;
    // With y = 4, a bar of 3 takes columns 5, 4, 3 and a bar of 2 takes columns 4, 3. The tip goes
    // in the anchor's column either way.
    for (int col = y + n - 2; col >= y - 1; --col) cells.push_back({isTipUp ? x + 1 : x, col});
    cells.push_back({isTipUp ? x : x + 1, y});
    return;
  }
  // The anchor is the top of the bar. The tip beside row x + 1 is at the middle of a bar of 3 and
  // at the lower end of a bar of 2.
  for (int row = x + n - 1; row >= x; --row) cells.push_back({row, y});
  cells.push_back({x + 1, shape.variant == Variant::TriangleLeft ? y - 1 : y + 1});
}

void AppendZ(Variant variant, int x, int y, std::vector<Cell>& cells) {
  static constexpr Cell OFFSETS[4][4] = {
      {{0, -1}, {0, 0}, {1, 1}, {1, 0}},  // horizontal left
      {{0, 1}, {0, 0}, {1, -1}, {1, 0}},  // horizontal right
      {{-1, 0}, {0, 0}, {1, 1}, {0, 1}},  // vertical top
      {{1, 0}, {0, 0}, {-1, 1}, {0, 1}},  // vertical bottom
  };
  // ZVerticalTop is two after ZHorizontalLeft, so it picks row 2 of the table; at (4, 4) that
  // gives (3,4), (4,4), (5,5), (4,5).
  const int index = int(variant) - int(Variant::ZHorizontalLeft);
  for (const Cell& offset : OFFSETS[index]) cells.push_back({x + offset.row, y + offset.col});
}

// Expects a position InBounds has accepted and checks no edge itself. The anchor need not be the
// first cell listed.
std::vector<Cell> Layout(const Shape& shape, int x, int y) {
  std::vector<Cell> cells;
  const int n = shape.first;
  switch (shape.variant) {
    case Variant::LineHorizontal:
      for (int col = y + n - 1; col >= y; --col) cells.push_back({x, col});
      break;
    case Variant::LineVertical:
      for (int row = x + n - 1; row >= x; --row) cells.push_back({row, y});
      break;
    case Variant::Box:
      // Bottom row first, each row left to right: a side of 2 at (3, 4) gives (4,4), (4,5), (3,4),
      // (3,5).
      for (int row = x + n - 1; row >= x; --row)
        for (int col = y; col < y + n; ++col) cells.push_back({row, col});
      break;
    case Variant::LBottomLeft:
    case Variant::LBottomRight:
    case Variant::LTopRight:
    case Variant::LTopLeft: AppendL(shape, x, y, cells); break;
    case Variant::TriangleTop:
    case Variant::TriangleBottom:
    case Variant::TriangleLeft:
    case Variant::TriangleRight: AppendTriangle(shape, x, y, cells); break;
    case Variant::ZHorizontalLeft:
    case Variant::ZHorizontalRight:
    case Variant::ZVerticalTop:
    case Variant::ZVerticalBottom: AppendZ(shape.variant, x, y, cells); break;
  }
  return cells;
}

}  // namespace

std::vector<Cell> ShapeCells(const std::vector<std::string>& type, int count, int anchorRow, int anchorCol, int height,
                             int width) {
  // The bound tests assume an anchor on the board; they would let some shapes
  // through from an anchor beyond its top or left edge.
  if (anchorRow < 0 || anchorRow >= height || anchorCol < 0 || anchorCol >= width) return {};
  std::optional<Shape> shape = ParseShape(type, count);
  // The bounds come before the layout, so an oversized shape is refused before its cells are
  // built.
  if (!shape || !InBounds(*shape, anchorRow, anchorCol, height, width)) return {};
  return Layout(*shape, anchorRow, anchorCol);
}

std::vector<Cell> FitCells(const std::vector<std::string>& type, int count, int anchorRow, int anchorCol,
                           const std::function<bool(int row, int col)>& isFree, int height, int width) {
  std::vector<Cell> cells = ShapeCells(type, count, anchorRow, anchorCol, height, width);
  // With no cells to ask about this stays true, and the empty list is returned as it is.
  bool isFit = true;
  for (const Cell& cell : cells)
    if (!isFree(cell.row, cell.col)) isFit = false;
  if (!isFit) cells.clear();
  return cells;
}

int SquareCount(const std::vector<std::string>& type, int count) {
  std::optional<Shape> shape = ParseShape(type, count);
  if (!shape) return 0;
  const long long n = shape->first;
  // Kept in 64 bits because a box's square can pass int: a side of 50000 makes 2,500,000,000
  // squares, which is returned as 0.
  long long squares = 0;
  switch (shape->variant) {
    case Variant::LineHorizontal:
    case Variant::LineVertical: squares = n; break;
    case Variant::Box: squares = n * n; break;
    case Variant::LBottomLeft:
    case Variant::LBottomRight:
    case Variant::LTopRight:
    case Variant::LTopLeft: squares = n + shape->second; break;
    case Variant::TriangleTop:
    case Variant::TriangleBottom:
    case Variant::TriangleLeft:
    // The bar and its one tip: a bar of 3 makes 4 squares.
    case Variant::TriangleRight: squares = n + 1; break;
    case Variant::ZHorizontalLeft:
    case Variant::ZHorizontalRight:
    case Variant::ZVerticalTop:
    case Variant::ZVerticalBottom: squares = 4; break;
  }
  // A count beyond int is no shape any board could hold.
  return squares > std::numeric_limits<int>::max() ? 0 : int(squares);
}
