/*
 * Builds the skeleton a scene hangs its interface on: a root canvas of 1080 by 1920 units with its
 * background, and modal panels that start hidden on a canvas of their own. Panel goes through
 * Anchored, so its backdrop is tied to the screen.
 */
#include "scenes/scene_builder.h"

#include "shell/full_screen.h"
#include "shell/scaler_fitter.h"

namespace build {
SceneObject* Anchored(SceneObject* object, Anchor::Edge edge) {
  object->AddComponent<Anchor>()->edge = edge;
  return object;
}

SceneObject* Panel(SceneObject* parent, const std::string& name, Vec2 contentSize) {
  SceneObject* panel = Anchored(Object(name, parent, {0, 0}, {1080, 1920}), Anchor::Edge::Fill);
  Picture(panel, "Dim", Tints::OPAQUE, true);
  auto* layer = panel->AddComponent<Canvas>();
  layer->overrideSorting = true;
  layer->sortingOrder = PANEL_LAYER;
  SceneObject* content = Object("Content", panel, {0, 0}, contentSize);
  Picture(content, "Panel");
  // Hidden twice over: the panel is inactive and its content has no size, so whoever opens it must
  // both activate the panel and scale the content up.
  content->localScale = {0, 0, 0};
  panel->SetActive(false);
  return panel;
}

SceneObject* ScreenCanvas() {
  SceneObject* canvas = Engine::Current().CreateObject("Canvas");
  canvas->tag = "Canvas";
  canvas->size = {1080, 1920};
  canvas->AddComponent<Canvas>();
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->Update();
  // Fitted at once, so that whatever is laid out while the scene is built sees the final blend.
  auto* fitter = canvas->AddComponent<ScalerFitter>();
  fitter->scaler = scaler;
  fitter->ChangeScaler();
  SceneObject* background = Object("Background", canvas, {0, 0}, {1080, 1920});
  Picture(background, "Background");
  background->AddComponent<FullScreen>();
  return canvas;
}
}  // namespace build
