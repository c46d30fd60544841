/*
 * Stands in for the ad service in tests, with no timing or network of its own. The Create methods
 * build a view, keep it in a public list and return the same object, so the test can later find
 * what the game holds and raise its events. Load requests and shows are only recorded; a result
 * arrives when the test calls a method such as Loads or PlaysToTheEnd, which runs the game's
 * handlers before it returns.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/clients/ad_network.h"

// A network the test drives: it records what the game asked of it and raises
// only the events the test scripts, from whichever thread the test calls on.
class ScriptedAdNetwork : public AdNetwork {
 public:
  struct Banner : BannerView {
    std::string unitID;
    AdSize size;
    AdPosition position = AdPosition::Top;
    std::vector<AdRequest> requests;
    bool isDestroyed = false;
    void LoadAd(const AdRequest& request) override { requests.push_back(request); }
    void Destroy() override { isDestroyed = true; }
  };

  struct Interstitial : InterstitialAd {
    std::string unitID;
    std::vector<AdRequest> requests;
    bool isLoaded = false;
    int shows = 0;
    void LoadAd(const AdRequest& request) override { requests.push_back(request); }
    bool IsLoaded() const override { return isLoaded; }
    // Leaves isLoaded as it was, unlike the rewarded ad below, so the test must clear it to make
    // the ad count as used.
    void Show() override { ++shows; }
    void Destroy() override {}
    void Loads() {
      // The flag is set before the event, so a handler that asks IsLoaded at once gets true.
      isLoaded = true;
      events.onAdLoaded();
    }
  };

  struct Rewarded : RewardedAd {
    std::string unitID;
    std::vector<AdRequest> requests;
    bool isLoaded = false;
    int shows = 0;
    void LoadAd(const AdRequest& request) override { requests.push_back(request); }
    bool IsLoaded() const override { return isLoaded; }
    void Show() override {
      ++shows;
      isLoaded = false;  // a video plays once
    }
    void Loads() {
      isLoaded = true;
      events.onAdLoaded();
    }
    void FailsToLoad(const std::string& message) { events.onAdFailedToLoad({message}); }
    void FailsToShow(const std::string& message) { events.onAdFailedToShow({message}); }
    // The reward comes between opening and closing, so a close handler can already know of it;
    // ClosesEarly raises the same pair without it.
    void PlaysToTheEnd(double amount = 0) {
      events.onAdOpening();
      events.onUserEarnedReward({amount, "coins"});
      events.onAdClosed();
    }
    void ClosesEarly() {
      events.onAdOpening();
      events.onAdClosed();
    }
  };

  void Initialize(const std::string& id) override { appIDs.push_back(id); }
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitID, AdSize size, AdPosition position) override {
    auto banner = std::make_shared<Banner>();
    banner->unitID = unitID, banner->size = size, banner->position = position;
    // Shared ownership keeps the banner readable after the game lets go of it.
    banners.push_back(banner);
    return banner;
  }
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitID) override {
    auto interstitial = std::make_shared<Interstitial>();
    interstitial->unitID = unitID;
    interstitials.push_back(interstitial);
    return interstitial;
  }
  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitID) override {
    auto video = std::make_shared<Rewarded>();
    video->unitID = unitID;
    rewarded.push_back(video);
    return video;
  }

  std::vector<std::string> appIDs;  // one per Initialize
  std::vector<std::shared_ptr<Banner>> banners;
  std::vector<std::shared_ptr<Interstitial>> interstitials;
  std::vector<std::shared_ptr<Rewarded>> rewarded;
};
