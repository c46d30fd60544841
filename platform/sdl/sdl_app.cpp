#include "platform/sdl/sdl_app.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "platform/clients/file_analytics_client.h"
#include "platform/engine.h"
#include "platform/frame_pacer.h"
#include "platform/screen_fit.h"
#include "platform/sdl/event_mapper.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_renderer.h"

namespace {
constexpr float SCREENSHOT_STEP = 1.f / 60.f;
constexpr double KEEP_STEPPING_SECONDS = 2;  // after the last activity, so count-ups finish
constexpr int MAX_SLEEP_MS = 1000;
constexpr float MAX_STEP = 0.1f;  // a stall is not replayed as one huge frame
constexpr int DEFAULT_PICTURE_WIDTH = 1080, DEFAULT_PICTURE_HEIGHT = 1920;

std::filesystem::path TakeSdlPath(char* path) {
  if (!path) return {};
  std::filesystem::path result(path);
  SDL_free(path);
  return result;
}

std::filesystem::path MakeTemporaryFolder() {
  std::random_device source;
  auto folder = std::filesystem::temp_directory_path() / ("tessarune-shot-" + std::to_string(source()));
  std::filesystem::create_directories(folder);
  return folder;
}

// SDL falls back to a driver without a screen when there is no display; a
// window nobody can see is only wanted when asked for by name. Names such a
// driver when it was not asked for.
std::string InvisibleDriver() {
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  bool isInvisible = driver == "offscreen" || driver == "dummy";
  return isInvisible && !(asked && driver == asked) ? driver : "";
}

void DescribeDisplay(DeviceInfo& device) {
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) device.refreshRate = mode.refresh_rate;
}

// The density of the display the window is on; 0 when the platform reports none.
float DisplayDpi(SDL_Window* window) {
  int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
  float dpi = 0;
  return SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0 ? dpi : 0;
}

// Whether the renderer's OpenGL draws on the processor (a machine without a
// graphics driver): SDL's own software renderer then costs far less.
bool IsProcessorGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
  const char* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER_NAME)) : nullptr;
  if (!name) return false;
  std::string glName(name);
  return glName.find("llvmpipe") != std::string::npos || glName.find("softpipe") != std::string::npos ||
         glName.find("Software Rasterizer") != std::string::npos;
}

// Needs the video subsystem; a screenshot run has none, and says so.
bool PutOnClipboard(const std::string& text, std::string& problem) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  problem = SDL_GetError();
  return false;
}

void SayNoDisplay(const char* why) {
  std::fprintf(stderr,
               "tessarune: no display to open a window on (%s).\n"
               "To render a picture without one: tessarune --screenshot FILE.png --after SECONDS\n",
               why);
}
}  // namespace

SdlApp::SdlApp() : mapper(std::make_unique<EventMapper>()) {}
SdlApp::~SdlApp() { Shutdown(); }

bool SdlApp::Init(const Options& chosen) {
  options = chosen;
  SDL_SetMainReady();
  mainThread = SDL_ThreadID();
  return options.screenshotPath.empty() ? InitWindow() : InitOffscreen();
}

bool SdlApp::OpenWindow() {
  SDL_Rect usable{0, 0, 540, 960};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) usable = {0, 0, 540, 960};
  SafeArea place = FitWindow({float(usable.x), float(usable.y), float(usable.w), float(usable.h)}, options.width,
                             options.height);
  window = SDL_CreateWindow("Tessarune", int(place.x), int(place.y), int(place.width), int(place.height),
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    SayNoDisplay(SDL_GetError());
    return false;
  }
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer && IsProcessorGl(renderer)) {
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    // Or SDL would put the software renderer's picture on the screen through that same OpenGL.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "tessarune: cannot draw in the window (%s)\n", SDL_GetError());
    return false;
  }
  return true;
}

