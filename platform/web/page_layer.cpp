#include "platform/web/page_layer.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {
// How far an edge may move out to fall on a whole CSS pixel (a device pixel
// ratio of 1.75 needs 7 pixels, one of 3 needs 3).
constexpr int FARTHEST_SHIFT = 8;
// A layer over more of the screen than this costs about what a whole present does.
constexpr int LARGEST_SHARE = 4;
// Milliseconds after painting when the pixels are read: well within an ambient frame.
constexpr double READ_AFTER = 10;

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

bool PageLayer::Show(SDL_Renderer* target, const PixelBox& box) {
  int outputW = 0, outputH = 0, windowW = 0, windowH = 0;
  SDL_GetRendererOutputSize(target, &outputW, &outputH);
  SDL_GetWindowSize(SDL_RenderGetWindow(target), &windowW, &windowH);
  if (outputW <= 0 || outputH <= 0 || box.IsEmpty()) return false;
  cssX = double(windowW) / outputW, cssY = double(windowH) / outputH;
  PixelBox placed{NearWholeCssEdge(box.x0, -1, 0, cssX), NearWholeCssEdge(box.y0, -1, 0, cssY),
                  NearWholeCssEdge(box.x1, 1, outputW, cssX), NearWholeCssEdge(box.y1, 1, outputH, cssY)};
  if ((placed.x1 - placed.x0) * (placed.y1 - placed.y0) * LARGEST_SHARE > outputW * outputH) return false;
  renderer = target;
  waiting = placed;
  if (!readTimer) readTimer = emscripten_set_timeout(&PageLayer::ReadWhenPainted, READ_AFTER, this);
  return true;
}

void PageLayer::ReadWhenPainted(void* layer) {
  auto* self = static_cast<PageLayer*>(layer);
  self->readTimer = 0;
  self->Read();
}

void PageLayer::Read() {
  if (waiting.IsEmpty()) return;
  int width = waiting.x1 - waiting.x0, height = waiting.y1 - waiting.y0;
  pixels.resize(size_t(width) * size_t(height) * 4);
  SDL_Rect rect{waiting.x0, waiting.y0, width, height};
  bool isRead = SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) == 0;
  PixelBox shown = std::exchange(waiting, {});
  if (!isRead) return;
  EM_ASM({ Module.tessaruneLayer.show($0, $1, $2, $3, $4, $5, $6); }, pixels.data(), width, height, shown.x0 * cssX,
         shown.y0 * cssY, width * cssX, height * cssY);
  isShown = true;
}

void PageLayer::Hide() {
  waiting = {};
  if (readTimer) emscripten_clear_timeout(readTimer);
  readTimer = 0;
  if (!isShown) return;
  isShown = false;
  EM_ASM({ Module.tessaruneLayer.hide(); });
}
