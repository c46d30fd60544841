#pragma once
#include "platform/tween.h"
#include "shell/singleton.h"

// The tutorial's pointing hand: it starts just beside a holder block and
// slides, again and again, to a spot on the board.
class FirstHelp : public Singleton<FirstHelp> {
 public:
  SceneObject* handImage = nullptr;  // non-owning; set by the scene, lives as long as it
  Vec2 firstPosition;   // world; where each cycle starts, beside the block
  // World; where each cycle goes. InitHelp shifts it in place, so write a
  // fresh target before every call.
  Vec2 secondPosition;
  ObjectRef firstBlock;  // the holder block the hand starts from

  // Works out both ends of the path, puts the hand at the start and draws the
  // block above the board and the other holders.
  void InitHelp();
  // Starts the loop afresh; a loop already running is replaced, not doubled.
  void StartHelp();
  // Stops the loop and parks the hand at the start of the path.
  void StopHelp();
  bool IsLooping() const { return isStart; }

 private:
  void AnimateInLoop();
  bool isStart = false;
  TweenHandle tween;  // the motion in progress
};
