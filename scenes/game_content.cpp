#include "scenes/game_content.h"

#include "platform/engine.h"
#include "scenes/game_assets.h"
#include "scenes/game_scene.h"

void RegisterGameContent(Engine& engine) {
  RegisterGameAssets(engine.GetAssets());
  engine.RegisterScene("Game", BuildGameScene);
}
