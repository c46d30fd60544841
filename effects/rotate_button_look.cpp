/*
 * Redraws the rotate button on each update from the state readState returns: glowing while
 * rotation is on, offering a video once the reward is spent, or dimmed when there is none to
 * offer. TellChanges then shows the one-time hint and draws the pulse that TellGained starts.
 */
#include "effects/rotate_button_look.h"

#include <cmath>

#include "platform/engine.h"
#include "shell/store_keys.h"
#include "shell/toast.h"

namespace {
constexpr Color32 ACTIVE_FACE{58, 150, 250, 255};
constexpr Color32 OFFER_FACE{236, 140, 30, 255};
constexpr Color32 COUNT_COLOR{255, 206, 84, 255};
constexpr Color32 BADGE_TEXT{70, 40, 0, 255};
constexpr float COUNT_X = 40, BADGE_COUNT_X = 58;
constexpr uint8_t DIMMED_ALPHA = 110;
constexpr float TOAST_SECONDS = 3, PULSE_SECONDS = 0.6f, PULSE_GROWTH = 0.2f;
}  // namespace

void RotateButtonLook::Update() {
  std::optional<State> state = readState ? readState() : std::nullopt;
  // When a required part is missing the look stays as it was, and TellChanges is skipped too, so
  // wasRotate keeps its old value.
  if (!state || !face || !glow || !videoBadge || !count || !playSign || !offlineLabel) return;
  // isActive and isSpent cannot both hold, since they need opposite values of isRotate; at game
  // over both are false.
  bool isActive = state->isRotate && !state->isGameOver;
  bool isSpent = !state->isRotate && !state->isGameOver && state->isRewardSpent;
  // No video could load: the badge stays, for what the button would offer,
  // but nothing promises a video.
  isDimmed = isSpent && count->text.empty();
  bool isOffer = isSpent && !isDimmed;
  face->SetActive(isActive || isOffer);
  if (auto* image = face->GetComponent<Image>()) image->color = isActive ? ACTIVE_FACE : OFFER_FACE;
  glow->SetActive(isActive);
  if (isActive) {
    // The scale swings between 1.00 and 1.16, about once a second.
    float pulse = 1.08f + 0.08f * std::sin(float(Engine::Current().Time()) * 6.f);
    glow->localScale = {pulse, pulse, 1};
    // The glow moves while the player picks a block to turn: ambient frames.
    Engine::Current().WakeWithin(Engine::Current().AmbientFrameSeconds());
  }
  videoBadge->SetActive(isSpent);
  count->color = isSpent ? BADGE_TEXT : COUNT_COLOR;
  // The badge is its own backing; the rim is for the count over the button.
  count->outlineColor.a = isSpent ? 0 : 255;
  count->gameObject->localPosition.x = isSpent ? BADGE_COUNT_X : COUNT_X;
  offlineLabel->gameObject->SetActive(isDimmed);
  playSign->gameObject->SetActive(!isDimmed);
  // Alpha is written in both cases, so full opacity returns when the dimming ends.
  uint8_t alpha = isDimmed ? DIMMED_ALPHA : 255;
  for (Image* image : {gameObject->GetComponent<Image>(), videoBadge->GetComponent<Image>()})
    if (image) image->color.a = alpha;
  offlineLabel->color.a = alpha;
  if (arrow) arrow->color.a = alpha;
  TellChanges(state->isRotate);
}

std::string RotateButtonLook::GainedMessage(int gained) {
  return "+" + std::to_string(gained) + (gained == 1 ? " rotation" : " rotations");
}

// Only the pulse's start time is kept here; later updates draw it.
void RotateButtonLook::TellGained(int gained) {
  Toast::ShowMessage(GainedMessage(gained), Toast::Position::bottom, TOAST_SECONDS);
  pulseStartedAt = Engine::Current().Time();
}

void RotateButtonLook::TellChanges(bool isRotate) {
  double now = Engine::Current().Time();
  Store& store = Engine::Current().GetStore();
  // wasRotate picks out the update on which rotation turns on, and the stored mark keeps the hint
  // from showing again.
  if (isRotate && !wasRotate && store.GetInt(StoreKeys::IS_ROTATE_HINT_SHOWN, 0) == 0) {
    Toast::ShowMessage(ROTATE_HINT, Toast::Position::bottom, TOAST_SECONDS);
    store.SetInt(StoreKeys::IS_ROTATE_HINT_SHOWN, 1);
  }
  wasRotate = isRotate;
  // A negative start time counts as a finished pulse. Otherwise the button grows to 1.2 at 0.3 s
  // and is back to 1 at 0.6 s.
  float t = pulseStartedAt < 0 ? 1 : float(now - pulseStartedAt) / PULSE_SECONDS;
  float scale = t < 1 ? 1 + PULSE_GROWTH * std::sin(3.14159265f * t) : 1;
  gameObject->localScale = {scale, scale, 1};
  if (t < 1) Engine::Current().WakeWithin(0);
}
