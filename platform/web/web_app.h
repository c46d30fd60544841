#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/screen_fit.h"

class Engine;
class EventMapper;
class SdlAudio;
class SdlRenderer;
struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;
struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;

// The browser front end: the SDL backend's drawing, sound and input mapping in
// the page's canvas, stepped by the browser's frame callback. The data folder
// lives in the browser's IndexedDB; it is loaded before the game opens and
// written back after every change to the store and when the page is hidden.
//
// One tab plays at a time: a tab the game moves away from saves, stops and
// writes nothing more (the page's script decides; see page_services.js).
//
// Not supported here: more than one pointer at a time, opening links in
// anything but a new tab, quitting (a page cannot close itself).
class WebApp {
 public:
  // What the page needs to know of the game, read after every frame.
  struct Moment {
    bool isPlaying = false;     // a game runs: the screen is kept awake
    bool isOnMenu = false;      // nothing in play can be lost: a new version may load
    bool operator==(const Moment&) const = default;
  };

  // Where the page keeps the store and the device identifier, and where the
  // packaged files are preloaded.
  static constexpr const char* DATA_FOLDER = "/tessarune";
  static constexpr const char* ASSETS_FOLDER = "/assets";

  WebApp();
  ~WebApp();
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  // Opens the window and starts loading the data folder; the first frame opens
  // the drawing context, and `open` runs on a frame after the folder has
  // loaded, with the engine made, and opens a scene. `holdsSavedGame` tells
  // whether the store holds a game worth keeping from eviction; it is asked
  // after the store changed, until the browser was asked to keep the page's
  // storage. False, with the reason on standard error, when there is no window;
  // without a context the frames stop, with the reason there too.
  bool Start(std::function<void(Engine&)> open, std::function<Moment(Engine&)> readMoment,
             std::function<bool(Engine&)> holdsSavedGame);
  // Hands the frames to the browser; returns at once.
  void Run();

  // The value of the page address's query parameter, or empty; a value
  // longer than MAX_QUERY_VALUE characters comes back cut to that length plus one.
  static constexpr int MAX_QUERY_VALUE = 32;
  static std::string QueryValue(const std::string& name);

  // Null until the data folder has loaded.
  Engine* GetEngine() { return engine.get(); }
  // Whether the screen shows the game as it stands: not before the first
  // picture, nor while pictures of a new screen are still being painted.
  bool IsPictureCurrent() const;
  // A game-screen pixel in the page's CSS pixels.
  Vec2 GameToPage(Vec2 gamePixel) const;
  // Writes the data folder back to IndexedDB if the store changed since the
  // last time.
  void SaveDataFolder();
  // Another tab takes the game: this one saves, and steps and writes no more.
  void LeaveTab();

 private:
  static void Frame(void* app);
  static int WatchEvents(void* app, SDL_Event* event);
  // A browser lets a page open a link, share or write the clipboard only
  // inside the handler of the tap that asked for it: a release is answered
  // there, with a step of its own, after SDL's handler has queued it. Set
  // again whenever SDL makes the window anew (it drops these handlers then).
  void ListenForReleases();
  static int OnTouchEnd(int eventType, const EmscriptenTouchEvent* event, void* app);
  static int OnMouseUp(int eventType, const EmscriptenMouseEvent* event, void* app);
  void AnswerRelease();
  static void Alarm(void* app);
  // The page's WebGL context went, and came back: all it held is gone.
  static int ContextLost(int eventType, const void* reserved, void* app);
  static int ContextRestored(int eventType, const void* reserved, void* app);
  // Makes the renderer anew on the restored context, and with it every picture.
  void RemakeDrawing();
  // Between frames with nothing to step the browser's frame callback stops,
  // so that a page at rest runs no code at all; an event, or the alarm after
  // `seconds` (none if infinite), starts it again.
  void Sleep(double seconds);
  void WakeUp();
  // The WebGL context and the renderer the engine will draw with.
  void OpenDrawing();
  std::unique_ptr<SdlRenderer> MakeDrawing();
  void OpenEngine();
  void OpenScene();
  // Runs the loop task after task, without waiting for display frames, while
  // the page opens and while pictures are left to paint.
  void Hurry(bool isHurried);
  void MeasureScreen();
  void Handle(const SDL_Event& event);
  void OpenAudio();
  enum class Pace { Frame, Release };
  // A release is stepped even when no time has passed since the last step.
  void Step(Pace pace = Pace::Frame);
  void StepNow(Pace pace);
  void ReportMoment();

  SDL_Window* window = nullptr;      // owned
  SDL_Renderer* renderer = nullptr;  // owned
  std::unique_ptr<EventMapper> mapper;
  SdlAudio* audio = nullptr;        // non-owning; owned by the engine
  SdlRenderer* drawing = nullptr;  // non-owning; owned by the engine
  std::unique_ptr<SdlRenderer> preparedDrawing;  // until the engine takes it
  bool isDrawingPrepared = false;
  std::unique_ptr<Engine> engine;
  bool isSceneOpen = false;
  std::function<void(Engine&)> open;
  std::function<Moment(Engine&)> readMoment;
  std::function<bool(Engine&)> holdsSavedGame;
  Moment reported;
  bool isElsewhere = false;
  bool isClosing = false;          // the page is going away, its game saved
  bool isContextLost = false;      // no renderer until the context is back
  bool isContextRestored = false;  // the renderer is remade at the next frame
  uint64_t presentedWhenLost = 0;  // the frames shown before the context was lost
  bool isKeepAsked = false;
  bool isPaused = false;
  bool isAudioAsked = false;  // the player has touched, clicked or typed
  bool isAsleep = false;
  bool isHurried = false;
  bool isStepping = false;    // a call to the page inside a step may dispatch an event at once
  long alarm = 0;             // the browser's timeout id, 0 when none is set
  bool hasActivity = true;  // events since the last frame that was stepped
  double lastFrame = 0;     // ms, the browser's clock
  double lastActivity = 0;  // ms
  long long savedChanges = -1;
  long long keepCheckedChanges = -1;  // the store's change count when it was last looked at for a saved game
};
