/*
 * Registers assets first, then applies the saved pattern setting to the block pictures among them;
 * a missing setting counts as off. Scene builders are stored by name.
 */
#include "scenes/game_content.h"

#include "platform/engine.h"
#include "scenes/dialog_templates.h"
#include "scenes/game_assets.h"
#include "scenes/game_scene.h"
#include "scenes/menu_scene.h"
#include "shell/store_keys.h"

void RegisterGameContent(Engine& engine) {
  RegisterGameAssets(engine.GetAssets());
  ShowBlockPatterns(engine.GetAssets(), engine.GetStore().GetInt(StoreKeys::IS_BLOCK_PATTERNS, 0) == 1);
  RegisterDialogTemplates(engine.GetAssets());
  engine.RegisterScene("Game", BuildGameScene);
  engine.RegisterScene("Main", BuildMenuScene);
}
