#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "platform/component_type.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/scene_object.h"

struct PointerEvent {
  Vec2 screenPosition;  // pixels, origin at the top left of the game screen
  Vec3 worldPosition;
};

// Maps the objects and components of a copied tree to their copies, so that a
// copy's references into its own tree can be pointed at the copy.
class CloneMap {
 public:
  void Add(const void* original, void* copy) { map[original] = copy; }
  template <class T>
  T* Remap(T* original) const {
    auto it = map.find(original);
    return it == map.end() ? original : static_cast<T*>(it->second);
  }

 private:
  std::unordered_map<const void*, void*> map;
};

// Behaviour attached to a scene object. The engine calls Awake when the
// component first becomes active, Start before its first Update, Update once a
// frame while it is active and enabled, and OnDestroy before it is freed.
class Component {
 public:
  virtual ~Component() = default;
  // The type the component was declared as (its ComponentOf argument).
  ComponentType Type() const { return type; }
  // Whether the type overrides Update; only such components are visited each frame.
  bool HasUpdate() const { return hasUpdate; }

  SceneObject* gameObject = nullptr;  // non-owning; the object that owns this component
  bool enabled = true;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Pointer events; only components that answer true here receive them.
  virtual bool ReceivesPointer() const { return false; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}

  virtual std::unique_ptr<Component> Clone() const = 0;
  // Called on a copy after its whole tree was copied.
  virtual void RemapReferences(const CloneMap&) {}

  // Runs the routine's first part at once; the rest runs on later frames and
  // ends when this component's object is destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();
  // Calls action after delay seconds, unless the object is destroyed first.
  void Invoke(std::function<void()> action, float delay);
  bool IsActiveAndEnabled() const { return enabled && gameObject && gameObject->ActiveInHierarchy(); }

 protected:
  Component(ComponentType type, bool hasUpdate) : type(type), hasUpdate(hasUpdate) {}

 private:
  friend class Engine;
  friend class SceneObject;
  ComponentType type;
  bool hasUpdate;
  bool isAwake = false;
  bool isStarted = false;
};

// Gives a component type its identity and its copy operation.
template <class T>
class ComponentOf : public Component {
 public:
  ComponentOf() : Component(ComponentTypeOf<T>(), !std::is_same_v<decltype(&T::Update), void (Component::*)()>) {}
  std::unique_ptr<Component> Clone() const override {
    auto copy = std::make_unique<T>(static_cast<const T&>(*this));
    copy->gameObject = nullptr;
    return copy;
  }
};
