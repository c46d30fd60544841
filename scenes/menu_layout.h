#pragma once
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

class CanvasScaler;

// The menu's two groups side by side on a screen wider than it is tall: the
// heading on the left, the controls on the right, each centred in its half
// of the safe area, the interface scaled up as far as both, and the tallest
// of the menu's panels, fit the height. Upright the scene's own places stand.
// Runs on the interface root, after its fitter.
class MenuLayout : public ComponentOf<MenuLayout> {
 public:
  CanvasScaler* scaler = nullptr;         // non-owning; on the same object
  std::vector<SceneObject*> heading;      // non-owning; children of the root
  std::vector<SceneObject*> controls;     // non-owning; children of the root
  std::vector<SceneObject*> panelContents;  // non-owning; each panel's content
  static constexpr float GAP = 80;        // between the two groups, in units
  static constexpr float MARGIN = 0.04f;  // of the safe area's height, above and below

  // Once every anchor has woken and taken its place.
  void Start() override { LayOut(); }
  void Update() override;
  void LayOut();

  // A group's bounds in units, from the places it was made at.
  struct Bounds {
    float left = 0, right = 0, bottom = 0, top = 0;
    Vec2 Size() const { return {right - left, top - bottom}; }
    Vec2 Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
  };

 private:
  struct Made {
    SceneObject* object;
    Vec2 position, size;  // as made, before a control grows to a fingertip
  };
  void Remember();
  Bounds BoundsOf(const std::vector<Made>& group) const;
  void Shift(const std::vector<Made>& group, Vec2 by) const;
  std::vector<Made> madeHeading, madeControls;
  uint64_t laidOutFor = 0;
  float laidOutBase = 0;  // the scaler's pixels per unit before scaleFactor
};
