/*
 * Ties the board to the ad service: a banner and an interstitial on delays, and a rewarded video
 * that adds to the rotation stock. RequestRewardVideo disables the rotate button and hands over
 * the callbacks; loading, failure and reward each lead back to WakeRotateButton. State is split
 * between the Ad singleton, which holds the stock, failure type and reward flag, and isPaused
 * here, which is set while a video plays and must be cleared by either the reward or the close.
 */
#include "board/board_manager.h"
#include "platform/clients/ad_network.h"
#include "services/ad.h"
#include "shell/alert.h"

namespace {
constexpr double BANNER_DELAY = 10;
constexpr double INTERSTITIAL_DELAY = 20;
constexpr double MAX_REWARD = 1000;
}  // namespace

void BoardManager::InitAd() {
  Ad& ad = *Ad::Instance();
  ObjectRef self(gameObject);
  // The callback is kept by the Ad singleton, so it tests self before touching any member, in case
  // the board has gone.
  ad.onBannerShown = [this, self](bool shown) {
    if (self && adBannerBackground) adBannerBackground->SetActive(shown);
  };
  if (ad.GetRewardAmount() <= 0) RequestRewardVideo();
  StartRoutine(LoadBannerAd());
  StartRoutine(LoadIntertialAd());
}

Routine BoardManager::LoadBannerAd() {
  co_await WaitForSeconds(BANNER_DELAY);
  Ad::Instance()->RequestBanner(true);
}

Routine BoardManager::LoadIntertialAd() {
  co_await WaitForSeconds(INTERSTITIAL_DELAY);
  Ad::Instance()->RequestInterstitial();
}

void BoardManager::RequestRewardVideo() {
  if (textTotalRotate) textTotalRotate->text = "Ad";
  if (buttonRotate) buttonRotate->interactable = false;
  Ad& ad = *Ad::Instance();
  // Forgets the last failure; otherwise ShowRotateRewardAd would show its dialog while the new
  // request is still loading.
  ad.adLoadFailedType = 0;
  // The video may answer after this screen has gone; then nothing happens.
  ObjectRef self(gameObject);
  auto failed = [this, self](const AdError& error) {
    if (self) RewardVideoFailedToLoad(error);
  };
  ad.RequestRewardAdVideo([this, self] { if (self) RewardVideoLoaded(); },
                          [this, self](const AdReward& reward) { if (self) RewardVideoRewarded(reward); },
                          failed, failed, [this, self] { if (self) RewardVideoClosed(); }, nullptr);
}

// False means the stock is above zero and nothing was done. True covers the failure dialog, the
// video, and a video that is not loaded yet, where nothing visible happens.
bool BoardManager::ShowRotateRewardAd() {
  Ad& ad = *Ad::Instance();
  if (ad.GetRewardAmount() > 0) return false;
  if (ad.adLoadFailedType != 0) {
    ShowAdFailedDialog(ad.adLoadFailedType == 1);
    return true;
  }
  if (ad.rewardedAd && ad.rewardedAd->IsLoaded()) {
    isPaused = true;  // no moves while the video plays
    if (buttonRotate) buttonRotate->interactable = false;
    ad.ShowRewardAdVideo(ad.rewardedAd);
  }
  return true;
}

void BoardManager::ShowAdFailedDialog(bool isNetworkFailure) {
  ObjectRef self(gameObject);
  Alert::Show(isNetworkFailure ? "No Internet" : "Ooops!",
              isNetworkFailure ? "Please check your internet connection!"
                               : "Unable to load Ad please try again after sometime!",
              1,
              [this, self](bool isPause) {
                if (self) PauseGame(isPause);
              },
              {{"Retry",
                [this, self] {
                  if (self) RequestRewardVideo();
                }},
               {"Cancel", nullptr}});
}

void BoardManager::WakeRotateButton() {
  // An advert answering after the game has ended leaves the button inert.
  if (!buttonRotate || isGameOver) return;
  buttonRotate->gameObject->SetActive(true);
  buttonRotate->interactable = true;
}

void BoardManager::RewardVideoLoaded() { WakeRotateButton(); }

void BoardManager::RewardVideoRewarded(const AdReward& reward) {
  Ad& ad = *Ad::Instance();
  ad.isRewarded = true;
  WakeRotateButton();
  isPaused = false;
  // The network's amount; none (0) leaves it to the game's own, and a
  // nonsensical one is taken as none.
  int before = ad.GetRewardAmount();
  // The range is tested before the cast: 1000 passes, while 0 and 1500 are both sent as 0. The
  // stock is read back afterwards, so going from 2 to 5 emits a total of 5 and a change of 3.
  ad.AddRewardAmount(reward.amount >= 1 && reward.amount <= MAX_REWARD ? int(reward.amount) : 0);
  if (textTotalRotate) textTotalRotate->text = std::to_string(ad.GetRewardAmount());
  events.rotationsChanged.Emit(RotationsChanged{ad.GetRewardAmount(), ad.GetRewardAmount() - before});
  HoldRotateWhileNothingTurns();
}

void BoardManager::RewardVideoFailedToLoad(const AdError& error) {
  Ad::Instance()->adLoadFailedType = error.message == "Network Error" ? 1 : 2;
  Engine::Current().GetLog().Info("Reward Ad Failed Error: " + error.message);
  if (textTotalRotate) textTotalRotate->text = "";
  // The button wakes after a failure too, since the recorded type makes ShowRotateRewardAd offer
  // Retry.
  WakeRotateButton();
}

void BoardManager::RewardVideoClosed() {
  Ad& ad = *Ad::Instance();
  // Closed without a reward, the game resumes and another video is requested. After a reward
  // RewardVideoRewarded has already resumed it, so only the flag is reset for the next video.
  if (!ad.isRewarded) {
    isPaused = false;
    RequestRewardVideo();
  }
  ad.isRewarded = false;
}
