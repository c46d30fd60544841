#pragma once
#include "platform/component.h"

// Carries one line-clear particle along its line; the copy removes itself.
class DestroyAnimation : public ComponentOf<DestroyAnimation> {
 public:
  // Travels to endPos in 1 s, rests there 3 s, then its object is destroyed.
  void Play(Vec3 endPos);
};
