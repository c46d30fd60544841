#include "effects/holder_pop.h"

#include "platform/media.h"
#include "platform/tween.h"

void HolderPop::Update() {
  auto* animator = gameObject->GetComponent<Animator>();
  bool isOn = animator && animator->GetBool("Anim");
  if (isOn && !wasOn) {
    // The holder, not its block, scales: a block picked up meanwhile keeps its own size.
    gameObject->localScale = {startScale, startScale, 1};
    Tween::Scale(gameObject, {1, 1, 1}, seconds);
  }
  wasOn = isOn;
}
