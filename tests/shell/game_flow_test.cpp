/*
 * Plays through whole stretches of the game, from pausing, saving and restarting to losing and
 * leaving, and checks both the screen and the stored session. Most tests write keys or place
 * blocks to reach a situation, act through pointer presses or the back key, then let frames pass.
 * Relaunch starts the app again on what was stored, which shows whether a session survived or
 * stayed erased. Several tests vary the moment of a press, because deals, sweeps and panels run
 * over many frames and may overlap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/scenario/game_probe.h"
#include "board/rules/block_info.h"
#include "game_fixture.h"
#include "shell/audio_manager.h"

namespace {
// Counts since the last ClearPlayed, so tests clear the list right before the press they measure.
int Clicks(HeadlessDriver& driver) {
  const auto& played = driver.Audio().Played();
  return int(std::count(played.begin(), played.end(), "click"));
}
}  // namespace

class GameFlow : public GameTest {
 protected:
  // Finds the button by its object name and presses it with the pointer, so the press takes the
  // same route as a player's and not a direct call on the board.
  void Press(const std::string& button) {
    Finger(*driver).Click(GameProbe::FindObject(driver->GetEngine(), button));
  }
};

TEST_F(GameFlow, SoundSwitchShowsTheStoredSettingOnTheFirstOpening) {
  StoreNow().SetInt("_isSFX", 0);
  // The setting was written behind the running app's back; starting again makes the app read it
  // from the store.
  Relaunch();
  OpenGame();
  EXPECT_FALSE(AudioManager::isSFX);
  EXPECT_FALSE(Board().toggleSound->isOn);
  Board().toggleSound->Set(true);
  EXPECT_TRUE(AudioManager::isSFX);
  EXPECT_EQ(StoreNow().GetInt("_isSFX"), 1);
}

TEST_F(GameFlow, BackKeyClosesThePausePanelWithTwoClicksOrSavesAndLeaves) {
  OpenGame();
  Board().Pause();
  driver->Advance(0.6);
  ASSERT_TRUE(Board().panelPause->ActiveSelf());
  driver->Audio().ClearPlayed();
  driver->PressBack();
  EXPECT_EQ(Clicks(*driver), 2) << "one from Resume, one from the back key";
  EXPECT_FALSE(Board().isPaused);
  driver->Advance(0.6);
  EXPECT_FALSE(Board().panelPause->ActiveSelf());

  // Stops at the first drag that succeeds, so exactly one block is placed whichever of the dealt
  // ones fits.
  ASSERT_TRUE(Drag(0, 0, 0) || Drag(1, 0, 0) || Drag(2, 0, 0) || Drag(0, 9, 9));
  driver->Advance(0.5);
  // Read before the key press, because the board goes away with its screen.
  int score = Board().score;
  driver->Audio().ClearPlayed();
  driver->PressBack();
  EXPECT_EQ(Clicks(*driver), 1);
  EXPECT_EQ(StoreNow().GetInt("previousScore"), score) << "saved on the way to the menu";
  EXPECT_EQ(driver->GetEngine().ActiveScene()->Name(), "Main");
}

TEST_F(GameFlow, PausePanelMenuButtonSavesTheRunningGameAndOpensTheMenu) {
  OpenGame();
  ASSERT_TRUE(Drag(0, 0, 0) || Drag(1, 0, 0) || Drag(2, 0, 0));
  // Lets the move finish before rows, score and blocks are noted down for the comparison after the
  // relaunch.
  driver->Advance(1.5);
  std::vector<std::string> rows = BoardRows();
  int score = Board().score;
  ASSERT_GT(score, 0);
  // An empty holder is noted as -1, so the comparison also covers which holder each block sits in.
  // The lambda looks the blocks up on each call and therefore works on the relaunched board too.
  auto heldBlocks = [&] {
    std::vector<int> ids;
    for (int holder = 0; holder < 3; ++holder) ids.push_back(Dealt(holder) ? Dealt(holder)->blockID : -1);
    return ids;
  };
  std::vector<int> held = heldBlocks();
  Finger finger(*driver);
  finger.Click(GameProbe::FindObject(driver->GetEngine(), "ButtonPause"));
  driver->Advance(0.6);
  ASSERT_TRUE(Board().panelPause->ActiveSelf());
  finger.Click(GameProbe::FindObject(driver->GetEngine(), "ButtonMenu"));
  driver->Step();
  EXPECT_EQ(driver->GetEngine().ActiveScene()->Name(), "Main");
  EXPECT_EQ(StoreNow().GetInt("previousScore"), score);

  // The game comes back as it was left, after the app was ended on the menu.
  driver->SendQuit();
  Relaunch();
  OpenGame();
  EXPECT_EQ(Board().score, score);
  EXPECT_EQ(BoardRows(), rows);
  EXPECT_EQ(heldBlocks(), held);
}

TEST_F(GameFlow, RestartErasesTheSessionEvenWhenSavingIsSwitchedOffForDebugging) {
  StoreNow().SetInt("previousScore", 50);
  OpenGame();
  // Saves a session first, so that there is something for Restart to erase.
  Board().TriggerSaveSession();
  ASSERT_NE(StoreNow().GetString("previousBlocks"), "");
  Board().isSaveDebug = true;
  Board().Restart();
  // The fallbacks -1 and "x" differ from the expected values, so a missing key fails the check:
  // the erased state has to be written, not just absent.
  EXPECT_EQ(StoreNow().GetInt("previousScore", -1), 0);
  EXPECT_EQ(StoreNow().GetString("previousBlocks", "x"), "");
  driver->Step();
  EXPECT_EQ(Board().score, 0) << "the reloaded screen starts a new game";
}

TEST_F(GameFlow, RestartStartsANewGameWhicheverFrameTheNextDealFallsIn) {
  // The three holders are emptied; the next set comes while the pause panel
  // is up, and Restart is pressed one frame later each time.
  for (int frames = 8; frames <= 20; ++frames) {  // the deal falls in frame 14
    SCOPED_TRACE(testing::Message() << frames << " frames after the pause panel opened");
    FreshInstall();
    OpenGame();
    Board().waitFor = 0.8f;  // time enough for the panel to open before the deal
    // Three single dots go to cells far apart, so no line is completed and the empty holders make
    // a new deal due.
    for (int holder = 0; holder < 3; ++holder) PutBlock(holder, DOT);
    ASSERT_TRUE(Drag(0, 0, 0) && Drag(1, 3, 3) && Drag(2, 6, 6));
    Press("ButtonPause");
    driver->Advance(0.5);
    // Frames 8 to 20 put the restart up to six frames before the deal, on it, and up to six after
    // it.
    driver->Step(frames);
    Press("ButtonRestart");
    driver->Step();
    EXPECT_EQ(Board().score, 0);
    EXPECT_EQ(BoardRows(), std::vector<std::string>(BOARD_SIDE, std::string(BOARD_SIDE, '.')));
    EXPECT_EQ(StoreNow().GetInt("previousScore", -1), 0);
    EXPECT_EQ(StoreNow().GetString("previousSlot", "x"), "");
  }
}

TEST_F(GameFlow, AGameThatEndsAroundAPauseShowsOnePanelAtATimeAndPlaysThrough) {
  // The dot completes row 0; once the row has swept, the two 3x3 boxes find
  // no room among the isolated free cells and the game ends.
  std::string cells;
  // Row 0 is filled except for column 0, where the dot goes. In the other rows every third cell is
  // free, such as column 2 in row 1, so each row of a 3x3 box would hit filled cells.
  for (int r = 0; r < BOARD_SIDE; ++r)
    for (int c = 0; c < BOARD_SIDE; ++c)
      if (r == 0 ? c > 0 : (r + c) % 3 != 0)
        cells += (cells.empty() ? "" : "|") + std::to_string(r) + "-" + std::to_string(c) + "=2";
  // Builds one holder's saved entry with only the block's id set; everything else keeps its
  // default.
  auto record = [](int blockID) {
    BlockInfo info;
    info.blockID = blockID;
    return info.ToJson();
  };
  std::string holders = "0=" + record(DOT) + "|1=" + record(BOX3) + "|2=" + record(BOX3);
  for (double pauseAfter : {0.1, 0.4, 0.6, 1.0}) {
    SCOPED_TRACE(testing::Message() << "pause pressed " << pauseAfter << " s after the drop");
    FreshInstall();
    StoreNow().SetInt("previousScore", 30);
    StoreNow().SetString("previousSlot", cells);
    StoreNow().SetString("previousBlocks", holders);
    OpenGame();
    ASSERT_TRUE(Drag(0, 0, 0));
    driver->Advance(pauseAfter);
    Press("ButtonPause");
    SceneObject* outOfMoves = GameProbe::FindObject(driver->GetEngine(), "PanelOutOfMove");
    // Steps frame by frame, since both panels showing together for a single frame would go
    // unnoticed if only the end were checked.
    for (int frame = 0; frame < 240; ++frame) {
      driver->Step();
      ASSERT_FALSE(Board().panelPause->ActiveInHierarchy() && outOfMoves->ActiveInHierarchy()) << "frame " << frame;
    }
    ASSERT_TRUE(Board().isGameOver);
    // Resume is never pressed here, so the pause panel has to give way to this one by itself.
    ASSERT_TRUE(outOfMoves->ActiveInHierarchy());
    Press("TapToContinue");
    driver->Advance(4);
    EXPECT_TRUE(Board().gameOverPanel->ActiveInHierarchy());
    EXPECT_FALSE(Board().panelPause->ActiveInHierarchy());
    EXPECT_FALSE(outOfMoves->ActiveInHierarchy());
  }
}

TEST_F(GameFlow, TwoTapsInOneFrameInRotateModeTurnTheBlockTwiceAndLeaveOneBlock) {
  OpenGame();
  PutBlock(0, 17, 3);  // a Z, whose group has two members
  Board().isRotate = true;
  Vec2 at = driver->ToScreen(HolderBlock(0)->WorldPosition());
  Input& input = driver->GetEngine().GetInput();
  // All four pointer events are queued before the next step, so both taps arrive in the same
  // frame, the second at the spot where the block was before it turned.
  for (int tap = 0; tap < 2; ++tap) {
    input.QueuePointer(Input::PointerPhase::Down, at);
    input.QueuePointer(Input::PointerPhase::Up, at);
  }
  driver->Step(2);
  EXPECT_EQ(Board().Holder(0)->ChildCount(), 1);
  ASSERT_NE(Dealt(0), nullptr);
  EXPECT_EQ(Dealt(0)->blockID, 17) << "two turns of a two-member group come back round";
  EXPECT_EQ(Dealt(0)->colorID, 3);
  // One block in each holder; a turned block whose predecessor stayed behind would raise the
  // count.
  EXPECT_EQ(driver->GetEngine().FindObjectsWithTag("Blocks").size(), 3u);
}

TEST_F(GameFlow, AnEndedGameStaysErasedWhicheverWayThePlayerLeaves) {
  struct Case {
    const char* name;
    bool isContinued;  // the player has tapped through to the game-over panel
    // Run only after the last move has been played; it reaches the driver through the fixture at
    // that time, not when the table is built.
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"app to the background under the out-of-moves panel", false, [this] { driver->SendPause(true); }},
      {"app quits under the out-of-moves panel", false, [this] { driver->SendQuit(); }},
      {"back key under the out-of-moves panel", false, [this] { driver->PressBack(); }},
      {"pause and resume before the panel, then the back key", false,
       [this] {
         Press("ButtonPause");
         driver->Advance(0.1);
         Press("ButtonResume");
         driver->Advance(0.6);
         EXPECT_TRUE(Board().isGameOver) << "resuming does not revive the game";
         Finger finger(*driver);
         ASSERT_TRUE(finger.Drag(1, 0, 1, false));
         // Read while the finger is still down, since releasing would end a drag in any case.
         EXPECT_FALSE(Board().isDragging) << "no block can be picked up";
         finger.Release();
         driver->PressBack();
       }},
      {"app to the background after continue", true, [this] { driver->SendPause(true); }},
      {"back key after continue", true, [this] { driver->PressBack(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshInstall();
    StoreNow().SetInt("previousScore", 40);
    OpenGame();
    PrepareLastMove();
    driver->SendPause(true);  // an earlier save of this game
    // Makes sure an older save really exists, as otherwise the checks for an erased session would
    // prove little.
    ASSERT_EQ(StoreNow().GetInt("previousScore"), 40);
    ASSERT_TRUE(Drag(0, 0, 0));
    ASSERT_TRUE(Board().isGameOver);
    if (c.isContinued) {
      driver->Advance(3);
      Press("TapToContinue");
      driver->Advance(4);
      ASSERT_TRUE(Board().gameOverPanel->ActiveSelf());
    }
    c.leave();
    EXPECT_EQ(StoreNow().GetInt("previousScore", -1), 0);
    EXPECT_EQ(StoreNow().GetString("previousSlot", "x"), "");
    EXPECT_EQ(StoreNow().GetString("previousBlocks", "x"), "");
    // Starting again shows what the player would see: neither the old board nor the ended state
    // may come back.
    Relaunch();
    OpenGame();
    EXPECT_EQ(Board().score, 0);
    EXPECT_EQ(BoardRows(), std::vector<std::string>(BOARD_SIDE, std::string(BOARD_SIDE, '.')));
    EXPECT_FALSE(Board().isGameOver);
  }
}
