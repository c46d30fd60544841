#pragma once
#include <vector>

class Engine;
class SceneObject;
struct Vec3;

// The active objects of the loaded scenes in the order they are drawn: by the
// sorting order of their drawing layer, then depth first in the hierarchy.
std::vector<SceneObject*> DrawOrder(Engine& engine);

// The topmost object whose image (or hit area) catches pointer hits at the world point.
SceneObject* RaycastInterface(Engine& engine, Vec3 worldPoint);

// Whether the world point lies inside the object's rectangle.
bool RectContains(const SceneObject& object, Vec3 worldPoint);
