#include "shell/alert_var.h"

#include "platform/engine.h"
#include "shell/alert.h"

void AlertVar::Update() {
  // Dialogs hang under the canvas in the order they opened, so an older one
  // updates before the top one and cannot react to the key that closed it.
  if (!Engine::Current().GetInput().BackKeyDown() || !alert) return;
  if (Alert::alertStack.empty() || Alert::alertStack.back() != alert) return;
  alert->OnButtonClick(alert->backButtonDelegate);
}

void AlertVar::OnDestroy() {
  if (alert) alert->OnPanelGone();
}

void AlertVar::RemapReferences(const CloneMap& map) {
  panelAlert = map.Remap(panelAlert);
  textTitle = map.Remap(textTitle);
  textDescription = map.Remap(textDescription);
  buttonHolder = map.Remap(buttonHolder);
}
