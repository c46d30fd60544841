/*
 * Turns a holder block into a JSON record and back; reading insists on whole numbers for colorID
 * and blockID and falls back to defaults for the rest.
 */
#include "board/block_info.h"

#include "platform/json.h"

std::string BlockInfo::ToJson() const {
  Json record;
  record["type"] = type;
  record["totalBlocks"] = totalBlocks;
  record["colorID"] = colorID;
  record["blockID"] = blockID;
  return record.dump();
}

std::optional<BlockInfo> BlockInfo::FromJson(const std::string& text) {
  Json record = ParseJson(text);
  if (record.is_discarded() || !record.is_object()) return std::nullopt;
  auto integer = [&](const char* name) -> std::optional<int> {
    auto it = record.find(name);
    if (it == record.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int>();
  };
  auto colorID = integer("colorID"), blockID = integer("blockID");
  if (!colorID || !blockID) return std::nullopt;
  BlockInfo info;
  info.colorID = *colorID;
  info.blockID = *blockID;
  // A missing or non-integer total reads as 0 and doesn't reject the record.
  info.totalBlocks = integer("totalBlocks").value_or(0);
  if (auto it = record.find("type"); it != record.end() && it->is_array()) {
    info.type.clear();
    // A non-string entry becomes an empty string, so later entries keep their positions.
    for (auto& entry : *it) info.type.push_back(entry.is_string() ? entry.get<std::string>() : "");
  }
  return info;
}
