#pragma once
#include "shell/singleton.h"

// The scripted tutorial of the game screen.
// FIXME: the scripted boards come with the tutorial feature; until then the
// tutorial never runs and its steps do nothing.
class TutorialManager : public Singleton<TutorialManager> {
 public:
  bool isTutorial = false;
  bool isLastTutorial = false;
  void NextTutorial() {}
  void NextStep() {}
  void ShowHand() {}
  void HideHand() {}
  void UpdateOneEmpty() {}
  void FinishTutorial() {}
};
