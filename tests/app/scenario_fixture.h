#pragma once
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "app/scenario/scenario_runner.h"
#include "board/rules/block_info.h"
#include "board_side.h"

// A stored "previousBlocks": (blockID, colorID) for holders 0, 1, ...; a
// negative blockID leaves that holder empty.
inline std::string StoredHolders(const std::vector<std::pair<int, int>>& blocks) {
  std::string text;
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i].first < 0) continue;
    BlockInfo info;
    info.blockID = blocks[i].first;
    info.colorID = blocks[i].second;
    text += (text.empty() ? "" : "|") + std::to_string(i) + "=" + info.ToJson();
  }
  return text;
}

// A stored "previousSlot" with the cells that pass the test filled in colour 2.
inline std::string StoredCells(bool (*isFilled)(int row, int col)) {
  std::string text;
  for (int r = 0; r < BOARD_SIDE; ++r)
    for (int c = 0; c < BOARD_SIDE; ++c)
      if (isFilled(r, c)) text += (text.empty() ? "" : "|") + std::to_string(r) + "-" + std::to_string(c) + "=2";
  return text;
}

constexpr int DOT = 1, LINE3_ACROSS = 3, LINE3_DOWN = 22, BOX3 = 27;

// Spends a new player's three rotations on the game screen, one placement
// each, so that rotate mode ends every time.
constexpr const char* SPEND_THREE_ROTATIONS = R"(
press rotate
drag 0 0 0
wait 1
press rotate
drag 1 4 4
wait 1
press rotate
drag 2 6 6
wait 1.5
)";

// One device: a data folder that outlives the scripted runs on it.
class ScenarioTest : public ::testing::Test {
 protected:
  ScenarioTest() {
    std::random_device source;
    folder = std::filesystem::temp_directory_path() / ("tessarune-scenario-" + std::to_string(source()));
    // A device whose player has been through the tutorial; the tutorial's own tests undo this.
    Run("set isTutorial int 1\n");
  }
  ~ScenarioTest() override { std::filesystem::remove_all(folder); }

  int Run(const std::string& script, uint64_t seed = 3) {
    out.str(""), err.str("");
    ScenarioRunner runner({folder, seed, false, 1.f / 60}, out, err);
    std::istringstream in(script);
    return runner.Run(in);
  }
  std::vector<Json> Dumps() const {
    std::vector<Json> dumps;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) dumps.push_back(Json::parse(line));
    return dumps;
  }

  std::filesystem::path folder;
  std::ostringstream out, err;
};
