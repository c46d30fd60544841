/*
 * Runs the game: owns the scenes, carries components through Awake, Start, Update and OnDestroy,
 * and drives each frame from Step. A frame takes input, starts and updates components, runs
 * delayed calls, routines and tweens, draws, then frees what was destroyed and loads a requested
 * scene. Destroying and loading are only noted when asked for and done at the end, so pointers
 * stay usable while callbacks run. Entries kept across frames pair an ObjectRef with any raw
 * component pointer, and the ref must be checked first.
 */
#include "platform/engine.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "platform/camera.h"

namespace {
Engine* current = nullptr;
// Slack for float rounding: three steps of 0.2f add up to about 0.000000015 less than 0.6f, and
// without it a call due then would wait one more frame.
constexpr double TIME_EPSILON = 1e-7;

}  // namespace

// Copies an object and all below it, noting each original and its copy in `map`. References in the
// copy still point into the original tree; the caller remaps them once the whole tree exists,
// since a component may refer to one that is copied later.
std::unique_ptr<SceneObject> Engine::CloneTree(const SceneObject& original, CloneMap& map) {
  auto copy = std::make_unique<SceneObject>(original.Name());
  copy->tag = original.tag;
  copy->SetActive(original.ActiveSelf());
  copy->localPosition = original.localPosition;
  copy->localScale = original.localScale;
  copy->size = original.size;
  map.Add(&original, copy.get());
  for (auto& component : original.Components()) {
    std::unique_ptr<Component> c = component->Clone();
    // Clone copies isAwake and isStarted along with the rest; left set, they would keep Awake and
    // Start from running on the copy.
    ResetLifecycle(*c);
    map.Add(component.get(), c.get());
    copy->Attach(std::move(c));
  }
  for (auto& child : original.Children()) copy->AddChild(CloneTree(*child, map));
  return copy;
}

Engine::Engine(Options options, std::unique_ptr<Renderer> renderer, std::unique_ptr<AudioOutput> audio)
    : options(std::move(options)), renderer(std::move(renderer)), audio(std::move(audio)) {
  assert(!current && "one engine at a time");
  current = this;
  std::error_code ignored;
  // Comes before the store and the identifier, which both keep a file in this folder.
  std::filesystem::create_directories(this->options.dataFolder, ignored);
  store = std::make_unique<Store>(this->options.dataFolder / "store.sqlite3", log);
  device.uniqueIdentifier = DeviceInfo::LoadOrCreateIdentifier(this->options.dataFolder);
  SetScreen(this->options.screen);
  persistentScene = std::make_unique<Scene>("DontDestroyOnLoad");
  // Live from the start, so a component attached to an active object here wakes at once.
  persistentScene->isLive = true;
}

void Engine::SetScreen(const ScreenMetrics& screen) {
  DeviceInfo before = device;
  // At least one pixel each way, so a window that reports 0 by 0 never leaves a zero size to
  // divide by.
  device.width = std::max(screen.width, 1);
  device.height = std::max(screen.height, 1);
  if (screen.dpi > 0) device.dpi = screen.dpi;
  device.safeArea = screen.safeArea.IsEmpty() ? SafeArea{0, 0, float(device.width), float(device.height)} : screen.safeArea;
  // Compared after the fallbacks are applied: an empty safe area and an explicit full-screen one
  // count as the same, and repeating a call leaves screenVersion alone.
  bool isChanged = before.width != device.width || before.height != device.height || before.dpi != device.dpi ||
                   before.safeArea != device.safeArea;
  if (isChanged) ++screenVersion;
}

Engine::~Engine() {
  current = this;  // what goes with it leaves this engine's lists, even where tests keep two
  // Ended while the scenes still exist, because destroying a suspended coroutine runs the
  // destructors of its locals, which may use scene objects.
  for (auto& r : routines) EndRoutine(r);
  routines.clear();
  tweens.Clear();
  UnloadScene(activeScene);
  // Last, so that OnDestroy in the active scene can still reach the persistent objects.
  UnloadScene(persistentScene);
  current = nullptr;
}

