#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "effects/animation_manager.h"
#include "game_fixture.h"
#include "scoped_switch.h"
#include "scenes/game_scene.h"

// The real game screen, with the effects manager at hand.
class EffectsGame : public GameTest {
 protected:
  static constexpr int DOT = 1;
  static constexpr int LINE3_V = 22;
  static constexpr int BOX3 = 27;

  AnimationManager& Effects() { return *AnimationManager::Instance(); }

  // Opens the game screen with the scene changed by `change` before it starts.
  void OpenChangedGame(std::function<void(BoardManager&, AnimationManager&)> change) {
    driver->GetEngine().RegisterScene("ChangedGame", [change](Scene& scene) {
      BuildGameScene(scene);
      Engine& engine = Engine::Current();
      change(*engine.FindObjectOfType<BoardManager>(), *engine.FindObjectOfType<AnimationManager>());
    });
    driver->OpenScene("ChangedGame");
    driver->Advance(1);
  }

  // Holders with dots; the next drag of holder 0 to (0, 0) leaves no room for
  // the 3x3 boxes in the other two, so the game ends on that frame.
  void PrepareLastMove() {
    for (int r = 0; r < 10; ++r)
      for (int c = 0; c < 10; ++c)
        if ((r + c) % 3 != 0) Fill({{r, c}});  // no line completes, no 3x3 hole
    PutBlock(0, DOT, 0);
    PutBlock(1, BOX3, 1);
    PutBlock(2, BOX3, 2);
  }

  // Live objects of the running scene with the name.
  std::vector<SceneObject*> Named(const std::string& name) {
    std::vector<SceneObject*> found;
    driver->GetEngine().ForEachLiveObject([&](SceneObject& o) {
      if (o.Name() == name) found.push_back(&o);
    });
    return found;
  }

  int TimesPlayed(const std::string& clip) {
    const auto& played = driver->Audio().Played();
    return int(std::count(played.begin(), played.end(), clip));
  }
};

