#pragma once
#include <optional>
#include <string>
#include <vector>

// One holder block as the saved session records it.
struct BlockInfo {
  std::vector<std::string> type{"", ""};
  int totalBlocks = 0;
  int colorID = 0;
  int blockID = 0;

  // {"type":[...],"totalBlocks":n,"colorID":c,"blockID":b}, members in that order.
  std::string ToJson() const;
  // Nothing when the text is not such a record.
  static std::optional<BlockInfo> FromJson(const std::string& text);
};
