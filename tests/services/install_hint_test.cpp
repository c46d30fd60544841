#include "services/install_hint.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scenario/finger.h"
#include "app/scenario/game_probe.h"
#include "game_fixture.h"
#include "platform/clients/home_screen.h"
#include "shell/alert.h"
#include "shell/alert_var.h"

namespace {
// A browser tab that tells the steps it was given.
class StepsHomeScreen : public HomeScreen {
 public:
  std::string ManualSteps() override { return steps; }
  std::string steps;
};

class InstallHintTest : public GameTest {
 protected:
  void Relaunch() override {
    GameTest::Relaunch();
    driver->GetEngine().clients.homeScreen = homeScreen;
  }
  // One game played to its end, as a player ends one.
  void FinishAGame() {
    OpenGame();
    PrepareLastMove();
    ASSERT_TRUE(Drag(0, 0, 0));
    ASSERT_TRUE(Board().isGameOver);
    driver->Advance(1);
  }
  void OpenMenu() {
    driver->OpenScene("Main");
    driver->Advance(1);
  }
  // The dialogs on screen, each as its title and description.
  std::vector<std::string> Dialogs() {
    std::vector<std::string> shown;
    for (const auto& alert : Alert::alertStack)
      if (alert->alertVar) shown.push_back(alert->alertVar->textTitle->text + ": " + alert->alertVar->textDescription->text);
    return shown;
  }
  void Press(const std::string& name) {
    SceneObject* control = GameProbe::FindObject(driver->GetEngine(), name);
    ASSERT_NE(control, nullptr) << name;
    Finger(*driver).Click(control);
    driver->Advance(1);
  }
  void CloseDialog() {
    for (SceneObject* button : GameProbe::DialogButtons(*Alert::alertStack.back())) Finger(*driver).Click(button);
    driver->Advance(1);
    ASSERT_TRUE(Alert::alertStack.empty());
  }

  std::shared_ptr<StepsHomeScreen> homeScreen = std::make_shared<StepsHomeScreen>();
};

const std::string IOS_STEPS = "Tap Share, then Add to Home Screen.";
const std::string IOS_HINT = std::string(InstallHint::TITLE) + ": " + IOS_STEPS + " Your game is kept there.";
}  // namespace

TEST_F(InstallHintTest, ShowsByItselfOnceOnTheMenuAfterTheSecondFinishedGameAndAlwaysFromSettings) {
  homeScreen->steps = IOS_STEPS;
  Relaunch();
  OpenMenu();
  EXPECT_TRUE(Dialogs().empty()) << "before any game";
  FinishAGame();
  OpenMenu();
  EXPECT_TRUE(Dialogs().empty()) << "after one game";

  // The count outlives the app: the second game comes in a later launch.
  Relaunch();
  FinishAGame();
  OpenMenu();
  EXPECT_EQ(Dialogs(), std::vector<std::string>{IOS_HINT});
  CloseDialog();

  for (int launch = 0; launch < 2; ++launch) {
    Relaunch();
    FinishAGame();
    OpenMenu();
    EXPECT_TRUE(Dialogs().empty()) << "only once, launch " << launch;
  }
  Press("ButtonSettings");
  Press("ButtonInstallHint");
  EXPECT_EQ(Dialogs(), std::vector<std::string>{IOS_HINT}) << "the Settings entry, at any time";
}

TEST_F(InstallHintTest, NeverShowsWhereTheDeviceHasNoStepsAndWaitsForATabThatHas) {
  // Installed, a prompt of the browser's own on offer, or a desktop program.
  homeScreen->steps = "";
  Relaunch();
  FinishAGame();
  FinishAGame();
  OpenMenu();
  EXPECT_TRUE(Dialogs().empty());
  EXPECT_EQ(GameProbe::FindObject(driver->GetEngine(), "ButtonInstallHint"), nullptr) << "no Settings entry";

  // The same player later opens the game in a browser tab without a prompt.
  homeScreen->steps = IOS_STEPS;
  Relaunch();
  OpenMenu();
  EXPECT_EQ(Dialogs(), std::vector<std::string>{IOS_HINT});
}
