#include "scenes/game_scene.h"

#include "board/block_catalog.h"
#include "board/board_manager.h"
#include "board/rotate_block.h"
#include "board/test_board.h"
#include "effects/animation_manager.h"
#include "platform/camera.h"
#include "platform/media.h"
#include "scenes/block_templates.h"
#include "scenes/game_assets.h"
#include "scenes/scene_builder.h"
#include "scenes/score_popup.h"
#include "scenes/toggle_label.h"
#include "services/ad.h"
#include "services/analytics_init.h"
#include "services/share_lib.h"
#include "shell/audio_manager.h"
#include "tutorial/tutorial_manager.h"

namespace {
using namespace build;
constexpr Color32 MUTED{150, 160, 190, 255};
constexpr Color32 GOLD{255, 206, 84, 255};

BoardManager& Board() { return *BoardManager::Instance(); }

AudioSource* Player(SceneObject* parent, const std::string& name, const std::string& clip, bool loop = false) {
  SceneObject* o = Object(name, parent);
  auto* source = o->AddComponent<AudioSource>();
  source->clip = Engine::Current().GetAssets().FindClip(clip);
  source->loop = loop;
  return source;
}

void BuildPersistentManagers() {
  Engine::Current().CreateObject("Ad")->AddComponent<Ad>();
  Engine::Current().CreateObject("AnalyticsInit")->AddComponent<AnalyticsInit>();
  SceneObject* audioObject = Engine::Current().CreateObject("AudioManager");
  audioObject->AddComponent<AudioSource>();
  auto* audio = audioObject->AddComponent<AudioManager>();
  audio->audioClick = Player(audioObject, "Click", "click");
  audio->audioOther = Player(audioObject, "Other", "drop");
  audio->audioBackground = Player(audioObject, "Music", "music", true);
  audio->audioBackground->volume = 0.35f;
  const Assets& assets = Engine::Current().GetAssets();
  audio->audioClips = {assets.FindClip("drag"), assets.FindClip("drop")};
}

void BuildTopBar(SceneObject* canvas, BoardManager& board) {
  ButtonObject(canvas, "ButtonPause", "RoundButton", "II", {-430, 830}, {120, 120}, [] { Board().Pause(); });
  Label(canvas, "BestCaption", "BEST", 34, {400, 868}, GOLD, true);
  board.bestScoreText = Label(canvas, "BestScore", "0", 48, {400, 812}, GOLD, true);
  board.scoreText = Label(canvas, "Score", "0", 120, {0, 760}, {255, 255, 255, 255}, true);
}

void BuildBoard(SceneObject* canvas, BoardManager& board) {
  SceneObject* frame = Object("BoardFrame", canvas, {0, 150}, {990, 990});
  Picture(frame, "BoardFrame");
  board.board = Object("Board", canvas, {0, 150}, {960, 960});
  auto* grid = board.board->AddComponent<GridLayout>();
  grid->columns = 10;
  grid->cellSize = {CELL_SIZE, CELL_SIZE};
  grid->spacing = {CELL_PITCH - CELL_SIZE, CELL_PITCH - CELL_SIZE};
  SceneObject* overBoard = Object("OverBoard", canvas, {0, 150}, {960, 960});
  board.textScoreAnim = Label(overBoard, "ScoreAnim", "", 96, {0, -360}, {255, 255, 255, 0}, true);
  board.textScoreAnim->gameObject->AddComponent<Animator>();
  board.textScoreAnim->gameObject->AddComponent<ScorePopup>();
}

void BuildHolders(SceneObject* canvas, BoardManager& board) {
  board.blockHolder = Object("BlockHolder", canvas, {0, -540}, {1020, 320});
  for (int i = 0; i < 3; ++i) {
    SceneObject* holder = Object("Holder_" + std::to_string(i), board.blockHolder, {(i - 1) * 335.f, 0}, {310, 310});
    Picture(holder, "Holder");
    holder->AddComponent<Animator>();
  }
  Button* rotate = ButtonObject(canvas, "ButtonRotate", "RoundButton", "", {0, -800}, {150, 150}, [] {});
  rotate->gameObject->AddComponent<RotateBlock>();
  rotate->RemoveAllListeners();
  RotateBlock* action = rotate->gameObject->GetComponent<RotateBlock>();
  rotate->AddListener([action] { action->StartRotating(); });
  Label(rotate->gameObject, "Arrow", "\u21bb", 84, {-18, 4}, {255, 255, 255, 255});
  board.textTotalRotate = Label(rotate->gameObject, "Count", "3", 40, {40, -38}, GOLD, true);
  board.buttonRotate = rotate;
  board.adBannerBackground = Object("AdBanner", canvas, {0, -905}, {1080, 110});
  Picture(board.adBannerBackground, "Banner");
  board.adBannerBackground->SetActive(false);
}

void BuildPausePanel(SceneObject* canvas, BoardManager& board) {
  board.panelPause = Panel(canvas, "PanelPause", {760, 700});
  SceneObject* content = board.panelPause->Child(0);
  Label(content, "Title", "Paused", 84, {0, 230}, {255, 255, 255, 255}, true);
  ButtonObject(content, "ButtonResume", "ButtonPrimary", "Resume", {0, 60}, {460, 130}, [] { Board().Resume(); });
  ButtonObject(content, "ButtonRestart", "ButtonSecondary", "Restart", {0, -110}, {460, 130},
               [] { Board().Restart(); });
  SceneObject* toggleObject = Object("ToggleSound", content, {0, -260}, {460, 110});
  Picture(toggleObject, "ButtonSecondary", Tints::OPAQUE, true);
  Label(toggleObject, "Label", "Sound: On", 46, {0, 0});
  auto* toggle = toggleObject->AddComponent<Toggle>();
  toggle->onValueChanged = [](bool) { Board().ToggleSound(); };
  auto* toggleLabel = toggleObject->AddComponent<ToggleLabel>();
  toggleLabel->onText = "Sound: On";
  toggleLabel->offText = "Sound: Off";
  board.toggleSound = toggle;
  board.backButtonClosePanels = {board.panelPause};
}

void BuildEndPanels(SceneObject* canvas, BoardManager& board, AnimationManager& effects) {
  SceneObject* outOfMove = Panel(canvas, "PanelOutOfMove", {900, 300});
  outOfMove->Child(0)->localScale = {1, 1, 1};
  Label(outOfMove->Child(0), "Title", "Out of moves!", 96, {0, 0}, {255, 255, 255, 255}, true);
  Button* proceed = ButtonObject(outOfMove, "TapToContinue", "Dim", "", {0, -560}, {1080, 1920}, [] {
    Board().GameOver();
  });
  proceed->gameObject->GetComponent<Image>()->color = Tints::HIDDEN;
  proceed->interactable = false;
  effects.textTapToContinue = Label(proceed->gameObject, "Label", "Tap to continue", 56, {0, 0}, MUTED);
  effects.panelOutOfMove = outOfMove;

  board.gameOverPanel = Panel(canvas, "GameOverPanel", {820, 980});
  SceneObject* content = board.gameOverPanel->Child(0);
  content->localScale = {1, 1, 1};
  Label(content, "Title", "Game Over", 96, {0, 360}, {255, 255, 255, 255}, true);
  Label(content, "ScoreCaption", "SCORE", 40, {0, 220}, MUTED, true);
  board.gameOverScore = Label(content, "FinalScore", "0", 120, {0, 130}, {255, 255, 255, 255}, true);
  Label(content, "BestCaption", "BEST", 40, {0, -10}, GOLD, true);
  board.gameOverBest = Label(content, "FinalBest", "0", 72, {0, -80}, GOLD, true);
  ButtonObject(content, "ButtonPlayAgain", "ButtonPrimary", "Play Again", {0, -330}, {520, 140},
               [] { Board().PlayAgain(); });
  effects.highScore = Object("NewBest", content, {0, 470}, {520, 110});
  Picture(effects.highScore, "NewBest");
  Label(effects.highScore, "Label", "New Best!", 64, {0, 0}, {40, 30, 10, 255}, true);
  effects.highScore->SetActive(false);
}

void BuildHelpHand(SceneObject* canvas, BoardManager& board) {
  board.helpHand = Object("HelpHand", canvas);
  SceneObject* hand = Object("Hand", board.helpHand, {0, 0}, {140, 140});
  Picture(hand, "Hand");
  hand->SetActive(false);
  board.helpHand->SetActive(false);
}

void WireTemplates(Scene& scene, BoardManager& board) {
  board.cellTemplate = scene.AddTemplate(BuildCellTemplate());
  const std::vector<BlockShape>& catalog = BlockCatalog();
  for (size_t id = 0; id < catalog.size(); ++id)
    board.blocks.push_back(scene.AddTemplate(BuildBlockTemplate(int(id), catalog[id])));
  Assets& assets = Engine::Current().GetAssets();
  for (const std::string& name : BlockColorNames()) board.colors.push_back(assets.FindSprite(name));
  board.blankSprite = assets.FindSprite("Cell");
  board.oneEmptySprite = assets.FindSprite("OneEmpty");
}
}  // namespace

