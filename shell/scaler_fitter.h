#pragma once
#include "platform/ui.h"

// Sizes the interface by the screen's width on phones and by its height on
// tablets, once when the scene starts.
class ScalerFitter : public ComponentOf<ScalerFitter> {
 public:
  CanvasScaler* scaler = nullptr;  // non-owning; the scene's interface scaler

  void Start() override { ChangeScaler(); }
  void ChangeScaler();
  // -1 for an argument means the screen's own value. A screen whose longer
  // side is under 800 pixels is never a tablet; otherwise a diagonal of 6.5
  // inches or more is.
  static bool IsTablet(int width = -1, int height = -1, float dpi = -1);
};
