/*
 * Plays scripts through the menu and checks in the dumps which scene, panels, dialogs and button
 * texts follow. The cases turn on whether the store holds a saved game: that decides between Play
 * and Continue, and whether the tutorial asks before it starts. Each Run launches anew on the
 * fixture's folder, so stored values last from one Run to the next until the folder is removed.
 */
#include <gtest/gtest.h>

#include "app/scenario/scenario_runner.h"
#include "shell/config.h"

#include "scenario_fixture.h"

class MenuScenario : public ScenarioTest {
 protected:
  // The flag is static and outlives the test that pressed Tutorial, so it is put back for
  // whichever test comes next.
  ~MenuScenario() override { Config::takeTutorial = false; }
};

TEST_F(MenuScenario, DumpListsTheOpenDialogAndPressDialogClicksItsButtons) {
  // The saved score of 120 is what makes the tutorial ask. Button 1, Cancel, closes the dialog and
  // stays on the menu; the second time button 0, Ok, goes on to the game.
  ASSERT_EQ(Run("set previousScore int 120\nlaunch Main\nwait 1\npress tutorial\nwait 1\ndump\n"
                "press dialog 1\nwait 1\ndump\npress tutorial\nwait 1\npress dialog 0\nwait 1\ndump\n"),
            0)
      << err.str();
  auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 3u);
  Json expected = Json::array({{{"title", "Be Sure!"},
                                {"description", "Your last saved game will be wipe out!"},
                                {"buttons", {"Ok", "Cancel"}}}});
  EXPECT_EQ(dumps[0]["dialogs"], expected);
  EXPECT_EQ(dumps[0]["scene"], "Main");
  EXPECT_EQ(dumps[1]["dialogs"], Json::array());
  EXPECT_EQ(dumps[1]["scene"], "Main");
  EXPECT_EQ(dumps[2]["scene"], "Game");
  EXPECT_TRUE(Config::takeTutorial);
}

TEST_F(MenuScenario, PressDialogWithoutAFittingDialogWarnsAndGoesOn) {
  struct Case {
    std::string script, warning;
  };
  const Case cases[] = {
      {"launch Main\nwait 1\npress dialog 0\ndump\n", "warning: no dialog is open; nothing pressed"},
      {"set previousScore int 5\nlaunch Main\nwait 1\npress tutorial\nwait 1\npress dialog 2\ndump\n",
       "warning: the top dialog has no button 2; nothing pressed"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Run(c.script), 0) << err.str();
    EXPECT_NE(err.str().find(c.warning), std::string::npos) << err.str();
    EXPECT_EQ(Dumps().size(), 1u);
  }
}

// The first back key closes the settings, the second ends the app from the bare menu. The run
// still returns 0.
TEST_F(MenuScenario, MenuPanelsShowInTheDumpAndTheLastBackKeyEndsTheRun) {
  ASSERT_EQ(Run("launch Main\nwait 1\npress settings\nwait 1\ndump\nkey back\nwait 1\ndump\nkey back\ndump\n"), 0)
      << err.str();
  auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);  // the app ended before the last dump
  EXPECT_EQ(dumps[0]["panels"], Json::array({"PanelSettings"}));
  EXPECT_EQ(dumps[1]["panels"], Json::array());
  EXPECT_EQ(dumps[1]["scene"], "Main");
}

TEST_F(MenuScenario, TheAppOpensOnTheMenuAndPlayLeadsToTheGameScreen) {
  ASSERT_EQ(Run("launch\nwait 1\ndump\npress play\nwait 1\ndump\n"), 0) << err.str();
  auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0]["scene"], "Main");
  EXPECT_EQ(dumps[1]["scene"], "Game");
  EXPECT_EQ(dumps[1]["holders"].size(), 3u);
}

TEST_F(MenuScenario, PlaySaysContinueWithTheSavedScoreWhileAGameIsSaved) {
  ASSERT_EQ(Run("set isTutorial int 1\nlaunch\nwait 1\ndump\npress play\nwait 1\ndrag 0 0 0\nwait 1\n"
                "key back\nwait 1\ndump\npress play\nwait 1\ndump\n"),
            0)
      << err.str();
  auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[0]["menu"], Json({{"play", "Play"}, {"savedScore", ""}})) << "nothing saved yet";
  EXPECT_EQ(dumps[1]["scene"], "Main");
  // The dealt block is random, so the score is read from the store and not fixed. It must be above
  // 0, because 0 would count as no saved game.
  int saved = dumps[1]["store"]["previousScore"];
  ASSERT_GT(saved, 0);
  EXPECT_EQ(dumps[1]["menu"], Json({{"play", "Continue"}, {"savedScore", "Score " + std::to_string(saved)}}));
  EXPECT_EQ(dumps[2]["score"], saved) << "Continue goes on with that game";
}

// The menu's Play, its Tutorial button, the tutorial on a first start and the
// page all ask one question of the store; a score of 0, or one play cannot
// reach, holds no game for any of them.
TEST_F(MenuScenario, EveryQuestionForASavedGameGetsTheSameAnswer) {
  struct Case {
    std::string stored;
    bool isSaved;
  };
  const Case cases[] = {
      {"unset previousScore\n", false},
      {"set previousScore int 0\n", false},
      {"set previousScore int -5\n", false},
      {"set previousScore int 10000000\n", false},
      {"set previousScore int 7\n", true},
  };
  // Asks twice per case: first through the menu with the tutorial already marked as done, then as
  // a first start straight into the game.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    std::filesystem::remove_all(folder);
    ASSERT_EQ(Run("set isTutorial int 1\n" + c.stored + "launch\nwait 1\ndump\npress tutorial\nwait 1\ndump\n"), 0)
        << err.str();
    auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["menu"]["play"], c.isSaved ? "Continue" : "Play");
    EXPECT_EQ(dumps[1]["dialogs"].size(), c.isSaved ? 1u : 0u) << "the tutorial asks before it wipes a game";
    // Pressing Tutorial may have set the flag, and the destructor resets it only after the last
    // case. Left on, it would reach the launch below.
    Config::takeTutorial = false;

    // Also removes the tutorial mark, which makes the next launch a first start. The case's score
    // is therefore stored again.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(Run(c.stored + "launch Game\nwait 1\ndump\n"), 0) << err.str();
    EXPECT_EQ(Dumps().at(0)["tutorial"].is_null(), c.isSaved) << "a first start keeps a saved game";
  }
}
