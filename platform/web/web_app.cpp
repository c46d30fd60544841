#include "platform/web/web_app.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/clients/house_ad_network.h"
#include "platform/clients/service_clients.h"
#include "platform/engine.h"
#include "platform/idle_frames.h"
#include "platform/sdl/event_mapper.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/web/page_clients.h"
#include "platform/web/page_layer.h"

namespace {
constexpr const char* CANVAS = "#canvas";
// A pause shorter than this is left to the display's next frame.
constexpr double SHORTEST_SLEEP = 0.01;
// What a frame may spend painting new pictures: a task that holds the page's
// main thread much longer makes a touch wait for its answer.
constexpr double PAINT_BUDGET_SECONDS = 0.005;
// A whole frame's drawing, at the phone's resolution, takes a software
// renderer about 70 ms; in strips it leaves the page's main thread free in between.
constexpr int WHOLE_FRAME_BANDS = 8;
WebApp* running = nullptr;  // the page's one app, for the page's script

// The page's script (data_folder.js) keeps the copy in IndexedDB.
void MountDataFolder() {
  EM_ASM({ Module.tessaruneData.mount(UTF8ToString($0)); }, WebApp::DATA_FOLDER);
}

bool IsDataFolderLoaded() { return EM_ASM_INT({ return Module.tessaruneData.isLoaded ? 1 : 0; }) != 0; }

void WriteBackDataFolder() { EM_ASM({ Module.tessaruneData.save(); }); }

// What the page shows in place of the game when it cannot run (index.html).
void ShowNotice(const char* kind) {
  EM_ASM({ Module.tessaruneNotice(UTF8ToString($0)); }, kind);
}

// SDL's page sound feeds a script processor node whose callback still runs
// for an event already queued when the device closes, with the device it was
// made for: once the device's memory is freed (or a new device opened), that
// call reads freed memory. The node is cut off first.
void StopAudioCallback() {
  EM_ASM({
    var audio = Module.SDL2 && Module.SDL2.audio;
    if (audio && audio.scriptProcessorNode) audio.scriptProcessorNode.onaudioprocess = null;
  });
}

// SDL's renderer deletes its GL context with it, and emscripten then drops
// every handler it holds on the canvas: SDL's touch and mouse input, and the
// context's own lost and restored events. They stay while it is made anew.
void DestroyRendererKeepingHandlers(SDL_Renderer* renderer) {
  EM_ASM({
    Module.dropCanvasHandlers = JSEvents.removeAllHandlersOnTarget;
    JSEvents.removeAllHandlersOnTarget = function () {};
  });
  SDL_DestroyRenderer(renderer);
  EM_ASM({ JSEvents.removeAllHandlersOnTarget = Module.dropCanvasHandlers; });
}

bool OpenLinkInNewTab(const std::string& url) {
  return EM_ASM_INT({ return window.open(UTF8ToString($0), "_blank", "noopener") ? 1 : 0; }, url.c_str()) != 0;
}

// One character code of the value QueryValue asked the page for.
int QueryCharacter(int index) { return EM_ASM_INT({ return Module.tessaruneQuery.charCodeAt($0); }, index); }

// A CSS pixel is about 1/160 inch on a touch screen, 1/96 on a desktop's.
float PageDpi() {
  bool isTouch = EM_ASM_INT({ return window.matchMedia('(pointer: coarse)').matches ? 1 : 0; }) != 0;
  return float((isTouch ? 160 : 96) * emscripten_get_device_pixel_ratio());
}

// The part of the page clear of notches and rounded corners, in CSS pixels
// from the top left; the page's style measures it.
SafeArea PageSafeArea(float width, float height) {
  double top = EM_ASM_DOUBLE({ return Module.safeAreaInset('top'); });
  double right = EM_ASM_DOUBLE({ return Module.safeAreaInset('right'); });
  double bottom = EM_ASM_DOUBLE({ return Module.safeAreaInset('bottom'); });
  double left = EM_ASM_DOUBLE({ return Module.safeAreaInset('left'); });
  return {float(left), float(top), width - float(left + right), height - float(top + bottom)};
}
}  // namespace

