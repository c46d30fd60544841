#pragma once
#include "platform/component.h"

// Shows the "+N" label of a clear for a moment each time its animator's
// "Start" trigger fires: it rises and fades out.
class ScorePopup : public ComponentOf<ScorePopup> {
 public:
  float seconds = 1.2f;
  float baseY = -360;  // where it starts, in its parent's units
  float rise = 220;    // interface units
  void Update() override;
};
