#pragma once
#include <functional>
#include <string>

#include "platform/math.h"
#include "platform/ui.h"

class SceneObject;

// Shows the state of the toggle on its object as a switch: the knob slides to
// the right and the track lights up while it is on, however the state was set.
class SwitchLook : public ComponentOf<SwitchLook> {
 public:
  SceneObject* track = nullptr;  // non-owning; children of this object
  SceneObject* knob = nullptr;
  Text* stateText = nullptr;
  float knobTravel = 0;  // knob x at "on"; minus this at "off"
  void Update() override;

 private:
  bool isPlaced = false;
};

// A row the width of a button: the caption on the left in the buttons' font,
// a switch on the right. The whole row takes the tap. Starts in the given
// state without telling the listener.
Toggle* SwitchRow(SceneObject* parent, const std::string& name, const std::string& caption, Vec2 position,
                  Vec2 size, bool isOn, std::function<void(bool)> onChange);
