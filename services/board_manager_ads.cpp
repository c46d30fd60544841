#include "board/board_manager.h"
#include "services/ad.h"

// FIXME: no advertising network is connected yet: a rewarded video is asked
// for but never arrives, so the rotate button stays in its loading state.
void BoardManager::InitAd() {
  if (Ad::Instance()->GetRewardAmount() <= 0) RequestRewardVideo();
}

void BoardManager::RequestRewardVideo() {
  if (textTotalRotate) textTotalRotate->text = "Ad";
  if (buttonRotate) buttonRotate->interactable = false;
  Ad::Instance()->adLoadFailedType = 0;
}

bool BoardManager::ShowRotateRewardAd() { return Ad::Instance()->GetRewardAmount() <= 0; }
