#pragma once
#include <string>

#include "platform/component.h"

// Counts a number label up from 0 to each number written into it, so that a
// final score arrives as a moment of its own; the label ends on the number
// written. Text that is not a whole number is shown as it is.
class CountUp : public ComponentOf<CountUp> {
 public:
  float delay = 0.5f;   // seconds from the writing to the count's start
  float seconds = 1.2f;  // of counting
  // The count shows no less than this: a best beaten by a score counted the
  // same way holds until the score passes it, then rises with it.
  int floor = 0;

  // What the label shows `elapsed` seconds into the count: 0 at its start,
  // fast at first and slowing to `target` at its end.
  static int ValueAt(int target, float elapsed, float seconds);
  void Update() override;

 private:
  std::string shown;  // the text this component wrote last
  int target = 0;
  double startsAt = 0;
  bool isCounting = false;
};
