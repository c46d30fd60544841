#pragma once
#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/clients/service_clients.h"
#include "platform/component.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/tween.h"

class BoxCollider2D;
class Camera;

// The engine: scenes and their objects, the frame loop, routines, motions,
// input, the store, the log and the device. A backend owns one Engine and
// steps it; exactly one engine runs in a process at a time (Current()).
class Engine {
 public:
  struct Options {
    std::filesystem::path dataFolder;    // writable; holds the store
    std::filesystem::path assetsFolder;  // packaged assets
    ScreenMetrics screen{};
    // How often a screen whose only motion is ambient is stepped.
    double ambientFrameSeconds = 1.0 / 30;
  };
  Engine(Options options, std::unique_ptr<Renderer> renderer, std::unique_ptr<AudioOutput> audio);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine. Valid between the construction and destruction of one.
  static Engine& Current();
  static bool HasCurrent();

  Log& GetLog() { return log; }
  Store& GetStore() { return *store; }
  Random& GetRandom() { return random; }
  Assets& GetAssets() { return assets; }
  Tweens& GetTweens() { return tweens; }
  Input& GetInput() { return input; }
  DeviceInfo& Device() { return device; }
  // The front end's one way to tell the game what screen it draws on. The
  // layout follows at the next frame's update.
  void SetScreen(const ScreenMetrics& screen);
  // Counts the changes SetScreen made; what lays itself out to the screen
  // compares it with the count it last laid out for.
  uint64_t ScreenVersion() const { return screenVersion; }
  AudioOutput& Audio() { return *audio; }
  // A line of text in the game's fonts, for pictures painted pixel by pixel
  // (the share card); empty on a front end without fonts.
  Lettering Letters(const std::string& text, int pixelSize, bool isBold) {
    return renderer ? renderer->Letters(text, pixelSize, isBold) : Lettering{};
  }
  const Options& GetOptions() const { return options; }

  double Time() const { return time; }
  float DeltaTime() const { return deltaTime; }
  uint64_t FrameCount() const { return frameCount; }
  int targetFrameRate = 60;
  double AmbientFrameSeconds() const { return options.ambientFrameSeconds; }

  // Scenes: registered by name, loaded (or reloaded) at the end of the frame.
  void RegisterScene(const std::string& name, std::function<void(Scene&)> build);
  void LoadScene(const std::string& name);
  void ReloadActiveScene();
  Scene* ActiveScene() { return activeScene.get(); }
  Scene& PersistentScene() { return *persistentScene; }
  // Loads a pending scene now; the first scene a launch opens goes through here.
  void ApplyPendingSceneLoad();

