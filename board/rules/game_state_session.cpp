/*
 * Turns a game into its stored texts and back. Encode writes filled cells and held blocks as
 * key-value pairs, and Decode looks up the same keys, so both sides must build them alike. An
 * entry that fails its checks is reported in `skipped` and leaves its cell or holder empty while
 * the rest still loads. The generator's state and boardSeed are not stored; Decode leaves them as
 * the constructor does.
 */
#include <charconv>
#include <optional>

#include "board/rules/block_info.h"
#include "board/rules/game_state.h"
#include "board/rules/pair_list.h"

namespace {
// The whole text must be one int: "12" gives 12, while "12a" stops early and gives nothing. "-1"
// does parse, so callers check the range themselves.
std::optional<int> ParseDecimal(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::string CellKey(int row, int col) { return std::to_string(row) + "-" + std::to_string(col); }
}  // namespace

SavedSession GameState::Encode() const {
  PairList cells;
  for (int i = 0; i < BOARD_CELLS; ++i)
    if (board.filled.HasIndex(i))
      cells.emplace_back(CellKey(i / BOARD_SIDE, i % BOARD_SIDE), std::to_string(cellColors[i]));
  PairList held;
  for (int h = 0; h < HOLDERS; ++h) {
    if (holders[h].IsEmpty()) continue;
    const BlockShape& shape = templates->Shape(holders[h].blockID);
    // Decode takes only the blockID and colorID back from this record.
    BlockInfo info{shape.type, shape.totalBlocks, holders[h].colorID, holders[h].blockID};
    held.emplace_back(std::to_string(h), info.ToJson());
  }
  return {score, PairListToString(cells), PairListToString(held)};
}

GameState GameState::Decode(const SavedSession& session, int colorCount, std::vector<std::string>& skipped,
                            const TemplateSet& templates) {
  GameState game(colorCount, templates);
  if (session.score <= 0) return game;
  game.score = session.score;
  // This runs before SetCell, which narrows the colour to uint8_t.
  auto isUsableColor = [colorCount](int color) { return color >= 0 && color < colorCount; };
  // Only the keys of cells on the board are looked up; any other is never used.
  auto cells = PairListFromString(session.cells);
  for (int row = 0; row < BOARD_SIDE; ++row)
    for (int col = 0; col < BOARD_SIDE; ++col) {
      auto entry = cells.find(CellKey(row, col));
      if (entry == cells.end()) continue;
      std::optional<int> color = ParseDecimal(entry->second);
      if (color && isUsableColor(*color))
        game.SetCell(row, col, true, *color);
      else
        skipped.push_back("Skipping the stored cell " + entry->first + " with the colour '" + entry->second + "'");
    }
  auto held = PairListFromString(session.holders);
  // A holder without an entry stays empty, as Encode writes none for it.
  for (int h = 0; h < HOLDERS; ++h) {
    auto entry = held.find(std::to_string(h));
    if (entry == held.end()) continue;
    std::optional<BlockInfo> info = BlockInfo::FromJson(entry->second);
    // The shape is the template's; the record's own copy of it is not read.
    if (!info || !templates.Has(info->blockID) || !isUsableColor(info->colorID)) {
      skipped.push_back("Skipping the stored block of holder " + entry->first + ": " + entry->second);
      continue;
    }
    game.holders[h] = {info->blockID, info->colorID};
  }
  return game;
}