WebApp::WebApp() : mapper(std::make_unique<EventMapper>()) { mapper->isShown = false; }

WebApp::~WebApp() {
  engine.reset();
  preparedDrawing.reset();
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
}

std::string WebApp::QueryValue(const std::string& name) {
  int length = EM_ASM_INT({
    var value = new URLSearchParams(location.search).get(UTF8ToString($0));
    Module.tessaruneQuery = value === null ? "" : value;
    return Module.tessaruneQuery.length;
  }, name.c_str());
  std::string value;
  // A character outside ASCII comes through as some other byte: no day is written with one.
  for (int i = 0; i < std::min(length, MAX_QUERY_VALUE + 1); ++i) value += char(QueryCharacter(i));
  return value;
}

bool WebApp::Start(std::function<void(Engine&)> opener, std::function<Moment(Engine&)> momentReader,
                   std::function<bool(Engine&)> savedGameReader) {
  open = std::move(opener);
  readMoment = std::move(momentReader);
  holdsSavedGame = std::move(savedGameReader);
  running = this;
  SDL_SetMainReady();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "tessarune: %s\n", SDL_GetError());
    return false;
  }
  // The page's style sizes the canvas; the window follows it.
  double width = 0, height = 0;
  emscripten_get_element_css_size(CANVAS, &width, &height);
  window = SDL_CreateWindow("Tessarune", 0, 0, std::max(1, int(width)), std::max(1, int(height)),
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::fprintf(stderr, "tessarune: %s\n", SDL_GetError());
    return false;
  }
  SDL_AddEventWatch(&WebApp::WatchEvents, this);
  emscripten_set_webglcontextlost_callback(CANVAS, this, false, &WebApp::ContextLost);
  emscripten_set_webglcontextrestored_callback(CANVAS, this, false, &WebApp::ContextRestored);
  MountDataFolder();
  return true;
}

EM_BOOL WebApp::ContextLost(int, const void*, void* app) {
  // The renderer and its textures go now, while deleting what a lost
  // context held is silent; the game plays on unseen until the context is
  // back. Asking for the default to be prevented is what lets it come back.
  auto* self = static_cast<WebApp*>(app);
  SdlRenderer* drawer = self->drawing ? self->drawing : self->preparedDrawing.get();
  if (!drawer || self->isContextLost) return EM_TRUE;
  self->isContextLost = true;
  self->presentedWhenLost = drawer->GetCounts().presented;
  drawer->Remake([self]() -> SDL_Renderer* {
    DestroyRendererKeepingHandlers(self->renderer);
    return self->renderer = nullptr;
  });
  return EM_TRUE;
}

EM_BOOL WebApp::ContextRestored(int, const void*, void* app) {
  // The renderer is made again in a frame of its own, as at the start.
  auto* self = static_cast<WebApp*>(app);
  self->isContextRestored = self->isContextLost;
  self->WakeUp();
  return EM_TRUE;
}

void WebApp::RemakeDrawing() {
  isContextRestored = false;
  SdlRenderer* drawer = drawing ? drawing : preparedDrawing.get();
  bool isRemade = drawer->Remake([this] {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    return renderer;
  });
  if (!isRemade) {
    std::fprintf(stderr, "tessarune: cannot draw in the page again (%s)\n", SDL_GetError());
    ShowNotice("webgl");
    return;
  }
  isContextLost = false;
  if (engine) MeasureScreen();
}

void WebApp::Run() { emscripten_set_main_loop_arg(&WebApp::Frame, this, 0, 0); }

void WebApp::OpenDrawing() {
  // SDL draws flat pictures: no depth buffer the size of the screen.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  // WebGL only: the page's SDL is built without the software renderer.
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) return;
  preparedDrawing = MakeDrawing();
  ListenForReleases();
}

