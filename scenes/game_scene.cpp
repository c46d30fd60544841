#include "scenes/game_scene.h"

#include <map>
#include <optional>

#include "board/board_manager.h"
#include "board/rotate_block.h"
#include "board/rules/block_catalog.h"
#include "board/slot.h"
#include "board/test_board.h"
#include "effects/animation_manager.h"
#include "effects/count_up.h"
#include "effects/destroy_animation.h"
#include "effects/holder_pop.h"
#include "effects/line_flash.h"
#include "effects/quarter_turn.h"
#include "effects/rotate_button_look.h"
#include "effects/score_popup.h"
#include "effects/share_picture.h"
#include "platform/camera.h"
#include "platform/media.h"
#include "scenes/block_templates.h"
#include "scenes/fingertip_offset.h"
#include "scenes/off_screen_places.h"
#include "scenes/persistent_managers.h"
#include "scenes/play_column.h"
#include "scenes/daily_screen.h"
#include "scenes/player_figures.h"
#include "scenes/scene_builder.h"
#include "scenes/switch_row.h"
#include "scenes/tutorial_caption.h"
#include "services/ad.h"
#include "services/analytics_init.h"
#include "services/house_ad_view.h"
#include "services/install_hint.h"
#include "services/main_thread_worker.h"
#include "services/share_lib.h"
#include "shell/audio_manager.h"
#include "shell/block_colors.h"
#include "shell/config.h"
#include "shell/daily_game.h"
#include "shell/vibration.h"
#include "tutorial/first_help.h"
#include "tutorial/tutorial_manager.h"

