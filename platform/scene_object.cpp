/*
 * Maintains the object tree, in which parents own their children and a scene owns its roots. Every
 * node caches its active state, its scene and the number of updating components below and on it,
 * so each attach or detach must bring these up to date. SetParent does this by detaching the
 * subtree and then adding it elsewhere. The current engine, if there is one, is told of new and
 * dying objects, tag changes, activations and attached components.
 */
#include "platform/scene_object.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/scene.h"

namespace {
// Starts at 1 because an ObjectRef uses id 0 for no object.
std::atomic<uint64_t> nextObjectId{1};

float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

SceneObject::SceneObject(std::string name) : id(nextObjectId++), name(std::move(name)) {
  if (Engine::HasCurrent()) Engine::Current().Register(*this);
}

SceneObject::~SceneObject() {
  if (Engine::HasCurrent()) Engine::Current().Unregister(*this);
}

ObjectTag& ObjectTag::operator=(std::string newText) {
  if (newText == text) return *this;
  // The engine is called once the new text is in place, and gets the old text separately so it can
  // tell what changed.
  std::string old = std::exchange(text, std::move(newText));
  if (Engine::HasCurrent()) Engine::Current().OnTagChanged(owner, old);
  return *this;
}

void SceneObject::SetActive(bool active) {
  if (active == activeSelf) return;
  activeSelf = active;
  RefreshActive();
  // Reported after the refresh, so the engine sees the new state. An inactive ancestor does not
  // hold the call back, and deactivation is not reported.
  if (active && Engine::HasCurrent()) Engine::Current().OnActivated(*this);
}

void SceneObject::RefreshActive() {
  bool isActive = activeSelf && (!parent || parent->activeInHierarchy);
  // The children's state follows from this one's, so an unchanged state ends the walk.
  if (isActive == activeInHierarchy) return;
  // Set before the walk, because each child reads its parent's value.
  activeInHierarchy = isActive;
  for (auto& child : children) child->RefreshActive();
}

void SceneObject::CountUpdating(int delta) {
  if (delta == 0) return;
  for (SceneObject* o = this; o; o = o->parent) o->updatingInSubtree += delta;
}

SceneObject* SceneObject::Root() {
  SceneObject* o = this;
  while (o->parent) o = o->parent;
  return o;
}

SceneObject* SceneObject::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children[index].get();
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
  if (parent) {
    auto& siblings = parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    // Holds the object through the erase, which then removes only an empty pointer.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    // Starts at the parent, so the subtree keeps its own count: moving one with 3 updating
    // components takes 3 off each former ancestor.
    parent->CountUpdating(-updatingInSubtree);
    parent = nullptr;
    RefreshActive();
    return self;
  }
  if (scene) return scene->TakeRoot(this);
  return nullptr;
}

void SceneObject::SetSceneRecursive(Scene* newScene) {
  Walk([&](SceneObject& o) { o.scene = newScene; });
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPosition) {
  if (newParent == parent) return;
  // Position and target scene are read before Detach clears the parent link. Without a new parent,
  // the object becomes a root of its present scene.
  Vec3 world = WorldPosition();
  Scene* targetScene = newParent ? newParent->scene : scene;
  std::unique_ptr<SceneObject> self = Detach();
  if (!self) return;  // a free-standing object is owned by its creator
  if (newParent) {
    parent = newParent;
    newParent->children.push_back(std::move(self));
    newParent->CountUpdating(updatingInSubtree);
    RefreshActive();
    SetSceneRecursive(targetScene);
  } else if (targetScene) {
    targetScene->AddRoot(std::move(self));
  }
  if (keepWorldPosition) SetWorldPosition(world);
}

void SceneObject::SetAsLastSibling() {
  if (!parent) return;
  auto& siblings = parent->children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
  // Only this object changes its relative order: moving B in A, B, C, D gives A, C, D, B.
  std::rotate(it, it + 1, siblings.end());
}

SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
  SceneObject* raw = child.get();
  raw->parent = this;
  children.push_back(std::move(child));
  // The child may arrive with updating components already counted in its subtree, so the whole sum
  // is added from here upwards.
  CountUpdating(raw->updatingInSubtree);
  raw->RefreshActive();
  raw->SetSceneRecursive(scene);
  return raw;
}

Vec3 SceneObject::WorldScale() const {
  return parent ? parent->WorldScale().Scaled(localScale) : localScale;
}

SceneObject::Placement SceneObject::WorldPlacement() const {
  if (!parent) return {localPosition, localScale};
  return PlacedUnder(parent->WorldPlacement());
}

Vec3 SceneObject::WorldPosition() const { return WorldPlacement().position; }

void SceneObject::SetWorldPosition(Vec3 world) {
  if (!parent) {
    localPosition = world;
    return;
  }
  Vec3 origin = parent->WorldPosition();
  Vec3 scale = parent->WorldScale();
  // Inverts PlacedUnder: with the parent at x = 10 and scale 2, world x = 70 gives local x = 30.
  // On an axis with zero scale, the local coordinate becomes 0.
  localPosition = {SafeDivide(world.x - origin.x, scale.x), SafeDivide(world.y - origin.y, scale.y),
                   SafeDivide(world.z - origin.z, scale.z)};
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject = this;
  components.push_back(std::move(component));
  // Counted before the engine hears of the component, so the totals are current during that call.
  if (c.HasUpdate()) CountUpdating(1);
  if (Engine::HasCurrent()) Engine::Current().OnComponentAttached(c);
}

SceneObject* ObjectRef::Get() const {
  if (id == 0 || !Engine::HasCurrent()) return nullptr;
  // Looked up by id on each call, so no pointer is held that could outlive the object. One
  // awaiting its end-of-frame release already counts as gone.
  SceneObject* o = Engine::Current().Find(id);
  return o && !o->IsDestroyed() ? o : nullptr;
}