Engine& Engine::Current() {
  assert(current && "no engine is running");
  return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::RegisterScene(const std::string& name, std::function<void(Scene&)> build) {
  sceneBuilders[name] = std::move(build);
}

// Only notes the name, so the caller's own object outlives the call. A second request before the
// load replaces the first.
void Engine::LoadScene(const std::string& name) { pendingScene = name; }

void Engine::ReloadActiveScene() {
  if (activeScene) pendingScene = activeScene->Name();
}

void Engine::ApplyPendingSceneLoad() {
  if (pendingScene.empty()) return;
  std::string name = std::move(pendingScene);
  // Cleared before the load, so a LoadScene called while the new scene wakes is kept for the next
  // frame.
  pendingScene.clear();
  LoadSceneNow(name);
}

void Engine::LoadSceneNow(const std::string& name) {
  auto builder = sceneBuilders.find(name);
  // Looked up before anything is unloaded: an unknown name leaves the current scene running.
  if (builder == sceneBuilders.end()) {
    log.Error("Scene '" + name + "' is not registered");
    return;
  }
  UnloadScene(activeScene);
  activeScene = std::make_unique<Scene>(name);
  // The scene is not live while it is built, which holds back Awake until the whole hierarchy
  // stands. It is already the active scene, so CreateObject without a parent adds to it.
  builder->second(*activeScene);
  activeScene->isLive = true;
  // Every object gets its creation step before any scene-start step runs.
  // Objects the builder moved to the persistent scene wake with the rest.
  std::vector<ObjectRef> roots;
  // Taken as refs because an Awake may add or remove roots, which would upset a walk over the
  // scenes' own lists.
  for (auto& root : activeScene->Roots()) roots.emplace_back(root.get());
  for (auto& root : persistentScene->Roots()) roots.emplace_back(root.get());
  for (auto& root : roots)
    if (SceneObject* r = root.Get()) Wake(*r);
  StartPending();
}

void Engine::UnloadScene(std::unique_ptr<Scene>& scene) {
  if (!scene) return;
  // The scene stays in place while it goes: what its objects create as they
  // are destroyed lands in it too, and goes with it.
  for (int pass = 0; pass < 8 && !scene->roots.empty(); ++pass) {
    // Moved out so that objects created by an OnDestroy collect in a fresh list for the next pass.
    // The limit of eight ends the loop even if each pass creates more.
    std::vector<std::unique_ptr<SceneObject>> roots = std::move(scene->roots);
    scene->roots.clear();
    // Every tree is marked before the first is freed, so an OnDestroy that looks at another root
    // can tell that it is going too.
    for (auto& root : roots) root->Walk([](SceneObject& o) { o.isDestroyed = true; });
    for (auto& root : roots) FreeObject(std::move(root));
  }
  scene.reset();
}

SceneObject* Engine::CreateObject(const std::string& name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(name);
  if (parent) return parent->AddChild(std::move(object));
  return activeScene ? activeScene->AddRoot(std::move(object)) : persistentScene->AddRoot(std::move(object));
}

// References are remapped before the copy joins a scene, so no Awake sees a pointer into the
// original tree. In a scene that is not live the copy stays asleep until loading wakes it.
SceneObject* Engine::Instantiate(const SceneObject& original, SceneObject* parent, bool keepWorldPosition) {
  CloneMap map;
  std::unique_ptr<SceneObject> copy = CloneTree(original, map);
  copy->Walk([&](SceneObject& o) {
    for (auto& c : o.Components()) c->RemapReferences(map);
  });
  SceneObject* raw = copy.get();
  if (parent)
    parent->AddChild(std::move(copy));
  else
    (activeScene ? activeScene : persistentScene)->AddRoot(std::move(copy));
  if (keepWorldPosition) raw->SetWorldPosition(original.WorldPosition());
  if (raw->GetScene() && raw->GetScene()->IsLive()) Wake(*raw);
  return raw;
}

// Marks the whole subtree at once but leaves the freeing to FreeDestroyed. Null and objects
// already marked are ignored. With a delay nothing is marked yet: at time 10, a delay of 2 keeps
// the object in play until time 12.
void Engine::Destroy(SceneObject* object, float delay) {
  if (!object || object->IsDestroyed()) return;
  if (delay > 0) {
    delayedDestroys.push_back({ObjectRef(object), time + delay});
    return;
  }
  object->Walk([](SceneObject& o) { o.isDestroyed = true; });
  destroyQueue.emplace_back(object);
}

void Engine::DontDestroyOnLoad(SceneObject* object) {
  // The whole tree moves, because the persistent scene takes roots only.
  SceneObject* root = object->Root();
  if (root->GetScene() == persistentScene.get()) return;
  std::unique_ptr<SceneObject> taken = root->Detach();
  if (taken) persistentScene->AddRoot(std::move(taken));
}

SceneObject* Engine::Find(uint64_t id) const {
  auto it = objects.find(id);
  return it == objects.end() ? nullptr : it->second;
}

std::vector<Scene*> Engine::LoadedScenes() {
  std::vector<Scene*> scenes;
  if (activeScene) scenes.push_back(activeScene.get());
  if (persistentScene) scenes.push_back(persistentScene.get());
  return scenes;
}

std::vector<SceneObject*> Engine::FindObjectsWithTag(const std::string& tag) {
  std::vector<SceneObject*> found;
  // Untagged objects have no bucket, so they are found by walking all live objects.
  if (tag == ObjectTag::UNTAGGED) {
    ForEachLiveObject([&](SceneObject& o) {
      if (o.tag == tag && o.ActiveInHierarchy()) found.push_back(&o);
    });
    return found;
  }
  auto bucket = taggedObjects.find(tag);
  if (bucket == taggedObjects.end()) return found;
  for (SceneObject* o : bucket->second)
    if (!o->IsDestroyed() && o->ActiveInHierarchy() && IsLoaded(o->GetScene())) found.push_back(o);
  // A bucket holds objects in the order they got the tag; sorting gives hierarchy order, which
  // also settles which one FindWithTag returns.
  std::sort(found.begin(), found.end(), [this](SceneObject* a, SceneObject* b) { return ComesBefore(*a, *b); });
  return found;
}

// Lifts the deeper object to the other's depth, then both together until they share a parent; the
// order of those siblings decides. Say A has children B and C, and D is under B: comparing D with
// C lifts D to B, and B stands before C, so the answer is true. An object does not come before
// itself, as std::sort requires.
bool Engine::ComesBefore(const SceneObject& a, const SceneObject& b) const {
  auto depthOf = [](const SceneObject* o) {
    int depth = 0;
    for (; o->Parent(); o = o->Parent()) ++depth;
    return depth;
  };
  const SceneObject *x = &a, *y = &b;
  int dx = depthOf(x), dy = depthOf(y);
  for (; dx > dy; --dx) x = x->Parent();
  for (; dy > dx; --dy) y = y->Parent();
  if (x == y) return x == &a && &a != &b;  // an ancestor comes before its descendants
  while (x->Parent() != y->Parent()) x = x->Parent(), y = y->Parent();
  // Roots of different scenes: the active scene comes first, as in LoadedScenes.
  if (!x->Parent() && x->GetScene() != y->GetScene()) return x->GetScene() == activeScene.get();
  const auto& siblings = x->Parent() ? x->Parent()->Children() : x->GetScene()->Roots();
  for (const auto& sibling : siblings) {
    if (sibling.get() == x) return true;
    if (sibling.get() == y) return false;
  }
  return false;
}

void Engine::OnTagChanged(SceneObject& object, const std::string& oldTag) {
  if (oldTag != ObjectTag::UNTAGGED) std::erase(taggedObjects[oldTag], &object);
  if (object.tag != ObjectTag::UNTAGGED) taggedObjects[object.tag].push_back(&object);
}

// Both lookups hold plain pointers, so an object must leave them before its memory goes.
void Engine::Unregister(SceneObject& object) {
  objects.erase(object.Id());
  if (object.tag != ObjectTag::UNTAGGED)
    if (auto bucket = taggedObjects.find(object.tag); bucket != taggedObjects.end()) std::erase(bucket->second, &object);
}

SceneObject* Engine::FindWithTag(const std::string& tag) {
  auto found = FindObjectsWithTag(tag);
  return found.empty() ? nullptr : found.front();
}

Camera* Engine::MainCamera() {
  // Asked for every frame and on every pointer event: search only when the
  // camera found last is gone or switched off.
  if (SceneObject* o = mainCameraObject.Get(); o && o->ActiveInHierarchy() && mainCamera->enabled) return mainCamera;
  mainCamera = FindObjectOfType<Camera>();
  // The ref can tell that the camera's object is gone, which the plain pointer cannot; that is why
  // the check above reads the ref first.
  mainCameraObject = ObjectRef(mainCamera ? mainCamera->gameObject : nullptr);
  return mainCamera;
}

void Engine::OnComponentAttached(Component& component) {
  SceneObject* o = component.gameObject;
  // A component that fails this test is not lost: a scene load or OnActivated wakes it later
  // through Wake.
  if (component.isAwake || !o->GetScene() || !o->GetScene()->IsLive() || !o->ActiveInHierarchy()) return;
  MarkAwake(component);
  component.Awake();
}

void Engine::OnActivated(SceneObject& object) {
  if (object.GetScene() && object.GetScene()->IsLive() && object.ActiveInHierarchy()) Wake(object);
}

void Engine::Wake(SceneObject& root) {
  // Collected first because an Awake may add children or components to the tree being walked. It
  // may also wake or destroy others in this list, so each is checked again before its turn.
  std::vector<Component*> sleeping;
  root.Walk([&](SceneObject& o) {
    if (!o.ActiveInHierarchy()) return;
    for (auto& c : o.Components())
      if (!c->isAwake) sleeping.push_back(c.get());
  });
  for (Component* c : sleeping) {
    if (c->isAwake || c->gameObject->IsDestroyed()) continue;
    MarkAwake(*c);
    c->Awake();
  }
}

void Engine::MarkAwake(Component& component) {
  // Set before the caller runs Awake, so an Awake that leads back into Wake does not run a second
  // time.
  component.isAwake = true;
  awaitingStart.push_back({ObjectRef(component.gameObject), &component});
}

void Engine::StartPending() {
  // Most frames start nothing: the walk below runs only when a component can.
  std::erase_if(awaitingStart, [](const AwaitingStart& a) { return !a.object || a.component->isStarted; });
  // Disabled or inactive components stay in the list and start on a later frame, once they are
  // switched on.
  bool isAnyReady = std::any_of(awaitingStart.begin(), awaitingStart.end(), [](const AwaitingStart& a) {
    return a.component->enabled && a.component->gameObject->ActiveInHierarchy();
  });
  if (!isAnyReady) return;
  // The persistent managers start first: the scenes' own start steps read
  // what those managers load in theirs.
  std::vector<Component*> pending;
  for (Scene* scene : {persistentScene.get(), activeScene.get()}) {
    if (!scene) continue;
    for (size_t i = 0; i < scene->Roots().size(); ++i)
      scene->Roots()[i]->Walk([&](SceneObject& o) {
        if (o.IsDestroyed() || !o.ActiveInHierarchy()) return;
        for (auto& c : o.Components())
          if (c->isAwake && !c->isStarted && c->enabled) pending.push_back(c.get());
      });
  }
  for (Component* c : pending) {
    // An earlier Start in this list may have destroyed the object of a later one.
    if (c->isStarted || c->gameObject->IsDestroyed()) continue;
    c->isStarted = true;
    c->Start();
  }
}

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  // Taken before the first Resume: a routine that finishes at once has its coroutine frame
  // destroyed there, and the returned handle still needs the state.
  auto state = handle.promise().state;
  routines.push_back({handle, ObjectRef(owner.gameObject), &owner});
  Resume(routines.size() - 1);
  return RoutineHandle(state);
}

