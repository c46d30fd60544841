#pragma once
#include <memory>

#include "platform/component.h"
#include "platform/ui.h"

class Alert;

// The parts of one dialog's panel, at the root of the "Alert" template. The
// panel answers the back key while its dialog is on top of the stack.
class AlertVar : public ComponentOf<AlertVar> {
 public:
  SceneObject* panelAlert = nullptr;  // non-owning; its first child is the content that scales
  Text* textTitle = nullptr;  // non-owning
  Text* textDescription = nullptr;  // non-owning
  SceneObject* buttonHolder = nullptr;  // non-owning; holds at least one button in the template
  std::shared_ptr<Alert> alert;  // the dialog shown; null on the template
  // The look of the button the back key presses, the safe way out, so that it
  // stands apart from the choice that does something; null: as the template's.
  const Sprite* safeButtonSprite = nullptr;  // non-owning; owned by Assets

  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const CloneMap& map) override;
};
