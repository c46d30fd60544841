#include "platform/web/page_layer.h"

#include <SDL.h>
#include <emscripten.h>

#include <cmath>
#include <cstdlib>

namespace {
// How far an edge may move out to fall on a whole CSS pixel (a device pixel
// ratio of 1.75 needs 7 pixels, one of 3 needs 3).
constexpr int FARTHEST_SHIFT = 8;
// A layer over more of the screen than this costs about what a whole present does.
constexpr int LARGEST_SHARE = 4;

// The edge at or beyond `edge`, stepping by `step` no further than `limit`,
// that comes nearest to a whole CSS pixel. (A canvas whose backing store was
// rounded to whole pixels may have none exactly on one.)
int NearWholeCssEdge(int edge, int step, int limit, double cssPerPixel) {
  int best = edge;
  double bestMiss = 1;
  for (int at = edge; std::abs(at - edge) <= FARTHEST_SHIFT && (step < 0 ? at >= limit : at <= limit); at += step) {
    double css = at * cssPerPixel;
    double miss = std::fabs(css - std::round(css));
    if (miss < bestMiss - 1e-9) best = at, bestMiss = miss;
  }
  return best;
}
}  // namespace

bool PageLayer::Show(SDL_Renderer* renderer, const PixelBox& box) {
  int outputW = 0, outputH = 0, windowW = 0, windowH = 0;
  SDL_GetRendererOutputSize(renderer, &outputW, &outputH);
  SDL_GetWindowSize(SDL_RenderGetWindow(renderer), &windowW, &windowH);
  if (outputW <= 0 || outputH <= 0 || box.IsEmpty()) return false;
  double cssX = double(windowW) / outputW, cssY = double(windowH) / outputH;
  PixelBox placed{NearWholeCssEdge(box.x0, -1, 0, cssX), NearWholeCssEdge(box.y0, -1, 0, cssY),
                  NearWholeCssEdge(box.x1, 1, outputW, cssX), NearWholeCssEdge(box.y1, 1, outputH, cssY)};
  int width = placed.x1 - placed.x0, height = placed.y1 - placed.y0;
  if (width * height * LARGEST_SHARE > outputW * outputH) return false;
  pixels.resize(size_t(width) * size_t(height) * 4);
  SDL_Rect rect{placed.x0, placed.y0, width, height};
  if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0) return false;
  EM_ASM({ Module.tessaruneLayer.show($0, $1, $2, $3, $4, $5, $6); }, pixels.data(), width, height, placed.x0 * cssX,
         placed.y0 * cssY, width * cssX, height * cssY);
  isShown = true;
  return true;
}

void PageLayer::Hide() {
  if (!isShown) return;
  isShown = false;
  EM_ASM({ Module.tessaruneLayer.hide(); });
}