void WebApp::ListenForReleases() {
  // After the window's own handlers, so that SDL has queued the release
  // first; and only now, since making the renderer made the window anew,
  // and SDL then took every handler of these events off the page.
  emscripten_set_touchend_callback(CANVAS, this, 0, &WebApp::OnTouchEnd);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, 0, &WebApp::OnMouseUp);
}

std::unique_ptr<SdlRenderer> WebApp::MakeDrawing() {
  auto drawing = std::make_unique<SdlRenderer>(renderer, ASSETS_FOLDER);
  drawing->SetRegionLayer(std::make_unique<PageLayer>());
  drawing->paintBudgetSeconds = PAINT_BUDGET_SECONDS;
  drawing->wholeFrameBands = WHOLE_FRAME_BANDS;
  return drawing;
}

void WebApp::OpenEngine() {
  std::unique_ptr<SdlRenderer> sdlRenderer = preparedDrawing ? std::move(preparedDrawing) : MakeDrawing();
  drawing = sdlRenderer.get();
  auto sdlAudio = std::make_unique<SdlAudio>();
  audio = sdlAudio.get();
  // A page pays for every ambient frame with a read of the changed pixels on
  // its main thread (page_layer.h): at half the rate a slow pulse costs half as
  // much and still reads as one motion.
  Engine::Options options{DATA_FOLDER, ASSETS_FOLDER};
  options.ambientFrameSeconds = 1.0 / 15;
  engine = std::make_unique<Engine>(std::move(options), std::move(sdlRenderer),
                                    std::move(sdlAudio));
  engine->Device().operatingSystem = "Web";
  engine->Device().model = "Browser";
  // A page reaches no analytics service, and adverts are our own
  // promotions, raised from the frame loop since this build has no threads.
  engine->clients = OfflineClients(engine->GetLog());
  engine->clients.shareSheet = std::make_shared<PageShareSheet>(engine->GetLog());
  engine->clients.haptics = std::make_shared<PageHaptics>();
  engine->clients.homeScreen = std::make_shared<PageHomeScreen>();
  engine->clients.adNetwork = HouseAdNetworkFactory(engine->GetLog(), ChooseAdMode(std::nullopt, engine->GetLog()),
                                                    HouseAdNetwork::Raising::InPump);
  if (isAudioAsked) OpenAudio();
  engine->linkOpener = OpenLinkInNewTab;
  MeasureScreen();
  isPaused = false;
  isSceneOpen = false;
  reported = {};
  savedChanges = keepCheckedChanges = -1;
}

void WebApp::OpenScene() {
  open(*engine);
  isSceneOpen = true;
  lastFrame = lastActivity = emscripten_get_now();
  SaveDataFolder();  // the device identifier, and whatever the first scene wrote
}

void WebApp::Hurry(bool hurried) {
  if (hurried == isHurried) return;
  isHurried = hurried;
  emscripten_set_main_loop_timing(hurried ? EM_TIMING_SETIMMEDIATE : EM_TIMING_RAF, hurried ? 0 : 1);
}

void WebApp::MeasureScreen() {
  if (!renderer) return;  // measured once the lost context is back
  int outputW = 0, outputH = 0, windowW = 0, windowH = 0;
  SDL_GetRendererOutputSize(renderer, &outputW, &outputH);
  SDL_GetWindowSize(window, &windowW, &windowH);
  mapper->screen = ScreenMapping::For({float(windowW), float(windowH)}, {float(outputW), float(outputH)});
  SafeArea safe = PageSafeArea(float(windowW), float(windowH));
  float scale = windowW > 0 ? float(outputW) / float(windowW) : 1;
  engine->SetScreen({outputW, outputH, PageDpi(),
                     {safe.x * scale, safe.y * scale, safe.width * scale, safe.height * scale}});
}

bool WebApp::IsPictureCurrent() const {
  return engine && drawing && !isContextLost && !drawing->IsBehind() && drawing->GetCounts().presented > presentedWhenLost;
}

