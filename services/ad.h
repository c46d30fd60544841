#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/clients/ad_network.h"
#include "shell/singleton.h"

// The advert manager: chooses the advertising identifiers, builds requests,
// creates and loads the banner, the interstitial and the rewarded video, and
// holds the rotation count, mirrored in the store under "_rewardAmount".
// Every advert event reaches its handler on the main thread, through
// MainThreadWorker, whichever thread the network raised it on; an event that
// arrives while no worker runs is dropped.
class Ad : public SingletonDontDestroy<Ad> {
 public:
  std::shared_ptr<RewardedAd> rewardedAd;  // the current rewarded video, or null
  bool isTesting = false;
  int adLoadFailedType = 0;  // last rewarded-video load: 0 none or no failure, 1 network failure, 2 other
  bool isRewarded = false;
  // Told on the main thread when the banner shows or fails; the game screen
  // hands it in to show its banner background. May be empty.
  std::function<void(bool shown)> onBannerShown;

  Ad() = default;
  // A copy keeps the settings; the network and the adverts stay with the original.
  Ad(const Ad& other);

  void Awake() override;
  void Start() override;
  void Update() override;

  void InitRewardAmount();
  int GetRewardAmount() const { return rewardAmount; }
  void DeductRewardAmount();
  void AddRewardAmount(int reward);

  AdRequest CreateAdRequest() const;
  void RequestBanner(bool bannerOnBottom);
  void RequestInterstitial();
  std::shared_ptr<RewardedAd> RequestRewardAdVideo(std::function<void()> OnAdLoaded,
                                                   std::function<void(const AdReward&)> OnUserEarnedReward,
                                                   std::function<void(const AdError&)> OnAdFailedToLoad,
                                                   std::function<void(const AdError&)> OnAdFailedToShow,
                                                   std::function<void()> OnAdClosed,
                                                   std::function<void()> OnAdOpening);
  // Shows the interstitial if it has loaded. `whenClosed` runs on the main
  // thread once it has closed, or at once when none could show.
  void ShowInterstitial(std::function<void()> whenClosed = {});
  // Shows the given video, or the current one when none is given, if it has loaded.
  void ShowRewardAdVideo(std::shared_ptr<RewardedAd> video = nullptr);
  void DestroyBanner();

  // What the advert layer did, oldest first (requests, events, shows), for
  // tools; only the newest ACTIVITY_KEPT entries are kept.
  static constexpr size_t ACTIVITY_KEPT = 64;
  const std::deque<std::string>& Activity() const { return activity; }
  void ClearActivity() { activity.clear(); }
  // The network this manager talks to; null until the manager starts.
  AdNetwork* NetworkInUse() const { return network.get(); }
  // The registered Ad, or null; unlike Instance it never creates one.
  static Ad* Existing() { return IsAlive() ? _instance : nullptr; }

 private:
  AdNetwork& Network();
  void Note(std::string entry);
  // Hands the event to the main thread, notes it, and drops it once this
  // manager is gone; one relay serves every kind of event.
  template <class... Args>
  std::function<void(const Args&...)> Relay(std::string event, std::function<void(const Args&...)> handler);
  // Wraps a handler so that it runs on the main thread, noting the event first.
  std::function<void()> OnMainThread(std::string event, std::function<void()> handler);
  std::function<void(const AdError&)> OnMainThread(std::string event, std::function<void(const AdError&)> handler);
  std::function<void(const AdReward&)> OnMainThread(std::string event,
                                                     std::function<void(const AdReward&)> handler);
  static void ShowBannerBackground(bool shown);
  AdEvents BannerHandlers();
  AdEvents InterstitialHandlers();

  std::shared_ptr<BannerView> bannerView;
  std::shared_ptr<InterstitialAd> interstitial;
  std::function<void()> afterInterstitial;  // run once, when the interstitial shown closes
  std::string appID;
  std::string bannerID;
  std::string interstitialID;
  std::string rewardID;
  int rewardAmount = 0;
  std::unique_ptr<AdNetwork> network;  // created and initialised on first use
  std::deque<std::string> activity;
};
