/*
 * Serves the game's own promotions through the advert interfaces, timed by a clock. An advert asks
 * the shared Core to load or show; Core changes the advert's record and queues jobs on the Worker,
 * which raises them once Pump has moved its time up to their due time. Adverts hold Core weakly
 * and queued jobs hold adverts weakly, so either side can go first. At most one card is up at a
 * time. Without calls to Pump no load is answered, no event is raised and no rewarded card ends by
 * itself.
 */
#include "platform/clients/house_ad_network.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <thread>

#include "platform/engine.h"

std::optional<AdMode> AdMode::Parse(const std::string& text) {
  if (text == "online") return AdMode{};
  if (text == "offline") return Offline();
  const std::string prefix = "fail:";
  // The size must exceed the prefix, so a bare "fail:" is refused: an empty message would count as
  // success in Load. "fail:No fill" gives a mode that fails with "No fill".
  if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0)
    return Failing(text.substr(prefix.size()));
  return std::nullopt;
}

const char* AdMode::Name() const {
  switch (kind) {
    case Kind::Online: return "online";
    case Kind::Offline: return "offline";
    case Kind::Fail: return "fail";
  }
  return "online";
}

AdMode ChooseAdMode(const std::optional<AdMode>& fromCommandLine, Log& log) {
  if (fromCommandLine) return *fromCommandLine;
  const char* value = std::getenv("TESSARUNE_ADS");
  // A variable set to nothing counts as unset and gives no warning.
  if (!value || !*value) return {};
  if (auto mode = AdMode::Parse(value)) return *mode;
  log.Warning(std::string("TESSARUNE_ADS=") + value + " is not online, offline or fail:MESSAGE; adverts load online");
  return {};
}

namespace {
using State = HouseAdNetwork::State;
using CardKind = HouseAdNetwork::CardKind;
constexpr const char* TEST_UNIT_PREFIX = "house-test-";

template <class Handler, class... Args>
void Call(const Handler& handler, const Args&... args) {
  // The game may leave any handler empty; calling an empty std::function would throw.
  if (handler) handler(args...);
}

// Answers waiting for their time, raised one at a time: on a thread of their
// own, or inside RunDue where the build has no threads.
class Worker {
 public:
  explicit Worker(HouseAdNetwork::Raising raising) {
    if (raising == HouseAdNetwork::Raising::OnWorkerThread) thread = std::thread([this] { Loop(); });
  }
  ~Worker() {
    // Without a thread there is nothing to stop. Otherwise a job being raised is finished before
    // the join returns, and jobs still waiting are dropped unraised.
    if (!thread.joinable()) return;
    {
      // The flag changes under the lock, so the worker cannot miss it between testing its
      // condition and going to sleep.
      std::lock_guard guard(lock);
      isStopping = true;
    }
    wake.notify_all();
    thread.join();
  }

  // Does not wake the worker: a new job becomes due only by the time that RunDue sets. The lock is
  // free while a job is raised, so a handler may add another from inside its event.
  void Add(double due, std::function<void()> raise) {
    std::lock_guard guard(lock);
    jobs.push_back({due, nextOrder++, std::move(raise)});
  }

  double NextDue() {
    std::lock_guard guard(lock);
    // Stays infinite when no job waits, which SecondsUntilWork passes on as no work in sight.
    double soonest = std::numeric_limits<double>::infinity();
    for (const Job& job : jobs) soonest = std::min(soonest, job.due);
    return soonest;
  }

  // Raises everything due by `time`, or lets the worker raise it and waits
  // until it has.
  void RunDue(double time) {
    std::unique_lock guard(lock);
    // Time never runs backwards here, so a job once due stays due even if the clock is set back.
    now = std::max(now, time);
    // With no thread, jobs are raised right here, one after another, including those a handler
    // adds meanwhile if they are already due.
    if (!thread.joinable()) {
      while (HasDue()) RaiseNext(guard);
      return;
    }
    if (!HasDue()) return;
    wake.notify_all();
    // Both conditions are needed: RaiseNext takes a job off the list before raising it, so during
    // the last handler nothing is due although the worker is still busy.
    idle.wait(guard, [this] { return !isBusy && !HasDue(); });
  }

 private:
  struct Job {
    double due;
    uint64_t order;
    std::function<void()> raise;
  };

  bool HasDue() const {
    return std::any_of(jobs.begin(), jobs.end(), [this](const Job& job) { return job.due <= now; });
  }