void Engine::StopRoutines(const Component& owner) {
  // Only flagged, because a routine may stop its owner's routines, itself included, and a
  // coroutine must not be destroyed while it runs.
  for (auto& r : routines)
    if (r.ownerComponent == &owner) r.isCancelled = true;
}

// Tied to the object and not to the component's state, so disabling the component does not hold
// the call back.
void Engine::Invoke(Component& owner, std::function<void()> action, float delay) {
  delayedCalls.push_back({ObjectRef(owner.gameObject), time + delay, std::move(action)});
}

bool Engine::Resume(size_t index) {
  Routine::Handle handle = routines[index].handle;
  // Wiped so that a part which suspends without setting a wait is not judged by the previous one.
  handle.promise().wait = {};
  handle.resume();
  // Resuming may have started routines and so moved the vector.
  RunningRoutine& r = routines[index];
  if (handle.done()) {
    EndRoutine(r);
    return false;
  }
  const RoutineWait& wait = handle.promise().wait;
  // Counted from the moment of suspending: at time 5, a wait of 2 is due at 7.
  if (wait.kind == RoutineWait::Kind::Seconds) r.resumeAt = time + wait.remaining;
  // Keeps a frame wait from ending in the frame it began: a routine started by an Update in frame
  // 10 goes on in frame 11.
  r.waitFrame = frameCount;
  return true;
}

