#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"

// A picture drawn over the object's rectangle, tinted.
class Image : public ComponentOf<Image> {
 public:
  const Sprite* sprite = nullptr;  // non-owning; owned by Assets
  Color32 color;
  bool raycastTarget = true;  // catches pointer hits
  void Awake() override;
  void OnDestroy() override;
};

class Text : public ComponentOf<Text> {
 public:
  enum class Align { Left, Center, Right };
  std::string text;
  Color32 color;
  float fontSize = 48;  // interface units
  bool bold = false;
  Align align = Align::Center;
  // A rim round every letter, so the text reads over any background; drawn
  // with the text's own alpha too. 0: none.
  float outlineWidth = 0;  // interface units
  Color32 outlineColor{20, 22, 34, 255};
};

// A clickable control. Listeners run in the order they were added.
class Button : public ComponentOf<Button> {
 public:
  bool interactable = true;
  int AddListener(std::function<void()> listener);
  void RemoveListener(int id);
  void RemoveAllListeners() { listeners.clear(); }
  // What a tap does: nothing while not interactable.
  void Click();
  bool ReceivesPointer() const override { return true; }
  void OnPointerClick(const PointerEvent&) override { Click(); }

 private:
  std::vector<std::pair<int, std::function<void()>>> listeners;
  int nextListenerId = 1;
};

// An on/off switch; a tap flips it and tells the listener.
class Toggle : public ComponentOf<Toggle> {
 public:
  bool isOn = true;
  bool interactable = true;
  std::function<void(bool)> onValueChanged;
  // Sets the state without telling the listener.
  void SetIsOnWithoutNotify(bool on) { isOn = on; }
  void Set(bool on);
  bool ReceivesPointer() const override { return true; }
  void OnPointerClick(const PointerEvent&) override {
    if (interactable) Set(!isOn);
  }
};

// Catches pointer hits over the object's rectangle without drawing anything.
class HitArea : public ComponentOf<HitArea> {
 public:
  void Awake() override;
  void OnDestroy() override;
};

// Whether the object and everything under it catches pointer hits.
class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  bool blocksRaycasts = true;
};

// A drawing layer: with overrideSorting the object and its subtree are drawn
// in the layer sortingOrder instead of their parent's.
class Canvas : public ComponentOf<Canvas> {
 public:
  bool overrideSorting = false;
  int sortingOrder = 0;
};

// Scales the interface from its reference resolution to the screen, blending
// between matching the width (0) and the height (1). Its object takes the
// screen's size in interface units, and the anchored elements under it are
// laid out again whenever that size or the safe area changes.
class CanvasScaler : public ComponentOf<CanvasScaler> {
 public:
  // The safe area's edges in interface units, from the object's centre, y up.
  struct Edges {
    float left = -540, right = 540, top = 960, bottom = -960;
    bool operator==(const Edges&) const = default;
  };
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;
  // A further factor on the scale, for a layout that needs more room than the
  // reference one on some screens.
  float scaleFactor = 1;
  // World units per interface unit for the current screen and camera.
  float WorldUnitsPerUnit() const;
  float PixelsPerUnit() const;
  Edges SafeEdges() const;
  // Scales and sizes the object to the screen; lays the anchors out again when
  // the size or the safe area is not the one they were last laid out for.
  void Update() override;
  // The same, laying every anchor under the object out whatever changed.
  void LayOut();

 private:
  void Fit();
  Vec2 laidOutSize;
  Edges laidOutEdges;
};

// Keeps an interface element at its place relative to one edge of the
// interface root (inside the safe area), as the reference layout has it, so that
// on a taller or wider screen the element follows that edge. Middle follows the
// safe area's centre. Fill stretches the element over its parent's whole
// rectangle, safe area or not. The reference place is the element's position
// when it is first laid out.
class Anchor : public ComponentOf<Anchor> {
 public:
  enum class Edge { Top, Middle, Bottom, Fill };
  Edge edge = Edge::Middle;
  void Awake() override { Apply(); }
  void Apply();

 private:
  Vec2 referencePosition;
  bool hasReference = false;
};

// Lays the children out as a grid of `columns`, row by row from the top left,
// centred in the object's rectangle.
class GridLayout : public ComponentOf<GridLayout> {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  int columns = 1;
  void Apply();
  void Awake() override { Apply(); }
};
