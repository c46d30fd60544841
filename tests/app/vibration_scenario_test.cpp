#include <gtest/gtest.h>

#include "scenario_fixture.h"

namespace {
bool RowZeroButFirst(int row, int col) { return row == 0 && col > 0; }
bool RowAndColumnZeroButCorner(int row, int col) { return (row == 0) != (col == 0); }
// Scattered holes: no row or column fills, and no 3 by 3 box fits anywhere.
bool AllButEveryThirdDiagonal(int row, int col) { return (row + col) % 3 != 0; }

using Vibrations = ScenarioTest;
}  // namespace

// The dot goes to the top left corner of the board each case sets up.
TEST_F(Vibrations, BuzzOnClearsAndGameOverOnlyWhileTheSwitchIsOn) {
  struct Case {
    const char* name;
    bool (*board)(int, int);
    bool isSwitchedOff;
    Json vibrations;
  };
  const Case cases[] = {
      {"one line", RowZeroButFirst, false, Json::parse("[[30]]")},
      {"a combo", RowAndColumnZeroButCorner, false, Json::parse("[[30, 60, 30]]")},
      {"no line", [](int, int) { return false; }, false, Json::array()},
      {"game over", AllButEveryThirdDiagonal, false, Json::parse("[[200]]")},
      {"one line, switched off", RowZeroButFirst, true, Json::array()},
      {"game over, switched off", AllButEveryThirdDiagonal, true, Json::array()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder);
    // The switch is turned off as a player does, on the menu, a launch before.
    std::string script = "set isTutorial int 1\n";
    if (c.isSwitchedOff) script += "launch\npress settings\npress vibration\npress close-settings\n";
    script += "set previousScore int 5\nset previousSlot text " + StoredCells(c.board) + "\nset previousBlocks text " +
              StoredHolders({{DOT, 4}, {BOX3, 1}}) + "\nlaunch Game\nwait 1\ndump\ndrag 0 0 0\nwait 2\ndump\n";
    ASSERT_EQ(Run(script), 0) << err.str();
    std::vector<Json> dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["vibrations"], Json::array()) << "nothing buzzes before the move";
    EXPECT_EQ(dumps[1]["vibrations"], c.vibrations);
    EXPECT_EQ(dumps[1]["store"].value("_isVibration", 1), c.isSwitchedOff ? 0 : 1);
  }
}