bool SdlApp::InitWindow() {
  // The back key arrives as a key press instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // Only what the game uses: no joystick or sensor subsystems.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    SayNoDisplay(SDL_GetError());
    return false;
  }
  if (std::string invisible = InvisibleDriver(); !invisible.empty()) {
    SayNoDisplay(("only the " + invisible + " video driver is available").c_str());
    return false;
  }
  if (!OpenWindow()) return false;
  dataFolder = options.dataFolder.empty() ? TakeSdlPath(SDL_GetPrefPath("Tessarune", "Tessarune")) : options.dataFolder;
  CreateEngine(dataFolder, TakeSdlPath(SDL_GetBasePath()));
  if (!audio->Open()) engine->GetLog().Warning("Sound is off: no audio device (" + audio->Problem() + ")");
  engine->linkOpener = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
  SDL_AddEventWatch(&SdlApp::WatchLifecycle, this);
  DescribeDisplay(engine->Device());
  MeasureScreen();
  return true;
}

bool SdlApp::InitOffscreen() {
  // A software renderer over a plain surface needs no video subsystem at all.
  int width = options.width > 0 ? options.width : DEFAULT_PICTURE_WIDTH;
  int height = options.height > 0 ? options.height : DEFAULT_PICTURE_HEIGHT;
  target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (target) renderer = SDL_CreateSoftwareRenderer(target);
  if (!renderer) {
    std::fprintf(stderr, "tessarune: cannot render offscreen (%s)\n", SDL_GetError());
    return false;
  }
  ownsDataFolder = options.dataFolder.empty();
  dataFolder = ownsDataFolder ? MakeTemporaryFolder() : options.dataFolder;
  CreateEngine(dataFolder, TakeSdlPath(SDL_GetBasePath()));
  MeasureScreen();
  return true;
}

void SdlApp::CreateEngine(const std::filesystem::path& data, const std::filesystem::path& assetsFolder) {
  auto sdlRenderer = std::make_unique<SdlRenderer>(renderer, assetsFolder);
  auto sdlAudio = std::make_unique<SdlAudio>();
  drawer = sdlRenderer.get();
  audio = sdlAudio.get();
  Engine::Options engineOptions{data, assetsFolder};
  engine = std::make_unique<Engine>(engineOptions, std::move(sdlRenderer), std::move(sdlAudio));
  // A desktop reaches no analytics service: reports stay in the data folder,
  // a share goes to the clipboard, and adverts are our own promotions.
  engine->clients = OfflineClients(engine->GetLog());
  engine->clients.analytics = MakeFileAnalyticsClient(data);
  engine->clients.shareSheet = std::make_shared<ClipboardShareSheet>(&PutOnClipboard, engine->GetLog());
  engine->clients.adNetwork = HouseAdNetworkFactory(engine->GetLog(), ChooseAdMode(options.adMode, engine->GetLog()));
  engine->GetLog().echoInfo = options.isVerbose;
}

void SdlApp::MeasureScreen() {
  int outputW = 0, outputH = 0;
  SDL_GetRendererOutputSize(renderer, &outputW, &outputH);
  int windowW = outputW, windowH = outputH;
  if (window) SDL_GetWindowSize(window, &windowW, &windowH);
  mapper->screen = ScreenMapping::For({float(windowW), float(windowH)}, {float(outputW), float(outputH)});
  // An offscreen picture has no display to ask; the engine keeps its own value.
  float dpi = options.dpi > 0 ? options.dpi : window ? DisplayDpi(window) : 0;
  engine->SetScreen({outputW, outputH, dpi, {}});
}

void SdlApp::OpenScene(const std::string& name) {
  engine->LoadScene(name);
  engine->ApplyPendingSceneLoad();
}

bool SdlApp::Handle(const SDL_Event& event) {
  // The window may have lost what it showed (uncovered, resized, or its
  // render targets reset): the next frame paints it whole.
  bool wantsFrame = event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_TARGETS_RESET ||
                    event.type == SDL_RENDER_DEVICE_RESET;
  if (wantsFrame) drawer->Invalidate();
  for (const EngineAction& action : mapper->Map(event)) {
    wantsFrame = true;
    if (action.kind == EngineAction::Kind::Resize) MeasureScreen();
    if (action.kind == EngineAction::Kind::Pause || action.kind == EngineAction::Kind::Resume) {
      isPaused = action.kind == EngineAction::Kind::Pause;
      audio->SetPaused(isPaused);
    }
    EventMapper::Apply(*engine, action);
  }
  return wantsFrame;
}

