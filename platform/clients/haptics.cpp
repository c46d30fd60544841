/*
 * Provides haptics that drop every pattern and report that the device cannot vibrate.
 */
#include "platform/clients/haptics.h"

namespace {
class NoHaptics : public Haptics {
 public:
  void Vibrate(const std::vector<int>&) override {}
  bool CanVibrate() const override { return false; }
};
}  // namespace

std::shared_ptr<Haptics> MakeNoHaptics() { return std::make_shared<NoHaptics>(); }