  // Raises the earliest due job (equals in the order they were asked), off the lock.
  void RaiseNext(std::unique_lock<std::mutex>& guard) {
    auto next = std::min_element(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // The job is moved out and erased before the lock is released, because an Add from the handler
    // may reallocate the list and invalidate the iterator.
    std::function<void()> raise = std::move(next->raise);
    jobs.erase(next);
    isBusy = true;
    guard.unlock();
    raise();
    raise = nullptr;  // what it held is released here too, off the lock
    guard.lock();
    isBusy = false;
    idle.notify_all();
  }

  void Loop() {
    std::unique_lock guard(lock);
    for (;;) {
      wake.wait(guard, [this] { return isStopping || HasDue(); });
      // Tested before raising, so stopping wins over jobs that are already due.
      if (isStopping) return;
      RaiseNext(guard);
    }
  }

  std::mutex lock;
  // wake tells the worker that time has moved or that it must stop; idle tells RunDue that a job
  // has been finished.
  std::condition_variable wake, idle;
  std::vector<Job> jobs;
  uint64_t nextOrder = 0;
  // Below every time, so nothing is due before the first RunDue.
  double now = -std::numeric_limits<double>::infinity();
  bool isBusy = false;
  bool isStopping = false;
  std::thread thread;  // started once everything above is ready; none when raising in RunDue
};
}  // namespace

// What the network knows of one advert. The worker writes the state while the
// main thread waits in Pump; atomics keep that plain to the race checker.
struct AdvertRecord {
  CardKind kind = CardKind::None;  // None for a banner
  std::string unitID;
  HouseAdNetwork::Creative creative;
  std::atomic<State> state{State::None};
  std::atomic<bool> isDestroyed{false};
  uint64_t loadNumber = 0;  // main thread; an answer to an older load is dropped
};

class HouseAdNetwork::Core {
 public:
  Core(Log& log, AdMode mode, Clock clock, Raising raising)
      : log(log), mode(std::move(mode)), clock(std::move(clock)), worker(raising) {}

  // The clock given wins, then the engine's game time; with neither, time stands at 0.
  double Now() const {
    if (clock) return clock();
    return Engine::HasCurrent() ? Engine::Current().Time() : 0;
  }

  // Answers the load on the worker after LOAD_SECONDS: `loaded` or `failed`
  // with the message, unless the advert is gone, destroyed or loading again.
  template <class T>
  void Load(const std::shared_ptr<T>& advert, const AdRequest& request) {
    AdvertRecord& record = *advert->record;
    // Either a test unit or a listed test device is enough to mark the creative as a test.
    record.creative.isTest = record.unitID.rfind(TEST_UNIT_PREFIX, 0) == 0 || !request.testDevices.empty();
    std::vector<const Promo*> fitting;
    if (playerRecord)
      fitting = PromotionsFor(playerRecord());
    else
      for (const Promo& promo : Promotions()) fitting.push_back(&promo);
    // One counter serves adverts of every kind, so they share the turns: with all five promotions
    // the sixth load gets 5 % 5 = 0, the first again. The list must not be empty, or the remainder
    // would divide by zero.
    record.creative.promo = fitting[nextPromo++ % fitting.size()];
    record.state = State::Loading;
    // Each load takes a new number. If load 2 starts while the answer to load 1 waits, that answer
    // finds 2 in the record and is dropped, so only the newest load reports.
    uint64_t number = ++record.loadNumber;
    // The failure message is copied now, so a later SetMode leaves this answer as it is. The weak
    // hold lets the game drop the advert while it loads.
    worker.Add(Now() + LOAD_SECONDS, [weak = std::weak_ptr<T>(advert), number, failure = mode.failure] {
      std::shared_ptr<T> alive = weak.lock();
      if (!alive || alive->record->isDestroyed || alive->record->loadNumber != number) return;
      bool isBanner = alive->record->kind == CardKind::None;
      // The state is set before the event is raised, so a handler that asks IsLoaded already sees
      // the result. A banner goes straight to Shown, as it has no separate Show.
      alive->record->state = !failure.empty() ? State::Failed : isBanner ? State::Shown : State::Ready;
      if (failure.empty())
        Call(alive->events.onAdLoaded);
      else
        Call(alive->events.onAdFailedToLoad, AdError{failure});
    });
  }