int SdlApp::WatchLifecycle(void* app, SDL_Event* event) {
  // Mobile systems want the game told before the call returns; on another
  // thread it waits for the queued copy instead (the mapper drops repeats).
  auto* self = static_cast<SdlApp*>(app);
  if (EventMapper::IsLifecycle(*event) && SDL_ThreadID() == self->mainThread && self->engine) self->Handle(*event);
  return 0;
}

int SdlApp::Run() {
  if (!engine) return 1;
  return target ? RunScreenshot() : RunWindow();
}

int SdlApp::RunWindow() {
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  auto lastFrame = Clock::now(), lastActivity = lastFrame, started = lastFrame;
  SDL_Event event;
  while (!engine->IsQuitRequested()) {
    if (options.quitAfter > 0 && seconds(Clock::now() - started) >= options.quitAfter) {
      engine->SendApplicationQuit();
      break;
    }
    double untilWork = engine->SecondsUntilWork();
    bool isIdle = seconds(Clock::now() - lastActivity) > KEEP_STEPPING_SECONDS;
    if (untilWork <= 0 && !isPaused) lastActivity = Clock::now();
    if (isPaused || (isIdle && untilWork > 0)) {
      // Nothing moves: sleep until an event or the next known work, which is
      // counted from the last step.
      double wait = untilWork - seconds(Clock::now() - lastFrame);
      int ms = isPaused ? MAX_SLEEP_MS : int(std::clamp(std::ceil(wait * 1000), 0.0, double(MAX_SLEEP_MS)));
      if (ms > 0 && SDL_WaitEventTimeout(&event, ms) && Handle(event)) lastActivity = Clock::now();
    }
    while (SDL_PollEvent(&event))
      if (Handle(event)) lastActivity = Clock::now();
    if (engine->IsQuitRequested()) break;
    auto now = Clock::now();
    float elapsed = float(seconds(now - lastFrame));
    lastFrame = now;
    if (isPaused) continue;  // nothing is drawn in the background
    // After a sleep the game time catches up at once; otherwise a stall is capped.
    engine->Step(isIdle ? std::min(elapsed, MAX_SLEEP_MS / 1000.f + MAX_STEP) : std::min(elapsed, MAX_STEP));
    ++framesStepped;
    audio->Refresh(*engine);
    std::this_thread::sleep_until(FramePacer::NextFrameAt(now, engine->targetFrameRate));
  }
  if (options.quitAfter > 0) std::printf("frames %llu\n", static_cast<unsigned long long>(framesStepped));
  return 0;
}

int SdlApp::RunScreenshot() {
  // Only the final frame is drawn: what is on screen depends on the state alone.
  drawer->isEnabled = false;
  int frames = int(std::ceil(options.screenshotAfter / SCREENSHOT_STEP - 1e-6));
  for (int i = 0; i < frames && !engine->IsQuitRequested(); ++i) engine->Step(SCREENSHOT_STEP);
  drawer->isEnabled = true;
  drawer->isPresenting = false;
  engine->Draw();
  if (IMG_SavePNG(target, options.screenshotPath.c_str()) != 0) {
    std::fprintf(stderr, "tessarune: cannot save %s (%s)\n", options.screenshotPath.c_str(), IMG_GetError());
    return 1;
  }
  if (afterScreenshot) afterScreenshot(*engine);
  engine->SendApplicationQuit();
  return 0;
}

void SdlApp::Shutdown() {
  if (window || target || engine) SDL_DelEventWatch(&SdlApp::WatchLifecycle, this);
  engine.reset();  // its renderer and sounds go before the SDL objects they use
  drawer = nullptr;
  audio = nullptr;
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (target) SDL_FreeSurface(target);
  renderer = nullptr, window = nullptr, target = nullptr;
  if (ownsDataFolder) {
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
    ownsDataFolder = false;
  }
  SDL_Quit();
}
