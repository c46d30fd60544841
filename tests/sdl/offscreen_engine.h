#pragma once
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/sdl/sdl_renderer.h"

// An engine drawing through the SDL renderer into a software surface, so a
// test can read back what a player would see without any display.
class OffscreenEngine {
 public:
  OffscreenEngine(int outputWidth, int outputHeight);
  ~OffscreenEngine();

  Engine& GetEngine() { return *engine; }
  SdlRenderer& Drawer() { return *drawer; }
  // Draws only the last of the frames: it is the one a test can read back,
  // and drawing a large output in software is most of what a step costs.
  void Step(int frames = 1);
  // Steps undrawn until isDone, at most maxFrames, then draws that frame;
  // false when isDone never came.
  bool StepUntil(const std::function<bool()>& isDone, int maxFrames);
  Color32 Pixel(int x, int y) const;  // output pixels
  std::vector<uint8_t> Picture() const;  // every output pixel, row by row
  Color32 PixelAt(Vec3 world) const;  // where the main camera shows the world point
  Vec2 OutputPoint(Vec3 world) const;
  // As a page's lost GPU context comes back: the drawer remakes its
  // renderer, and the output is cleared to black in between.
  void RemakeRenderer();
  // Saves the output when TESSARUNE_SHOT_DIR is set, for looking at by eye.
  void SaveIfAsked(const char* name) const;

 private:
  std::filesystem::path dataFolder;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SdlRenderer* drawer = nullptr;  // non-owning; owned by the engine
  std::unique_ptr<Engine> engine;
};

// How far apart two colours are, by their largest channel difference.
int ColorDistance(Color32 a, Color32 b);
