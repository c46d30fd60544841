#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/clients/house_ad_network.h"

class Engine;
class EventMapper;
class SdlAudio;
class SdlRenderer;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

// The SDL entry points: Init makes the window (or, for a screenshot, an
// offscreen surface), the engine, sound and input; Run drives frames until the
// game quits; Shutdown undoes Init. Nothing outside platform/ sees SDL.
//
// Not supported here: more than one pointer at a time (later fingers are
// ignored), a safe area (SDL reports none; the whole window is safe).
class SdlApp {
 public:
  struct Options {
    std::filesystem::path screenshotPath;  // set: render offscreen, save a PNG and quit
    double screenshotAfter = 0;            // game seconds stepped before the screenshot
    int width = 0, height = 0;             // window or picture size; 0: fit the display (window), 1080x1920 (picture)
    float dpi = 0;                         // screen density; 0: the display's own (window), 420 (picture)
    std::filesystem::path dataFolder;      // empty: the user's data folder (a fresh temporary one for a screenshot)
    double quitAfter = 0;                  // window only; > 0: quit after that many seconds and print the frame count
    std::filesystem::path dumpPath;        // with a screenshot: where afterScreenshot writes the state
    bool isVerbose = false;                // information lines of the log go to standard error too
    std::optional<AdMode> adMode = std::nullopt;  // none: as TESSARUNE_ADS says, else online
    std::string firstScene;                // empty: the game's own first scene
  };

  SdlApp();
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  // False, after writing the reason to standard error, when the app cannot
  // start (no display, no renderer).
  bool Init(const Options& options);
  // Valid between a successful Init and Shutdown.
  Engine& GetEngine() { return *engine; }
  // Opens the scene the way a launch does (built and started before the first frame).
  void OpenScene(const std::string& name);
  // Runs until the game quits; the process exit status.
  int Run();
  // Called once the screenshot is saved, before the game is told to quit.
  std::function<void(Engine&)> afterScreenshot;
  void Shutdown();

 private:
  bool InitWindow();
  bool OpenWindow();  // the window and its renderer
  bool InitOffscreen();
  void CreateEngine(const std::filesystem::path& dataFolder, const std::filesystem::path& assetsFolder);
  // Tells the engine the drawable size, density and safe area, at start and on every resize.
  void MeasureScreen();
  // Handles one event; whether it asks for a fresh frame.
  bool Handle(const SDL_Event& event);
  static int WatchLifecycle(void* app, SDL_Event* event);
  int RunWindow();
  int RunScreenshot();

  Options options;
  SDL_Window* window = nullptr;      // owned
  SDL_Renderer* renderer = nullptr;  // owned
  SDL_Surface* target = nullptr;     // owned; the offscreen picture
  unsigned long long framesStepped = 0;
  bool isPaused = false;
  bool ownsDataFolder = false;
  std::filesystem::path dataFolder;
  unsigned long mainThread = 0;
  std::unique_ptr<EventMapper> mapper;
  SdlRenderer* drawer = nullptr;  // non-owning; owned by the engine
  SdlAudio* audio = nullptr;      // non-owning; owned by the engine
  std::unique_ptr<Engine> engine;
};

// Reads the command line into options. Run: start; Help: print message and
// exit successfully; Error: print message and fail.
enum class CommandLine { Run, Help, Error };
CommandLine ParseCommandLine(int argc, const char* const* argv, SdlApp::Options& options, std::string& message);
