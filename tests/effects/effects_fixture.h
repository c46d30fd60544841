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
  static constexpr int LINE3_V = 22;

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

