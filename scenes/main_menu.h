#pragma once
#include <string>
#include <vector>

#include "board/rules/game_state.h"
#include "platform/component.h"
#include "platform/tween.h"
#include "shell/calendar_day.h"

// The menu scene's controller: pulses the play button, opens and closes the
// menu's panels, changes scene behind the loading panel, starts the tutorial
// on request, opens the daily board a shared link names, and quits the app on
// the back key when no panel is open.
class Main : public ComponentOf<Main> {
 public:
  SceneObject* panelLoading = nullptr;  // non-owning; shown while the next scene loads
  SceneObject* buttonPlay = nullptr;  // non-owning; the button that pulses
  static constexpr float PULSE_SMALLEST = 0.9f;  // the play button's scale at the low of its pulse
  // Non-owning; the panels the back key closes, in this order. Each has its
  // content as its first child.
  std::vector<SceneObject*> panels;

  // What the play button says: "Continue", with the saved game's score under
  // it, while the store holds a game to resume (HoldsSavedGame); "Play" with
  // nothing under it otherwise.
  struct PlayLabel {
    std::string title;
    std::string savedScore;
  };
  static PlayLabel PlayLabelFor(const SavedSession& saved);

  void Start() override;
  void Update() override;

  void AnimateButton();
  void ChangeScene(const std::string& sceneName);
  // The normal game, or the daily board of that day.
  void OpenGame();
  void OpenDaily(CalendarDay day);
  void PanelOpen(SceneObject* panel);
  void PanelClose(SceneObject* panel);
  void StartTutorial();
  void DoTutorial();

 private:
  bool isAnim = true;
  TweenHandle tween;  // the pulse's running step, kept so that it can be stopped
};