Vec2 WebApp::GameToPage(Vec2 gamePixel) const { return mapper->screen.GameToWindow(gamePixel); }

// Sound starts at the player's first release of a touch or click, or a key:
// a page plays nothing before one anyway, and the audio context would
// otherwise hold up the first frame. The page's script has made and resumed
// the context in that event's own handler (page_services.js), as Safari asks;
// SDL takes that context. The music bed waiting for it is synthesised at the
// first rest after that, not in the frame that answers the touch.
void WebApp::OpenAudio() {
  isAudioAsked = true;
  if (!audio->Open()) engine->GetLog().Warning("Sound is off: no audio device (" + audio->Problem() + ")");
}

void WebApp::Handle(const SDL_Event& event) {
  hasActivity = true;
  bool isGesture = event.type == SDL_FINGERUP || event.type == SDL_MOUSEBUTTONUP || event.type == SDL_KEYDOWN;
  if (isGesture && !isAudioAsked) OpenAudio();
  for (const EngineAction& action : mapper->Map(event)) {
    if (action.kind == EngineAction::Kind::Resize) MeasureScreen();
    if (action.kind == EngineAction::Kind::Pause || action.kind == EngineAction::Kind::Resume) {
      isPaused = action.kind == EngineAction::Kind::Pause;
      audio->SetPaused(isPaused);
    }
    EventMapper::Apply(*engine, action);
  }
}

int WebApp::WatchEvents(void* app, SDL_Event* event) {
  auto* self = static_cast<WebApp*>(app);
  self->WakeUp();  // every event is stepped in the next display frame
  // A hidden or closing page may never run another frame: the game hears of it
  // now, and what it saved goes to IndexedDB before the handler returns.
  if (!self->engine || self->isElsewhere || self->isClosing || !EventMapper::IsLifecycle(*event)) return 0;
  self->Handle(*event);
  self->SaveDataFolder();
  if (event->type == SDL_APP_TERMINATING) {
    // The page is going away, its game saved: it neither ends the game nor
    // opens it again, and stays silent while it goes.
    self->isClosing = true;
    self->audio->SetPaused(true);
  }
  return 0;
}

int WebApp::OnTouchEnd(int, const EmscriptenTouchEvent*, void* app) {
  static_cast<WebApp*>(app)->AnswerRelease();
  return 0;
}

int WebApp::OnMouseUp(int, const EmscriptenMouseEvent*, void* app) {
  static_cast<WebApp*>(app)->AnswerRelease();
  return 0;
}

void WebApp::AnswerRelease() {
  // Only a game that steps answers: before its first scene, behind another
  // tab or paused, the frame loop keeps its own course.
  if (!engine || !isSceneOpen || isElsewhere || isPaused || isStepping) return;
  WakeUp();
  Step(Pace::Release);
  Hurry(drawing && drawing->IsBehind());
}

void WebApp::Sleep(double seconds) {
  emscripten_pause_main_loop();
  isAsleep = true;
  if (std::isfinite(seconds)) alarm = emscripten_set_timeout(&WebApp::Alarm, seconds * 1000, this);
}

void WebApp::WakeUp() {
  if (!isAsleep) return;
  isAsleep = false;
  if (alarm) emscripten_clear_timeout(alarm);
  alarm = 0;
  emscripten_resume_main_loop();
}

void WebApp::Alarm(void* app) {
  // The work is due now, not at the next display frame: it runs here, and the
  // display's frames come back only if it leaves more to do at once.
  auto* self = static_cast<WebApp*>(app);
  self->alarm = 0;
  self->isAsleep = false;
  Frame(app);
  if (!self->isAsleep) emscripten_resume_main_loop();
}

void WebApp::SaveDataFolder() {
  if (!engine) return;
  long long changes = engine->GetStore().ChangeCount();
  if (changes == savedChanges) return;
  savedChanges = changes;
  WriteBackDataFolder();
}

void WebApp::LeaveTab() {
  isElsewhere = true;
  if (!engine) return;
  engine->SendApplicationPause(true);
  audio->SetPaused(true);
  SaveDataFolder();
}

