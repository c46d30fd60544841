// tessarune for the browser: the game in the page's canvas, with the probe
// that the browser tests read through the page.
#include <string>

#include "app/scenario/game_probe.h"
#include "board/board_manager.h"
#include "board/slot.h"
#include "board/stored_session.h"
#include "input/finger_path.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/web/page_probe.h"
#include "platform/web/web_app.h"
#include "scenes/game_content.h"
#include "shell/calendar_day.h"
#include "shell/daily_game.h"

namespace {
// Every length of the dump's layout, from screen pixels to the page's CSS pixels.
Json ToPage(const Json& layout, float cssPerPixel) {
  if (layout.is_number()) return layout.get<double>() * cssPerPixel;
  if (!layout.is_array() && !layout.is_object()) return layout;
  Json scaled = layout;
  for (auto& item : scaled) item = ToPage(item, cssPerPixel);
  return scaled;
}

Json PagePoint(Engine& engine, const WebApp& app, Vec3 world) {
  Camera* camera = engine.MainCamera();
  if (!camera) return nullptr;
  Vec2 page = app.GameToPage(camera->WorldToScreenPoint(world));
  return {{"x", page.x}, {"y", page.y}};
}

// Where a finger presses the holder's block, and where it lets go so that the
// block lands with its anchor square on the cell, in CSS pixels; null when
// the holder is empty.
Json FingerFor(Engine& engine, const WebApp& app, int holder, int row, int col) {
  BoardManager* board = BoardManager::Instance();
  if (!board || board->slots.empty() || holder < 0 || holder > 2 || row < 0 || row >= board->boardHeight || col < 0 ||
      col >= board->boardWidth)
    return nullptr;
  SceneObject* block = board->HolderBlock(holder);
  if (!block || block->IsDestroyed()) return nullptr;
  // A dragged block hangs from the interface root at board size.
  Vec3 offset = block->Child(0)->localPosition * block->Root()->WorldScale().x;
  Vec3 cell = board->slots[row][col]->gameObject->WorldPosition();
  return {{"from", PagePoint(engine, app, block->WorldPosition())},
          {"to", PagePoint(engine, app, FingerForAnchor(cell, offset, board->paddingBottom))}};
}
// A game runs while the game screen is up and play is not held (pause,
// dialogs, the end of a game); the menu is where a reload loses nothing.
WebApp::Moment ReadMoment(Engine& engine) {
  Scene* scene = engine.ActiveScene();
  std::string name = scene ? scene->Name() : "";
  BoardManager* board = BoardManager::Instance();
  return {name == "Game" && board && !board->IsFrozen(), name == "Main"};
}

// "?daily=2027-01-04" opens that day's board; any other value opens the menu as usual.
void OpenLinkedDay(Log& log) {
  std::string value = WebApp::QueryValue("daily");
  if (value.empty()) return;
  DailyGame::linked = PlayableLinkDay(value, Today::Get());
  if (!DailyGame::linked) log.Warning("The link's day '" + value + "' has no board to play; the menu opens");
}

bool HoldsAGameToKeep(Engine& engine) {
  return HoldsSavedGame(engine.GetStore()) || DailyGame::SavedDay(engine.GetStore()).has_value();
}
}  // namespace

int main() {
  // Lives for the page's lifetime: the browser calls its frames after main returns.
  static WebApp app;
  static GameProbe probe;
  if (!app.Start([](Engine& engine) {
        RegisterGameContent(engine);
        OpenLinkedDay(engine.GetLog());
        engine.LoadScene(FIRST_SCENE);
        engine.ApplyPendingSceneLoad();
      },
      ReadMoment, HoldsAGameToKeep))
    return 1;
  InstallPageProbe({[] {
                      Engine* engine = app.GetEngine();
                      if (!engine) return std::string("null");
                      Json dump = probe.Dump(*engine);
                      dump["pictureCurrent"] = app.IsPictureCurrent();
                      dump["layout"] = ToPage(GameProbe::Layout(*engine), app.GameToPage({1, 0}).x - app.GameToPage({0, 0}).x);
                      return dump.dump();
                    },
                    [](int holder, int row, int col) {
                      Engine* engine = app.GetEngine();
                      return engine ? FingerFor(*engine, app, holder, row, col).dump() : std::string("null");
                    },
                    [](const std::string& key, const std::string& valueJson) {
                      Engine* engine = app.GetEngine();
                      Json value = ParseJson(valueJson);
                      if (!engine) return;
                      if (value.is_number_integer()) engine->GetStore().SetInt(key, value.get<int>());
                      else if (value.is_string()) engine->GetStore().SetString(key, value.get<std::string>());
                      app.SaveDataFolder();
                    }});
  app.Run();
  return 0;
}
