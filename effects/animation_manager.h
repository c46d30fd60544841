#pragma once
#include <functional>

#include "platform/media.h"
#include "platform/ui.h"
#include "shell/singleton.h"

// The game screen's effects and panel slides.
// FIXME: the line sweeps, match effects and panel slides come with the effects
// feature; until then panels simply appear and effects only sound.
class AnimationManager : public Singleton<AnimationManager> {
 public:
  SceneObject* highScore = nullptr;        // non-owning
  const AudioClip* clipSingleMatch = nullptr;
  const AudioClip* clipOutOfMove = nullptr;
  const AudioClip* clipHighScore = nullptr;
  SceneObject* panelOutOfMove = nullptr;   // non-owning
  Text* textTapToContinue = nullptr;       // non-owning; its object carries the continue button

  void Start() override { audioSource = gameObject->GetComponent<AudioSource>(); }

  void PlayDestroy(Vec3 /*startPos*/, Vec3 /*endPos*/) {}
  void PlaySingleMatch() { PlayClip(clipSingleMatch); }
  void PlayMatch(int /*index*/) {}
  void PlayHighScore();
  Routine SlideDownOutOfMove();
  void SlideUpOutOfMove(std::function<void()> callback);
  void SlideUpGameOver(std::function<void()> callback) { callback(); }

 private:
  void PlayClip(const AudioClip* clip);
  Button* ContinueButton() const;
  AudioSource* audioSource = nullptr;  // non-owning; the component's own player
};
