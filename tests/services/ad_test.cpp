/*
 * Plays the game screen against an advertising network whose answers the test gives by hand. The
 * fixture puts a factory into the engine's clients, and network points to what that factory last
 * made. A test stores a rotation count, opens the game, raises an event on a recorded video,
 * banner or interstitial, then steps the driver, because the game takes events up on a frame and
 * not when they are raised. What follows is read from the rotate button, the dialogs, the saved
 * store, the log and the scene. The last test uses the machine's own offline network instead.
 */
#include "services/ad.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/scenario/finger.h"
#include "app/scenario/game_probe.h"
#include "game_fixture.h"
#include "scoped_switch.h"
#include "platform/clients/offline_ad_network.h"
#include "scripted_ad_network.h"
#include "shell/alert.h"
#include "shell/alert_var.h"

namespace {
// The game screen with a scripted advertising network in place of this machine's.
class ScriptedAds : public GameTest {
 protected:
  // The base class is already constructed here, so driver exists and its engine can take the
  // factory before any test opens a scene.
  ScriptedAds() { InstallScripted(); }
  // Starts the app again on the same data folder, with a fresh scripted network.
  void Relaunch() override {
    // The base relaunches first, so that the factory goes onto the engine that driver holds
    // afterwards. In the other order the new launch would be without the scripted network.
    GameTest::Relaunch();
    InstallScripted();
  }
  // Installs a factory, not a network: network is set when the game calls the factory, so a test
  // must not touch it before that.
  void InstallScripted() {
    driver->GetEngine().clients.adNetwork = [this] {
      auto scripted = std::make_unique<ScriptedAdNetwork>();
      // The raw pointer is taken before the return hands ownership over. Each call overwrites it,
      // so after a relaunch it means the new network, and references into the old one must not be
      // used.
      network = scripted.get();
      return scripted;
    };
  }

  // The count is stored before the screen opens, because it decides what the start does: with 0 a
  // rewarded video is requested at once, with 3 none is.
  void OpenWithRotations(int count) {
    StoreNow().SetInt("_rewardAmount", count);
    OpenGame();
  }
  // The video requested last, so after a retry or a restart this is a different object. At least
  // one request must have been made, since back() on an empty list is undefined; tests that expect
  // a new video check the size first.
  ScriptedAdNetwork::Rewarded& Video() { return *network->rewarded.back(); }
  Button& RotateButton() { return *Board().buttonRotate; }
  std::string RotateLabel() { return Board().textTotalRotate->text; }
  // Goes through a finger click and not the button's handler, so a button that is not interactable
  // ignores it, which the first test relies on.
  void TapRotate() { Finger(*driver).Click(RotateButton().gameObject); }
  // Counts from 0 in the order the probe lists the buttons: in the failure dialog 0 is Retry and 1
  // is Cancel. A dialog must be open, and callers let 0.6 s pass first.
  void ClickDialogButton(int index) { Finger(*driver).Click(GameProbe::DialogButtons(*Alert::alertStack.back())[index]); }

  struct DialogSeen {
    std::string title, description;
    std::vector<std::string> buttons;
  };
  // Copies the texts out, so the result can still be compared after the dialog has closed. Needs
  // an open dialog.
  DialogSeen TopDialog() {
    Alert& alert = *Alert::alertStack.back();
    DialogSeen seen{alert.alertVar->textTitle->text, alert.alertVar->textDescription->text, {}};
    for (SceneObject* button : GameProbe::DialogButtons(alert))
      seen.buttons.push_back(button->GetComponentInChildren<Text>(true)->text);
    return seen;
  }

