#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clients/ad_network.h"

// How the house network answers loads.
struct AdMode {
  enum class Kind { Online, Offline, Fail };
  // The message of a load that cannot reach the network; the game tells the
  // player to check the connection when it sees exactly this.
  static constexpr const char* NETWORK_ERROR = "Network Error";

  Kind kind = Kind::Online;
  std::string failure;  // the message every load fails with; empty online

  // "online", "offline" or "fail:MESSAGE" with a MESSAGE; nothing otherwise.
  static std::optional<AdMode> Parse(const std::string& text);
  static AdMode Failing(std::string message) { return {Kind::Fail, std::move(message)}; }
  static AdMode Offline() { return {Kind::Offline, NETWORK_ERROR}; }
  // "online", "offline" or "fail".
  const char* Name() const;
};

// The mode a front end starts in: the command line's when it gave one, else
// the environment's TESSARUNE_ADS, else online. A bad environment value is
// logged as a warning and ignored.
AdMode ChooseAdMode(const std::optional<AdMode>& fromCommandLine, Log& log);

// Our own promotions, served the way an advertising network serves adverts,
// so that the game's advert flow runs end to end. The game draws what
// OnScreen() says is up and forwards the player's taps to CloseCard.
//
// Threading: call every operation on the main thread. Every event is raised
// on the network's worker thread, never inside the call that caused it:
// loads are answered LOAD_SECONDS after they were asked, the rest on the next
// Pump. Pump hands the frame's time to the worker and waits while it raises
// what is due by then, so the two threads never run at once and an answer
// comes on a known frame. A build without threads (the browser's) raises the
// same events at the same times from inside Pump instead (Raising::InPump).
class HouseAdNetwork : public AdNetwork {
 public:
  static constexpr double LOAD_SECONDS = 0.3;
  static constexpr double CLOSE_AFTER_SECONDS = 3;  // until an interstitial can be closed
  static constexpr double REWARDED_SECONDS = 5;     // a rewarded card's countdown
  // Units and an application that always serve test adverts, for debug builds.
  static constexpr const char* TEST_APP_ID = "house-test-app";
  static constexpr const char* TEST_BANNER_ID = "house-test-banner";
  static constexpr const char* TEST_INTERSTITIAL_ID = "house-test-interstitial";
  static constexpr const char* TEST_REWARDED_ID = "house-test-rewarded";
  // What the reward event carries: 0 leaves the amount to the game.
  static constexpr double REWARD_AMOUNT = 0;

  // Seconds on the main thread's clock; empty: the engine's game time.
  using Clock = std::function<double()>;
  enum class Raising { OnWorkerThread, InPump };
  HouseAdNetwork(Log& log, AdMode mode, Clock clock = {}, Raising raising = Raising::OnWorkerThread);
  ~HouseAdNetwork() override;
  HouseAdNetwork(const HouseAdNetwork&) = delete;
  HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

  // Loads that start after the change answer in the new mode.
  void SetMode(AdMode newMode);
  const AdMode& Mode() const;

  void Initialize(const std::string& appID) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitID, AdSize size, AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitID) override;
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitID) override;
  void Pump() override;
  double SecondsUntilWork() const override;

  struct Promo {
    std::string art;  // which picture the game draws: "invite", "solefit", "rotate", "best", "combo"
    std::string title;
    std::string tagline;
  };
  static const std::vector<Promo>& Promotions();
  // What the player has done so far, as far as choosing a promotion goes.
  // Adverts start only once the tutorial is done, so none speaks of it.
  struct PlayerRecord {
    int bestScore = 0;
    int rotationsLeft = 0;
  };
  static constexpr int INVITE_AFTER_BEST = 500;
  // The promotions that speak to this player, in the order they take turns;
  // never empty.
  static std::vector<const Promo*> PromotionsFor(const PlayerRecord& player);
  // Asked at every load; without it every promotion takes its turn.
  void SetPlayerRecord(std::function<PlayerRecord()> read);

  // The newest advert of each kind that the game still holds. A banner that
  // has loaded is Shown; an interstitial or a video that has been shown and
  // closed is used up and counts as None.
  enum class State { None, Loading, Ready, Shown, Showing, Failed };
  struct Status {
    State banner = State::None, interstitial = State::None, rewarded = State::None;
  };
  Status CurrentStatus() const;
  static const char* Name(State state);

  enum class CardKind { None, Interstitial, Rewarded };
  struct Creative {
    const Promo* promo = nullptr;  // null: nothing up; owned by Promotions()
    bool isTest = false;           // served to a test unit or a test device: marked as a test
  };
  struct Screen {
    Creative banner;
    CardKind card = CardKind::None;
    Creative cardCreative;
    bool isCloseShown = false;
    double secondsLeft = 0;  // until an interstitial's close control shows, or a rewarded card's reward
  };
  Screen OnScreen() const;
  // The player closes the card on the screen: an interstitial once its close
  // control shows, a rewarded card at any time (before its end it grants
  // nothing). False when nothing closed.
  bool CloseCard();
  // The card runs to its end and closes, a rewarded one granting its reward
  // first. False when no card is up.
  bool FinishCard();

  // What the network shares with its adverts, which may outlive it.
  class Core;

 private:
  std::shared_ptr<Core> core;
};

// What a front end installs as its advert network: house networks in `mode`.
// `log` must outlive them.
std::function<std::unique_ptr<AdNetwork>()> HouseAdNetworkFactory(
    Log& log, AdMode mode, HouseAdNetwork::Raising raising = HouseAdNetwork::Raising::OnWorkerThread);
