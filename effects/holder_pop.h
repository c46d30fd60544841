#pragma once
#include "platform/component.h"

// Pops the holder in when its animator's "Anim" turns on, as a new set is dealt.
class HolderPop : public ComponentOf<HolderPop> {
 public:
  float seconds = 0.25f;
  float startScale = 0.75f;
  void Update() override;

 private:
  bool wasOn = false;
};