  // Puts the advert's card up; `close(isRewardGranted)` queues its closing events.
  bool Show(std::shared_ptr<AdvertRecord> record, std::function<void(bool)> close) {
    // Refused while another card is up, and for an advert that is still loading, has failed or is
    // used up; nothing changes then.
    if (showing || record->state != State::Ready) return false;
    record->state = State::Showing;
    showing = std::move(record);
    closeShowing = std::move(close);
    shownAt = Now();
    return true;
  }

  // A card must be up. Its state and the shared fields are cleared before close runs, so by then
  // the network is free for the next card. The advert needs another load before it can show again.
  void EndCard(bool isRewardGranted) {
    showing->state = State::None;  // used up
    std::function<void(bool)> close = std::move(closeShowing);
    showing.reset();
    closeShowing = nullptr;
    close(isRewardGranted);
  }

  double Shown() const { return Now() - shownAt; }
  // Raises on the worker at its next turn.
  void RaiseNow(std::function<void()> raise) { worker.Add(Now(), std::move(raise)); }

  Log& log;
  AdMode mode;
  Clock clock;
  Worker worker;
  size_t nextPromo = 0;
  std::function<PlayerRecord()> playerRecord;
  std::weak_ptr<AdvertRecord> newestBanner, newestInterstitial, newestRewarded;
  std::shared_ptr<AdvertRecord> showing;  // the card up; kept while it shows, whoever else drops it
  std::function<void(bool)> closeShowing;
  double shownAt = 0;
};

namespace {
using Core = HouseAdNetwork::Core;

// Raises one event on the worker, unless the game has dropped or destroyed the
// advert by then.
template <class T, class Raise>
std::function<void()> Event(const std::shared_ptr<T>& advert, Raise raise) {
  // The advert is looked up when the job runs, not when it is queued, so a Destroy in between
  // silences the event. The strong pointer then keeps the advert alive until its handler returns.
  return [weak = std::weak_ptr<T>(advert), raise] {
    if (std::shared_ptr<T> alive = weak.lock(); alive && !alive->record->isDestroyed) raise(alive->events);
  };
}

// What every kind of house advert shares: its record and a weak hold on the
// network, which may go first.
template <class Interface, class Self>
class HouseAdvert : public Interface, public std::enable_shared_from_this<Self> {
 public:
  HouseAdvert(std::weak_ptr<Core> core, std::shared_ptr<AdvertRecord> record)
      : record(std::move(record)), core(std::move(core)) {}
  void LoadAd(const AdRequest& request) override {
    // Once the network is gone the request is ignored and no event follows.
    if (auto network = core.lock()) network->Load(this->shared_from_this(), request);
  }
  std::shared_ptr<AdvertRecord> record;

 protected:
  // Puts the card up and raises its opening; when it closes, `closed(network,
  // self, isRewardGranted)` raises the closing events. False when the network
  // is gone or the card cannot show.
  template <class Closed>
  bool ShowCard(Closed closed) {
    auto network = core.lock();
    if (!network) return false;
    auto self = this->shared_from_this();
    std::weak_ptr<Core> weakCore = core;
    // Holding self keeps the advert alive while its card is up, even if the game lets go of it.
    // The network is held weakly because Core stores this function: a strong hold would be a cycle
    // that keeps Core alive.
    bool isShown = network->Show(record, [self, weakCore, closed](bool isRewardGranted) {
      if (auto alive = weakCore.lock()) closed(*alive, self, isRewardGranted);
    });
    if (isShown) network->RaiseNow(Event(self, [](auto& e) { Call(e.onAdOpening); }));
    return isShown;
  }

