#pragma once
#include <optional>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/board_panels.h"
#include "effects/animation_config.h"
#include "effects/match_effect.h"
#include "effects/text_shader_color.h"
#include "platform/media.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "shell/singleton.h"

// The game screen's effects: the line-clear sweeps, the match and new-best
// effects, and the panel slides at the end of a game. Every reference below is
// set by the scene, is non-owning and may be null (that part is skipped). It
// hears the board through the events the scene connects it to.
class AnimationManager : public Singleton<AnimationManager>, public BoardPanels {
 public:
  // The board's colour pictures, by colour index; read when the scene starts.
  const std::vector<const Sprite*>* colors = nullptr;
  // A clear's sparks for the colour index: the block's own colour, made
  // bright; the colour code without colour pictures; none for an unknown index.
  std::optional<Color> SparkColor(int colorID) const;
  SceneObject* gameOverPanel = nullptr;  // its first child is the content that rises
  SceneObject* particleDestroy = nullptr;  // template with a ParticleEmitter and a DestroyAnimation
  // Template with a LineFlash: a light band that flashes along every cleared
  // line in the sweep's colour.
  SceneObject* lineFlash = nullptr;
  ParticleEmitter* particleHighScore1 = nullptr;
  ParticleEmitter* particleHighScore2 = nullptr;
  SceneObject* highScore = nullptr;
  const AudioClip* clipHighScore = nullptr;
  ParticleEmitter* particleMatch = nullptr;
  const AudioClip* clipSingleMatch = nullptr;
  SceneObject* matchEffectObject = nullptr;  // carries an Image
  std::vector<MatchEffect> matchEffects;     // entry i for a clear of i + 2 lines
  SceneObject* panelOutOfMove = nullptr;     // its first child is the content that slides
  Text* textTapToContinue = nullptr;         // its parent carries the continue button
  const AudioClip* clipOutOfMove = nullptr;
  int outOfMovePos = 0;
  int tapToContinuePos = 0;
  // Where the out-of-moves label and content leave to, off the bottom and the
  // top of the screen; the scene moves them out further on a taller screen.
  float labelExitY = -1300;
  float contentExitY = 1600;
  std::vector<AnimationConfig> gameOverConfig;  // in opening order
  int offsetAnimation = 200;
  float offsetAnimationDuration = 0.3f;
  // Where crash-report notes go; none are written unless the scene sets it.
  std::function<void(const std::string&)> reportError;

  AnimationManager();
  void Start() override;

  // Clear, match and new-best effects.
  // A sweep along one line in the colour with that index.
  void PlayDestroy(Vec3 startPos, Vec3 endPos, int colorID);
  void PlaySingleMatch();
  void PlayMatch(int index);
  // PlayMatch once the sweep has ended.
  Routine PlayMatchAfter(RoutineHandle sweep, int index);
  // From PlayMatch until its banner has shrunk back to nothing.
  bool IsMatchShowing() const { return matchMotion.IsActive(); }
  void PlayHighScore();
  void AnimateHighScore();
  void AnimateTapToContinue();

  // Panel slides.
  Routine SlideDownOutOfMove() override;
  void SlideUpOutOfMove(std::function<void()> callback) override;
  void SlideUpGameOver(std::function<void()> callback) override;

  // The colour tables: keyed by colour index ("0", "1", ...) after Start,
  // by colour name for colours no picture carries.
  const std::map<std::string, std::string>& ColorCodes() const { return colorCodes; }
  const std::map<std::string, TextShaderColor>& ShaderColors() const { return shaderColors; }

 protected:
  // `config` must be a list the manager owns: the routines end with it.
  Routine OpenAnimation(std::vector<AnimationConfig>& config, std::function<void()> callback);
  // Exchanges the delays of the first and last entries of `config` for good.
  Routine CloseAnimation(std::vector<AnimationConfig>& config, std::function<void()> callback);

 private:
  void RekeyColorTables();
  void PlayClip(const AudioClip* clip);
  Button* ContinueButton() const;
  void SetContinueInteractable(bool interactable);
  void RevealGameOver(std::function<void()> callback);
  // Runs step on this manager later, unless its object is gone by then.
  std::function<void()> Later(std::function<void()> step);

  std::map<std::string, std::string> colorCodes;
  std::map<std::string, TextShaderColor> shaderColors;
  bool flag = true;
  TweenHandle matchMotion;  // the match banner's growing, or its shrinking
  AudioSource* audioSource = nullptr;  // non-owning; the component's own player, found at Start
};
