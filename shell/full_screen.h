#pragma once
#include <cstdint>

#include "platform/component.h"
#include "platform/math.h"

// Scales the picture on its object so that it covers the camera's whole view,
// keeping the picture's proportions (it may overhang in one direction). Fits
// once at creation and again whenever the screen or its parent's scale changes.
class FullScreen : public ComponentOf<FullScreen> {
 public:
  void Awake() override { Fit(); }
  void Update() override;
  void Fit();

 private:
  Vec3 unfittedScale{1, 1, 1};  // the local scale before the first fit
  bool hasUnfittedScale = false;
  uint64_t fittedFor = 0;  // the screen version of the last fit
  Vec3 fittedParentScale;   // the parent's world scale at the last fit
};
