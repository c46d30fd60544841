#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/component_type.h"
#include "platform/math.h"

class Component;
class Scene;
class SceneObject;

// An object's tag. Assigning it keeps the engine's index of tagged objects in
// step; it reads as the text it holds.
class ObjectTag {
 public:
  static constexpr const char* UNTAGGED = "Untagged";
  explicit ObjectTag(SceneObject& owner) : owner(owner) {}
  ObjectTag(const ObjectTag&) = delete;
  ObjectTag& operator=(std::string text);
  ObjectTag& operator=(const char* text) { return *this = std::string(text); }
  ObjectTag& operator=(const ObjectTag& other) { return *this = other.text; }  // the text only
  operator const std::string&() const { return text; }
  const std::string& Text() const { return text; }
  bool operator==(const std::string& other) const { return text == other; }
  bool operator==(const char* other) const { return text == other; }

 private:
  SceneObject& owner;
  std::string text = UNTAGGED;
};

// A node of a scene: a name, a tag, a placement, ordered children it owns and
// the components that give it behaviour. Interface elements use the same node;
// their local position is in interface units relative to the parent's centre
// (the "anchored position"), and the canvas above them scales to world units.
class SceneObject {
 public:
  explicit SceneObject(std::string name = "Object");
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  uint64_t Id() const { return id; }
  const std::string& Name() const { return name; }
  void SetName(std::string newName) { name = std::move(newName); }
  ObjectTag tag{*this};

  bool ActiveSelf() const { return activeSelf; }
  // Kept up to date by SetActive and every change of parent, so asking is free.
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  void SetActive(bool active);

  // True from the moment Destroy was asked for (the object is freed at the end
  // of the frame); such an object counts as none for every lookup.
  bool IsDestroyed() const { return isDestroyed; }

  SceneObject* Parent() const { return parent; }
  SceneObject* Root();
  int ChildCount() const { return static_cast<int>(children.size()); }
  SceneObject* Child(int index) const;
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children; }
  // Moves this object under newParent (null: to the scene's roots). With
  // keepWorldPosition the world position is kept; otherwise the local one.
  void SetParent(SceneObject* newParent, bool keepWorldPosition);
  void SetAsLastSibling();
  SceneObject* AddChild(std::unique_ptr<SceneObject> child);
  Scene* GetScene() const { return scene; }

  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  Vec2 size{100, 100};  // extent in local units, used by images, hit tests and colliders
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 world);
  Vec3 WorldScale() const;
  struct Placement {
    Vec3 position, scale;
  };
  // Both at once, in one walk up the parents.
  Placement WorldPlacement() const;
  // The object's world placement given its parent's (for a root: {0, 1}).
  Placement PlacedUnder(const Placement& parentPlacement) const {
    return {parentPlacement.position + localPosition.Scaled(parentPlacement.scale), parentPlacement.scale.Scaled(localScale)};
  }
  // Places objects one after another; a run of siblings has their parent placed once.
  class RunPlacer {
   public:
    Placement Place(const SceneObject& o) {
      if (!isPlaced || o.parent != parentPlaced) {
        parentPlaced = o.parent;
        parentPlacement = parentPlaced ? parentPlaced->WorldPlacement() : Placement{{0, 0, 0}, {1, 1, 1}};
        isPlaced = true;
      }
      return o.PlacedUnder(parentPlacement);
    }

   private:
    const SceneObject* parentPlaced = nullptr;
    Placement parentPlacement;
    bool isPlaced = false;
  };
  Vec2 AnchoredPosition() const { return {localPosition.x, localPosition.y}; }
  void SetAnchoredPosition(Vec2 p) { localPosition.x = p.x; localPosition.y = p.y; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // The first component declared as T (a type derived from ComponentOf<T>).
  template <class T>
  T* GetComponent() const {
    static_assert(std::is_base_of_v<ComponentOf<T>, T>, "components are found by the type they were declared as");
    for (auto& c : components)
      if (T* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  // Depth first, this object first; inactive objects only with includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren<T>(found, includeInactive);
    return found;
  }
  // GetComponentsInChildren without the list: visit(T&) for each, in the same order.
  template <class T, class F>
  void ForEachComponentInChildren(F&& visit, bool includeInactive = false) const {
    static_assert(std::is_base_of_v<ComponentOf<T>, T>, "components are found by the type they were declared as");
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto& c : components)
      if (T* t = ComponentAs<T>(c.get())) visit(*t);
    for (auto& child : children) child->ForEachComponentInChildren<T>(visit, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  // Depth-first walk over this object and its descendants (pre-order).
  template <class F>
  void Walk(F&& visit) {
    visit(*this);
    for (size_t i = 0; i < children.size(); ++i) children[i]->Walk(visit);
  }

 private:
  friend class Scene;
  friend class Engine;
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    static_assert(std::is_base_of_v<ComponentOf<T>, T>, "components are found by the type they were declared as");
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto& c : components)
      if (T* t = ComponentAs<T>(c.get())) found.push_back(t);
    for (auto& child : children) child->CollectInChildren<T>(found, includeInactive);
  }
  void Attach(std::unique_ptr<Component> component);
  std::unique_ptr<SceneObject> Detach();
  void SetSceneRecursive(Scene* newScene);
  // Recomputes the cached active state of this subtree from the parent's.
  void RefreshActive();
  // Adds delta to the count of updating components of this object and its ancestors.
  void CountUpdating(int delta);

  uint64_t id;
  std::string name;
  bool activeSelf = true;
  bool activeInHierarchy = true;
  bool isDestroyed = false;
  int updatingInSubtree = 0;  // components with an Update in this subtree
  SceneObject* parent = nullptr;  // non-owning; null for a root
  Scene* scene = nullptr;         // non-owning; null while the object is free-standing
  std::vector<std::unique_ptr<SceneObject>> children;
  std::vector<std::unique_ptr<Component>> components;
};

// A reference to an object that knows when the object is gone: Get() yields
// null once the object has been destroyed.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const SceneObject* object) : id(object ? object->Id() : 0) {}
  SceneObject* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  uint64_t Id() const { return id; }

 private:
  uint64_t id = 0;
};
