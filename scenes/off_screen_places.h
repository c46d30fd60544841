#pragma once
#include <cstdint>
#include <vector>

#include "effects/animation_config.h"
#include "platform/component.h"

class AnimationManager;
class CanvasScaler;

// The places where the game screen's panels wait off screen, and where they
// leave to, were chosen for the reference screen. This keeps them beyond the
// edges of a taller or wider screen, scaling each distance from the centre by
// how much further the screen reaches along its axis.
class OffScreenPlaces : public ComponentOf<OffScreenPlaces> {
 public:
  // An element that waits at `distance` along `axis` while `panel` is closed.
  struct Place {
    SceneObject* element = nullptr;  // non-owning
    SceneObject* panel = nullptr;    // non-owning; the element moves only while it is inactive
    Axis axis = Axis::Vertical;
    float distance = 0;
  };
  AnimationManager* effects = nullptr;  // non-owning; its exits and game-over entries follow the screen
  SceneObject* gameOverPanel = nullptr;  // non-owning; closed game-over entries wait while it is inactive
  CanvasScaler* scaler = nullptr;        // non-owning; the interface root whose extent counts
  // Non-owning; the tap-to-continue label comes to rest over it, wherever the
  // screen puts it (it stands on the bottom edge).
  SceneObject* tray = nullptr;
  float tapToContinueBelowTray = 0;
  // Never higher than this far under the out-of-moves band's centre, so that
  // beside the board, where the tray stands high, the two do not meet.
  float tapToContinueBelowBand = 0;
  std::vector<Place> places;

  void Awake() override { Fit(); }
  void Update() override;
  void Fit();

 private:
  struct Reference {
    float labelExitY = 0, contentExitY = 0;
    std::vector<float> gameOverFrom;  // PositionFrom of each game-over entry
  };
  float Reach(Axis axis, float distance) const;
  Reference reference;
  bool hasReference = false;
  uint64_t fittedFor = 0;
};
