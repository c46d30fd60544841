#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class Log;

// The advertising network as the game sees it: a request builder, banner,
// interstitial and rewarded-video adverts, and their events. A network client
// implements AdNetwork and the three advert kinds.
//
// Events contract: an advert raises its events on whatever thread the client
// uses, never from inside the call that caused them (a load answers later).
// Attach handlers before the first LoadAd; an empty handler is skipped.

struct AdRequest {
  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  bool isChildDirected = false;
  class Builder;
};

class AdRequest::Builder {
 public:
  Builder& AddTestDevice(const std::string& deviceID);
  Builder& AddKeyword(const std::string& keyword);
  Builder& TagForChildDirectedTreatment(bool isChildDirected);
  AdRequest Build() const { return request; }

 private:
  AdRequest request;
};

struct AdError {
  std::string message;
};

struct AdReward {
  double amount = 0;
  std::string type;
};

enum class AdPosition { Top, Bottom };

struct AdSize {
  int width = 0;
  int height = 0;
  // The network's standard banner.
  static constexpr AdSize Banner() { return {320, 50}; }
};

// The five events banners and interstitials share.
struct AdEvents {
  std::function<void()> onAdLoaded;
  std::function<void(const AdError&)> onAdFailedToLoad;
  std::function<void()> onAdOpening;
  std::function<void()> onAdClosed;
  std::function<void()> onAdLeavingApplication;
};

struct RewardedAdEvents {
  std::function<void()> onAdLoaded;
  std::function<void(const AdError&)> onAdFailedToLoad;
  std::function<void()> onAdOpening;
  std::function<void(const AdError&)> onAdFailedToShow;
  std::function<void(const AdReward&)> onUserEarnedReward;
  std::function<void()> onAdClosed;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  AdEvents events;
  virtual void LoadAd(const AdRequest& request) = 0;
  // Takes the banner off the screen; it raises no events afterwards.
  virtual void Destroy() = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  AdEvents events;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  RewardedAdEvents events;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

// Adverts are shared: the game holds them, and a client may keep a weak
// reference to answer later; an advert the game has dropped raises nothing.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void Initialize(const std::string& appID) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitID, AdSize size, AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitID) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitID) = 0;
  // Called once a frame on the main thread. A client that answers from a
  // thread of its own has nothing to do here.
  virtual void Pump() {}
  // Seconds of game time until Pump next has work (0: every frame);
  // infinity while nothing waits. The backend sleeps no longer than this.
  virtual double SecondsUntilWork() const { return std::numeric_limits<double>::infinity(); }
};

