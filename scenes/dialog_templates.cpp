#include "scenes/dialog_templates.h"

#include "platform/assets.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "scenes/scene_builder.h"
#include "shell/alert_var.h"
#include "shell/scaler_fitter.h"

namespace {
using namespace build;
constexpr Color32 WHITE{255, 255, 255, 255};
// Above the screens' own layers and their effects.
constexpr int DIALOG_LAYER = 100;
constexpr int TOAST_LAYER = 110;

// Starts hidden with its content at scale 0; the dialog activates it and scales it open.
std::unique_ptr<SceneObject> BuildAlertTemplate() {
  auto root = std::make_unique<SceneObject>("Alert");
  root->size = {1080, 1920};
  root->AddComponent<Anchor>()->edge = Anchor::Edge::Fill;  // the shade covers the whole screen
  Picture(root.get(), "Dim", Tints::OPAQUE, true);  // the screen behind takes no taps
  auto* layer = root->AddComponent<Canvas>();
  layer->overrideSorting = true;
  layer->sortingOrder = DIALOG_LAYER;
  SceneObject* content = Object("Content", root.get(), {0, 0}, {860, 640});
  Picture(content, "Panel");
  content->localScale = {0, 0, 0};
  auto* var = root->AddComponent<AlertVar>();
  var->panelAlert = root.get();
  var->textTitle = Label(content, "Title", "", 72, {0, 210}, WHITE, true);
  var->textDescription = Label(content, "Description", "", 46, {0, 40});
  var->textDescription->gameObject->size = {760, 200};
  var->buttonHolder = Object("ButtonHolder", content, {0, -200}, {760, 140});
  ButtonObject(var->buttonHolder, "Button", "ButtonPrimary", "Ok", {0, 0}, {330, 130}, [] {});
  var->safeButtonSprite = SpriteNamed("ButtonSecondary");
  root->SetActive(false);
  return root;
}

// The slide starts below the screen; the toast moves it up into view.
std::unique_ptr<SceneObject> BuildMessageTemplate() {
  auto root = std::make_unique<SceneObject>("Message");
  root->size = {1080, 1920};
  auto* layer = root->AddComponent<Canvas>();
  layer->sortingOrder = TOAST_LAYER;
  // Sized like the screens' own interface, so a toast keeps to the reference width.
  auto* scaler = root->AddComponent<CanvasScaler>();
  root->AddComponent<ScalerFitter>()->scaler = scaler;
  SceneObject* slide = Object("Slide", root.get(), {0, -1100}, {1000, 130});
  Picture(slide, "Toast");
  Label(slide, "Text", "", 40, {0, 0}, WHITE)->gameObject->size = {960, 114};
  return root;
}
}  // namespace

void RegisterDialogTemplates(Assets& assets) {
  assets.RegisterTemplate("Alert", BuildAlertTemplate);
  assets.RegisterTemplate("Message", BuildMessageTemplate);
}
