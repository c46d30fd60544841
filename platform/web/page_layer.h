#pragma once
#include <cstdint>
#include <vector>

#include "platform/sdl/region_layer.h"

// The page's region layer (page_layer.js): a small canvas laid over the
// game's, given the pixels of the box that changed. The box grows to edges on
// whole CSS pixels, so that the browser lays each of its pixels exactly over
// one of the canvas's; a box that covers much of the screen is refused, and
// the frame is presented whole.
class PageLayer : public RegionLayer {
 public:
  PageLayer() = default;
  ~PageLayer() override { Hide(); }
  PageLayer(const PageLayer&) = delete;
  PageLayer& operator=(const PageLayer&) = delete;

  bool Show(SDL_Renderer* renderer, const PixelBox& box) override;
  void Hide() override;

 private:
  std::vector<uint8_t> pixels;
  bool isShown = false;
};