  // Objects. New objects go to the active scene (or under parent).
  SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
  // Copies original with its components and children; references inside the
  // copied tree point into the copy. The copy takes original's local
  // placement, or its world position with keepWorldPosition.
  SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr, bool keepWorldPosition = false);
  // Marks the object and its subtree destroyed now and frees them at the end
  // of the frame (or `delay` seconds later, unless destroyed earlier).
  void Destroy(SceneObject* object, float delay = 0);
  void DontDestroyOnLoad(SceneObject* object);
  SceneObject* Find(uint64_t id) const;

  // Active objects with the tag, in hierarchy order: the active scene's roots
  // first, then the persistent objects; each subtree depth first.
  std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag);
  SceneObject* FindWithTag(const std::string& tag);
  template <class T>
  T* FindObjectOfType() {
    T* found = nullptr;
    ForEachLiveObject([&](SceneObject& o) {
      if (found || !o.ActiveInHierarchy()) return;
      if (auto* t = o.GetComponent<T>(); t && t->enabled) found = t;
    });
    return found;
  }
  template <class F>
  void ForEachLiveObject(F&& visit) {
    for (Scene* scene : LoadedScenes())
      for (size_t i = 0; i < scene->Roots().size(); ++i) {
        SceneObject& root = *scene->Roots()[i];
        root.Walk([&](SceneObject& o) {
          if (!o.IsDestroyed()) visit(o);
        });
      }
  }
  std::vector<Scene*> LoadedScenes();
  Camera* MainCamera();
  // Whether a comes before b in the walk of the loaded scenes: the active
  // scene's roots first, each subtree depth first.
  bool ComesBefore(const SceneObject& a, const SceneObject& b) const;
  // The awake box colliders, in no order; each joins at its Awake and leaves
  // at its OnDestroy, so every pointer here is alive.
  std::vector<BoxCollider2D*>& Colliders() { return colliders; }
  // The awake images and hit areas, kept the same way.
  std::vector<Component*>& HitCatchers() { return hitCatchers; }

  // Routines and delayed calls, owned by a component.
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutines(const Component& owner);
  void Invoke(Component& owner, std::function<void()> action, float delay);

  // One frame: input, Start, Update, routines, motions, drawing, end of frame,
  // destruction and scene loads.
  void Step(float deltaSeconds);
  // Seconds after the last step until the next frame has work that is known
  // ahead (a motion, a frame wait, queued input: 0; a timed wait: its time;
  // only ambient motions: AmbientFrameSeconds(); nothing: infinity).
  double SecondsUntilWork() const;
  // Asks for a frame within `seconds`, for work the engine cannot see (a
  // service client's timers, a look that an Update moves). Called again each
  // frame while the work lasts.
  void WakeWithin(double seconds) { wakeAt = std::min(wakeAt, time + seconds); }
  void Draw();

  void SendApplicationPause(bool paused);
  void SendApplicationQuit();
  void Quit() { isQuitRequested = true; }
  bool IsQuitRequested() const { return isQuitRequested; }

  // Opens a link with the system; the backend installs the opener.
  std::function<bool(const std::string&)> linkOpener;
  void OpenLink(const std::string& url);
  // Installed by the front end (or a test) before the first scene opens;
  // empty until then.
  ServiceClients clients;

  // Called by SceneObject and Component.
  void OnComponentAttached(Component& component);
  void OnActivated(SceneObject& object);
  void OnTagChanged(SceneObject& object, const std::string& oldTag);
  void Register(SceneObject& object) { objects[object.Id()] = &object; }
  void Unregister(SceneObject& object);
  void FreeObject(std::unique_ptr<SceneObject> object);
  // A copied component starts its life afresh.
  static void ResetLifecycle(Component& c) { c.isAwake = c.isStarted = false; }

 private:
  struct RunningRoutine {
    Routine::Handle handle;
    ObjectRef owner;
    const Component* ownerComponent;
    double resumeAt = 0;     // for a timed wait
    uint64_t waitFrame = 0;  // the frame the wait began in; a frame wait goes on in a later one
    bool isCancelled = false;
  };
  struct DelayedCall {
    ObjectRef owner;
    double at;
    std::function<void()> action;
  };
  struct DelayedDestroy {
    ObjectRef object;
    double at;
  };
  struct AwaitingStart {
    ObjectRef object;
    Component* component;  // non-owning; valid while object is alive
  };
  static std::unique_ptr<SceneObject> CloneTree(const SceneObject& original, CloneMap& map);
  void Wake(SceneObject& root);
  void MarkAwake(Component& component);
  void StartPending();
  void CollectUpdating(SceneObject& object);
  bool IsLoaded(const Scene* scene) const { return scene && (scene == activeScene.get() || scene == persistentScene.get()); }
  void ResumeRoutines(bool endOfFrame);
  bool IsDue(const RunningRoutine& r, bool endOfFrame) const;
  // Runs the routine up to its next wait; false once it has finished.
  bool Resume(size_t index);
  void EndRoutine(RunningRoutine& r);
  void CompactRoutines();
  void RunDelayedCalls();
  void FreeDestroyed();
  void LoadSceneNow(const std::string& name);
  void UnloadScene(std::unique_ptr<Scene>& scene);

  Options options;
  Log log;
  std::unique_ptr<Store> store;
  Random random;
  Assets assets;
  Tweens tweens;
  Input input;
  DeviceInfo device;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<AudioOutput> audio;

  double wakeAt = std::numeric_limits<double>::infinity();
  double time = 0;
  float deltaTime = 0;
  uint64_t frameCount = 0;
  uint64_t screenVersion = 1;
  bool isQuitRequested = false;

  std::map<std::string, std::function<void(Scene&)>> sceneBuilders;
  std::unique_ptr<Scene> activeScene;
  std::unique_ptr<Scene> persistentScene;
  std::string pendingScene;
  std::unordered_map<uint64_t, SceneObject*> objects;  // non-owning index of living objects
  // Non-owning index of living objects by tag; untagged objects are not listed.
  std::unordered_map<std::string, std::vector<SceneObject*>> taggedObjects;
  std::vector<AwaitingStart> awaitingStart;  // awake components not started yet
  std::vector<Component*> updating;          // scratch list of one frame's Update pass
  Camera* mainCamera = nullptr;  // non-owning; valid while mainCameraObject is alive
  std::vector<BoxCollider2D*> colliders;  // non-owning
  std::vector<Component*> hitCatchers;  // non-owning
  ObjectRef mainCameraObject;

  std::vector<RunningRoutine> routines;
  std::vector<DelayedCall> delayedCalls;
  std::vector<DelayedDestroy> delayedDestroys;
  std::vector<ObjectRef> destroyQueue;
};
