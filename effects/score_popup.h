#pragma once
#include <functional>

#include "platform/component.h"

// Shows the "+N" label of a clear for a moment each time its animator's
// "Start" trigger fires: it rises and fades out. The tutorial's clears score
// nothing, so there it says a word of praise instead of points.
class ScorePopup : public ComponentOf<ScorePopup> {
 public:
  // For the tutorial's first, second and third clear.
  static constexpr const char* PRAISES[] = {"Nice!", "Great!", "Perfect!"};
  float seconds = 1.2f;
  float baseY = -360;  // where it starts, in its parent's units
  float rise = 220;    // interface units
  // True while a clear earns praise instead of points (in the tutorial); empty for never.
  std::function<bool()> isPraising;
  // Shows "+points" from its start; in the tutorial Update puts the praise in.
  void Show(int points);
  void Update() override;

 private:
  double praisedAt = -1;  // the trigger time the praise was given for
  int praiseCount = 0;
};
