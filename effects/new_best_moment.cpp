#include "effects/new_best_moment.h"

#include "platform/media.h"
#include "shell/audio_manager.h"

namespace {
constexpr float GROW_SECONDS = 0.25f;
}  // namespace

void NewBestMoment::Begin(int score, int best) {
  bestToPass = best;
  // A saved game at the best has most likely set it itself: it had its moment.
  isDue = best > 0 && score < best;
}

void NewBestMoment::ScoreChanged(int score) {
  if (!isDue || score <= bestToPass || !ribbon) return;
  isDue = false;
  ribbon->SetActive(true);
  ribbon->localScale = {0, 0, 0};
  if (auto* player = gameObject->GetComponent<AudioSource>(); player && clip && AudioManager::isSFX) {
    player->clip = clip;
    player->Play();
  }
  SceneObject* shown = ribbon;
  motion = Tween::Scale(shown, {1, 1, 1}, GROW_SECONDS).OnComplete([this, shown] {
    // The motion dies with its target, and the target with this component's scene.
    motion = Tween::Scale(shown, {0, 0, 0}, GROW_SECONDS)
                 .Delay(SHOW_SECONDS - 2 * GROW_SECONDS)
                 .OnComplete([shown] { shown->SetActive(false); })
                 .Play();
  }).Play();
}

void NewBestMoment::Hide() {
  motion.Cancel();
  if (ribbon) ribbon->SetActive(false);
}

bool NewBestMoment::IsShowing() const { return ribbon && ribbon->ActiveSelf(); }
