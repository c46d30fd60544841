/*
 * Plays the game screen on a headless driver with the house ad network behind it, and checks what
 * the player, the store and the network see around each advert. The fixture installs a network
 * factory on the engine, sets the stored rotation count and then opens the game, so both must be
 * in place before the scene starts. Time moves only when a test steps or advances the driver,
 * which lets a test stop inside a load, a countdown or a closing card. Every relaunch needs a new
 * install, because the factory belongs to the current engine. The banner test builds its own
 * drivers, one for each window size.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/scenario/finger.h"
#include "app/scenario/game_probe.h"
#include "game_fixture.h"
#include "platform/clients/house_ad_network.h"
#include "scoped_switch.h"
#include "services/ad.h"
#include "services/house_ad_view.h"
#include "shell/alert.h"
#include "shell/alert_var.h"

namespace {
using CardKind = HouseAdNetwork::CardKind;

// The game screen with the house network, in a mode the test chooses.
class HouseAds : public GameTest {
 protected:
  // The factory runs only when the game asks for its network, so `network` still holds its old
  // value right after this call. Install before a scene opens, and read `network` afterwards.
  void Install(AdMode mode) {
    driver->GetEngine().clients.adNetwork = [this, mode] {
      auto house = std::make_unique<HouseAdNetwork>(driver->GetLog(), mode);
      // Taken before the return gives up ownership; after that the local pointer is empty.
      network = house.get();
      return house;
    };
  }
  // The count goes into the store before the screen opens and reads it. With 0 the rotate button
  // offers a video; with 3 it has turns to spend and the screen asks for no video.
  void OpenWithRotations(int count, AdMode mode = {}) {
    Install(mode);
    StoreNow().SetInt("_rewardAmount", count);
    OpenGame();
  }
  SceneObject* Find(const std::string& name) { return GameProbe::FindObject(driver->GetEngine(), name); }
  // A missing object and an inactive one both count as not up, so a false answer doesn't tell
  // which it was.
  bool IsUp(const std::string& name) {
    SceneObject* o = Find(name);
    return o && o->ActiveInHierarchy();
  }
  void Click(const std::string& name) { Finger(*driver).Click(Find(name)); }
  void TapRotate() { Finger(*driver).Click(Board().buttonRotate->gameObject); }
  std::string Label() { return Board().textTotalRotate->text; }
  bool IsRotateUsable() { return Board().buttonRotate->interactable; }
  // Has no check for a missing card, so call it only while the video's card is up.
  std::string Countdown() { return Find(HouseAdView::COUNTDOWN)->GetComponentInChildren<Text>()->text; }
  int Rotations() { return Ad::Instance()->GetRewardAmount(); }
  // Compares whole event texts and searches all the activity so far, so an event from earlier in
  // the same launch also counts.
  bool Saw(const std::string& event) {
    const auto& activity = Ad::Instance()->Activity();
    return std::find(activity.begin(), activity.end(), event) != activity.end();
  }
  // Every cell filled except two in each row and column, never side by side.
  void FillAllButTwoPerLine() {
    // Each row moves its two holes two columns on, wrapping at the board's side: row 0 leaves
    // columns 0 and 5 open, row 1 leaves 2 and 7. No line is full, so nothing is waiting to clear.
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < BOARD_SIDE; ++r)
      for (int c = 0; c < BOARD_SIDE; ++c)
        if (c != (2 * r) % BOARD_SIDE && c != (2 * r + 5) % BOARD_SIDE) cells.push_back({r, c});
    Fill(cells);
  }
  // Ends a game 20 s in, with its interstitial loaded, goes on to the result
  // and looks at it for a while.
  void EndAGameAndLookAtTheResult() {
    OpenWithRotations(3);
    driver->Advance(20.5);
    ASSERT_EQ(network->CurrentStatus().interstitial, HouseAdNetwork::State::Ready);
    FillAllButTwoPerLine();
    PutBlock(0, 1);  // a single square
    PutBlock(1, 0);  // 2 by 2 boxes, which fit nowhere
    PutBlock(2, 0);
    // The square fills one of the two holes in row 0 and in column 0, so neither line completes
    // and no room opens up. Only the boxes are left, and turning a box gives the same box, so the
    // three rotations can't prolong the game.
    ASSERT_TRUE(Drag(0, 0, 0));
    driver->Advance(2.5);
    Click("TapToContinue");
    driver->Advance(8);
  }
  // Play again, until the interstitial is up.
  void LeaveForTheAdvert() {
    Click("ButtonPlayAgain");
    // Polls in tenths of a second for at most 3 s and stops on the first tenth with the card up,
    // so the caller sees it before its close control appears. It gives up without a failure, so
    // callers assert the card themselves.
    for (int tenths = 0; tenths < 30 && !IsUp(HouseAdView::CARD); ++tenths) driver->Advance(0.1);
  }

  HouseAdNetwork* network = nullptr;  // non-owning; owned by the Ad of the current launch
};
}  // namespace

TEST_F(HouseAds, ClosingTheVideoEarlyGrantsNothingAndAsksForANewOne) {
  OpenWithRotations(0);
  ASSERT_TRUE(IsRotateUsable()) << "the first video has loaded";
  EXPECT_EQ(Label(), "Ad");
  TapRotate();
  driver->Step();
  ASSERT_EQ(network->OnScreen().card, CardKind::Rewarded);
  EXPECT_TRUE(IsUp(HouseAdView::CARD));
  EXPECT_EQ(Countdown(), "5");
  EXPECT_TRUE(Board().isPaused) << "no moves while the video plays";
  driver->Advance(2);
  // The label rounds the time left up: slightly more than 2 s have gone from the 5, and the nearly
  // 3 s left read as 3.
  EXPECT_EQ(Countdown(), "3");

  Click(HouseAdView::CLOSE);
  driver->Step(2);
  EXPECT_FALSE(IsUp(HouseAdView::CARD));
  EXPECT_EQ(Rotations(), 0);
  // The count lives both in memory and in the store, and a reward given to either one alone would
  // be a mistake, so both are read.
  EXPECT_EQ(StoreNow().GetInt("_rewardAmount"), 0);
  EXPECT_TRUE(Saw("rewarded closed"));
  EXPECT_FALSE(Saw("rewarded earned reward"));
  EXPECT_FALSE(Board().isPaused);
  EXPECT_EQ(network->CurrentStatus().rewarded, HouseAdNetwork::State::Loading) << "a new video at once";
  EXPECT_EQ(Label(), "Ad");
  EXPECT_FALSE(IsRotateUsable());
  driver->Advance(0.5);
  EXPECT_TRUE(IsRotateUsable());
}

TEST_F(HouseAds, WatchingTheCountdownToItsEndAddsTwoRotations) {
  OpenWithRotations(0);
  TapRotate();
  // The two advances bracket the end: 0.1 s before it the label still rounds up to 1 and nothing
  // is granted, and 0.2 s later the end is 0.1 s past.
  driver->Advance(HouseAdNetwork::REWARDED_SECONDS - 0.1);
  EXPECT_EQ(Countdown(), "1");
  EXPECT_EQ(Rotations(), 0) << "nothing before the end";
  driver->Advance(0.2);
  EXPECT_FALSE(IsUp(HouseAdView::CARD)) << "the card closes itself";
  EXPECT_EQ(Rotations(), 2);
  EXPECT_EQ(StoreNow().GetInt("_rewardAmount"), 2);
  EXPECT_EQ(Label(), "2");
  EXPECT_TRUE(IsRotateUsable());
  EXPECT_FALSE(Board().isPaused);
  driver->Advance(1);
  // The full second is longer than a load takes to start, so None here means that no request was
  // made, not that one is late.
  EXPECT_EQ(network->CurrentStatus().rewarded, HouseAdNetwork::State::None) << "no new video while rotations are left";
}

TEST_F(HouseAds, TheBackKeyLeavesAVideoEarlyWithoutPausingTheGameBehindIt) {
  OpenWithRotations(0);
  TapRotate();
  driver->Advance(1);
  driver->PressBack();
  driver->Step(2);
  EXPECT_FALSE(IsUp(HouseAdView::CARD));
  // The second press below shows what the key does on a bare game screen. This first one must be
  // used up by the card, so neither a pause panel nor a scene change may follow it.
  EXPECT_FALSE(IsUp("PanelPause"));
  EXPECT_EQ(Rotations(), 0);
  EXPECT_FALSE(Board().isPaused);
  EXPECT_EQ(driver->GetEngine().ActiveScene()->Name(), "Game");
  driver->PressBack();
  driver->Step(3);
  EXPECT_EQ(driver->GetEngine().ActiveScene()->Name(), "Main") << "with no card up the key is the game's again";
}

TEST_F(HouseAds, EventsFromTheNetworksThreadReachTheGameOnlyOnTheMainThread) {
  OpenWithRotations(3);
  const std::thread::id mainThread = std::this_thread::get_id();
  std::mutex lock;
  std::vector<std::string> raisedOnMain, heardOffMain;
  int heard = 0, raised = 0;
  auto game = [&](std::string) {
    if (std::this_thread::get_id() != mainThread) heardOffMain.push_back("off");
    ++heard;
  };
  Ad& ad = *Ad::Instance();
  std::shared_ptr<RewardedAd> video = ad.RequestRewardAdVideo(
      [&] { game("loaded"); }, [&](const AdReward&) { game("reward"); }, nullptr, nullptr, [&] { game("closed"); },
      [&] { game("opening"); });
  // Between the network and the game's relay: where the network raises each event.
  auto watch = [&](auto& handler) {
    // The init capture copies the game's relay before the assignment replaces it, so the new
    // handler wraps the old one instead of calling itself. Everything else is captured by
    // reference, so the handlers must not run after this test's locals are gone.
    handler = [&, relay = handler](auto... args) {
      {
        // Guards what the network's thread writes and the test reads. The inner block ends before
        // the relay is called, so the game's side never runs under this lock.
        std::lock_guard guard(lock);
        ++raised;
        if (std::this_thread::get_id() == mainThread) raisedOnMain.push_back("on");
      }
      relay(args...);
    };
  };
  // Wrapped before the clock moves, so that the load's event already passes through the watch. One
  // load, one opening, one reward and one close make the 4 expected below.
  watch(video->events.onAdLoaded);
  watch(video->events.onAdOpening);
  watch(video->events.onUserEarnedReward);
  watch(video->events.onAdClosed);
  driver->Advance(0.5);
  ad.ShowRewardAdVideo(video);
  driver->Advance(HouseAdNetwork::REWARDED_SECONDS + 0.5);
  std::lock_guard guard(lock);
  EXPECT_EQ(raised, 4);
  EXPECT_TRUE(raisedOnMain.empty()) << "the network raises its events on its own thread";
  EXPECT_EQ(heard, 4);
  EXPECT_TRUE(heardOffMain.empty()) << "the game hears them on the main thread";
}

TEST_F(HouseAds, EachFailureOpensItsDialogAndRetryLoadsOnceTheNetworkIsBack) {
  struct Case {
    AdMode mode;
    std::string title, description;
  };
  const std::vector<Case> cases{
      {AdMode::Offline(), "No Internet", "Please check your internet connection!"},
      {AdMode::Failing("No fill"), "Ooops!", "Unable to load Ad please try again after sometime!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Relaunch();
    OpenWithRotations(0, c.mode);
    EXPECT_EQ(Label(), "");
    // After a failed load the button stays usable with an empty label, since the tap is what
    // brings up the dialog with Retry.
    EXPECT_TRUE(IsRotateUsable());
    TapRotate();
    driver->Advance(0.6);
    ASSERT_EQ(Alert::alertStack.size(), 1u);
    EXPECT_EQ(Alert::alertStack.back()->alertVar->textTitle->text, c.title);
    EXPECT_EQ(Alert::alertStack.back()->alertVar->textDescription->text, c.description);
    EXPECT_EQ(network->OnScreen().card, CardKind::None);

    network->SetMode({});
    Finger(*driver).Click(GameProbe::DialogButtons(*Alert::alertStack.back())[0]);  // Retry
    driver->Advance(0.3);  // the dialog closes, then the video is asked for
    // 0.3 s is enough for the dialog to close and the request to go out, but not for the load to
    // finish. The next half second covers the rest.
    EXPECT_EQ(Label(), "Ad");
    EXPECT_FALSE(IsRotateUsable()) << "loading";
    driver->Advance(0.5);
    EXPECT_TRUE(IsRotateUsable());
    EXPECT_FALSE(Board().isPaused);
    TapRotate();
    driver->Step();
    EXPECT_EQ(network->OnScreen().card, CardKind::Rewarded);
  }
}

TEST_F(HouseAds, LeavingTheGameScreenWhileALoadIsPendingDropsItsEvents) {
  struct Case {
    AdMode mode;
    std::string event;
  };
  for (const Case& c : {Case{{}, "rewarded loaded"}, Case{AdMode::Offline(), "rewarded failed to load: Network Error"}}) {
    SCOPED_TRACE(c.event);
    Relaunch();
    Install(c.mode);
    StoreNow().SetInt("_rewardAmount", 0);
    // Opens the scene directly and runs a single frame, because OpenGame returns with the video
    // already loaded and this test must leave while the load is still pending.
    driver->OpenScene("Game");
    driver->Step();
    ASSERT_EQ(network->CurrentStatus().rewarded, HouseAdNetwork::State::Loading);
    driver->GetEngine().LoadScene("Main");
    driver->Advance(1);
    EXPECT_FALSE(Saw(c.event));
    EXPECT_EQ(Ad::Instance()->adLoadFailedType, 0);
    EXPECT_FALSE(driver->GetLog().Contains("Reward Ad Failed Error"));

    // The next game screen waits for its own video.
    driver->GetEngine().LoadScene("Game");
    driver->Step(2);
    EXPECT_EQ(Label(), "Ad");
    EXPECT_FALSE(IsRotateUsable());
    driver->Advance(0.5);
    // The same mode does raise this event when the screen stays, so its absence above comes from
    // leaving and not from a load that never ended.
    EXPECT_TRUE(Saw(c.event));
  }
}

TEST_F(HouseAds, PlayAgainShowsTheInterstitialItOwnsTheScreenUntilClosedThenTheNextGameStarts) {
  EndAGameAndLookAtTheResult();
  EXPECT_FALSE(IsUp(HouseAdView::CARD)) << "the result shows, with no advert over it";
  ASSERT_TRUE(IsUp("GameOverPanel"));
  LeaveForTheAdvert();
  ASSERT_TRUE(IsUp(HouseAdView::CARD));
  EXPECT_EQ(network->OnScreen().card, CardKind::Interstitial);
  EXPECT_FALSE(IsUp(HouseAdView::CLOSE));
  EXPECT_FALSE(IsUp(HouseAdView::GO_ON));
  driver->PressBack();  // no close control yet: nothing closes
  driver->Advance(1);
  EXPECT_TRUE(IsUp(HouseAdView::CARD));
  EXPECT_TRUE(Board().isGameOver) << "the next game waits under the card";

  // One second has already passed under the card, so this wait takes it well beyond the moment
  // when its way on appears.
  driver->Advance(HouseAdNetwork::CLOSE_AFTER_SECONDS);
  ASSERT_TRUE(IsUp(HouseAdView::GO_ON)) << "its way on, in the lower third";
  Click(HouseAdView::GO_ON);
  driver->Advance(1.5);
  EXPECT_FALSE(IsUp(HouseAdView::CARD));
  EXPECT_TRUE(Saw("interstitial closed"));
  EXPECT_FALSE(Board().isGameOver) << "the next game";
  EXPECT_EQ(Board().score, 0);
}

TEST(HouseBanner, SitsAlongTheBottomOfTheWindowBelowTheHoldersOnEveryScreen) {
  for (auto [width, height] : std::vector<std::pair<int, int>>{{1080, 1920}, {1080, 2400}, {720, 1280}, {1536, 2048}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    HeadlessDriver::Options options;
    options.screen.width = width, options.screen.height = height;
    HeadlessDriver driver(options);
    Engine& engine = driver.GetEngine();
    engine.clients.adNetwork = HouseAdNetworkFactory(engine.GetLog(), AdMode{});
    RegisterGameContent(engine);
    engine.GetStore().SetInt("_rewardAmount", 3);
    engine.GetStore().SetInt("isTutorial", 1);  // taken already
    driver.OpenScene("Game");
    driver.Advance(10.5);
    BoardManager& board = *BoardManager::Instance();
    SceneObject* banner = GameProbe::FindObject(engine, HouseAdView::BANNER);
    ASSERT_TRUE(banner && banner->ActiveInHierarchy());
    EXPECT_TRUE(board.adBannerBackground->ActiveSelf());

    // Gives the bottom and top in world units, from the centre and half the scaled height: a
    // centre at -8 with size 2 and scale 0.5 gives -8.5 and -7.5. It takes no account of any
    // turning of the object.
    auto edges = [](const SceneObject& o) {
      Vec3 centre = o.WorldPosition(), scale = o.WorldScale();
      return std::pair{centre.y - o.size.y * scale.y / 2, centre.y + o.size.y * scale.y / 2};
    };
    Vec2 bottomLeft = driver.ToScreen({0, edges(*banner).first, 0});
    // Screen y grows downwards, so the bottom edge equals the window's height, here within two
    // pixels. Only y is used from this point; its x comes from the world's 0.
    EXPECT_NEAR(bottomLeft.y, height, 2) << "on the window's bottom edge";
    float bannerTop = edges(*banner).second;
    for (int i = 0; i < 3; ++i) EXPECT_LE(bannerTop, edges(*board.Holder(i)).first);
    EXPECT_LE(bannerTop, edges(*board.buttonRotate->gameObject).first + 0.01f);

    // Each promotion's art stands inside the strip, and the mark at its right end.
    auto across = [](const SceneObject& o) {
      Vec3 centre = o.WorldPosition(), scale = o.WorldScale();
      return std::pair{centre.x - o.size.x * scale.x / 2, centre.x + o.size.x * scale.x / 2};
    };
    auto part = [&](const std::string& name) {
      for (auto& child : banner->Children())
        if (child->Name() == name) return child.get();
      return static_cast<SceneObject*>(nullptr);
    };
    std::set<std::string> titles;
    for (int load = 0; load < 3; ++load) {
      titles.insert(part("Title")->GetComponent<Text>()->text);
      part("Art")->Walk([&](SceneObject& piece) {
        // The walk can still meet pieces already destroyed when the previous promotion was
        // replaced; their places say nothing about the current one.
        if (piece.IsDestroyed()) return;
        EXPECT_GE(edges(piece).first, edges(*banner).first - 0.01f) << piece.Name() << " below the strip";
        EXPECT_LE(edges(piece).second, bannerTop + 0.01f) << piece.Name() << " above the strip";
      });
      SceneObject* badge = part("Badge");
      float right = across(*banner).second, width = right - across(*banner).first;
      EXPECT_LT(badge->WorldPosition().x, right);
      // The mark's centre must lie in the last 8 percent of the strip: on a strip from -5 to 5
      // that is between 4.2 and 5.
      EXPECT_GT(badge->WorldPosition().x, right - 0.08f * width) << "the AD mark at the right end";
      Ad::Instance()->RequestBanner(true);
      driver.Advance(1);
    }
    EXPECT_EQ(titles.size(), 3u) << "three promotions in turn";
  }
}

// Under the advert the ended game is gone and the best is kept: a quit there
// or a kill after the background brings back no ended game and loses no best.
TEST_F(HouseAds, LeavingTheAppUnderTheInterstitialKeepsTheBestAndBringsBackNoEndedGame) {
  for (bool isQuit : {false, true}) {
    SCOPED_TRACE(isQuit ? "quit" : "sent to the background, then ended");
    // Each pass starts from an empty store, or the best score of the first pass could make the
    // second one succeed.
    FreshInstall();
    EndAGameAndLookAtTheResult();
    int score = Board().score;
    ASSERT_GT(score, 0);
    LeaveForTheAdvert();
    ASSERT_TRUE(IsUp(HouseAdView::CARD));
    if (isQuit)
      driver->SendQuit();
    else
      driver->SendPause(true);
    Relaunch();
    // Read before any game opens in the new launch, so the best must have been written while the
    // old one was leaving.
    EXPECT_EQ(StoreNow().GetInt("bestScore", 0), score);
    OpenWithRotations(3);
    EXPECT_EQ(Board().score, 0) << "a new game, not the ended one";
    EXPECT_FALSE(Board().isGameOver);
  }
}

TEST_F(HouseAds, TheGameInProgressIsSavedWhenTheAppLeavesDuringAVideo) {
  for (bool isQuit : {false, true}) {
    SCOPED_TRACE(isQuit ? "quit" : "sent to the background, then ended");
    FreshInstall();
    OpenWithRotations(0);
    ASSERT_TRUE(Drag(0, 0, 0));
    driver->Advance(1);
    int score = Board().score;
    // Taken before the video opens, so the comparison after the relaunch covers the board as the
    // player left it.
    std::vector<std::string> rows = BoardRows();
    ASSERT_GT(score, 0);
    TapRotate();
    driver->Advance(1);
    ASSERT_TRUE(IsUp(HouseAdView::CARD));
    if (isQuit)
      driver->SendQuit();
    else
      driver->SendPause(true);
    Relaunch();
    OpenWithRotations(0);
    EXPECT_EQ(Board().score, score);
    EXPECT_EQ(BoardRows(), rows);
    EXPECT_EQ(Rotations(), 0) << "a video left unfinished grants nothing";
  }
}

TEST_F(HouseAds, DebugModeCardsSayTheyAreTests) {
  for (bool isDebug : {false, true}) {
    SCOPED_TRACE(isDebug ? "debug" : "shipped");
    ScopedSwitch debug(Config::isDebug, isDebug);
    // The relaunch comes after the switch is set, so the whole launch, its card included, runs in
    // the chosen mode.
    Relaunch();
    OpenWithRotations(0);
    TapRotate();
    driver->Step();
    ASSERT_TRUE(IsUp(HouseAdView::CARD));
    EXPECT_EQ(IsUp(HouseAdView::TEST_MARK), isDebug);
  }
}
