#pragma once

#include "platform/component.h"
#include "platform/tween.h"

struct AudioClip;

// A short "New best!" over the board the moment the score passes the best the
// game began with; once a game. A game that began with no best to pass (the
// first one), or that had already passed it before it was resumed, gets none.
class NewBestMoment : public ComponentOf<NewBestMoment> {
 public:
  SceneObject* ribbon = nullptr;       // non-owning; hidden but for the moment
  const AudioClip* clip = nullptr;     // non-owning; may be null
  static constexpr float SHOW_SECONDS = 1.6f;

  // The game begins, or is resumed, with this score against this best.
  void Begin(int score, int bestToPass);
  // The score has changed; shows the moment when it first passes the best.
  void ScoreChanged(int score);
  // Cuts the moment short, when other words need the place.
  void Hide();
  bool IsShowing() const;

 private:
  int bestToPass = 0;
  bool isDue = false;
  TweenHandle motion;
};