void BuildGameScene(Scene& scene) {
  Engine& engine = Engine::Current();
  engine.CreateObject("Config")->AddComponent<Config>();
  BuildPersistentManagers();
  engine.CreateObject("Main Camera")->AddComponent<Camera>();

  SceneObject* managers = engine.CreateObject("GameManager");
  auto* board = managers->AddComponent<BoardManager>();
  managers->AddComponent<TestBoard>();
  managers->AddComponent<AudioSource>();
  auto* effects = managers->AddComponent<AnimationManager>();
  const Assets& assets = engine.GetAssets();
  effects->clipSingleMatch = assets.FindClip("line_clear");
  effects->clipOutOfMove = assets.FindClip("out_of_moves");
  effects->clipHighScore = assets.FindClip("new_best");
  managers->AddComponent<TutorialManager>();
  managers->AddComponent<ShareLib>();

  SceneObject* canvas = engine.CreateObject("Canvas");
  canvas->tag = "Canvas";
  canvas->size = {1080, 1920};
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>()->Update();
  Picture(Object("Background", canvas, {0, 0}, {1080, 1920}), "Background");

  BuildTopBar(canvas, *board);
  BuildBoard(canvas, *board);
  BuildHolders(canvas, *board);
  BuildHelpHand(canvas, *board);
  BuildPausePanel(canvas, *board);
  BuildEndPanels(canvas, *board, *effects);
  WireTemplates(scene, *board);
}
