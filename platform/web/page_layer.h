#pragma once
#include <cstdint>
#include <vector>

#include "platform/sdl/region_layer.h"

// The page's region layer (page_layer.js): a small canvas laid over the
// game's, given the pixels of the box that changed. The box grows to edges on
// whole CSS pixels, so that the browser lays each of its pixels exactly over
// one of the canvas's; a box that covers much of the screen is refused, and
// the frame is presented whole. The pixels are read a moment after the frame
// was painted, once the browser's GPU work for it is done: read at once, the
// read would hold the page's main thread until then.
class PageLayer : public RegionLayer {
 public:
  PageLayer() = default;
  ~PageLayer() override { Hide(); }
  PageLayer(const PageLayer&) = delete;
  PageLayer& operator=(const PageLayer&) = delete;

  bool Show(SDL_Renderer* renderer, const PixelBox& box) override;
  void Hide() override;

 private:
  static void ReadWhenPainted(void* layer);
  // Reads the waiting box from the renderer's target, which is still the
  // picture the box was painted in (a whole frame since would have hidden it).
  void Read();

  SDL_Renderer* renderer = nullptr;  // non-owning; set while a box waits
  PixelBox waiting;        // the box to show once it is read
  double cssX = 1, cssY = 1;  // CSS pixels per output pixel
  long readTimer = 0;      // the browser's timeout id, 0 when none is set
  std::vector<uint8_t> pixels;
  bool isShown = false;
};
