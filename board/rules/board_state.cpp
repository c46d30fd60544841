#include "board/rules/board_state.h"

#include <array>
#include <bit>

namespace {
constexpr std::array<CellMask, BOARD_SIDE> MakeLines(bool isRow) {
  std::array<CellMask, BOARD_SIDE> lines{};
  for (int i = 0; i < BOARD_SIDE; ++i) lines[i] = isRow ? CellMask::Row(i) : CellMask::Column(i);
  return lines;
}
constexpr std::array<CellMask, BOARD_SIDE> ROWS = MakeLines(true);
constexpr std::array<CellMask, BOARD_SIDE> COLUMNS = MakeLines(false);

std::vector<int> Indexes(uint16_t bits) {
  std::vector<int> indexes;
  for (int i = 0; i < BOARD_SIDE; ++i)
    if ((bits >> i) & 1) indexes.push_back(i);
  return indexes;
}
}  // namespace

int Lines::RowCount() const { return std::popcount(rows); }
int Lines::ColumnCount() const { return std::popcount(columns); }
std::vector<int> Lines::Rows() const { return Indexes(rows); }
std::vector<int> Lines::Columns() const { return Indexes(columns); }

CellMask Lines::Cells() const {
  CellMask cells;
  for (int i = 0; i < BOARD_SIDE; ++i) {
    if ((rows >> i) & 1) cells = cells | ROWS[i];
    if ((columns >> i) & 1) cells = cells | COLUMNS[i];
  }
  return cells;
}

// An anchor fits when none of the cells its squares land on is taken. Moving
// the taken cells back by a square's offset puts each cell that square would
// land on onto its anchor, so one shift per square finds every blocked anchor
// at once; anchors where the shape leaves the board are never looked at, so
// a shift that runs past a row's end changes nothing.
CellMask BoardState::FitAnchors(const ShapeMasks& shape, CellMask alsoTaken) const {
  CellMask taken = filled | alsoTaken;
  CellMask blocked;
  for (int offset : shape.Offsets()) blocked = blocked | taken.ShiftedBy(offset);
  return shape.Anchors().Without(blocked);
}

FitScan BoardState::ScanFits(const ShapeMasks& shape, int limit, CellMask alsoTaken, CellMask skipAnchors) const {
  FitScan scan;
  for (CellMask fits = FitAnchors(shape, alsoTaken).Without(skipAnchors); fits.Any() && scan.fits < limit;
       fits = fits.WithoutFirst()) {
    ++scan.fits;
    scan.lastRow = fits.First() / BOARD_SIDE;
    scan.lastCol = fits.First() % BOARD_SIDE;
  }
  return scan;
}

bool BoardState::IsOutOfMoves(std::span<const ShapeMasks* const> shapes) const {
  if (shapes.empty()) return false;
  for (const ShapeMasks* shape : shapes)
    if (FitsAnywhere(*shape)) return false;
  return true;
}

Lines BoardState::FullLines(CellMask alsoFilled) const {
  CellMask all = filled | alsoFilled;
  Lines lines;
  for (int i = 0; i < BOARD_SIDE; ++i) {
    if (all.Covers(ROWS[i])) lines.rows |= uint16_t(1u << i);
    if (all.Covers(COLUMNS[i])) lines.columns |= uint16_t(1u << i);
  }
  return lines;
}

Lines BoardState::PlaceAndClear(CellMask cells) {
  filled = filled | cells;
  Lines lines = FullLines();
  Clear(lines);
  return lines;
}
