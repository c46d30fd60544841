/*
 * Moves the end-of-game panels in and out. SlideDownOutOfMove brings in the content, then the
 * label, and enables the continue button last. SlideUpOutOfMove sends both away and leads to
 * RevealGameOver, which raises the game-over content and opens the entries of gameOverConfig;
 * SlideUpGameOver closes that same list. The list routines start all their tweens at once,
 * staggered by delay, and then wait a computed time instead of tracking the tweens.
 */
#include <utility>

#include "effects/animation_manager.h"

namespace {
constexpr float SLIDE_SECONDS = 0.5f;
constexpr float LABEL_RISE_DELAY = 0.5f;

TweenBuilder Slide(SceneObject* element, Axis axis, float to, float duration) {
  return axis == Axis::Vertical ? Tween::AnchorY(element, to, duration) : Tween::AnchorX(element, to, duration);
}

// How long a list of slides takes, judged by the entry that runs last (null
// for an empty list).
double SlideWait(const AnimationConfig* last, float settle) {
  // With the default duration and delay of 0.5 and a settle time of 0.3, the wait is 1.3 seconds.
  return last ? double(last->duration) + last->delay + settle : settle;
}
}  // namespace

// The button is found through the label, so without a label there is no button to switch.
Button* AnimationManager::ContinueButton() const {
  SceneObject* holder = textTapToContinue ? textTapToContinue->gameObject->Parent() : nullptr;
  return holder ? holder->GetComponent<Button>() : nullptr;
}

void AnimationManager::SetContinueInteractable(bool interactable) {
  if (Button* button = ContinueButton()) button->interactable = interactable;
}

Routine AnimationManager::OpenAnimation(std::vector<AnimationConfig>& config, std::function<void()> callback) {
  Engine::Current().GetLog().Info("Open Animation " + std::to_string(config.size()));
  const float offset = float(offsetAnimation), settle = offsetAnimationDuration;
  for (const AnimationConfig& e : config) {
    if (!e.gameObject) continue;
    e.gameObject->SetActive(true);
    SceneObject* element = e.gameObject;
    // From -500 to 100 with an offset of 200, the element travels to 300 and then settles at 100.
    // The entry is copied into the callback, so the second step does not depend on the list.
    Slide(element, e.axis, OpenOvershoot(e, offset), e.duration)
        .Delay(e.delay)
        .OnComplete([element, e, settle] { Slide(element, e.axis, e.PositionTo, settle); });
  }
  // The last entry must also be the last to finish, or the callback runs while others still move.
  // An entry without an object counts here although it was skipped above.
  co_await WaitForSeconds(SlideWait(config.empty() ? nullptr : &config.back(), settle));
  callback();
}

Routine AnimationManager::CloseAnimation(std::vector<AnimationConfig>& config, std::function<void()> callback) {
  // Closing in reverse with the outer delays exchanged starts with the element
  // that opened last; the exchange stays in the shared entries.
  if (!config.empty()) std::swap(config.front().delay, config.back().delay);
  const float offset = float(offsetAnimation), settle = offsetAnimationDuration;
  // Delays, not loop order, decide who moves first: 0, 0.2 and 0.4 become 0.4, 0.2 and 0, so the
  // last element starts at once.
  for (auto it = config.rbegin(); it != config.rend(); ++it) {
    const AnimationConfig& e = *it;
    if (e.axis == Axis::Vertical) Engine::Current().GetLog().Info("Vertical");
    if (!e.gameObject) continue;
    SceneObject* element = e.gameObject;
    Slide(element, e.axis, CloseBackAway(e, offset), settle)
        .Delay(e.delay)
        .OnComplete([element, e] { Slide(element, e.axis, e.PositionFrom, e.duration); });
  }
  // After the exchange the front entry holds the delay of the former last one, so the wait is
  // judged by it.
  co_await WaitForSeconds(SlideWait(config.empty() ? nullptr : &config.front(), settle));
  callback();
}

Routine AnimationManager::SlideDownOutOfMove() {
  PlayClip(clipOutOfMove);
  co_await WaitForSeconds(SLIDE_SECONDS);
  if (!panelOutOfMove) co_return;
  panelOutOfMove->SetActive(true);
  // Stays off until the innermost callback below, when the label has settled.
  SetContinueInteractable(false);
  SceneObject* content = panelOutOfMove->Child(0);
  if (!content) co_return;
  const float offset = float(offsetAnimation), settle = offsetAnimationDuration;
  // With outOfMovePos 0 and an offset of 200, the content goes to -200 and returns to 0. The label
  // mirrors this, passing its place by 200 upwards first.
  Tween::AnchorY(content, outOfMovePos - offset, SLIDE_SECONDS).OnComplete(Later([this, content, offset, settle] {
    Tween::AnchorY(content, float(outOfMovePos), settle);
    if (!textTapToContinue) return;
    SceneObject* label = textTapToContinue->gameObject;
    Tween::AnchorY(label, tapToContinuePos + offset, SLIDE_SECONDS)
        .Delay(LABEL_RISE_DELAY)
        .OnComplete(Later([this, label, settle] {
          Tween::AnchorY(label, float(tapToContinuePos), settle).OnComplete(Later([this] {
            SetContinueInteractable(true);
            // Has to come before the next call, which returns at once while the flag is false.
            flag = true;
            AnimateTapToContinue();
          }));
        }));
  }));
}

void AnimationManager::SlideUpOutOfMove(std::function<void()> callback) {
  flag = false;
  SetContinueInteractable(false);
  const float offset = float(offsetAnimation), settle = offsetAnimationDuration;
  if (textTapToContinue) {
    SceneObject* label = textTapToContinue->gameObject;
    // Captures the label and a copy of the exit position but not the manager, so it needs no
    // Later.
    Tween::AnchorY(label, tapToContinuePos + offset, settle).OnComplete([label, exitY = labelExitY] {
      Tween::AnchorY(label, exitY, SLIDE_SECONDS);
    });
  }
  SceneObject* content = panelOutOfMove ? panelOutOfMove->Child(0) : nullptr;
  // With no content to wait for, the game-over panel follows at once and the callback is still
  // passed on.
  if (!content) {
    RevealGameOver(std::move(callback));
    return;
  }
  Tween::AnchorY(content, outOfMovePos - offset, settle)
      .OnComplete(Later([this, content, callback = std::move(callback)]() mutable {
        Tween::AnchorY(content, contentExitY, SLIDE_SECONDS).OnComplete(Later([this, callback]() mutable {
          RevealGameOver(std::move(callback));
        }));
      }));
}

void AnimationManager::RevealGameOver(std::function<void()> callback) {
  if (panelOutOfMove) panelOutOfMove->SetActive(false);
  SceneObject* panel = gameOverPanel;
  if (panel) panel->SetActive(true);
  SceneObject* content = panel ? panel->Child(0) : nullptr;
  // Runs when the content has risen, or immediately when there is none, so the list opens either
  // way.
  auto open = Later([this, callback = std::move(callback)] { StartRoutine(OpenAnimation(gameOverConfig, callback)); });
  if (content)
    Tween::Anchor(content, {0, 0}, SLIDE_SECONDS).OnComplete(std::move(open));
  else
    open();
}

// Nothing here deactivates gameOverPanel; the callback runs with that left as it was.
void AnimationManager::SlideUpGameOver(std::function<void()> callback) {
  StartRoutine(CloseAnimation(gameOverConfig, std::move(callback)));
}