  ScriptedAdNetwork* network = nullptr;  // non-owning; owned by the Ad of the current launch
};

// These two add nothing to the fixture; they give the tests separate suite names, one for the
// rewarded video and one for the timed adverts.
class RewardedRotations : public ScriptedAds {};
class AdTimeline : public ScriptedAds {};

// Every cell filled except two in each row and column, never side by side:
// a single square fits, a 2 by 2 box fits nowhere, and no line can complete.
std::vector<std::pair<int, int>> AllButTwoPerLine() {
  // On a side of ten, row r leaves columns 2r and 2r + 5 open, both modulo 10: row 0 leaves 0 and
  // 5, row 1 leaves 2 and 7, row 3 leaves 6 and 1. Open cells in a row are five apart, so no two
  // touch, and one more square still leaves its row and column a hole short.
  std::vector<std::pair<int, int>> cells;
  for (int r = 0; r < BOARD_SIDE; ++r)
    for (int c = 0; c < BOARD_SIDE; ++c)
      if (c != (2 * r) % BOARD_SIDE && c != (2 * r + 5) % BOARD_SIDE) cells.push_back({r, c});
  return cells;
}
}  // namespace

TEST_F(RewardedRotations, AtZeroTheButtonShowsAdAndWaitsUntilTheVideoHasLoaded) {
  OpenWithRotations(0);
  // Opening the screen with no rotations is enough to request a video; nothing has been tapped
  // yet.
  ASSERT_EQ(network->rewarded.size(), 1u);
  EXPECT_EQ(Video().unitID, Config::adRewardID);
  EXPECT_EQ(RotateLabel(), "Ad");
  EXPECT_FALSE(RotateButton().interactable);
  TapRotate();
  EXPECT_EQ(Video().shows, 0);
  EXPECT_TRUE(Alert::alertStack.empty());

  Video().Loads();
  EXPECT_FALSE(RotateButton().interactable) << "events wait for the main thread's next frame";
  driver->Step();
  EXPECT_TRUE(RotateButton().interactable);
  EXPECT_TRUE(RotateButton().gameObject->ActiveSelf());
  EXPECT_EQ(RotateLabel(), "Ad");
  EXPECT_EQ(network->rewarded.size(), 1u);
}

