#pragma once
#include "platform/component.h"

// Stretches the picture on its object to span the camera's view along the
// view's longer side, keeping the picture's proportions, once at creation.
class FullScreen : public ComponentOf<FullScreen> {
 public:
  void Awake() override;
};
