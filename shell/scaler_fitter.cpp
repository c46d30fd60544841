/*
 * Chooses the canvas's width-or-height match anew when the screen version changes and lays the
 * canvas out with it; a separate check judges tablets by pixels and density.
 */
#include "shell/scaler_fitter.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/screen_fit.h"

void ScalerFitter::Update() {
  if (fittedFor != Engine::Current().ScreenVersion()) ChangeScaler();
}

void ScalerFitter::ChangeScaler() {
  Engine& engine = Engine::Current();
  fittedFor = engine.ScreenVersion();
  if (!scaler) return;
  const DeviceInfo& screen = engine.Device();
  scaler->matchWidthOrHeight = MatchByShape({float(screen.width), float(screen.height)}, scaler->referenceResolution);
  scaler->LayOut();
}

bool ScalerFitter::IsTablet(int width, int height, float dpi) {
  const DeviceInfo& screen = Engine::Current().Device();
  if (width == -1) width = screen.width;
  if (height == -1) height = screen.height;
  if (dpi == -1) dpi = screen.dpi;
  if (std::max(width, height) < 800) return false;
  float h = float(height) / dpi, w = float(width) / dpi;
  // 1080 by 2340 pixels at 400 dpi is 2.7 by 5.85 inches, a diagonal of about 6.4, so not a
  // tablet.
  return std::sqrt(h * h + w * w) >= 6.5f;
}