void WebApp::ReportMoment() {
  // A store query in every frame would be a good share of a page at rest.
  long long changes = engine->GetStore().ChangeCount();
  if (!isKeepAsked && changes != keepCheckedChanges) {
    keepCheckedChanges = changes;
    if (holdsSavedGame(*engine)) {
      isKeepAsked = true;
      EM_ASM({ Module.tessarunePage.keepStorage(); });
    }
  }
  Moment now = isPaused || isElsewhere ? Moment{} : readMoment(*engine);
  if (now == reported) return;
  reported = now;
  EM_ASM({ Module.tessarunePage.report(!!$0, !!$1); }, now.isPlaying, now.isOnMenu);
}

void WebApp::Frame(void* app) {
  auto* self = static_cast<WebApp*>(app);
  if (self->isElsewhere || self->isClosing) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {}  // another tab plays, or none: this one steps no more
    self->Sleep(INFINITY);
    return;
  }
  // The WebGL context, the engine, its first scene and the first frame open
  // in tasks of their own: one long task would hold the page for all of them.
  if (self->isContextRestored) {
    self->RemakeDrawing();
    return;
  }
  if (!self->renderer && !self->isContextLost) {
    self->OpenDrawing();
    if (!self->renderer) {
      std::fprintf(stderr, "tessarune: cannot draw in the page (%s)\n", SDL_GetError());
      ShowNotice("webgl");
      emscripten_cancel_main_loop();
    }
    return;
  }
  if (!self->isDrawingPrepared) {
    // While the data folder loads: the GPU readies the layers meanwhile.
    self->preparedDrawing->Prepare();
    self->isDrawingPrepared = true;
    return;
  }
  if (!self->engine) {
    if (!IsDataFolderLoaded()) return;
    self->OpenEngine();
    self->Hurry(true);
    return;
  }
  if (!self->isSceneOpen) {
    self->OpenScene();
    return;
  }
  self->Step();
  self->Hurry(self->drawing && self->drawing->IsBehind());
}

void WebApp::Step(Pace pace) {
  isStepping = true;
  StepNow(pace);
  isStepping = false;
}

void WebApp::StepNow(Pace pace) {
  // What arrived while the page showed only its notice, up to the first
  // picture, is dropped with the events that carry it.
  mapper->isShown = drawing->GetCounts().presented > 0;
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  PageShareSheet::DeliverAnswers();
  ReportMoment();
  double now = emscripten_get_now();
  double elapsed = (now - lastFrame) / 1000;
  if (isPaused) {
    lastFrame = now;  // nothing moves in the background
    Sleep(INFINITY);
    return;
  }
  double untilWork = engine->SecondsUntilWork();
  if (hasActivity || untilWork <= 0) lastActivity = now;
  hasActivity = false;
  double sinceActivity = (now - lastActivity) / 1000;
  float step = IdleFrames::StepFor(elapsed, sinceActivity, untilWork);
  if (step > 0 || pace == Pace::Release) {
    lastFrame = now;
    engine->Step(step);
    audio->Refresh(*engine);
    SaveDataFolder();
    if (engine->IsQuitRequested()) {
      // A page cannot close itself: the app ends as on a device, and opens again.
      StopAudioCallback();
      engine.reset();
      OpenEngine();
      return;
    }
    elapsed = 0;
    untilWork = engine->SecondsUntilWork();
  }
  // Until the next step the loop sleeps (a skipped frame keeps its time for it).
  double untilStep = IdleFrames::SecondsUntilStep(elapsed, sinceActivity, untilWork);
  if (untilStep < SHORTEST_SLEEP) return;
  audio->PlayWaiting(*engine);
  Sleep(untilStep);
}

extern "C" {
// The page's script: another tab has taken the game.
EMSCRIPTEN_KEEPALIVE void tessarune_leave_tab() {
  if (running) running->LeaveTab();
}
}
