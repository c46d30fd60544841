#pragma once
#include <string>

#include "shell/singleton.h"

// The advert manager; it also holds the rotation count, mirrored in the store
// under "_rewardAmount".
class Ad : public SingletonDontDestroy<Ad> {
 public:
  bool isTesting = false;
  int adLoadFailedType = 0;
  bool isRewarded = false;

  void Awake() override;
  void InitRewardAmount();
  int GetRewardAmount() const { return rewardAmount; }
  void DeductRewardAmount();
  void AddRewardAmount(int reward);
  // FIXME: no advertising network is connected yet, so no interstitial ever loads.
  void ShowInterstitial() { Config::Log("Interstitial is not ready yet"); }

 private:
  std::string appID;
  std::string bannerID;
  std::string interstitialID;
  std::string rewardID;
  int rewardAmount = 0;
};
