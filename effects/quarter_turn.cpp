#include "effects/quarter_turn.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/tween.h"

void QuarterTurn::Play() {
  homes.clear();
  for (auto& child : gameObject->Children()) homes.push_back(child->localPosition);
  startParent = gameObject->Parent();
  timer.Start();
  Place(1);
}

void QuarterTurn::Update() {
  if (!timer.IsRunning()) return;
  // A block picked up mid-turn is aimed by its squares: it must be whole at once.
  if (!timer.Advance() || gameObject->Parent() != startParent) {
    Finish();
    return;
  }
  Place(1 - Tweens::Ease(timer.Progress()));
}

void QuarterTurn::Place(float turned) {
  // Counter-clockwise by `turned` of a quarter, so the swing home is clockwise.
  float angle = turned * 1.5707963f, c = std::cos(angle), s = std::sin(angle);
  size_t i = 0;
  for (auto& child : gameObject->Children()) {
    if (i == homes.size()) break;
    Vec3 home = homes[i++];
    // The rotate sign stays at its corner.
    if (child->Name() == "RotateButton") continue;
    child->localPosition = {home.x * c - home.y * s, home.x * s + home.y * c, home.z};
  }
}

void QuarterTurn::Finish() {
  Place(0);
  timer.Stop();
}