TEST_F(RewardedRotations, AFailedLoadEmptiesTheLabelAndATapExplainsWhichFailureItWas) {
  struct Case {
    std::string message;
    int failedType;
    std::string title, description;
  };
  // The failure type is 1 for the exact text "Network Error" and 2 for anything else. The third
  // case differs from the first only in its capitals and still gets the generic dialog, so the
  // comparison minds case.
  const std::vector<Case> cases{
      {"Network Error", 1, "No Internet", "Please check your internet connection!"},
      {"No fill", 2, "Ooops!", "Unable to load Ad please try again after sometime!"},
      {"network error", 2, "Ooops!", "Unable to load Ad please try again after sometime!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Relaunch();
    OpenWithRotations(0);
    Video().FailsToLoad(c.message);
    driver->Step();
    EXPECT_EQ(RotateLabel(), "");
    EXPECT_TRUE(RotateButton().interactable);
    EXPECT_EQ(Ad::Instance()->adLoadFailedType, c.failedType);
    EXPECT_TRUE(driver->GetLog().Contains("Reward Ad Failed Error: " + c.message)) << "written in every mode";

    TapRotate();
    driver->Advance(0.6);
    ASSERT_EQ(Alert::alertStack.size(), 1u);
    DialogSeen dialog = TopDialog();
    EXPECT_EQ(dialog.title, c.title);
    EXPECT_EQ(dialog.description, c.description);
    EXPECT_EQ(dialog.buttons, (std::vector<std::string>{"Retry", "Cancel"}));
    EXPECT_TRUE(Board().isPaused) << "the dialog pauses the game";
    EXPECT_EQ(Ad::Instance()->GetRewardAmount(), 0);
    // The alert stack is a static of Alert, not part of one launch, so the dialog is closed here
    // and the next case counts its single dialog from none.
    driver->PressBack();
    driver->Advance(0.5);
  }
}

TEST_F(RewardedRotations, BackKeyCancelsTheFailureDialogAndRetryReloads) {
  OpenWithRotations(0);
  Video().FailsToLoad("Network Error");
  driver->Step();
  TapRotate();
  driver->Advance(0.6);
  driver->PressBack();
  driver->Advance(0.5);
  EXPECT_TRUE(Alert::alertStack.empty());
  EXPECT_FALSE(Board().isPaused);
  EXPECT_EQ(RotateLabel(), "") << "Cancel leaves the button in its failed state";
  // Cancelling requests nothing: the failed video is still the only one, and a further tap offers
  // the dialog again. Only Retry, below, clears the failure type to 0 and makes a second request.
  EXPECT_EQ(network->rewarded.size(), 1u);

  TapRotate();
  driver->Advance(0.6);
  ClickDialogButton(0);  // Retry
  driver->Advance(0.5);
  EXPECT_EQ(RotateLabel(), "Ad");
  EXPECT_FALSE(RotateButton().interactable);
  EXPECT_EQ(Ad::Instance()->adLoadFailedType, 0);
  ASSERT_EQ(network->rewarded.size(), 2u);
  EXPECT_FALSE(Board().isPaused);
  Video().Loads();
  driver->Step();
  EXPECT_TRUE(RotateButton().interactable);
}

TEST_F(RewardedRotations, ClosingTheVideoEarlyAddsNothingAndAsksForANewOneAtOnce) {
  OpenWithRotations(0);
  Video().Loads();
  driver->Step();
  TapRotate();
  EXPECT_EQ(Video().shows, 1);
  EXPECT_TRUE(Board().isPaused) << "no moves while the video plays";
  EXPECT_FALSE(RotateButton().interactable);

  Video().ClosesEarly();
  driver->Step();
  EXPECT_EQ(Ad::Instance()->GetRewardAmount(), 0);
  EXPECT_FALSE(Board().isPaused);
  EXPECT_FALSE(Ad::Instance()->isRewarded);
  // The shown video is used up, so closing it brings a second one, with one request of its own,
  // and the button goes back to waiting for a load.
  ASSERT_EQ(network->rewarded.size(), 2u);
  EXPECT_EQ(Video().requests.size(), 1u);
  EXPECT_EQ(RotateLabel(), "Ad");
  EXPECT_FALSE(RotateButton().interactable);
}

TEST_F(RewardedRotations, AVideoWatchedToTheEndTakesTheCountFromZeroToTwo) {
  OpenWithRotations(0);
  Video().Loads();
  driver->Step();
  TapRotate();
  Video().PlaysToTheEnd();
  driver->Step();
  EXPECT_EQ(Ad::Instance()->GetRewardAmount(), 2);
  // The reward is written to the store as well as held in memory, so it would outlast a relaunch.
  EXPECT_EQ(StoreNow().GetInt("_rewardAmount"), 2);
  EXPECT_EQ(RotateLabel(), "2");
  EXPECT_TRUE(RotateButton().interactable);
  EXPECT_FALSE(Board().isPaused);
  EXPECT_FALSE(Ad::Instance()->isRewarded) << "cleared when the video closed";
  driver->Advance(1);
  EXPECT_EQ(network->rewarded.size(), 1u) << "no new video while rotations are left";

  TapRotate();
  EXPECT_TRUE(Board().isRotate) << "the button rotates again";
  EXPECT_EQ(RotateLabel(), "1");
}

TEST_F(RewardedRotations, TheRewardIsTheNetworksAmountAndNoneMeansTheGamesOwn) {
  // amount the network's event carries -> rotations added from 0
  for (auto [amount, added] : std::vector<std::pair<double, int>>{{0, 2}, {5, 5}, {1, 1}, {-3, 2}, {0.5, 2}}) {
    SCOPED_TRACE(amount);
    Relaunch();
    OpenWithRotations(0);
    Video().Loads();
    driver->Step();
    TapRotate();
    Video().PlaysToTheEnd(amount);
    driver->Step();
    EXPECT_EQ(Ad::Instance()->GetRewardAmount(), added);
    EXPECT_EQ(StoreNow().GetInt("_rewardAmount"), added);
    EXPECT_EQ(RotateLabel(), std::to_string(added));
  }
}

TEST_F(RewardedRotations, AVideoThatFailsToShowIsAFailureThatKeepsMovesRefusedUntilTheDialogCloses) {
  OpenWithRotations(0);
  Video().Loads();
  driver->Step();
  TapRotate();
  // The tap paused the game for the video. Unlike an early close, this failure does not lift the
  // pause; closing the dialog that the next tap opens does.
  Video().FailsToShow("Network Error");
  driver->Step();
  EXPECT_EQ(RotateLabel(), "");
  EXPECT_TRUE(RotateButton().interactable);
  EXPECT_TRUE(Board().isPaused);
  TapRotate();
  driver->Advance(0.6);
  EXPECT_EQ(TopDialog().title, "No Internet");
  ClickDialogButton(1);  // Cancel
  driver->Advance(0.5);
  EXPECT_FALSE(Board().isPaused);
}

TEST_F(RewardedRotations, TheRunningGameIsSavedWhateverIsUpWhenTheAppLeaves) {
  struct Step {
    const char* name;
    std::function<void()> run;
  };
  // Each entry brings the game into a paused state by a different way. An ASSERT inside a lambda
  // leaves only that lambda, so the loop checks isPaused for itself after running it.
  const Step freezes[] = {
      {"pause panel",
       [this] {
         Finger(*driver).Click(GameProbe::FindObject(driver->GetEngine(), "ButtonPause"));
         driver->Advance(0.6);
       }},
      {"advert failure dialog",
       [this] {
         Video().FailsToLoad("Network Error");
         driver->Step();
         TapRotate();
         driver->Advance(0.6);
         ASSERT_EQ(Alert::alertStack.size(), 1u);
       }},
      {"rewarded video playing",
       [this] {
         Video().Loads();
         driver->Step();
         TapRotate();
         ASSERT_EQ(Video().shows, 1);
       }},
  };
  const Step exits[] = {{"app to the background", [this] { driver->SendPause(true); }},
                        {"app quits", [this] { driver->SendQuit(); }}};
  // Three ways to pause times two ways to leave make six runs, each with its own trace name.
  for (const Step& freeze : freezes)
    for (const Step& exit : exits) {
      SCOPED_TRACE(std::string(freeze.name) + ", " + exit.name);
      // Wipes the data of the run before, so that a score and blocks saved then cannot make this
      // run pass.
      FreshInstall();
      OpenWithRotations(0);
      // One square of colour 3 placed at (4, 4) scores 1, and leaves holder 0 empty and holders 1
      // and 2 filled. That is the state looked for after the relaunch.
      PutBlock(0, DOT, 3);
      ASSERT_TRUE(Drag(0, 4, 4));
      driver->Advance(0.5);
      ASSERT_EQ(Board().score, 1);
      ASSERT_NE(Dealt(1), nullptr);
      ASSERT_NE(Dealt(2), nullptr);
      // The IDs are copied because the blocks themselves belong to the launch that is about to
      // end.
      int kept1 = Dealt(1)->blockID, kept2 = Dealt(2)->blockID;
      freeze.run();
      ASSERT_TRUE(Board().isPaused);
      exit.run();
      Relaunch();
      OpenGame();
      EXPECT_EQ(Board().score, 1);
      // The -1 stands for an empty cell, so a lost square shows up as -1 against 3 and no colour
      // is read from a cell without one.
      EXPECT_EQ(Board().IsCellFilled(4, 4) ? Board().CellColor(4, 4) : -1, 3);
      EXPECT_EQ(HolderBlock(0), nullptr);
      ASSERT_NE(Dealt(1), nullptr);
      ASSERT_NE(Dealt(2), nullptr);
      EXPECT_EQ(Dealt(1)->blockID, kept1);
      EXPECT_EQ(Dealt(2)->blockID, kept2);
    }
}

TEST_F(RewardedRotations, NoAdvertAnswerWakesTheButtonAfterTheLastRotationEndedTheGame) {
  struct Case {
    const char* name;
    std::function<void(ScriptedAdNetwork::Rewarded&)> answer;
  };
  const Case cases[] = {
      {"the video fails to load", [](ScriptedAdNetwork::Rewarded& video) { video.FailsToLoad("Network Error"); }},
      {"the video loads", [](ScriptedAdNetwork::Rewarded& video) { video.Loads(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshInstall();
    OpenWithRotations(1);
    PrepareLastMove();
    PutBlock(1, 13);  // an L, which a turn changes, and which fits nowhere either
    // Uses up the only rotation, which leads to the video request checked below. The answer is
    // held back until the move has ended the game, the moment at which either answer must leave
    // the button off.
    TapRotate();
    ASSERT_TRUE(Board().isRotate);
    ASSERT_TRUE(Drag(0, 0, 0));
    driver->Step();
    ASSERT_TRUE(Board().isGameOver);
    ASSERT_EQ(network->rewarded.size(), 1u) << "spending the last rotation asks for a video";
    c.answer(Video());
    driver->Advance(1);
    EXPECT_FALSE(RotateButton().interactable);
  }
}

// One layer at a time: a dialog opened during the last sweep closes before
// the out-of-moves panel slides in, never under it.
TEST_F(RewardedRotations, TheDialogOfTheLastSweepClosesBeforeTheOutOfMovesPanelComes) {
  SKIP_UNLESS_TEN_BY_TEN();
  OpenWithRotations(0);
  Video().FailsToLoad("Network Error");
  driver->Step();
  // Isolated holes, and row 0 full but for (0, 0): the dot there clears it,
  // and the two 3 by 3 boxes fit nowhere after.
  for (int r = 0; r < BOARD_SIDE; ++r)
    for (int c = 0; c < BOARD_SIDE; ++c)
      if ((r + c) % 3 != 0 || (r == 0 && c > 0)) Fill({{r, c}});
  // The dot fills the one hole in row 0. Below that row the open cells lie on diagonals and touch
  // only at corners, so no 3 by 3 box finds three side by side even with row 0 empty.
  PutBlock(0, DOT);
  PutBlock(1, BOX3);
  PutBlock(2, BOX3);
  ASSERT_TRUE(Drag(0, 0, 0));
  TapRotate();  // in the sweep
  driver->Step();
  ASSERT_EQ(Alert::alertStack.size(), 1u) << "No Internet is up";
  SceneObject* outOfMoves = GameProbe::FindObject(driver->GetEngine(), "PanelOutOfMove");
  ASSERT_NE(outOfMoves, nullptr);
  bool isPanelUp = false;
  // Looks at every frame, since an overlap could last only a few and be gone by the end. Nothing
  // presses the dialog in these 600 frames: it has to close without the player.
  for (int frame = 0; frame < 600 && !isPanelUp; ++frame) {
    driver->Step();
    isPanelUp = outOfMoves->ActiveInHierarchy();
    if (isPanelUp) {
      EXPECT_FALSE(Alert::isAlertShown || !Alert::alertStack.empty()) << "both up at frame " << frame;
    }
  }
  EXPECT_TRUE(Board().isGameOver);
  EXPECT_TRUE(isPanelUp) << "the out-of-moves panel came";
  EXPECT_EQ(StoreNow().GetInt("previousScore", 0), 0) << "the ended game is erased";
}

TEST_F(RewardedRotations, EventsRaisedOnTheNetworksOwnThreadReachTheScreenOnTheMainThread) {
  OpenWithRotations(0);
  std::thread networkThread([this] { Video().Loads(); });
  // Joining first means the event has certainly been raised when the next line looks, so a button
  // still off shows that the event is waiting, not that the thread is late.
  networkThread.join();
  EXPECT_FALSE(RotateButton().interactable);
  driver->Step();
  EXPECT_TRUE(RotateButton().interactable);
}

TEST_F(RewardedRotations, AVideoThatAnswersAfterTheGameScreenHasGoneChangesNothing) {
  OpenWithRotations(0);
  // Holding the shared pointer keeps the first video alive after its screen has gone, so that it
  // can still answer late. Video() would return the second one by then.
  std::shared_ptr<ScriptedAdNetwork::Rewarded> first = network->rewarded.back();
  Board().Restart();
  driver->Step();
  ASSERT_EQ(network->rewarded.size(), 2u) << "the new screen asked for its own video";
  first->Loads();
  driver->Step();
  EXPECT_FALSE(RotateButton().interactable);
  EXPECT_EQ(RotateLabel(), "Ad");
  // The load is only asked for here and takes effect with the step, so the failure raised after it
  // arrives while the menu is up.
  driver->GetEngine().LoadScene("Main");
  driver->Step();
  Video().FailsToLoad("Network Error");
  driver->Advance(0.2);
  EXPECT_EQ(Ad::Instance()->adLoadFailedType, 0) << "with no game screen the event is dropped";
}

TEST_F(AdTimeline, BannerAtTenSecondsInterstitialAtTwentyAndTheBannerBackgroundFollowsTheBanner) {
  OpenWithRotations(3);
  EXPECT_TRUE(network->rewarded.empty()) << "rotations are left";
  EXPECT_EQ(network->appIDs, std::vector<std::string>{Config::adAppID});
  // The checks at 8.5 and 9.5 seconds after OpenWithRotations returns close in on the banner's
  // request; 10 more seconds then take in the interstitial's.
  driver->Advance(8.5);
  EXPECT_TRUE(network->banners.empty());
  driver->Advance(1);
  ASSERT_EQ(network->banners.size(), 1u);
  ScriptedAdNetwork::Banner& banner = *network->banners[0];
  EXPECT_EQ(banner.unitID, Config::adBannerID);
  EXPECT_EQ(banner.position, AdPosition::Bottom);
  EXPECT_EQ(banner.size.width, AdSize::Banner().width);
  EXPECT_EQ(banner.requests.size(), 1u);
  EXPECT_FALSE(Board().adBannerBackground->ActiveSelf());
  // The banner's handlers are called directly. The background appears on a load and goes again on
  // a later failure, so it follows the latest event and not just the first.
  banner.events.onAdLoaded();
  driver->Step();
  EXPECT_TRUE(Board().adBannerBackground->ActiveSelf());
  banner.events.onAdFailedToLoad({"No fill"});
  driver->Step();
  EXPECT_FALSE(Board().adBannerBackground->ActiveSelf());

  EXPECT_TRUE(network->interstitials.empty());
  driver->Advance(10);
  ASSERT_EQ(network->interstitials.size(), 1u);
  EXPECT_EQ(network->interstitials[0]->unitID, Config::adInterstitialID);
  EXPECT_EQ(network->banners.size(), 1u) << "no handler asks for another banner";
}

TEST_F(AdTimeline, LeavingTheGameScreenWithinTenSecondsRequestsNoBanner) {
  OpenWithRotations(3);
  driver->Advance(8.5);
  driver->GetEngine().LoadScene("Main");
  // Waits well past both request times: leaving the screen has to end the interstitial's wait as
  // well as the banner's.
  driver->Advance(30);
  EXPECT_TRUE(network->banners.empty());
  EXPECT_TRUE(network->interstitials.empty());
}

TEST_F(AdTimeline, ARestartReplacesTheBannerWithAFreshOne) {
  OpenWithRotations(3);
  driver->Advance(10);
  ASSERT_EQ(network->banners.size(), 1u);
  Board().Restart();
  driver->Advance(10.5);
  ASSERT_EQ(network->banners.size(), 2u);
  // The old banner must be destroyed as well as replaced, or two would be alive at once.
  EXPECT_TRUE(network->banners[0]->isDestroyed);
  EXPECT_FALSE(network->banners[1]->isDestroyed);
}

// The interstitial never hides the result: it shows when the player leaves
// the game-over panel, whenever it has loaded (a tap in the count-up's first
// moment too), and the next screen waits until it has closed.
TEST_F(AdTimeline, TheInterstitialShowsOnLeavingTheResultAndTheNextScreenWaitsForIt) {
  struct Case {
    const char* leave;  // the control pressed, or "back" for the back key
    double after;       // seconds the game-over panel has been up
    bool isLoaded;
    const char* next;   // the scene that follows
  };
  const Case cases[] = {
      {"ButtonPlayAgain", 8, true, "Game"},         {"ButtonPlayAgain", 0.3, true, "Game"},
      {"ButtonGameOverMenu", 8, true, "Main"},      {"back", 8, true, "Main"},
      {"ButtonPlayAgain", 8, false, "Game"},        {"ButtonGameOverMenu", 8, false, "Main"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.leave) + (c.isLoaded ? ", loaded" : ", not loaded") + " after " +
                 std::to_string(c.after) + " s");
    Relaunch();
    OpenWithRotations(3);
    driver->Advance(20);
    ASSERT_EQ(network->interstitials.size(), 1u);
    auto& interstitial = *network->interstitials[0];
    // No step is needed after this event, because the moves and waits that follow run plenty of
    // frames before the advert is due.
    if (c.isLoaded) interstitial.Loads();
    Fill(AllButTwoPerLine());
    PutBlock(0, 1);  // a single square
    PutBlock(1, 0);  // 2 by 2 boxes
    PutBlock(2, 0);
    // The square goes into the hole at (0, 0). Row 0 and column 0 each keep another hole, so
    // nothing clears and the two boxes have no place left: the game is over.
    ASSERT_TRUE(Drag(0, 0, 0));
    ASSERT_TRUE(Board().isGameOver);
    driver->Advance(2.5);
    Finger(*driver).Click(GameProbe::FindObject(driver->GetEngine(), "TapToContinue"));
    // Polls in tenths for up to 5 s, so the time in c.after counts from when the panel came up, to
    // within a tenth.
    for (int tenths = 0; tenths < 50 && !Board().isGameOverShown; ++tenths) driver->Advance(0.1);
    ASSERT_TRUE(Board().isGameOverShown) << "the game-over panel is up";
    driver->Advance(c.after);
    EXPECT_EQ(interstitial.shows, 0) << "not over the result";
    if (std::string(c.leave) == "back")
      driver->PressBack();
    else
      Finger(*driver).Click(GameProbe::FindObject(driver->GetEngine(), c.leave));
    driver->Advance(1.5);  // the panel slides away
    EXPECT_EQ(interstitial.shows, c.isLoaded ? 1 : 0);
    if (c.isLoaded) {
      EXPECT_EQ(driver->GetEngine().ActiveScene()->Name(), "Game");
      EXPECT_TRUE(Board().isGameOverShown) << "the next screen waits for the advert";
      // The advert is closed by hand; until then the old panel must stay up. The three steps give
      // the next scene time to load.
      interstitial.events.onAdClosed();
      driver->Step(3);
    }
    EXPECT_EQ(driver->GetEngine().ActiveScene()->Name(), c.next);
    // The scene's name cannot tell a new game from the finished one, since both are "Game";
    // isGameOver can.
    if (std::string(c.next) == "Game") {
      EXPECT_FALSE(Board().isGameOver) << "a new game";
    }
    EXPECT_EQ(interstitial.shows, c.isLoaded ? 1 : 0) << "once";
  }
}

TEST_F(AdTimeline, DebugModeUsesTestUnitsAndEveryRequestCarriesTheTestDevice) {
  for (bool isDebug : {false, true}) {
    SCOPED_TRACE(isDebug ? "debug" : "shipped");
    // Set before the relaunch, because the app ID is handed to the network as the app starts up.
    // The switch puts the old value back at the end of each pass.
    ScopedSwitch debug(Config::isDebug, isDebug);
    Relaunch();
    OpenWithRotations(0);
    driver->Advance(20);
    ASSERT_EQ(network->banners.size(), 1u);
    ASSERT_EQ(network->interstitials.size(), 1u);
    // One success and one failure are raised so that both handlers have something to log; the log
    // lines checked at the end must appear in debug mode only.
    network->banners[0]->events.onAdLoaded();
    network->interstitials[0]->events.onAdFailedToLoad({"No fill"});
    driver->Step();

    EXPECT_EQ(network->appIDs[0] == Config::adAppID, !isDebug);
    EXPECT_EQ(Video().unitID == Config::adRewardID, !isDebug);
    EXPECT_EQ(network->banners[0]->unitID == Config::adBannerID, !isDebug);
    EXPECT_EQ(network->interstitials[0]->unitID == Config::adInterstitialID, !isDebug);
    EXPECT_NE(Video().unitID, network->banners[0]->unitID);
    // Reading with at(0) throws if a request is missing, where an index would read past the end.
    std::vector<const AdRequest*> requests{&Video().requests.at(0), &network->banners[0]->requests.at(0),
                                           &network->interstitials[0]->requests.at(0)};
    for (const AdRequest* request : requests) {
      EXPECT_EQ(request->testDevices.size(), isDebug ? 1u : 0u);
      EXPECT_TRUE(request->keywords.empty()) << "only the app numbered 1 adds a keyword";
      EXPECT_FALSE(request->isChildDirected);
    }
    const Log& log = driver->GetLog();
    EXPECT_EQ(log.Contains("Test Ad at: Ad"), isDebug);
    EXPECT_EQ(log.Contains("HandleAdLoaded Banner event received"), isDebug);
    EXPECT_EQ(log.Contains("HandleInterstitialFailedToLoad event received with message: No fill"), isDebug);
  }
}

TEST(AdRequestBuilder, AddsTheKeywordOnlyForTheAppNumberedOne) {
  // The app ID is shared by all tests in the process, so it is kept here and put back at the end.
  // EXPECT does not leave the test, so a failed check still reaches that line.
  std::string saved = Config::appID;
  HeadlessDriver driver;
  for (auto [appID, keywords] : std::vector<std::pair<std::string, size_t>>{{"1", 1}, {"2", 0}}) {
    Config::appID = appID;
    AdRequest request = Ad::Instance()->CreateAdRequest();
    EXPECT_EQ(request.keywords.size(), keywords) << appID;
    if (keywords) {
      EXPECT_EQ(request.keywords[0], "game");
    }
  }
  Config::appID = saved;
}

TEST_F(ScriptedAds, TheScenarioDumpListsWhatTheAdvertLayerDidSinceTheLastDump) {
  // Both dumps must go through the same probe. The second then lists the failure alone, without
  // repeating the request from the first.
  GameProbe probe;
  OpenWithRotations(0);
  Json first = probe.Dump(driver->GetEngine(), driver->Audio());
  EXPECT_EQ(first["ads"], Json::array({"request rewarded"}));
  EXPECT_EQ(first["rotateButton"],
            Json({{"label", "Ad"}, {"reads", "Ad"}, {"shown", true}, {"interactable", false}, {"dimmed", true}}));
  Video().FailsToLoad("Network Error");
  driver->Step();
  TapRotate();
  Json second = probe.Dump(driver->GetEngine(), driver->Audio());
  EXPECT_EQ(second["ads"], Json::array({"rewarded failed to load: Network Error"}));
  // After the failure the label is empty and the button can be pressed, while "reads" and "dimmed"
  // have not changed from the first dump.
  EXPECT_EQ(second["rotateButton"],
            Json({{"label", ""}, {"reads", "Ad"}, {"shown", true}, {"interactable", true}, {"dimmed", true}}));
}

// This machine has no advertising network: the truth is told through the
// same event path a network would use, never from inside the request.
class OfflineAds : public GameTest {};

// One step after the scene opens, the button is still waiting; a tenth of a second later the
// failure has arrived. An answer given inside the request would already show at the first check.
TEST_F(OfflineAds, EveryLoadFailsOnALaterFrameAndTheButtonOffersTheGenericFailure) {
  StoreNow().SetInt("_rewardAmount", 0);
  driver->OpenScene("Game");
  driver->Step();
  EXPECT_EQ(Board().textTotalRotate->text, "Ad");
  EXPECT_FALSE(Board().buttonRotate->interactable);
  driver->Advance(0.1);
  EXPECT_EQ(Board().textTotalRotate->text, "");
  EXPECT_TRUE(Board().buttonRotate->interactable);
  EXPECT_EQ(Ad::Instance()->adLoadFailedType, 2);
  EXPECT_TRUE(driver->GetLog().Contains(std::string("Reward Ad Failed Error: ") + OfflineAdNetwork::FAILURE));
  EXPECT_TRUE(driver->GetLog().Contains("Adverts are not available here"));

  Finger(*driver).Click(Board().buttonRotate->gameObject);
  driver->Advance(0.6);
  ASSERT_EQ(Alert::alertStack.size(), 1u);
  EXPECT_EQ(Alert::alertStack.back()->alertVar->textTitle->text, "Ooops!");
  driver->PressBack();
  driver->Advance(10);
  EXPECT_FALSE(Board().adBannerBackground->ActiveSelf()) << "the banner failed too";
  // The banner is requested last within this time, so its failure is the newest entry in the
  // activity list.
  EXPECT_EQ(Ad::Instance()->Activity().back(), std::string("banner failed to load: ") + OfflineAdNetwork::FAILURE);
}
