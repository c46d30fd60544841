/*
 * Drives the house advert network through loading, showing, rewarding and closing, on a clock that
 * the tests set by hand. LoadAd and Show only start something; the matching events arrive with a
 * later Pump, so the tests move the clock, pump, and then compare the list of events noted so far.
 * The fixture lets the network raise events on its own thread, while one test has them raised
 * inside Pump. Other tests cover the choice of advert mode and of the promotion for a player.
 */
#include "platform/clients/house_ad_network.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"

namespace {
using State = HouseAdNetwork::State;
using CardKind = HouseAdNetwork::CardKind;

// The network on a clock the test moves; every event it raises is written
// down with whether it came on the test's own thread.
class HouseNetwork : public ::testing::Test {
 protected:
  // The network reads the clock through this lambda, so assigning to now is enough to move its
  // time.
  HouseNetwork() : network(log, AdMode{}, [this] { return now; }) {}

  // The tests read Events right after this call, so they rely on Pump not returning before the due
  // events have been raised.
  void At(double seconds) {
    now = seconds;
    network.Pump();
  }
  void Note(std::string event) {
    // Events are raised on the network's thread while the test reads the list from its own.
    std::lock_guard guard(eventsLock);
    events.push_back(std::move(event));
    if (std::this_thread::get_id() == mainThread) isAnyOnMainThread = true;
  }
  // Returns a copy made under the lock, so the caller can compare it without holding anything.
  std::vector<std::string> Events() {
    std::lock_guard guard(eventsLock);
    return events;
  }

  // The callbacks are in place before any LoadAd, so no answer can be missed. The returned pointer
  // is the test's hold on the advert, and letting it go counts as dropping the advert.
  std::shared_ptr<RewardedAd> Video() {
    auto video = network.CreateRewardedAd("unit");
    video->events.onAdLoaded = [this] { Note("loaded"); };
    video->events.onAdFailedToLoad = [this](const AdError& e) { Note("failed: " + e.message); };
    video->events.onAdOpening = [this] { Note("opening"); };
    video->events.onAdFailedToShow = [this](const AdError& e) { Note("failed to show: " + e.message); };
    video->events.onUserEarnedReward = [this](const AdReward& r) { Note("reward " + std::to_string(int(r.amount))); };
    video->events.onAdClosed = [this] { Note("closed"); };
    return video;
  }
  std::shared_ptr<InterstitialAd> Interstitial() {
    auto advert = network.CreateInterstitial("unit");
    advert->events.onAdLoaded = [this] { Note("loaded"); };
    advert->events.onAdOpening = [this] { Note("opening"); };
    advert->events.onAdClosed = [this] { Note("closed"); };
    return advert;
  }

  Log log;
  double now = 0;
  HouseAdNetwork network;
  // Set while the fixture is being constructed, which happens on the test's own thread.
  std::thread::id mainThread = std::this_thread::get_id();
  std::mutex eventsLock;
  std::vector<std::string> events;
  bool isAnyOnMainThread = false;
};
}  // namespace

