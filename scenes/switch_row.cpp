/*
 * Builds a caption-and-switch row and animates the switch. SwitchRow wires the parts into a
 * SwitchLook and puts a Toggle on the same object; SwitchLook::Update then reads that toggle,
 * moves the knob, blends the track colour and sets the word. Because it polls the state, changes
 * that bypass the listener show too.
 */
#include "scenes/switch_row.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "scenes/scene_builder.h"
#include "shell/touch_size.h"

namespace {
constexpr Color32 TRACK_ON{86, 206, 128, 255};
constexpr Color32 TRACK_OFF{84, 92, 122, 255};
constexpr float SLIDE_SECONDS = 0.15f;
}  // namespace

void SwitchLook::Update() {
  auto* toggle = gameObject->GetComponent<Toggle>();
  if (!toggle || !track || !knob) return;
  float target = toggle->isOn ? knobTravel : -knobTravel;
  // Crossing the full 2 * knobTravel takes 0.15 seconds: at 60 frames a second each step is a
  // ninth of the way.
  float step = 2 * knobTravel * Engine::Current().DeltaTime() / SLIDE_SECONDS;
  float& x = knob->localPosition.x;
  // The first frame shows the stored state at once; later changes slide.
  x = isPlaced ? (x < target ? std::min(x + step, target) : std::max(x - step, target)) : target;
  isPlaced = true;
  // Follows the knob, not the toggle, so colour and position stay together: mid-track gives 0.5
  // and a green of 149. Zero travel would divide by zero, so it counts as fully lit.
  float lit = knobTravel > 0 ? (x + knobTravel) / (2 * knobTravel) : 1;
  auto mix = [lit](uint8_t off, uint8_t on) { return uint8_t(std::lround(off + (on - off) * lit)); };
  if (auto* image = track->GetComponent<Image>())
    image->color = {mix(TRACK_OFF.r, TRACK_ON.r), mix(TRACK_OFF.g, TRACK_ON.g), mix(TRACK_OFF.b, TRACK_ON.b), 255};
  if (stateText) {
    stateText->text = toggle->isOn ? "ON" : "OFF";
    // The word sits on the side the knob has left.
    stateText->gameObject->localPosition.x = toggle->isOn ? -knobTravel * 0.55f : knobTravel * 0.55f;
  }
}

Toggle* SwitchRow(SceneObject* parent, const std::string& name, const std::string& caption, Vec2 position,
                  Vec2 size, bool isOn, std::function<void(bool)> onChange) {
  using namespace build;
  SceneObject* row = Object(name, parent, position, size);
  Picture(row, "ButtonSecondary", Tints::OPAQUE, true);
  // For a 600 by 100 row the track is 140 by 56 and the inset 25. The three insets are the left
  // edge, the gap before the track and the right edge, leaving 385 for the caption.
  float trackWidth = size.y * 1.4f, trackHeight = size.y * 0.56f, inset = size.y * 0.25f;
  float letters = size.y * 0.42f;
  float labelWidth = size.x - trackWidth - 3 * inset;
  Text* label = Label(row, "Label", caption, letters, {-size.x / 2 + inset + labelWidth / 2, 0}, {255, 255, 255, 255}, true);
  label->gameObject->size = {labelWidth, size.y};
  label->align = Text::Align::Left;
  SceneObject* track = Object("Track", row, {size.x / 2 - inset - trackWidth / 2, 0}, {trackWidth, trackHeight});
  Picture(track, "SwitchTrack");
  auto* look = row->AddComponent<SwitchLook>();
  look->track = track;
  look->stateText = Label(track, "State", "", trackHeight * 0.38f, {0, 0}, {255, 255, 255, 235}, true);
  look->knob = Object("Knob", track, {0, 0}, {trackHeight * 0.84f, trackHeight * 0.84f});
  Picture(look->knob, "SwitchKnob");
  look->knobTravel = (trackWidth - trackHeight) / 2;
  auto* toggle = row->AddComponent<Toggle>();
  toggle->SetIsOnWithoutNotify(isOn);
  toggle->onValueChanged = std::move(onChange);
  row->AddComponent<TouchSize>();
  return toggle;
}
