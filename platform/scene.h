#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/scene_object.h"

// A loaded scene: its root objects, in order, and the templates its objects
// copy from (templates are never updated, drawn or found by searches).
class Scene {
 public:
  explicit Scene(std::string name) : name(std::move(name)) {}
  ~Scene();
  const std::string& Name() const { return name; }

  SceneObject* AddRoot(std::unique_ptr<SceneObject> object);
  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots; }
  // Keeps a template alive as long as the scene.
  SceneObject* AddTemplate(std::unique_ptr<SceneObject> object);
  bool IsLive() const { return isLive; }

 private:
  friend class SceneObject;
  friend class Engine;
  std::unique_ptr<SceneObject> TakeRoot(SceneObject* object);
  std::string name;
  std::vector<std::unique_ptr<SceneObject>> roots;
  std::vector<std::unique_ptr<SceneObject>> templates;
  bool isLive = false;  // its objects have been woken
};
