#include "services/ad.h"

namespace {
// The advertising network's published test units, used in debug mode.
constexpr const char* TEST_APP_ID = "test-app";
constexpr const char* TEST_BANNER_ID = "test-banner";
constexpr const char* TEST_INTERSTITIAL_ID = "test-interstitial";
constexpr const char* TEST_REWARD_ID = "test-rewarded";
constexpr const char* REWARD_KEY = "_rewardAmount";
}  // namespace

void Ad::Awake() {
  RegisterSingleton();
  InitRewardAmount();
}

void Ad::InitRewardAmount() {
  if (Config::isDebug) {
    Engine::Current().GetLog().Info("Test Ad at: " + gameObject->Name());
    appID = TEST_APP_ID, bannerID = TEST_BANNER_ID, interstitialID = TEST_INTERSTITIAL_ID, rewardID = TEST_REWARD_ID;
  } else {
    appID = Config::adAppID, bannerID = Config::adBannerID, interstitialID = Config::adInterstitialID,
    rewardID = Config::adRewardID;
  }
  Store& store = Engine::Current().GetStore();
  if (!store.HasKey(REWARD_KEY)) store.SetInt(REWARD_KEY, Config::initialRewardAmount);
  rewardAmount = store.GetInt(REWARD_KEY, Config::initialRewardAmount);
}

void Ad::DeductRewardAmount() {
  rewardAmount -= 1;
  Engine::Current().GetStore().SetInt(REWARD_KEY, rewardAmount);
}

void Ad::AddRewardAmount(int reward) {
  if (reward == 0) reward = Config::addRewardAmount;
  rewardAmount += reward;
  Engine::Current().GetStore().SetInt(REWARD_KEY, rewardAmount);
}
