#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/ui.h"

// Shows what the rotate button does right now: lit while rotate mode is on
// (the button itself cannot be pressed then, and would otherwise look off),
// and as an offer with a play-video badge while no rotation is left and a
// video would bring more. When no video could load, the count's label is
// empty: the button is then dimmed, no offer, its badge reads "Ad" without a
// play sign, and a tap still tells why (the failure dialog).
// Otherwise the button looks as its state makes it. Rotations gained are
// told in a toast with a short pulse of the button, and the first entry into
// rotate mode on a device explains it once.
class RotateButtonLook : public ComponentOf<RotateButtonLook> {
 public:
  // Non-owning; parts of the button built with it.
  SceneObject* face = nullptr;    // drawn over the button's own picture, under its labels
  SceneObject* glow = nullptr;    // behind the button
  SceneObject* videoBadge = nullptr;
  Text* count = nullptr;
  Text* arrow = nullptr;         // the turn sign on the button; may be null
  Text* playSign = nullptr;      // on the badge
  Text* offlineLabel = nullptr;  // on the badge, in the count's place while the count's label is empty
  // What the button shows.
  struct State {
    bool isRotate = false;       // rotate mode is on
    bool isGameOver = false;
    bool isRewardSpent = false;  // no rotation is left to spend
  };
  // Set by the scene that builds the button; no state (or none given) leaves it as it is.
  std::function<std::optional<State>()> readState;
  static constexpr const char* OFFLINE_LABEL = "Ad";
  static constexpr const char* ROTATE_HINT = "A rotation is spent: tap a block to turn it";
  // "+2 rotations" for two.
  static std::string GainedMessage(int gained);
  // Tells of rotations gained: a toast and a short pulse of the button.
  void TellGained(int gained);
  void Update() override;
  // Drawn dimmed though it can be tapped: no video could load.
  bool IsDimmed() const { return isDimmed; }

 private:
  void TellChanges(bool isRotate);
  bool wasRotate = false;
  bool isDimmed = false;
  double pulseStartedAt = -1;
};
