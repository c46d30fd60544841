#pragma once
#include "platform/component.h"
#include "platform/math.h"

// Keeps a control at least a fingertip wide and high on the screen, whatever
// the interface's scale: its rectangle, and with it its picture and the area
// that takes a tap, grows about its centre from the size it was made with;
// its words keep their size. A scale under 1 on the way to the screen is
// taken for a motion under way (a panel opening from 0) and counts as 1, so a
// panel opens already fitted and its controls keep their sizes as it grows.
class TouchSize : public ComponentOf<TouchSize> {
 public:
  float leastOwnScale = 1;  // the smallest scale the control's own motion (a pulse) takes it to
  void Awake() override { Fit(); }
  void Update() override { Fit(); }
  void Fit();

 private:
  Vec2 madeSize;
  bool hasMadeSize = false;
};
