#pragma once
#include <utility>
#include <vector>

#include "platform/clients/haptics.h"
#include "platform/json.h"

// A motor that keeps the patterns it is asked to play, in order, for scripts
// and tests.
class HapticsRecorder : public Haptics {
 public:
  void Vibrate(const std::vector<int>& pattern) override { patterns.push_back(pattern); }
  bool CanVibrate() const override { return true; }
  // The patterns since the last call, each an array of milliseconds.
  Json TakePatterns() { return Json(std::exchange(patterns, {})); }

 private:
  std::vector<std::vector<int>> patterns;
};