TEST(AdMode, ParsesTheThreeModesAndNothingElse) {
  struct Case {
    std::string text;
    bool isValid;
    AdMode::Kind kind;
    std::string failure;
  };
  // Offline brings its own message, while fail takes the text after the colon. An empty text, a
  // missing colon or a capital letter yields no mode at all.
  const std::vector<Case> cases{
      {"online", true, AdMode::Kind::Online, ""},
      {"offline", true, AdMode::Kind::Offline, "Network Error"},
      {"fail:No fill", true, AdMode::Kind::Fail, "No fill"},
      {"fail:Network Error", true, AdMode::Kind::Fail, "Network Error"},
      {"fail:", false, {}, ""},
      {"fail", false, {}, ""},
      {"Online", false, {}, ""},
      {"", false, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<AdMode> mode = AdMode::Parse(c.text);
    ASSERT_EQ(mode.has_value(), c.isValid);
    // A row without a valid mode has only a filler kind, with nothing to compare.
    if (!mode) continue;
    EXPECT_EQ(mode->kind, c.kind);
    EXPECT_EQ(mode->failure, c.failure);
  }
}

TEST(AdMode, TheCommandLineWinsOverTheEnvironmentAndABadValueIsIgnoredAloud) {
  const char* saved = std::getenv("TESSARUNE_ADS");
  // Copied, because the pointer from getenv may no longer hold the old value after setenv.
  std::string restore = saved ? saved : "";
  Log log;
  ::setenv("TESSARUNE_ADS", "offline", 1);
  EXPECT_EQ(ChooseAdMode(std::nullopt, log).kind, AdMode::Kind::Offline);
  // The environment still says offline here, so Fail can only come from the explicit choice.
  EXPECT_EQ(ChooseAdMode(AdMode::Failing("x"), log).kind, AdMode::Kind::Fail);
  ::setenv("TESSARUNE_ADS", "sometimes", 1);
  EXPECT_EQ(ChooseAdMode(std::nullopt, log).kind, AdMode::Kind::Online);
  EXPECT_TRUE(log.Contains("TESSARUNE_ADS=sometimes"));
  ::unsetenv("TESSARUNE_ADS");
  EXPECT_EQ(ChooseAdMode(std::nullopt, log).kind, AdMode::Kind::Online);
  // If the variable was not set at the start, the unsetenv above has already put things back.
  if (saved) ::setenv("TESSARUNE_ADS", restore.c_str(), 1);
}

TEST_F(HouseNetwork, ALoadIsAnsweredOnTheWorkerAfterItsDelayInTheModeItStartedIn) {
  auto first = Video();
  // All three loads start at time 0, each under another mode, and are answered together. By then
  // the network is in the failing mode, so "loaded" for the first shows that a load keeps the mode
  // it began with.
  first->LoadAd({});
  network.SetMode(AdMode::Offline());
  auto second = Video();
  second->LoadAd({});
  network.SetMode(AdMode::Failing("No fill"));
  auto third = Video();
  third->LoadAd({});

  At(HouseAdNetwork::LOAD_SECONDS - 0.01);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(network.CurrentStatus().rewarded, State::Loading);
  EXPECT_FALSE(first->IsLoaded());
  At(HouseAdNetwork::LOAD_SECONDS);
  EXPECT_EQ(Events(), (std::vector<std::string>{"loaded", "failed: Network Error", "failed: No fill"}));
  EXPECT_FALSE(isAnyOnMainThread) << "events come on the network's own thread";
  EXPECT_TRUE(first->IsLoaded());
  EXPECT_FALSE(second->IsLoaded());
  EXPECT_EQ(network.CurrentStatus().rewarded, State::Failed) << "the newest video is the third";
}

TEST_F(HouseNetwork, AnAdvertDroppedOrDestroyedBeforeItsAnswerHearsNothing) {
  auto banner = network.CreateBanner("unit", AdSize::Banner(), AdPosition::Bottom);
  banner->events.onAdLoaded = [this] { Note("banner loaded"); };
  banner->LoadAd({});
  banner->Destroy();
  Video()->LoadAd({});  // the game keeps no hold on it
  // One second is past the load delay, so an answer to either advert would have arrived by now.
  At(1);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(network.CurrentStatus().banner, State::None);
  EXPECT_EQ(network.OnScreen().banner.promo, nullptr);
}

TEST_F(HouseNetwork, ARewardedCardGrantsOnlyAtTheEndOfItsCountdown) {
  for (bool isWatched : {true, false}) {
    SCOPED_TRACE(isWatched ? "watched" : "closed early");
    events.clear();
    auto video = Video();
    video->LoadAd({});
    // Both passes share one network and one clock, so times are counted on from now instead of
    // from zero.
    At(now + 1);
    video->Show();
    // Pumps without moving the clock: the card opens, and its countdown is still whole.
    At(now);
    HouseAdNetwork::Screen screen = network.OnScreen();
    EXPECT_EQ(screen.card, CardKind::Rewarded);
    EXPECT_TRUE(screen.isCloseShown) << "a video can be left at any time";
    EXPECT_DOUBLE_EQ(screen.secondsLeft, HouseAdNetwork::REWARDED_SECONDS);
    EXPECT_EQ(network.CurrentStatus().rewarded, State::Showing);
    // The countdown is 5 seconds, so 0.1 is left here; the watched pass then waits out that rest
    // and the other closes the card before it.
    At(now + 4.9);
    EXPECT_NEAR(network.OnScreen().secondsLeft, 0.1, 1e-9);
    if (isWatched) {
      At(now + 0.1);
    } else {
      EXPECT_TRUE(network.CloseCard());
      At(now);
    }
    std::vector<std::string> expected{"loaded", "opening"};
    // The reward comes ahead of the closing; leaving early gives the same list without it.
    if (isWatched) expected.push_back("reward 0");
    expected.push_back("closed");
    EXPECT_EQ(Events(), expected);
    EXPECT_EQ(network.OnScreen().card, CardKind::None);
    EXPECT_EQ(network.CurrentStatus().rewarded, State::None) << "a video plays once";
    EXPECT_FALSE(video->IsLoaded());
  }
}

TEST_F(HouseNetwork, AnInterstitialCanBeClosedOnlyOnceItsCloseControlShows) {
  auto advert = Interstitial();
  advert->LoadAd({});
  At(1);
  advert->Show();
  const double hidden = HouseAdNetwork::CLOSE_AFTER_SECONDS;
  // The last value stops a millionth of a second short, so together with the check after the loop
  // it pins the moment at which closing becomes possible.
  for (double shown : {0.0, 0.25, hidden / 2, hidden - 1, hidden - 0.5, hidden - 0.01, hidden - 1e-6}) {
    SCOPED_TRACE("shown for " + std::to_string(shown) + " s");
    // The card was shown at time 1, so its age is added to that.
    At(1 + shown);
    EXPECT_FALSE(network.OnScreen().isCloseShown);
    EXPECT_FALSE(network.CloseCard()) << "the close control is still hidden";
    EXPECT_EQ(network.OnScreen().card, CardKind::Interstitial);
  }
  At(1 + hidden);
  EXPECT_TRUE(network.OnScreen().isCloseShown);
  EXPECT_TRUE(network.CloseCard());
  // CloseCard has succeeded, but the closed event still needs a Pump.
  At(now);
  EXPECT_EQ(Events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
  EXPECT_FALSE(network.CloseCard()) << "nothing is up any more";
  EXPECT_FALSE(network.FinishCard());
}

TEST_F(HouseNetwork, AVideoThatIsNotReadyFailsToShowAndOneCardIsUpAtATime) {
  auto shown = Video();
  auto waiting = Video();
  waiting->Show();  // not loaded yet
  shown->LoadAd({});
  waiting->LoadAd({});
  At(1);
  shown->Show();
  waiting->Show();
  At(1);
  std::vector<std::string> seen = Events();
  // Stops the test here if the count is off, as the indexes below would run past the end. Entries
  // 1 and 2 are the two loads, which read the same.
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0], "failed to show: The video has not loaded");
  EXPECT_EQ(seen[3], "opening");
  EXPECT_EQ(seen[4], "failed to show: Another advert is showing");
  // A refused show does not use up the loaded video.
  EXPECT_TRUE(waiting->IsLoaded()) << "it can still show later";
}

