/*
 * Wires an engine to the silent backend and drives it by hand, so game time passes only through
 * Step, in equal steps. Pointer and back-key calls queue one input and step one frame, so the
 * input has been handed out on return. Pause and quit go straight to the engine without a frame.
 */
#include "platform/headless/headless_driver.h"

#include <cmath>
#include <random>

#include "platform/camera.h"

namespace {
std::filesystem::path MakeTemporaryFolder() {
  std::random_device source;
  auto folder = std::filesystem::temp_directory_path() / ("tessarune-" + std::to_string(source()) + std::to_string(source()));
  std::filesystem::create_directories(folder);
  return folder;
}
}  // namespace

HeadlessDriver::HeadlessDriver() : HeadlessDriver(Options{}) {}

HeadlessDriver::HeadlessDriver(Options options) : frameStep(options.frameStep) {
  ownsDataFolder = options.dataFolder.empty();
  dataFolder = ownsDataFolder ? MakeTemporaryFolder() : options.dataFolder;
  auto headlessAudio = std::make_unique<HeadlessAudio>();
  // Taken before ownership moves into the engine; the pointer is good only while the engine lives.
  audio = headlessAudio.get();
  Engine::Options engineOptions{dataFolder, options.assetsFolder, options.screen};
  engine = std::make_unique<Engine>(engineOptions, std::make_unique<HeadlessRenderer>(), std::move(headlessAudio));
  engine->clients = OfflineClients(engine->GetLog());
  if (options.seed) Seed(*options.seed);
}

HeadlessDriver::~HeadlessDriver() {
  // The engine goes first, since its store lives in the folder removed next. The error code keeps
  // a failed removal from throwing out of the destructor.
  engine.reset();
  if (ownsDataFolder) {
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
  }
}

void HeadlessDriver::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine->Step(frameStep);
}

void HeadlessDriver::Advance(double seconds) {
  // Rounds up: at a step of 1/60, 0.11 seconds is 6.6 frames and runs 7. The small subtraction
  // keeps a quotient a hair above 6 from costing a seventh frame.
  Step(static_cast<int>(std::ceil(seconds / frameStep - 1e-6)));
}

void HeadlessDriver::OpenScene(const std::string& name) {
  engine->LoadScene(name);
  engine->ApplyPendingSceneLoad();
}

Vec2 HeadlessDriver::ToScreen(Vec3 world) {
  Camera* camera = engine->MainCamera();
  return camera ? camera->WorldToScreenPoint(world) : Vec2{};
}

void HeadlessDriver::Queue(Input::PointerPhase phase, Vec2 screen) {
  engine->GetInput().QueuePointer(phase, screen);
  Step();
}

void HeadlessDriver::PointerDown(Vec3 world) { Queue(Input::PointerPhase::Down, ToScreen(world)); }
void HeadlessDriver::PointerMove(Vec3 world) { Queue(Input::PointerPhase::Move, ToScreen(world)); }
void HeadlessDriver::PointerUp(Vec3 world) { Queue(Input::PointerPhase::Up, ToScreen(world)); }
void HeadlessDriver::PointerDownScreen(Vec2 s) { Queue(Input::PointerPhase::Down, s); }
void HeadlessDriver::PointerMoveScreen(Vec2 s) { Queue(Input::PointerPhase::Move, s); }
void HeadlessDriver::PointerUpScreen(Vec2 s) { Queue(Input::PointerPhase::Up, s); }

void HeadlessDriver::PressBack() {
  engine->GetInput().QueueBackKey();
  Step();
}

void HeadlessDriver::SendPause(bool paused) { engine->SendApplicationPause(paused); }
void HeadlessDriver::SendQuit() { engine->SendApplicationQuit(); }
