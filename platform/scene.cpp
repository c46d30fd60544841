/*
 * Moves ownership of whole object trees into the scene, as roots or templates, and back out
 * through TakeRoot.
 */
#include "platform/scene.h"

#include <algorithm>

Scene::~Scene() = default;

SceneObject* Scene::AddRoot(std::unique_ptr<SceneObject> object) {
  SceneObject* raw = object.get();
  raw->parent = nullptr;
  // Active state derives from the parent, so the parent is cleared first.
  raw->RefreshActive();
  raw->SetSceneRecursive(this);
  roots.push_back(std::move(object));
  return raw;
}

SceneObject* Scene::AddTemplate(std::unique_ptr<SceneObject> object) {
  SceneObject* raw = object.get();
  raw->SetSceneRecursive(nullptr);
  templates.push_back(std::move(object));
  return raw;
}

std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject* object) {
  auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == object; });
  if (it == roots.end()) return nullptr;
  // Moved out before the erase, which would otherwise destroy the object.
  std::unique_ptr<SceneObject> taken = std::move(*it);
  roots.erase(it);
  return taken;
}