namespace {
using namespace build;
constexpr Color32 MUTED{150, 160, 190, 255};
constexpr Color32 GOLD{255, 206, 84, 255};

BoardManager& Board() { return *BoardManager::Instance(); }


// Over the sweeps: the match banner and the score label stay readable on top.
SceneObject* OnEffectTextLayer(SceneObject* object) {
  auto* layer = object->AddComponent<Canvas>();
  layer->overrideSorting = true;
  layer->sortingOrder = EFFECT_TEXT_LAYER;
  return object;
}

// A label whose box is the room its text has, so the layout can see what it takes.
Text* Boxed(Text* label, Vec2 box) {
  label->gameObject->size = box;
  return label;
}

// The play column places them on the screen.
void BuildTopBar(SceneObject* canvas, BoardManager& board, PlayColumn& column) {
  Button* pause = ButtonObject(canvas, "ButtonPause", "RoundButton", "II", {-430, 830}, {120, 120}, [] { Board().Pause(); });
  Text* caption = Boxed(Label(canvas, "BestCaption", "BEST", 34, {400, 868}, GOLD, true), {240, 48});
  board.bestScoreText = Boxed(Label(canvas, "BestScore", "0", 48, {400, 812}, GOLD, true), {240, 68});
  board.scoreText = Boxed(Label(canvas, "Score", "0", 120, {0, 760}, {255, 255, 255, 255}, true), {440, 168});
  column.pause = pause->gameObject;
  column.bestCaption = caption->gameObject;
  column.bestScore = board.bestScoreText->gameObject;
  column.score = board.scoreText->gameObject;
}

void BuildBoard(SceneObject* canvas, BoardManager& board, PlayColumn& column) {
  // The play column places them on the screen.
  SceneObject* frame = Object("BoardFrame", canvas, {0, 150}, {BOARD_WIDTH + 30, BOARD_WIDTH + 30});
  Picture(frame, "BoardFrame");
  column.board = {frame};
  board.board = Object("Board", canvas, {0, 150}, {BOARD_WIDTH, BOARD_WIDTH});
  auto* grid = board.board->AddComponent<GridLayout>();
  grid->columns = BOARD_SIDE;
  grid->cellSize = {CELL_SIZE, CELL_SIZE};
  grid->spacing = {CELL_PITCH - CELL_SIZE, CELL_PITCH - CELL_SIZE};
  SceneObject* overBoard = Object("OverBoard", canvas, {0, 150}, {BOARD_WIDTH, BOARD_WIDTH});
  OnEffectTextLayer(overBoard);
  column.board.insert(column.board.end(), {board.board, overBoard});
  // The "+N" label goes where the play column finds room for the clear's words.
  column.pointsPlace = OnEffectTextLayer(Object("PointsPlace", canvas, {0, 0}, WordPlaces::POINTS));
  Text* points = Boxed(Label(column.pointsPlace, "ScoreAnim", "", 72, {0, 0}, {255, 255, 255, 0}, true), WordPlaces::POINTS);
  points->outlineWidth = 5;
  points->gameObject->AddComponent<Animator>();
  column.points = points->gameObject->AddComponent<ScorePopup>();
  column.points->isPraising = [] {
    const TutorialManager* tutorial = TutorialManager::Instance();
    return tutorial && (tutorial->isTutorial || tutorial->isLastTutorial);
  };
}

// The play column places the tray and the rotate button beside the board.
void BuildHolders(SceneObject* canvas, BoardManager& board, PlayColumn& column) {
  constexpr float SIDE = ColumnPlaces::HOLDER;
  board.blockHolder = Object("BlockHolder", canvas, {0, -540}, {3 * ColumnPlaces::HOLDER_PITCH, SIDE});
  column.tray = board.blockHolder;
  for (int i = 0; i < 3; ++i) {
    SceneObject* holder =
        Object("Holder_" + std::to_string(i), board.blockHolder, {(i - 1) * ColumnPlaces::HOLDER_PITCH, 0}, {SIDE, SIDE});
    Picture(holder, "Holder");
    holder->AddComponent<Animator>();
    holder->AddComponent<HolderPop>();
  }
  // The button's look pulses its own scale; the place carries the scale that keeps it large enough.
  SceneObject* rotatePlace = Object("RotatePlace", canvas, {0, -800}, {150, 150});
  SceneObject* glow = Object("RotateGlow", rotatePlace, {0, 0}, {250, 250});
  Picture(glow, "Glow", {120, 200, 255, 255});
  Button* rotate = ButtonObject(rotatePlace, "ButtonRotate", "RoundButton", "", {0, 0}, {150, 150}, [] {});
  rotate->gameObject->AddComponent<RotateBlock>();
  rotate->RemoveAllListeners();
  RotateBlock* action = rotate->gameObject->GetComponent<RotateBlock>();
  rotate->AddListener([action] { action->StartRotating(); });
  auto* look = rotate->gameObject->AddComponent<RotateButtonLook>();
  look->readState = []() -> std::optional<RotateButtonLook::State> {
    const BoardManager* board = BoardManager::Instance();
    Ad* ad = Ad::Instance();
    if (!board) return std::nullopt;
    return RotateButtonLook::State{board->isRotate, board->isGameOver, ad && ad->GetRewardAmount() <= 0};
  };
  look->glow = glow;
  look->face = Object("Face", rotate->gameObject, {0, 0}, {150, 150});
  Picture(look->face, "RoundLight");
  look->arrow = Label(rotate->gameObject, "Arrow", "\u21bb", 84, {-18, 4}, {255, 255, 255, 255});
  look->videoBadge = Object("VideoBadge", rotate->gameObject, ColumnPlaces::ROTATE_BADGE, ColumnPlaces::ROTATE_BADGE_SIZE);
  Picture(look->videoBadge, "Badge");
  look->playSign = Label(look->videoBadge, "Play", "\u25b6", 28, {-36, 1}, {70, 40, 0, 255});
  look->offlineLabel = Label(look->videoBadge, "Offline", RotateButtonLook::OFFLINE_LABEL, 40, {10, 0}, {70, 40, 0, 255}, true);
  board.textTotalRotate = Label(rotate->gameObject, "Count", "3", 40, {40, -38}, GOLD, true);
  board.textTotalRotate->outlineWidth = 3;
  look->count = board.textTotalRotate;
  board.buttonRotate = rotate;
  column.rotate = {rotatePlace};
  // Behind the advert strip along the bottom edge; the controls above keep a margin from it.
  board.adBannerBackground =
      Object("AdBanner", canvas, {0, -960 + HouseAdView::BANNER_HEIGHT / 2}, {1080, HouseAdView::BANNER_HEIGHT});
  column.bannerBackdrop = board.adBannerBackground;
  column.bannerHeight = HouseAdView::BANNER_HEIGHT;
  Picture(board.adBannerBackground, "Banner");
  board.adBannerBackground->SetActive(false);
}

void BuildPausePanel(SceneObject* canvas, BoardManager& board) {
  board.panelPause = Panel(canvas, "PanelPause", {760, 860});
  SceneObject* content = board.panelPause->Child(0);
  Label(content, "Title", "Paused", 84, {0, 320}, {255, 255, 255, 255}, true);
  // Spaced so that each may grow to a fingertip's height on a small phone.
  ButtonObject(content, "ButtonResume", "ButtonPrimary", "Resume", {0, 170}, {460, 130}, [] { Board().Resume(); });
  ButtonObject(content, "ButtonMenu", "ButtonSecondary", "Menu", {0, 15}, {460, 130}, [] { Board().GoToMenu(); });
  ButtonObject(content, "ButtonRestart", "ButtonSecondary", "Restart", {0, -140}, {460, 130},
               [] { Board().Restart(); });
  board.toggleSound = SwitchRow(content, "ToggleSound", "Sound", {0, -300}, {460, 110}, true,
                                [](bool) { Board().ToggleSound(); });
  board.backButtonClosePanels = {board.panelPause};
}

// Shows the caption of whichever picture the image carries; the match pictures
// are plain banners and their words are text.
class PictureCaption : public ComponentOf<PictureCaption> {
 public:
  std::map<const Sprite*, std::string> captions;  // keys owned by Assets
  void Update() override {
    auto* image = gameObject->GetComponent<Image>();
    auto* label = gameObject->GetComponentInChildren<Text>();
    auto it = image ? captions.find(image->sprite) : captions.end();
    if (label) label->text = it == captions.end() ? "" : it->second;
  }
};

ParticleEmitter* Emitter(SceneObject* parent, const std::string& name, Vec2 position, Color color, int burstCount) {
  auto* emitter = Object(name, parent, position, {10, 10})->AddComponent<ParticleEmitter>();
  emitter->startColor = color;
  emitter->burstCount = burstCount;
  return emitter;
}

// Above the board, which it gives up while a clear's words show.
void BuildTutorialCaption(SceneObject* canvas, AnimationManager& effects, PlayColumn& column) {
  constexpr Vec2 SIZE{1000, ColumnPlaces::CAPTION};
  column.captionPlace = Object("CaptionPlace", canvas, {0, 0}, SIZE);
  auto* caption = Object("TutorialCaption", column.captionPlace, {0, 0}, SIZE)->AddComponent<TutorialCaption>();
  caption->content = Object("Content", caption->gameObject, {0, 0}, SIZE);
  OnEffectTextLayer(caption->content);
  Picture(caption->content, "Plate");
  caption->label = Boxed(Label(caption->content, "Words", "", 38, {0, 0}, {255, 255, 255, 255}, true), {960, SIZE.y - 16});
  caption->matchBanner = effects.matchEffectObject;
  caption->points = column.points->gameObject->GetComponent<Text>();
  caption->content->SetActive(false);
}

void BuildMatchEffects(Scene& scene, SceneObject* canvas, AnimationManager& effects, PlayColumn& column) {
  auto sweep = std::make_unique<SceneObject>("ParticleDestroy");
  auto* trail = sweep->AddComponent<ParticleEmitter>();
  // Sparks that ride the sweep and scatter a little past the line's own cells.
  trail->burstCount = 18;
  trail->lifetime = 0.9f;
  trail->speed = 1.1f;
  trail->gravity = 0;
  sweep->AddComponent<DestroyAnimation>();
  effects.particleDestroy = scene.AddTemplate(std::move(sweep));
  auto flash = std::make_unique<SceneObject>("LineFlash");
  auto* band = flash->AddComponent<Image>();
  band->sprite = SpriteNamed("Glow");
  band->raycastTarget = false;
  flash->AddComponent<LineFlash>()->cells = BOARD_SIDE;
  effects.lineFlash = scene.AddTemplate(std::move(flash));

  // The burst stays with the board's layer, under the banner's words.
  // The banner, its burst and its words go where the play column finds room for them.
  column.matchPlace = Object("MatchPlace", canvas, {0, 150}, WordPlaces::BANNER);
  effects.particleMatch = Emitter(column.matchPlace, "ParticleMatch", {0, 0}, {1, 0.86f, 0.4f, 1}, 40);
  effects.matchEffectObject = Object("MatchEffect", column.matchPlace, {0, 0}, WordPlaces::BANNER);
  OnEffectTextLayer(effects.matchEffectObject);
  Picture(effects.matchEffectObject, "Match_0");
  Text* caption = Label(effects.matchEffectObject, "Caption", "", 84, {0, 0}, {255, 255, 255, 255}, true);
  caption->outlineWidth = 6;
  auto* captions = effects.matchEffectObject->AddComponent<PictureCaption>();
  const char* words[] = {"Double!", "Triple!", "Quadruple!", "Amazing!", "Incredible!", "Unbelievable!", "Legendary!"};
  const Assets& assets = Engine::Current().GetAssets();
  for (int i = 0; i < 7; ++i) {
    const Sprite* picture = assets.FindSprite("Match_" + std::to_string(i));
    captions->captions[picture] = words[i];
    effects.matchEffects.push_back({picture, assets.FindClip("match_" + std::to_string(i))});
  }
  effects.matchEffectObject->localScale = {0, 0, 0};
  effects.matchEffectObject->SetActive(false);
  BuildTutorialCaption(canvas, effects, column);
}

// The end-of-game panels are bands from edge to edge of any screen, so that
// whatever slides in along a band's rows travels on the band, never over the
// board on its own.
constexpr float BAND_WIDTH = 3200;
constexpr Color32 WHITE{255, 255, 255, 255};

void BuildOutOfMovePanel(SceneObject* canvas, BoardManager& board, AnimationManager& effects, OffScreenPlaces& places) {
  constexpr float BAND_HEIGHT = 280;
  SceneObject* outOfMove = Panel(canvas, "PanelOutOfMove", {BAND_WIDTH, BAND_HEIGHT});
  SceneObject* content = outOfMove->Child(0);
  content->localScale = {1, 1, 1};
  content->SetAnchoredPosition({0, 1600});  // above the screen until it slides down
  Label(content, "Title", "Out of moves!", 96, {0, 0}, WHITE, true);
  Button* proceed = ButtonObject(outOfMove, "TapToContinue", "Dim", "", {0, 0}, {1080, 1920}, [] {
    Board().GameOver();
  });
  Anchored(proceed->gameObject, Anchor::Edge::Fill);
  proceed->gameObject->GetComponent<Image>()->color = Tints::HIDDEN;
  proceed->interactable = false;
  // Rises from below the screen onto a plate that covers the tray, so no
  // dimmed block sits under the words; it never crosses the board.
  const char* words = "Tap to continue";
  const Vec2 plate{1040, 260};
  effects.textTapToContinue = Boxed(Label(proceed->gameObject, "Label", words, 66, {0, -1300}, WHITE, true), plate);
  Picture(effects.textTapToContinue->gameObject, "Plate");
  // A steady copy over the pulsing words: at the pulse's faintest they still read.
  Boxed(Label(effects.textTapToContinue->gameObject, "Steady", words, 66, {0, 0}, {255, 255, 255, 150}, true), plate);
  effects.panelOutOfMove = outOfMove;
  places.places.push_back({content, outOfMove, Axis::Vertical, 1600});
  places.places.push_back({effects.textTapToContinue->gameObject, outOfMove, Axis::Vertical, -1300});
  places.tray = board.blockHolder;
  effects.outOfMovePos = 150;
  effects.tapToContinuePos = -570;
  places.tapToContinueBelowTray = 60;
  places.tapToContinueBelowBand = BAND_HEIGHT / 2 + plate.y / 2 + 20;
  // A short overshoot, so the plate's rise stays under the board.
  effects.offsetAnimation = 100;
}

// Each element rests off-screen at `from` until the panel opens; one after
// another, 0.1 s apart.
void AddSlide(AnimationManager& effects, SceneObject* element, Axis axis, float from, float to) {
  if (axis == Axis::Vertical)
    element->localPosition.y = from;
  else
    element->localPosition.x = from;
  float delay = 0.1f * float(effects.gameOverConfig.size() + 1);
  effects.gameOverConfig.push_back({element, axis, from, to, 0.4f, delay});
}

// The game's score and the best score, as the game-over panel shows them.
struct FinalScores {
  Text* score = nullptr;
  Text* best = nullptr;
};

FinalScores BuildGameOverPanel(SceneObject* canvas, BoardManager& board, AnimationManager& effects,
                               OffScreenPlaces& places) {
  board.gameOverPanel = Panel(canvas, "GameOverPanel", {BAND_WIDTH, 960});
  effects.gameOverPanel = board.gameOverPanel;
  SceneObject* content = board.gameOverPanel->Child(0);
  content->localScale = {1, 1, 1};
  content->SetAnchoredPosition({0, -1500});  // below the screen until it rises to the centre
  places.places.push_back({content, board.gameOverPanel, Axis::Vertical, -1500});
  places.gameOverPanel = board.gameOverPanel;
  // The title rides up with the band; each row below comes in along its own
  // height from alternate sides, so no two ever meet.
  Boxed(Label(content, "Title", "Game Over", 96, {0, 300}, WHITE, true), {700, 134});
  Text* scoreCaption = Boxed(Label(content, "ScoreCaption", "SCORE", 40, {0, 185}, MUTED, true), {300, 56});
  FinalScores finals;
  finals.score = Boxed(Label(content, "FinalScore", "0", 120, {0, 90}, WHITE, true), {640, 130});
  finals.score->gameObject->AddComponent<CountUp>();
  Text* bestCaption = Boxed(Label(content, "BestCaption", "BEST", 40, {0, -30}, GOLD, true), {300, 56});
  finals.best = Boxed(Label(content, "FinalBest", "0", 72, {0, -105}, GOLD, true), {520, 84});
  finals.best->gameObject->AddComponent<CountUp>();
  // One row that slides as one: Menu, Play Again, Share.
  SceneObject* row = Object("GameOverButtons", content, {0, -320}, {1020, 140});
  // The game has ended and nothing is left to save: Menu leaves, by way of the advert.
  ButtonObject(row, "ButtonGameOverMenu", "ButtonSecondary", "Menu", {-390, 0}, {240, 120}, [] { Board().GameOverMenu(); });
  ButtonObject(row, "ButtonPlayAgain", "ButtonPrimary", "Play Again", {0, 0}, {440, 140}, [] { Board().PlayAgain(); });
  ButtonObject(row, "ButtonGameOverShare", "ButtonSecondary", "Share", {390, 0}, {240, 120}, [] {
    if (ShareLib* shareLib = ShareLib::Instance())
      shareLib->DoShare("Game Over", Config::ShareBodyWithScore(Board().score), [] {
        BoardManager& board = Board();
        return ShareCardPng({"SCORE", board.score, board.ShownRows(), board.lastBestScore < board.bestScore});
      });
  });
  AddSlide(effects, scoreCaption->gameObject, Axis::Horizontal, -1300, 0);
  AddSlide(effects, finals.score->gameObject, Axis::Horizontal, 1300, 0);
  AddSlide(effects, bestCaption->gameObject, Axis::Horizontal, -1300, 0);
  AddSlide(effects, finals.best->gameObject, Axis::Horizontal, 1300, 0);
  AddSlide(effects, row, Axis::Horizontal, -1300, 0);

  // The new-best ribbon crowns the band: its sparkles and glow behind it, the words on top.
  const Vec2 crown{0, 485};
  effects.particleHighScore1 = Emitter(content, "ParticleHighScore1", {-260, crown.y}, {1, 0.8f, 0.25f, 1}, 24);
  effects.particleHighScore2 = Emitter(content, "ParticleHighScore2", {260, crown.y}, {1, 0.8f, 0.25f, 1}, 24);
  effects.highScore = Object("NewBest", content, crown, {640, 140});
  Picture(Object("Glow", effects.highScore, {0, 0}, {980, 360}), "Glow", {255, 200, 90, 200});
  Picture(Object("Ribbon", effects.highScore, {0, 0}, {640, 140}), "NewBest");
  Boxed(Label(effects.highScore, "Label", "New best!", 64, {0, 4}, {60, 34, 0, 255}, true), {420, 100});
  for (float side : {-1.f, 1.f})
    Label(effects.highScore, side < 0 ? "StarLeft" : "StarRight", "\u2605", 46, {side * 232, 4}, WHITE, true)
        ->outlineWidth = 3;
  effects.highScore->SetActive(false);
  return finals;
}

void BuildHelpHand(SceneObject* canvas, BoardManager& board, FirstHelp& help) {
  board.helpHand = Object("HelpHand", canvas);
  auto* layer = board.helpHand->AddComponent<Canvas>();
  layer->overrideSorting = true;
  layer->sortingOrder = HAND_LAYER;
  SceneObject* hand = Object("Hand", board.helpHand, {0, 0}, {140, 140});
  SceneObject* picture = Object("Picture", hand, {0, 0}, {140, 140});
  Picture(picture, "Hand");
  // The hand's path ends half a world unit right of its target and 0.4 below;
  // the fingertip, at the top centre of the picture, is on the target itself.
  auto* fingertip = picture->AddComponent<FingertipOffset>();
  fingertip->worldOffset = {-0.5f, 0.4f};
  fingertip->tipInPicture = {-2.8f, 69.3f};
  fingertip->Place();
  hand->SetActive(false);
  board.helpHand->SetActive(false);
  help.handImage = hand;
}

// The clear's points once its sweep is over, before the match effect and the score.
Routine ShowPointsAfter(RoutineHandle sweep, ScorePopup& popup, int points) {
  co_await sweep;
  popup.Show(points);
}

// What the board tells of, heard by the effects, the sounds, the haptics, the
// reports and the screen's labels. Connected in this order, they are heard in it.
void WireBoardEvents(BoardManager& board, AnimationManager& effects, const PlayColumn& column, FinalScores finals) {
  board.panels = &effects;
  effects.colors = &board.colors;
  effects.reportError = &AnalyticsInit::LogError;
  BoardEvents& events = board.events;
  events.blockPlaced.Connect(board, [](BlockPlaced&) { AudioManager::Play(AudioTags::DROP); });
  ScorePopup* points = column.points;
  events.linesCleared.Connect(*points, [points](LinesCleared& cleared) {
    points->StartRoutine(ShowPointsAfter(cleared.sweep, *points, cleared.points));
  });
  events.linesCleared.Connect(effects, [&effects](LinesCleared& cleared) {
    effects.PlaySingleMatch();
    Vibration::LinesCleared(cleared.comboCount);
    for (const LinesCleared::Line& line : cleared.lines) effects.PlayDestroy(line.first, line.last, cleared.colorID);
    // The match effect shows once the sweep is over, before the lines score.
    if (cleared.comboCount >= 2)
      cleared.Hold(effects.StartRoutine(effects.PlayMatchAfter(cleared.sweep, cleared.comboCount - 2)));
  });
  events.blockTurned.Connect(effects, [](BlockTurned& turned) {
    if (auto* turn = turned.block->GetComponent<QuarterTurn>()) turn->Play();
  });
  RotateButtonLook* look = board.buttonRotate->gameObject->GetComponent<RotateButtonLook>();
  events.rotationsChanged.Connect(*look, [look](RotationsChanged& changed) {
    if (changed.change > 0) look->TellGained(changed.change);
  });
  events.gameEnded.Connect(board, [](GameEnded&) {
    Vibration::GameOver();
    InstallHint::CountFinishedGame();
  });
  events.gameOverOpening.Connect(effects, [finals](GameOverOpening& opening) {
    finals.score->text = std::to_string(opening.score);
    // Counted with the score from the best it beat, so that the panel does
    // not tell the result before the score has counted up to it.
    finals.best->gameObject->GetComponent<CountUp>()->floor = opening.bestBefore;
    finals.best->text = std::to_string(opening.bestScore);
  });
  events.gameOverShown.Connect(board, [](GameOverShown& shown) {
    AnalyticsInit::LogEvent(AnalyticsTags::GAME_OVER, "score", std::to_string(shown.score));
    AnalyticsInit::LogScore(shown.score);
  });
  events.gameOverShown.Connect(effects, [&effects](GameOverShown& shown) {
    if (shown.isNewBest) effects.PlayHighScore();
  });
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
  std::optional<CalendarDay> day = DailyGame::opening;
  if (day) {
    board->sessionKeys = DailyGame::KeysFor(*day, Today::Get());
    board->boardSeed = DailyGame::SeedOf(*day);
  } else {
    // Not on a day's board: the tutorial would wipe the normal saved game there.
    auto* tutorial = managers->AddComponent<TutorialManager>();
    tutorial->isMatchShowing = [effects] { return effects->IsMatchShowing(); };
    board->tutorial = tutorial;
  }
  auto* help = managers->AddComponent<FirstHelp>();
  managers->AddComponent<ShareLib>();
  managers->AddComponent<MainThreadWorker>();  // advert events reach the screen through it

  SceneObject* canvas = ScreenCanvas();

  // After the scaler's fitter, which it scales further, and before what reads the final scale.
  auto* column = canvas->AddComponent<PlayColumn>();
  BuildTopBar(canvas, *board, *column);
  BuildBoard(canvas, *board, *column);
  BuildHolders(canvas, *board, *column);
  BuildMatchEffects(scene, canvas, *effects, *column);
  BuildHelpHand(canvas, *board, *help);
  BuildPausePanel(canvas, *board);
  column->scaler = canvas->GetComponent<CanvasScaler>();
  column->LayOut();
  // After the scaler's fitter, so that it reaches by the final scale.
  auto* places = canvas->AddComponent<OffScreenPlaces>();
  places->effects = effects;
  places->scaler = canvas->GetComponent<CanvasScaler>();
  BuildOutOfMovePanel(canvas, *board, *effects, *places);
  FinalScores finals = BuildGameOverPanel(canvas, *board, *effects, *places);
  WireTemplates(scene, *board);
  WireBoardEvents(*board, *effects, *column, finals);
  WirePlayerFigures(canvas, *board, *column, effects->clipHighScore, day);
  if (day) DecorateDailyScreen(canvas, *board, *day);
}
