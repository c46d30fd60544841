#pragma once
#include <memory>
#include <vector>

// The device's vibration motor. A pattern alternates on and off times in
// milliseconds, beginning with on. Main thread only; a call returns at once.
class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Vibrate(const std::vector<int>& pattern) = 0;
  // Whether a pattern makes the device buzz at all; where it cannot, the
  // settings offer no switch for it.
  virtual bool CanVibrate() const = 0;
};

// A machine without a motor (a desktop): every pattern is dropped.
std::shared_ptr<Haptics> MakeNoHaptics();
