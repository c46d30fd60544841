#pragma once
#include <cstdint>

#include "platform/ui.h"

// Sizes the interface to the screen: by its width on a screen narrower than
// the reference layout, by its height on a wider one, so that the whole
// reference layout is always on screen. Runs when the scene starts and again
// whenever the screen changes.
class ScalerFitter : public ComponentOf<ScalerFitter> {
 public:
  CanvasScaler* scaler = nullptr;  // non-owning; the scene's interface scaler

  // At creation rather than at the scene's start, so that everything laid out
  // to the screen sees the final scale.
  void Awake() override { ChangeScaler(); }
  void Update() override;
  void ChangeScaler();
  void RemapReferences(const CloneMap& map) override { scaler = map.Remap(scaler); }
  // -1 for an argument means the screen's own value. A screen whose longer
  // side is under 800 pixels is never a tablet; otherwise a diagonal of 6.5
  // inches or more is. Reported, not used for the scale: a tall phone of
  // 6.7 inches counts as a tablet.
  static bool IsTablet(int width = -1, int height = -1, float dpi = -1);

 private:
  uint64_t fittedFor = 0;  // the screen version the scale was chosen for
};