  std::weak_ptr<Core> core;
};

class HouseBanner : public HouseAdvert<BannerView, HouseBanner> {
 public:
  using HouseAdvert::HouseAdvert;
  void Destroy() override {
    // The flag drops a load answer still waiting, and the state None takes the banner off
    // OnScreen.
    record->isDestroyed = true;
    record->state = State::None;
  }
};

class HouseInterstitial : public HouseAdvert<InterstitialAd, HouseInterstitial> {
 public:
  using HouseAdvert::HouseAdvert;
  bool IsLoaded() const override { return record->state == State::Ready; }
  // When the card cannot show, nothing happens and no event is raised, unlike a rewarded advert,
  // which reports why.
  void Show() override {
    ShowCard([](Core& network, const auto& self, bool) {
      network.RaiseNow(Event(self, [](AdEvents& e) { Call(e.onAdClosed); }));
    });
  }
  void Destroy() override {
    record->isDestroyed = true;
    // A card that is up stays up until it is closed, and EndCard then resets its state. Its
    // remaining events are dropped because the advert counts as destroyed.
    if (record->state != State::Showing) record->state = State::None;
  }
};

class HouseRewarded : public HouseAdvert<RewardedAd, HouseRewarded> {
 public:
  using HouseAdvert::HouseAdvert;
  bool IsLoaded() const override { return record->state == State::Ready; }
  void Show() override {
    bool isShown = ShowCard([](Core& network, const auto& self, bool isRewardGranted) {
      // Queued before the closing event. Jobs due at the same time keep the order they were added,
      // so the game hears of the reward first.
      if (isRewardGranted)
        network.RaiseNow(Event(self, [](RewardedAdEvents& e) {
          Call(e.onUserEarnedReward, AdReward{HouseAdNetwork::REWARD_AMOUNT, "rotations"});
        }));
      network.RaiseNow(Event(self, [](RewardedAdEvents& e) { Call(e.onAdClosed); }));
    });
    auto network = core.lock();
    if (isShown || !network) return;
    // The reason is settled now, because the other card may be gone when the event is raised.
    // Every case but a card already up, such as a failed or used-up video, gets the second
    // message.
    AdError why{network->showing ? "Another advert is showing" : "The video has not loaded"};
    network->RaiseNow(Event(shared_from_this(), [why](RewardedAdEvents& e) { Call(e.onAdFailedToShow, why); }));
  }
};

std::shared_ptr<AdvertRecord> Record(CardKind kind, const std::string& unitID) {
  auto record = std::make_shared<AdvertRecord>();
  record->kind = kind;
  record->unitID = unitID;
  return record;
}

// What the dump says of the newest advert of a kind.
State StateOf(const std::weak_ptr<AdvertRecord>& newest) {
  // An advert the game has let go of counts as None, unless its card is still up and holds the
  // record.
  auto record = newest.lock();
  return record ? record->state.load() : State::None;
}
}  // namespace

HouseAdNetwork::HouseAdNetwork(Log& log, AdMode mode, Clock clock, Raising raising)
    : core(std::make_shared<Core>(log, std::move(mode), std::move(clock), raising)) {}

HouseAdNetwork::~HouseAdNetwork() = default;

void HouseAdNetwork::SetMode(AdMode newMode) { core->mode = std::move(newMode); }
const AdMode& HouseAdNetwork::Mode() const { return core->mode; }

const std::vector<HouseAdNetwork::Promo>& HouseAdNetwork::Promotions() {
  // Built once and never changed, so the pointers to promotions in creatives stay valid.
  static const std::vector<Promo> promos{
      {"invite", "Invite a friend", "Share the board and race for the best score"},
      {"solefit", "One place left?", "Its cells light up when only one fits"},
      {"rotate", "Turn your blocks", "A rotation fits the block that fits nowhere"},
      {"best", "Beat your best", "Every square placed is a point"},
      {"combo", "Clear lines together", "Two lines at once score double"},
  };
  return promos;
}

// Keeps the order of Promotions. A best score of 500 with no rotations gives solefit, best and
// combo; 501 with one rotation gives invite, rotate and best.
std::vector<const HouseAdNetwork::Promo*> HouseAdNetwork::PromotionsFor(const PlayerRecord& player) {
  auto speaksTo = [&](const std::string& art) {
    if (art == "invite") return player.bestScore > INVITE_AFTER_BEST;
    if (art == "rotate") return player.rotationsLeft > 0;
    if (art == "best") return player.bestScore > 0;
    // Tips until the invitation is due: so some promotion always speaks to the player.
    if (art == "solefit" || art == "combo") return player.bestScore <= INVITE_AFTER_BEST;
    return true;
  };
  std::vector<const Promo*> fitting;
  for (const Promo& promo : Promotions())
    if (speaksTo(promo.art)) fitting.push_back(&promo);
  return fitting;
}

void HouseAdNetwork::SetPlayerRecord(std::function<PlayerRecord()> read) { core->playerRecord = std::move(read); }

const char* HouseAdNetwork::Name(State state) {
  switch (state) {
    case State::None: return "none";
    case State::Loading: return "loading";
    case State::Ready: return "ready";
    case State::Shown: return "shown";
    case State::Showing: return "showing";
    case State::Failed: return "failed";
  }
  return "none";
}

void HouseAdNetwork::Initialize(const std::string& appID) {
  core->log.Info("House adverts: our own promotions for " + appID + ", loading " + core->mode.Name());
}

std::shared_ptr<BannerView> HouseAdNetwork::CreateBanner(const std::string& unitID, AdSize, AdPosition) {
  auto banner = std::make_shared<HouseBanner>(core, Record(CardKind::None, unitID));
  // The newest banner replaces the one before it here, so OnScreen no longer shows an older one
  // even if it has loaded. Size and position are not used.
  core->newestBanner = banner->record;
  return banner;
}

std::shared_ptr<InterstitialAd> HouseAdNetwork::CreateInterstitial(const std::string& unitID) {
  auto interstitial = std::make_shared<HouseInterstitial>(core, Record(CardKind::Interstitial, unitID));
  core->newestInterstitial = interstitial->record;
  return interstitial;
}

std::shared_ptr<RewardedAd> HouseAdNetwork::CreateRewardedAd(const std::string& unitID) {
  auto video = std::make_shared<HouseRewarded>(core, Record(CardKind::Rewarded, unitID));
  core->newestRewarded = video->record;
  return video;
}

void HouseAdNetwork::Pump() {
  // A finished rewarded card ends before the worker runs, so its reward and closing events are
  // raised in this same Pump. An interstitial never ends here; it waits for CloseCard or
  // FinishCard.
  if (core->showing && core->showing->kind == CardKind::Rewarded && core->Shown() >= REWARDED_SECONDS)
    core->EndCard(true);
  core->worker.RunDue(core->Now());
}

double HouseAdNetwork::SecondsUntilWork() const {
  // A card's countdown shows whole seconds: it wants a frame when its figure
  // next changes, and none between.
  Screen screen = OnScreen();
  // An overdue job gives 0 rather than a negative wait, and an empty queue gives infinity.
  double untilWorker = std::max(0.0, core->worker.NextDue() - core->Now());
  if (screen.card == CardKind::None || screen.secondsLeft <= 0) return untilWorker;
  // With 4.3 seconds left the figure is 5 and changes at 4, so the wait is 4.3 - 4 = 0.3. With
  // exactly 5 left it is a full second. The last change falls on the end of the countdown.
  double untilFigureChanges = screen.secondsLeft - (std::ceil(screen.secondsLeft) - 1);
  return std::min(untilWorker, untilFigureChanges);
}

HouseAdNetwork::Status HouseAdNetwork::CurrentStatus() const {
  return {StateOf(core->newestBanner), StateOf(core->newestInterstitial), StateOf(core->newestRewarded)};
}

HouseAdNetwork::Screen HouseAdNetwork::OnScreen() const {
  Screen screen;
  if (auto banner = core->newestBanner.lock(); banner && banner->state == State::Shown) screen.banner = banner->creative;
  if (const auto& card = core->showing) {
    screen.card = card->kind;
    screen.cardCreative = card->creative;
    double shown = core->Shown();
    // After 1.2 seconds an interstitial still hides its close control and has 1.8 seconds left,
    // while a rewarded card already shows it and has 3.8 left.
    screen.isCloseShown = card->kind == CardKind::Rewarded || shown >= CLOSE_AFTER_SECONDS;
    double until = card->kind == CardKind::Rewarded ? REWARDED_SECONDS : CLOSE_AFTER_SECONDS;
    screen.secondsLeft = std::max(0.0, until - shown);
  }
  return screen;
}

bool HouseAdNetwork::CloseCard() {
  if (!core->showing) return false;
  if (core->showing->kind == CardKind::Interstitial && core->Shown() < CLOSE_AFTER_SECONDS) return false;
  // Closing by hand grants no reward; that comes only from Pump or FinishCard.
  core->EndCard(false);
  return true;
}

bool HouseAdNetwork::FinishCard() {
  if (!core->showing) return false;
  // Skips whatever is left of the countdown, and an interstitial's wait for its close control as
  // well.
  core->EndCard(core->showing->kind == CardKind::Rewarded);
  return true;
}

std::function<std::unique_ptr<AdNetwork>()> HouseAdNetworkFactory(Log& log, AdMode mode,
                                                                 HouseAdNetwork::Raising raising) {
  // Each call makes a separate network with its own copy of the mode, running on the engine's game
  // time because the clock is empty. The log is held by reference.
  return [&log, mode, raising] { return std::make_unique<HouseAdNetwork>(log, mode, HouseAdNetwork::Clock{}, raising); };
}
