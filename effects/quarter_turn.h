#pragma once
#include <vector>

#include "effects/effect_timer.h"
#include "platform/component.h"
#include "platform/math.h"

// Shows a block that has just been turned as the old one swinging a quarter
// turn clockwise into it: its squares start a quarter turn back and swing
// round the block's middle onto their places. Only the drawing moves; once
// the turn is over (or the block is picked up) every square is exactly
// where the template puts it.
class QuarterTurn : public ComponentOf<QuarterTurn> {
 public:
  EffectTimer timer{0.16f};
  void Play();
  void Update() override;

 private:
  void Place(float turned);  // turned: 1 a quarter turn back, 0 home
  void Finish();
  std::vector<Vec3> homes;  // each child's place, in child order
  SceneObject* startParent = nullptr;  // non-owning; only compared
};