void Engine::EndRoutine(RunningRoutine& r) {
  if (!r.handle) return;
  r.handle.promise().state->isDone = true;
  r.handle.destroy();
  r.handle = nullptr;
}

// Splits the waits between the two passes of a frame: EndOfFrame is due only in the one after
// drawing, all other kinds only in the one before. A routine wait with nothing to wait for counts
// as finished.
bool Engine::IsDue(const RunningRoutine& r, bool endOfFrame) const {
  const RoutineWait& wait = r.handle.promise().wait;
  switch (wait.kind) {
    case RoutineWait::Kind::EndOfFrame: return endOfFrame;
    case RoutineWait::Kind::Frame: return !endOfFrame && frameCount > r.waitFrame;
    case RoutineWait::Kind::Seconds: return !endOfFrame && time + TIME_EPSILON >= r.resumeAt;
    case RoutineWait::Kind::Routine: return !endOfFrame && (!wait.other || wait.other->isDone);
    case RoutineWait::Kind::None: return !endOfFrame;
  }
  return false;
}

void Engine::ResumeRoutines(bool endOfFrame) {
  size_t count = routines.size();  // routines started during this pass wait for the next
  for (size_t i = 0; i < count; ++i) {
    RunningRoutine& r = routines[i];
    if (!r.handle) continue;
    if (r.isCancelled || !r.owner) {
      EndRoutine(r);
      continue;
    }
    // `r` must not be used after this, since Resume may grow the vector and move its elements.
    if (IsDue(r, endOfFrame)) Resume(i);
  }
  // A routine waiting on one that finished later in this pass goes on now,
  // not a frame later; a chain of them settles within the pass.
  for (bool isAnyResumed = !endOfFrame; isAnyResumed;) {
    // With A at index 0 waiting on B at index 1, B finishes in the loop above and this sweep
    // resumes A. Sweeps repeat until one resumes nothing.
    isAnyResumed = false;
    for (size_t i = 0; i < count; ++i) {
      RunningRoutine& r = routines[i];
      if (!r.handle || r.isCancelled || !r.owner) continue;
      const RoutineWait& wait = r.handle.promise().wait;
      if (wait.kind == RoutineWait::Kind::Routine && (!wait.other || wait.other->isDone)) {
        Resume(i);
        isAnyResumed = true;
      }
    }
  }
  CompactRoutines();
}

