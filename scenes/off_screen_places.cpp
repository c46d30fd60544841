/*
 * Keeps the waiting and exit positions of the game screen's panels in step with the screen size.
 * Update polls the engine's screen version and calls Fit when it differs from the one last fitted.
 * Fit passes each stored distance through Reach, moving closed elements and rewriting the effects'
 * exit and start positions.
 */
#include "scenes/off_screen_places.h"

#include <algorithm>

#include "effects/animation_manager.h"
#include "platform/engine.h"
#include "platform/screen_fit.h"
#include "platform/ui.h"

namespace {
void MoveAlong(SceneObject* element, Axis axis, float to) {
  if (axis == Axis::Vertical)
    element->localPosition.y = to;
  else
    element->localPosition.x = to;
}
}  // namespace

void OffScreenPlaces::Update() {
  if (fittedFor != Engine::Current().ScreenVersion()) Fit();
  // While the out-of-moves panel is showing, the label's resting place is left alone, so it cannot
  // shift under a running display.
  bool isOutOfMoveShown = effects && effects->panelOutOfMove && effects->panelOutOfMove->ActiveSelf();
  if (effects && tray && !isOutOfMoveShown) {
    float underTray = tray->AnchoredPosition().y - tapToContinueBelowTray;
    // Y grows upward, so the smaller value is the lower place: a tray limit of -750 beats a band
    // limit of -200.
    effects->tapToContinuePos = std::min(underTray, effects->outOfMovePos - tapToContinueBelowBand);
  }
}

float OffScreenPlaces::Reach(Axis axis, float distance) const {
  if (!scaler) return distance;
  bool isVertical = axis == Axis::Vertical;
  float extent = (isVertical ? scaler->gameObject->size.y : scaler->gameObject->size.x) / 2;
  float referenceExtent = (isVertical ? scaler->referenceResolution.y : scaler->referenceResolution.x) / 2;
  return SlideReach(distance, extent, referenceExtent);
}

void OffScreenPlaces::Fit() {
  fittedFor = Engine::Current().ScreenVersion();
  // Captured once, because later fits overwrite these same fields. Scaling from the overwritten
  // values would compound: 1.2 applied twice gives 1.44.
  if (effects && !hasReference) {
    reference.labelExitY = effects->labelExitY;
    reference.contentExitY = effects->contentExitY;
    for (const AnimationConfig& entry : effects->gameOverConfig) reference.gameOverFrom.push_back(entry.PositionFrom);
    hasReference = true;
  }
  for (const Place& place : places)
    if (place.element && !(place.panel && place.panel->ActiveSelf()))
      MoveAlong(place.element, place.axis, Reach(place.axis, place.distance));
  if (!effects) return;
  effects->labelExitY = Reach(Axis::Vertical, reference.labelExitY);
  effects->contentExitY = Reach(Axis::Vertical, reference.contentExitY);
  bool isGameOverClosed = !(gameOverPanel && gameOverPanel->ActiveSelf());
  auto& entries = effects->gameOverConfig;
  // Entries added after the capture have no reference distance and keep their own PositionFrom.
  for (size_t i = 0; i < entries.size() && i < reference.gameOverFrom.size(); ++i) {
    entries[i].PositionFrom = Reach(entries[i].axis, reference.gameOverFrom[i]);
    if (isGameOverClosed && entries[i].gameObject) MoveAlong(entries[i].gameObject, entries[i].axis, entries[i].PositionFrom);
  }
}