TEST_F(HouseNetwork, DebugRequestsAndTestUnitsAreMarkedAsTests) {
  auto plain = network.CreateBanner("unit", AdSize::Banner(), AdPosition::Bottom);
  plain->LoadAd({});
  At(1);
  EXPECT_FALSE(network.OnScreen().banner.isTest);
  // The plain banner is still held, so a test mark below means that the newer banner has taken its
  // place on the screen.
  auto fromDevice = network.CreateBanner("unit", AdSize::Banner(), AdPosition::Bottom);
  fromDevice->LoadAd(AdRequest::Builder().AddTestDevice("device").Build());
  At(2);
  EXPECT_TRUE(network.OnScreen().banner.isTest);
  // Here the request is plain and the unit's ID alone makes it a test.
  auto testUnit = network.CreateBanner(HouseAdNetwork::TEST_BANNER_ID, AdSize::Banner(), AdPosition::Bottom);
  testUnit->LoadAd({});
  At(3);
  EXPECT_TRUE(network.OnScreen().banner.isTest);
  EXPECT_EQ(network.CurrentStatus().banner, State::Shown);
}

TEST(HouseNetworkWithoutThreads, RaisesTheSameEventsAtTheSameTimesFromInsidePump) {
  Log log;
  double now = 0;
  HouseAdNetwork network(log, AdMode{}, [&now] { return now; }, HouseAdNetwork::Raising::InPump);
  std::vector<std::string> events;
  bool isAnyOffThisThread = false;
  // Takes no lock, unlike the fixture's Note, since the events are expected on this thread; the
  // check at the end confirms it.
  auto note = [&, thisThread = std::this_thread::get_id()](std::string event) {
    events.push_back(std::move(event));
    if (std::this_thread::get_id() != thisThread) isAnyOffThisThread = true;
  };
  auto video = network.CreateRewardedAd("unit");
  video->events.onAdLoaded = [&] { note("loaded"); };
  video->events.onAdOpening = [&] { note("opening"); };
  video->events.onUserEarnedReward = [&](const AdReward&) { note("reward"); };
  video->events.onAdClosed = [&] { note("closed"); };

  video->LoadAd({});
  now = HouseAdNetwork::LOAD_SECONDS - 0.01;
  network.Pump();
  EXPECT_TRUE(events.empty());
  now = HouseAdNetwork::LOAD_SECONDS;
  network.Pump();
  EXPECT_EQ(events, (std::vector<std::string>{"loaded"}));
  video->Show();
  EXPECT_EQ(events.size(), 1u) << "never inside the call that caused it";
  network.Pump();
  now += HouseAdNetwork::REWARDED_SECONDS;
  // A single Pump at the end of the countdown raises both the reward and the closing.
  network.Pump();
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
  EXPECT_FALSE(isAnyOffThisThread);
}

