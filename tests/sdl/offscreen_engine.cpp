/*
 * Runs an Engine whose SDL software renderer paints into a surface in memory, so its pixels can be
 * read straight after a step. The surface, the renderer and a randomly named data folder belong to
 * this object, while the SdlRenderer is handed to the engine and kept here as a raw pointer.
 * Stepping switches that drawer off for the frames nobody reads and on again for the last one. The
 * pixel readers then look at whatever the surface holds.
 */
#include "offscreen_engine.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "platform/camera.h"
#include "platform/headless/headless_backend.h"

OffscreenEngine::OffscreenEngine(int outputWidth, int outputHeight) {
  std::random_device source;
  dataFolder = std::filesystem::temp_directory_path() / ("tessarune-sdl-test-" + std::to_string(source()));
  surface = SDL_CreateRGBSurfaceWithFormat(0, outputWidth, outputHeight, 32, SDL_PIXELFORMAT_RGBA32);
  renderer = SDL_CreateSoftwareRenderer(surface);
  auto made = std::make_unique<SdlRenderer>(renderer, std::filesystem::path());
  drawer = made.get();
  drawer->isPresenting = false;
  ScreenMetrics screen;
  screen.width = outputWidth, screen.height = outputHeight;
  engine = std::make_unique<Engine>(Engine::Options{dataFolder, {}, screen}, std::move(made), std::make_unique<HeadlessAudio>());
  engine->clients = OfflineClients(engine->GetLog());
}

OffscreenEngine::~OffscreenEngine() {
  // The engine goes first because it owns the drawer, which was built on this renderer, which in
  // turn paints into the surface.
  engine.reset();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  std::error_code ignored;
  std::filesystem::remove_all(dataFolder, ignored);
}

void OffscreenEngine::RemakeRenderer() {
  drawer->Remake([this] {
    SDL_DestroyRenderer(renderer);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
    renderer = SDL_CreateSoftwareRenderer(surface);
    return renderer;
  });
}

void OffscreenEngine::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    drawer->isEnabled = i == frames - 1;
    engine->Step(1.f / 60.f);
  }
  drawer->isEnabled = true;
}

bool OffscreenEngine::StepUntil(const std::function<bool()>& isDone, int maxFrames) {
  drawer->isEnabled = false;
  // isDone is asked before each step, so a condition that already holds steps no frame. It is
  // asked again on return, so one met by the very last allowed step still counts.
  for (int frame = 0; frame < maxFrames && !isDone(); ++frame) engine->Step(1.f / 60.f);
  drawer->isEnabled = true;
  drawer->Draw(*engine);
  return isDone();
}

Color32 OffscreenEngine::Pixel(int x, int y) const {
  x = std::clamp(x, 0, surface->w - 1);
  y = std::clamp(y, 0, surface->h - 1);
  // pitch is the length of a row in bytes and may exceed width * 4, so rows are found by it.
  const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
  const uint8_t* p = row + x * 4;  // RGBA32 is byte order R, G, B, A
  return {p[0], p[1], p[2], p[3]};
}

std::vector<uint8_t> OffscreenEngine::Picture() const {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    pixels.insert(pixels.end(), row, row + surface->w * 4);
  }
  return pixels;
}

Vec2 OffscreenEngine::OutputPoint(Vec3 world) const {
  return engine->MainCamera()->WorldToScreenPoint(world);
}

Color32 OffscreenEngine::PixelAt(Vec3 world) const {
  Vec2 p = OutputPoint(world);
  return Pixel(int(p.x), int(p.y));
}

void OffscreenEngine::SaveIfAsked(const char* name) const {
  if (const char* folder = std::getenv("TESSARUNE_SHOT_DIR"))
    IMG_SavePNG(surface, (std::filesystem::path(folder) / name).c_str());
}

int ColorDistance(Color32 a, Color32 b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}
