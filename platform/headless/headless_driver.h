#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/engine.h"
#include "platform/headless/headless_backend.h"

// Runs the engine with no window at a fixed time step, for tests and tools.
// Input is injected as a device would send it; each injection runs one frame.
// It installs the offline clients; a caller may put others in before the
// first scene opens.
class HeadlessDriver {
 public:
  struct Options {
    std::filesystem::path dataFolder;  // empty: a fresh temporary folder, removed afterwards
    std::filesystem::path assetsFolder;  // empty: the run has no packaged-assets folder
    float frameStep = 1.f / 60.f;
    std::optional<uint64_t> seed;
    ScreenMetrics screen{};  // what the simulated device reports; SetScreen changes it later
  };
  HeadlessDriver();
  explicit HeadlessDriver(Options options);
  ~HeadlessDriver();
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  Engine& GetEngine() { return *engine; }
  Log& GetLog() { return engine->GetLog(); }
  HeadlessAudio& Audio() { return *audio; }
  const std::filesystem::path& DataFolder() const { return dataFolder; }
  float FrameStep() const { return frameStep; }

  void Step(int frames = 1);
  void Advance(double seconds);  // whole frames, at least enough to cover the time
  void Seed(uint64_t seed) { engine->GetRandom().Seed(seed); }
  // Opens a scene as a launch would, with its creation and start steps run.
  void OpenScene(const std::string& name);

  void PointerDown(Vec3 world);
  void PointerMove(Vec3 world);
  void PointerUp(Vec3 world);
  void PointerDownScreen(Vec2 screen);
  void PointerMoveScreen(Vec2 screen);
  void PointerUpScreen(Vec2 screen);
  void PressBack();
  void SendPause(bool paused);
  void SendQuit();
  // The device turned, or its window was resized.
  void SetScreen(const ScreenMetrics& screen) { engine->SetScreen(screen); }
  Vec2 ToScreen(Vec3 world);

 private:
  void Queue(Input::PointerPhase phase, Vec2 screen);
  std::filesystem::path dataFolder;
  bool ownsDataFolder = false;
  float frameStep;
  HeadlessAudio* audio = nullptr;  // non-owning; owned by the engine
  std::unique_ptr<Engine> engine;
};
