#pragma once

class SceneObject;

// Which coordinate of an element's anchored position a slide moves.
enum class Axis { Horizontal = 0, Vertical = 1 };

// How one panel element slides: it rests at PositionFrom while its panel is
// closed and at PositionTo while it is open.
struct AnimationConfig {
  SceneObject* gameObject = nullptr;  // non-owning; an element of the same scene as the manager
  Axis axis = Axis::Horizontal;
  float PositionFrom = 0;
  float PositionTo = 0;
  float duration = 0.5f;  // the long step of the open and of the close
  float delay = 0.5f;     // start delay of the first step
};

// Where an open first travels to: past PositionTo by `offset` in its
// direction of travel.
float OpenOvershoot(const AnimationConfig& entry, float offset);
// Where a close first backs away to, an absolute coordinate: only an element
// that opens from below to a place still below 0 backs away relative to its
// open place.
float CloseBackAway(const AnimationConfig& entry, float offset);