TEST(HousePromotions, EachSpeaksToWhatThePlayerHasAndHasNotDone) {
  using Record = HouseAdNetwork::PlayerRecord;
  struct Case {
    const char* who;
    Record player;
    std::vector<std::string> arts;
  };
  // A record holds the best score, then the rotations left. Rows 500 and 501 pin the limit: up to
  // 500 "solefit" and "combo" are offered, above it "invite" replaces them. "best" needs a score
  // above zero and "rotate" at least one rotation. The order of the list counts too.
  const std::vector<Case> cases{
      {"a new player", {0, 3}, {"solefit", "rotate", "combo"}},
      {"no best, no rotation", {0, 0}, {"solefit", "combo"}},
      {"a best of 500 is not yet worth inviting for", {500, 2}, {"solefit", "rotate", "best", "combo"}},
      {"a best over 500", {501, 0}, {"invite", "best"}},
      {"at 1234 points, with rotations", {1234, 4}, {"invite", "rotate", "best"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    std::vector<std::string> arts;
    for (const HouseAdNetwork::Promo* promo : HouseAdNetwork::PromotionsFor(c.player)) arts.push_back(promo->art);
    EXPECT_EQ(arts, c.arts);
  }
}

TEST_F(HouseNetwork, LoadsTakeTurnsAmongThePromotionsForThePlayerAsTheyAreNow) {
  HouseAdNetwork::PlayerRecord player{1234, 0};
  // The player is captured by reference, so the change inside the loop is seen by the next load.
  network.SetPlayerRecord([&player] { return player; });
  auto banner = network.CreateBanner("unit", AdSize::Banner(), AdPosition::Bottom);
  std::vector<std::string> served;
  for (int i = 0; i < 4; ++i) {
    // The turn count runs on when the player changes. Loads 0, 1 and 2 take "invite", "best",
    // "invite" from a list of two; load 3 falls on the second entry of the new list, "solefit" and
    // "combo", and so serves "combo".
    if (i == 3) player = {0, 0};  // a fresh start on the same device
    banner->LoadAd({});
    At(now + HouseAdNetwork::LOAD_SECONDS);
    served.push_back(network.OnScreen().banner.promo->art);
  }
  EXPECT_EQ(served, (std::vector<std::string>{"invite", "best", "invite", "combo"}));
}
