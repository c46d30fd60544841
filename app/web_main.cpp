// tessarune for the browser: the game in the page's canvas, with the probe
// that the browser tests read through the page.
#include <memory>

#include "app/scenario/game_probe.h"
#include "board/board_manager.h"
#include "board/slot.h"
#include "input/finger_path.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/web/page_probe.h"
#include "platform/web/web_app.h"
#include "scenes/game_content.h"

namespace {
// The page point, in CSS pixels, where the main camera shows a world point.
Json PagePoint(Engine& engine, const WebApp& app, Vec3 world) {
  Camera* camera = engine.MainCamera();
  if (!camera) return nullptr;
  Vec2 page = app.GameToPage(camera->WorldToScreenPoint(world));
  return {{"x", page.x}, {"y", page.y}};
}

// Where things are on the page: the holders' blocks and every control that a
// tap would reach, by object name.
Json PageLayout(Engine& engine, const WebApp& app) {
  Json holders = Json::array();
  if (BoardManager* board = BoardManager::Instance(); board && !board->slots.empty())
    for (int i = 0; i < 3; ++i) {
      SceneObject* block = board->HolderBlock(i);
      holders.push_back(block && !block->IsDestroyed() ? PagePoint(engine, app, block->WorldPosition()) : nullptr);
    }
  Json controls = Json::object();
  engine.ForEachLiveObject([&](SceneObject& o) {
    auto* button = o.GetComponent<Button>();
    if (button && button->interactable && o.ActiveInHierarchy()) controls[o.Name()] = PagePoint(engine, app, o.WorldPosition());
  });
  Vec2 top = app.GameToPage({0, 0});
  Vec2 bottom = app.GameToPage({float(engine.Device().width), float(engine.Device().height)});
  return {{"game", {{"x", top.x}, {"y", top.y}, {"width", bottom.x - top.x}, {"height", bottom.y - top.y}}},
          {"holders", holders},
          {"controls", controls}};
}

// The page point a finger slides to so that the holder's block lands with its
// anchor square on the cell.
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
  return PagePoint(engine, app, FingerForAnchor(cell, offset, board->paddingBottom));
}
}  // namespace

int main() {
  // Lives for the page's lifetime: the browser calls its frames after main returns.
  static WebApp app;
  static GameProbe probe;
  if (!app.Start([](Engine& engine) {
        RegisterGameContent(engine);
        engine.LoadScene(FIRST_SCENE);
        engine.ApplyPendingSceneLoad();
      }))
    return 1;
  InstallPageProbe({[] {
                      Engine* engine = app.GetEngine();
                      if (!engine) return std::string("null");
                      Json dump = probe.Dump(*engine, nullptr);
                      dump["layout"] = PageLayout(*engine, app);
                      return dump.dump();
                    },
                    [](int holder, int row, int col) {
                      Engine* engine = app.GetEngine();
                      return engine ? FingerFor(*engine, app, holder, row, col).dump() : std::string("null");
                    }});
  app.Run();
  return 0;
}
