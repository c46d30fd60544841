/*
 * Runs the popup from the animator's trigger time alone: Show sets the text and fires "Start", and
 * Update works out height and opacity from the seconds since.
 */
#include "effects/score_popup.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/engine.h"
#include "platform/media.h"
#include "platform/ui.h"

void ScorePopup::Show(int points) {
  auto* label = gameObject->GetComponent<Text>();
  auto* animator = gameObject->GetComponent<Animator>();
  if (!label || !animator) return;
  label->text = "+" + std::to_string(points);
  gameObject->localPosition = {0, baseY, 0};
  animator->SetTrigger("Start");
}

void ScorePopup::Update() {
  auto* animator = gameObject->GetComponent<Animator>();
  auto* label = gameObject->GetComponent<Text>();
  if (!animator || !label) return;
  double started = animator->LastTriggerTime("Start");
  double elapsed = Engine::Current().Time() - started;
  if (started < 0 || elapsed > seconds) {
    label->color.a = 0;
    return;
  }
  // Comparing trigger times gives one praise per trigger, not one per frame; a fourth clear wraps
  // round to "Nice!".
  if (isPraising && isPraising() && praisedAt != started) {
    praisedAt = started;
    label->text = PRAISES[praiseCount++ % std::size(PRAISES)];
  }
  float t = float(elapsed / seconds);
  gameObject->localPosition.y = baseY + rise * t;
  // Opaque for the first third, then fading: t = 2/3 gives about half, t = 1 gives 0.
  label->color.a = static_cast<uint8_t>(255 * std::clamp(1.5f - 1.5f * t, 0.f, 1.f));
}
