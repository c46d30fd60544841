#pragma once
#include "platform/sdl/repaint_plan.h"

struct SDL_Renderer;

// Where a frame that changed only part of the picture can be shown without
// presenting the whole output. A browser reads a page's canvas back whole at
// every present; a small layer laid over the canvas costs a fraction of that.
class RegionLayer {
 public:
  virtual ~RegionLayer() = default;
  // Shows `box` of the picture, which is in the renderer's current target,
  // over the output's last present; every pixel that differs from that present
  // lies inside `box`. False when it cannot: the frame is then presented whole.
  virtual bool Show(SDL_Renderer* renderer, const PixelBox& box) = 0;
  // The output shows the whole picture again; the layer shows nothing.
  virtual void Hide() = 0;
};
