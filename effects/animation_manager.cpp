#include "effects/animation_manager.h"

#include "board/board_manager.h"
#include "shell/audio_manager.h"

void AnimationManager::PlayClip(const AudioClip* clip) {
  if (!AudioManager::isSFX || !audioSource || !clip) return;
  audioSource->clip = clip;
  audioSource->Play();
}

Button* AnimationManager::ContinueButton() const {
  return textTapToContinue ? textTapToContinue->gameObject->GetComponentInParent<Button>() : nullptr;
}

void AnimationManager::PlayHighScore() {
  if (highScore) highScore->SetActive(true);
  PlayClip(clipHighScore);
}

Routine AnimationManager::SlideDownOutOfMove() {
  PlayClip(clipOutOfMove);
  co_await WaitForSeconds(0.5);
  if (panelOutOfMove) panelOutOfMove->SetActive(true);
  if (Button* button = ContinueButton()) button->interactable = true;
}

void AnimationManager::SlideUpOutOfMove(std::function<void()> callback) {
  if (Button* button = ContinueButton()) button->interactable = false;
  if (panelOutOfMove) panelOutOfMove->SetActive(false);
  if (SceneObject* panel = BoardManager::Instance()->gameOverPanel) panel->SetActive(true);
  callback();
}