void Engine::CompactRoutines() {
  for (auto& r : routines)
    if (r.handle && (r.isCancelled || !r.owner)) EndRoutine(r);
  // Ended entries are dropped only here, after the passes, so the indexes used by ResumeRoutines
  // and Resume stay right.
  std::erase_if(routines, [](const RunningRoutine& r) { return !r.handle; });
}

void Engine::RunDelayedCalls() {
  // Due calls are moved out before any runs, because an action may call Invoke and change the
  // list. A call added that way waits for the next frame, even with no delay.
  std::vector<DelayedCall> due;
  std::erase_if(delayedCalls, [&](DelayedCall& call) {
    if (!call.owner) return true;
    if (time + TIME_EPSILON < call.at) return false;
    due.push_back(std::move(call));
    return true;
  });
  for (auto& call : due)
    if (call.owner) call.action();
}

void Engine::FreeDestroyed() {
  std::erase_if(delayedDestroys, [&](const DelayedDestroy& d) {
    SceneObject* o = d.object.Get();
    if (!o) return true;
    if (time + TIME_EPSILON < d.at) return false;
    // Without a delay this only adds to destroyQueue, so the list being filtered stays untouched
    // and the object is freed below in the same frame.
    Destroy(o);
    return true;
  });
  while (!destroyQueue.empty()) {
    // What an OnDestroy destroys lands in the emptied queue and is freed on the next turn of the
    // loop.
    std::vector<ObjectRef> queue = std::move(destroyQueue);
    destroyQueue.clear();
    for (const ObjectRef& ref : queue) {
      // Looked up by id because a parent freed earlier in the queue may have taken this object
      // with it.
      SceneObject* o = Find(ref.Id());
      if (!o) continue;
      std::unique_ptr<SceneObject> owned = o->Detach();
      if (owned) FreeObject(std::move(owned));
    }
  }
}

// Every OnDestroy runs before anything in the tree is freed, so it can still read its children and
// siblings. Components that never woke get no OnDestroy.
void Engine::FreeObject(std::unique_ptr<SceneObject> object) {
  std::vector<Component*> awake;
  object->Walk([&](SceneObject& o) {
    for (auto& c : o.Components())
      if (c->isAwake) awake.push_back(c.get());
  });
  for (Component* c : awake) c->OnDestroy();
  object.reset();
}

