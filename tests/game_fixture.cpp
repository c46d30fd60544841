/*
 * Runs the real game for a test on a headless driver and a temporary data folder of its own.
 * Relaunch replaces the driver and keeps the folder, while FreshInstall empties the folder too.
 * The other helpers set up the board and holders or read the board back as text.
 */
#include "game_fixture.h"

#include <cmath>
#include <random>

GameTest::GameTest() {
  std::random_device source;
  dataFolder = std::filesystem::temp_directory_path() / ("tessarune-test-" + std::to_string(source()));
  std::filesystem::create_directories(dataFolder);
  // Inside a constructor a virtual call stays in this class, so a derived fixture's Relaunch does
  // not run here.
  Relaunch();
  PassTutorial();
}

void GameTest::PassTutorial() {
  // These tests play as someone who has been through the tutorial; the tutorial's own tests undo this.
  StoreNow().SetInt("isTutorial", 1);
}

GameTest::~GameTest() {
  // The game ends before its folder is deleted under it.
  driver.reset();
  std::filesystem::remove_all(dataFolder);
}

void GameTest::Relaunch() {
  // Without this reset the new driver would be built while the old one still had the folder open
  // to it.
  driver.reset();
  HeadlessDriver::Options options;
  options.dataFolder = dataFolder;
  options.seed = 7;
  driver = std::make_unique<HeadlessDriver>(options);
  RegisterGameContent(driver->GetEngine());
}

void GameTest::FreshInstall() {
  driver.reset();
  std::filesystem::remove_all(dataFolder);
  std::filesystem::create_directories(dataFolder);
  Relaunch();
  // The flag went with the old folder, and it needs the new driver's store.
  PassTutorial();
}

void GameTest::PutBlock(int holder, int blockID, int colorID) {
  Board().PutInHolder(holder, blockID, colorID);
  driver->Step();
}

void GameTest::Fill(const std::vector<std::pair<int, int>>& cells, int colorID) {
  for (auto [row, col] : cells) {
    Slot& slot = Cell(row, col);
    Board().SetCell(slot, true, colorID);
    slot.gameObject->GetComponent<Image>()->sprite = Board().colors[colorID];
  }
}

void GameTest::PrepareLastMove() {
  for (int r = 0; r < BOARD_SIDE; ++r)
    for (int c = 0; c < BOARD_SIDE; ++c)
      if ((r + c) % 3 != 0) Fill({{r, c}});  // no line completes, no 3x3 hole
  // Cell (0, 0) was left empty for the dot, and row 0 still has a gap at column 3 once it lands.
  PutBlock(0, DOT, 0);
  PutBlock(1, BOX3, 1);
  PutBlock(2, BOX3, 2);
}

bool GameTest::Drag(int holder, int row, int col, bool release) {
  Finger finger(*driver);
  return finger.Drag(holder, row, col, release);
}

std::vector<std::string> GameTest::BoardRows() {
  std::vector<std::string> rows;
  for (int r = 0; r < BOARD_SIDE; ++r) {
    std::string row;
    // Colour 3 reads as '3' and an empty cell as a dot.
    for (int c = 0; c < BOARD_SIDE; ++c) row += Board().IsCellFilled(r, c) ? char('0' + Board().CellColor(r, c)) : '.';
    rows.push_back(row);
  }
  return rows;
}
