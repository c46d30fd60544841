#pragma once
#include <string>

#include "platform/ui.h"

// Shows the state of the toggle on its object in the label under it, however
// the state was set.
class ToggleLabel : public ComponentOf<ToggleLabel> {
 public:
  std::string onText = "On";
  std::string offText = "Off";
  void Update() override {
    auto* toggle = gameObject->GetComponent<Toggle>();
    auto* label = gameObject->GetComponentInChildren<Text>();
    if (toggle && label) label->text = toggle->isOn ? onText : offText;
  }
};
