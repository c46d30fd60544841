#pragma once
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/scenario/finger.h"
#include "app/scenario/game_probe.h"
#include "board/board_manager.h"
#include "board/dealt_block.h"
#include "board/slot.h"
#include "board_side.h"
#include "platform/headless/headless_driver.h"
#include "scenes/game_content.h"

// The real game on the headless driver, driven as a finger would. The data
// folder outlives relaunches, as a device's does.
class GameTest : public ::testing::Test {
 protected:
  GameTest();
  ~GameTest() override;
  // Ends this launch and starts the app again on the same data folder.
  virtual void Relaunch();
  // Starts on an emptied data folder, as a new install does.
  void FreshInstall();
  // Marks the tutorial as done, as it is when a GameTest starts.
  void PassTutorial();

  Store& StoreNow() { return driver->GetEngine().GetStore(); }
  BoardManager& Board() { return *BoardManager::Instance(); }
  // A cell off the board fails the test, as a case for a larger board would.
  Slot& Cell(int row, int col) { return *Board().slots.at(row).at(col); }

  // Opens the game screen and lets the first deal happen.
  void OpenGame() {
    driver->OpenScene("Game");
    driver->Advance(1);
  }

  SceneObject* HolderBlock(int holder) { return Board().HolderBlock(holder); }
  // The screen's label on the object of that name: "ScoreAnim" (a clear's
  // points), "FinalScore" and "FinalBest" (the game-over panel's).
  // A missing one fails the test (GoogleTest reports the exception).
  Text& LabelNamed(const std::string& name) {
    SceneObject* found = GameProbe::FindObject(driver->GetEngine(), name);
    Text* label = found ? found->GetComponent<Text>() : nullptr;
    if (!label) throw std::runtime_error("no label " + name);
    return *label;
  }
  DealtBlock* Dealt(int holder) {
    SceneObject* block = HolderBlock(holder);
    return block ? block->GetComponent<DealtBlock>() : nullptr;
  }
  // Replaces the block in a holder by a copy of template `blockID`.
  void PutBlock(int holder, int blockID, int colorID = 0);
  static constexpr int DOT = 1;
  static constexpr int BOX3 = 27;
  // Holders with a dot and two 3x3 boxes; the next drag of holder 0 to (0, 0)
  // leaves no room for the boxes, so the game ends on that frame.
  void PrepareLastMove();
  // Fills the listed cells ("row col" pairs) in colour 0 without scoring.
  void Fill(const std::vector<std::pair<int, int>>& cells, int colorID = 0);

  // Presses on the holder block, moves in small steps until its anchor square
  // is over the cell, and (unless hold) releases. Returns false when the
  // holder is empty.
  bool Drag(int holder, int row, int col, bool release = true);

  std::vector<std::string> BoardRows();

  std::filesystem::path dataFolder;
  std::unique_ptr<HeadlessDriver> driver;
};