void Engine::Step(float deltaSeconds) {
  deltaTime = deltaSeconds;
  time += deltaSeconds;
  ++frameCount;
  wakeAt = std::numeric_limits<double>::infinity();  // asked for afresh by whoever still waits
  input.BeginFrame(*this);
  StartPending();

  // Gathered before any Update runs, since one may add or remove objects and so change the lists
  // being walked.
  updating.clear();
  for (Scene* scene : {activeScene.get(), persistentScene.get()})
    if (scene)
      for (auto& root : scene->Roots()) CollectUpdating(*root);
  // Checked again because an earlier Update may have destroyed or switched off this one.
  for (Component* c : updating)
    if (!c->gameObject->IsDestroyed() && c->IsActiveAndEnabled()) c->Update();

  RunDelayedCalls();
  ResumeRoutines(false);
  tweens.Advance(deltaSeconds);
  Draw();
  // Runs after drawing but before the freeing, so what these routines destroy still goes in this
  // frame.
  ResumeRoutines(true);
  FreeDestroyed();
  ApplyPendingSceneLoad();
  // What the frame kept for later (a new best score, a settled game) reaches the disk once, here.
  store->Flush();
}

void Engine::CollectUpdating(SceneObject& o) {
  // Subtrees without an Update of their own are not visited at all.
  if (o.isDestroyed || !o.activeInHierarchy || o.updatingInSubtree == 0) return;
  // isStarted keeps Update from running before Start on a component that woke during this frame.
  for (auto& c : o.components)
    if (c->hasUpdate && c->isStarted && c->enabled) updating.push_back(c.get());
  for (auto& child : o.children) CollectUpdating(*child);
}

void Engine::Draw() {
  if (renderer) renderer->Draw(*this);
}

// How long the loop may rest before the next Step: 0 asks for a frame now, infinity means nothing
// is waiting. With a routine due in 2 seconds and a call due in 0.5, the answer is 0.5. A routine
// waiting on anything but time gives 0, since only running frames can move it on.
double Engine::SecondsUntilWork() const {
  if (tweens.HasBusyMotion() || input.HasQueued() || !pendingScene.empty() || !destroyQueue.empty()) return 0;
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto& r : routines) {
    if (!r.handle) continue;
    const RoutineWait& wait = r.handle.promise().wait;
    if (wait.kind == RoutineWait::Kind::Seconds)
      soonest = std::min(soonest, r.resumeAt - time);
    else
      return 0;
  }
  for (const auto& call : delayedCalls) soonest = std::min(soonest, call.at - time);
  for (const auto& d : delayedDestroys) soonest = std::min(soonest, d.at - time);
  soonest = std::min(soonest, wakeAt - time);
  if (tweens.HasAmbientMotion()) soonest = std::min(soonest, options.ambientFrameSeconds);
  // An entry already overdue gives a negative number, which becomes 0.
  return std::max(0.0, soonest);
}

void Engine::SendApplicationPause(bool paused) {
  // Collected first because a handler may create or destroy objects. Being awake is the only test,
  // so disabled components hear it too.
  std::vector<Component*> listening;
  ForEachLiveObject([&](SceneObject& o) {
    for (auto& c : o.Components())
      if (c->isAwake) listening.push_back(c.get());
  });
  for (Component* c : listening)
    if (!c->gameObject->IsDestroyed()) c->OnApplicationPause(paused);
  // A paused app may be killed without another word.
  if (paused) store->Flush(Store::Moment::OffTheFrame);
}

void Engine::SendApplicationQuit() {
  std::vector<Component*> listening;
  ForEachLiveObject([&](SceneObject& o) {
    for (auto& c : o.Components())
      if (c->isAwake) listening.push_back(c.get());
  });
  for (Component* c : listening)
    if (!c->gameObject->IsDestroyed()) c->OnApplicationQuit();
  // After the handlers, so that what they save on quitting is written as well.
  store->Flush(Store::Moment::OffTheFrame);
  isQuitRequested = true;
}

void Engine::OpenLink(const std::string& url) {
  // Only web links go to the system; anything else could start a program.
  bool isWebLink = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!isWebLink) {
    log.Warning("Refusing to open a link that is not a web address: " + url);
    return;
  }
  if (!linkOpener || !linkOpener(url)) log.Warning("Opening links is not available here: " + url);
}
