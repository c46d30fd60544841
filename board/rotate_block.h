#pragma once
#include "platform/component.h"

// The rotate button's action: spend one rotation to enter rotate mode.
class RotateBlock : public ComponentOf<RotateBlock> {
 public:
  void StartRotating();
};
