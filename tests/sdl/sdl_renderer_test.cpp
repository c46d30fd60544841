#include "platform/sdl/sdl_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "offscreen_engine.h"
#include "platform/camera.h"
#include "platform/media.h"
#include "platform/screen_fit.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace {
constexpr Color32 BACKDROP{34, 40, 58, 255};
constexpr Color32 BOARD{40, 46, 68, 255};
constexpr Color32 CELL{52, 60, 86, 255};
constexpr Color32 FILLED{236, 96, 84, 255};
constexpr Color32 WHITE{240, 240, 240, 255};
constexpr int FILLED_INDEX = 23;  // row 2, column 3
constexpr int MIRRORED_INDEX = 32;

struct BoardScene {
  SceneObject* canvas = nullptr;
  std::vector<SceneObject*> cells;
  SceneObject* opaque = nullptr;
  SceneObject* dimmed = nullptr;
};

SceneObject* AddImage(Engine& e, SceneObject* parent, const char* sprite, Vec2 at, Vec2 size, Color32 tint = Tints::OPAQUE) {
  SceneObject* o = e.CreateObject(sprite, parent);
  o->SetAnchoredPosition(at);
  o->size = size;
  auto* image = o->AddComponent<Image>();
  image->sprite = e.GetAssets().FindSprite(sprite);
  image->color = tint;
  return o;
}

// Opens a scene built by `build` the way a launch does.
void Open(Engine& e, std::function<void(Engine&)> build) {
  e.RegisterScene("Test", [build](Scene&) { build(Engine::Current()); });
  e.LoadScene("Test");
  e.ApplyPendingSceneLoad();
}

SceneObject* AddCanvas(Engine& e) {
  e.CreateObject("Main Camera")->AddComponent<Camera>();
  SceneObject* canvas = e.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  auto* scaler = canvas->AddComponent<CanvasScaler>();
  scaler->matchWidthOrHeight = MatchByShape({float(e.Device().width), float(e.Device().height)}, scaler->referenceResolution);
  scaler->Update();
  e.GetAssets().AddSprite({"Backdrop", Sprite::Style::Flat, BACKDROP, {64, 64}});
  AddImage(e, canvas, "Backdrop", {0, 0}, {1080, 1920})->AddComponent<Anchor>()->edge = Anchor::Edge::Fill;
  return canvas;
}

BoardScene BuildBoard(Engine& e) {
  Assets& a = e.GetAssets();
  a.AddSprite({"Board", Sprite::Style::Panel, BOARD, {128, 128}});
  a.AddSprite({"Cell", Sprite::Style::Cell, CELL, {96, 96}});
  a.AddSprite({"Block", Sprite::Style::Block, FILLED, {96, 96}});
  a.AddSprite({"Dot", Sprite::Style::Round, WHITE, {96, 96}});
  BoardScene scene;
  scene.canvas = AddCanvas(e);
  SceneObject* board = AddImage(e, scene.canvas, "Board", {0, 200}, {920, 920});
  for (int i = 0; i < 100; ++i)
    scene.cells.push_back(AddImage(e, board, i == FILLED_INDEX ? "Block" : "Cell", {}, {86, 86}));
  auto* grid = board->AddComponent<GridLayout>();
  grid->cellSize = {86, 86};
  grid->spacing = {4, 4};
  grid->columns = 10;
  grid->Apply();
  scene.opaque = AddImage(e, scene.canvas, "Dot", {-200, -600}, {160, 160}, Tints::OPAQUE);
  scene.dimmed = AddImage(e, scene.canvas, "Dot", {200, -600}, {160, 160}, Tints::DIMMED);
  return scene;
}

// What a tint of the given alpha over the backdrop comes to.
Color32 Over(Color32 top, uint8_t alpha, Color32 under) {
  auto mix = [&](uint8_t t, uint8_t u) { return uint8_t(u + (t - u) * alpha / 255); };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 255};
}

struct OutputCase {
  int width, height;
};

class BoardRender : public testing::TestWithParam<OutputCase> {};

TEST_P(BoardRender, ShowsTheBoardWhereTheLayoutPutsIt) {
  OffscreenEngine shot(GetParam().width, GetParam().height);
  BoardScene scene;
  Open(shot.GetEngine(), [&](Engine& e) { scene = BuildBoard(e); });
  shot.Step();
  shot.SaveIfAsked(("board-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png").c_str());

  EXPECT_LE(ColorDistance(shot.PixelAt(scene.cells[FILLED_INDEX]->WorldPosition()), FILLED), 12);
  for (int index : {0, 9, MIRRORED_INDEX, 55, 99})
    EXPECT_LE(ColorDistance(shot.PixelAt(scene.cells[index]->WorldPosition()), CELL), 12) << "cell " << index;

  // Beside the board, half a cell out from its left edge, the scene's backdrop shows.
  Vec2 leftCell = shot.OutputPoint(scene.cells[40]->WorldPosition());
  Vec2 rightCell = shot.OutputPoint(scene.cells[49]->WorldPosition());
  float cellPixels = (rightCell.x - leftCell.x) / 9;
  EXPECT_EQ(shot.Pixel(int(leftCell.x - 1.5f * cellPixels), int(leftCell.y)), BACKDROP);

  // The game draws on the whole output: a backdrop stretched over the
  // interface root reaches every corner, however the output is shaped.
  int w = GetParam().width, h = GetParam().height;
  for (auto [x, y] : {std::pair{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}})
    EXPECT_EQ(shot.Pixel(x, y), BACKDROP) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Outputs, BoardRender,
                         testing::Values(OutputCase{540, 960}, OutputCase{900, 960}, OutputCase{540, 1300}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(SdlRenderer, DimmedImageIsFainterThanOpaqueOne) {
  OffscreenEngine shot(540, 960);
  BoardScene scene;
  Open(shot.GetEngine(), [&](Engine& e) { scene = BuildBoard(e); });
  shot.Step();
  Color32 opaque = shot.PixelAt(scene.opaque->WorldPosition());
  Color32 dimmed = shot.PixelAt(scene.dimmed->WorldPosition());
  EXPECT_GT(ColorDistance(opaque, BACKDROP), ColorDistance(dimmed, BACKDROP) + 60);
  // The dimmed tint's alpha blends the picture over what is under it.
  Color32 expected = Over(opaque, Tints::DIMMED.a, BACKDROP);
  EXPECT_LE(ColorDistance(dimmed, expected), 8);
}

TEST(SdlRenderer, TintMultipliesThePicture) {
  OffscreenEngine shot(540, 960);
  SceneObject* tinted = nullptr;
  Open(shot.GetEngine(), [&](Engine& e) {
    SceneObject* canvas = AddCanvas(e);
    e.GetAssets().AddSprite({"Overlay", Sprite::Style::Overlay, {255, 255, 255, 255}, {96, 96}});
    tinted = AddImage(e, canvas, "Overlay", {0, 0}, {300, 300}, {80, 200, 120, 255});
  });
  shot.Step();
  EXPECT_LE(ColorDistance(shot.PixelAt(tinted->WorldPosition()), {80, 200, 120, 255}), 3);
}

TEST(SdlRenderer, TextLabelDrawsInItsColourInsideItsBox) {
  OffscreenEngine shot(540, 960);
  constexpr Color32 GOLD{250, 210, 90, 255};
  SceneObject* label = nullptr;
  Open(shot.GetEngine(), [&](Engine& e) {
    label = e.CreateObject("Score", AddCanvas(e));
    label->size = {600, 160};
    label->SetAnchoredPosition({0, 500});
    auto* text = label->AddComponent<Text>();
    text->text = "1234";
    text->fontSize = 120;
    text->bold = true;
    text->color = GOLD;
  });
  shot.Step();
  if (shot.GetEngine().GetLog().Contains("No font found")) GTEST_SKIP() << "DejaVu Sans is not installed";
  Vec2 centre = shot.OutputPoint(label->WorldPosition());
  Vec2 corner = shot.OutputPoint(label->WorldPosition() + Vec3{3, 0.8f, 0});
  int inColour = 0, strays = 0;
  int left = 540, right = 0, top = 960, bottom = 0;
  for (int y = 0; y < 960; y += 2)
    for (int x = 0; x < 540; x += 2) {
      bool isInBox = std::abs(x - centre.x) < corner.x - centre.x && std::abs(y - centre.y) < centre.y - corner.y;
      bool isGold = ColorDistance(shot.Pixel(x, y), GOLD) < 20;
      inColour += isInBox && isGold;
      strays += !isInBox && isGold;
      if (isInBox && isGold) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  EXPECT_GT(inColour, 100);
  EXPECT_EQ(strays, 0);
  // Letters, not the block of their line: the backdrop shows between and inside them.
  int around = ((right - left) / 2 + 1) * ((bottom - top) / 2 + 1);
  EXPECT_LT(inColour, around * 3 / 4) << inColour << " of " << around;
}

TEST(SdlRenderer, OutlinedTextStaysReadableOnItsOwnColourAndFadesWithIt) {
  OffscreenEngine shot(540, 960);
  constexpr Color32 PALE{245, 245, 245, 255};
  constexpr Color32 INK{20, 22, 34, 255};
  Text* text = nullptr;
  Open(shot.GetEngine(), [&](Engine& e) {
    SceneObject* canvas = AddCanvas(e);
    e.GetAssets().AddSprite({"Pale", Sprite::Style::Flat, PALE, {64, 64}});
    AddImage(e, canvas, "Pale", {0, 0}, {1080, 1920});
    SceneObject* label = e.CreateObject("Plus", canvas);
    label->size = {600, 160};
    text = label->AddComponent<Text>();
    text->text = "+20";
    text->fontSize = 120;
    text->bold = true;
    text->color = PALE;
    text->outlineWidth = 8;
    text->outlineColor = INK;
  });
  auto inked = [&] {
    int count = 0;
    for (int y = 380; y < 580; y += 2)
      for (int x = 100; x < 440; x += 2) count += ColorDistance(shot.Pixel(x, y), INK) < 40;
    return count;
  };
  shot.Step();
  if (shot.GetEngine().GetLog().Contains("No font found")) GTEST_SKIP() << "DejaVu Sans is not installed";
  shot.SaveIfAsked("outlined-text.png");
  EXPECT_GT(inked(), 100) << "the rim shows where the letters alone would vanish";
  text->color.a = 0;
  shot.Step();
  EXPECT_EQ(inked(), 0) << "a faded label takes its rim with it";
}

TEST(SdlRenderer, PictureWhoseMarkChangesIsDrawnAnewWithIt) {
  OffscreenEngine shot(540, 960);
  SceneObject* block = nullptr;
  Open(shot.GetEngine(), [&](Engine& e) {
    e.GetAssets().AddSprite({"Block", Sprite::Style::Block, FILLED, {96, 96}});
    block = AddImage(e, AddCanvas(e), "Block", {0, 0}, {300, 300});
  });
  shot.Step();
  Color32 plain = shot.PixelAt(block->WorldPosition());
  EXPECT_LE(ColorDistance(plain, FILLED), 30);
  shot.GetEngine().GetAssets().EditSprite("Block")->mark = Sprite::Mark::Plus;
  shot.Step();
  EXPECT_GT(ColorDistance(shot.PixelAt(block->WorldPosition()), plain), 60) << "the plus crosses the middle";
  shot.GetEngine().GetAssets().EditSprite("Block")->mark = Sprite::Mark::None;
  shot.Step();
  EXPECT_EQ(shot.PixelAt(block->WorldPosition()), plain);
}

// The sparks a burst draws, frames after it began, as the pixels they cover;
// `objectsBefore` objects are made first, as earlier tests in the process would.
struct Burst {
  std::vector<bool> lit;  // every second pixel of every second row
  int count = 0;
  float reachEarly = 0, reachLater = 0;  // output pixels from the origin to the farthest lit one
  int countAtEnd = 0;
};
Burst PlayBurst(int objectsBefore) {
  OffscreenEngine shot(540, 960);
  ParticleEmitter* emitter = nullptr;
  Open(shot.GetEngine(), [&](Engine& e) {
    for (int i = 0; i < objectsBefore; ++i) e.CreateObject("Earlier");
    SceneObject* spot = e.CreateObject("Spot", AddCanvas(e));
    emitter = spot->AddComponent<ParticleEmitter>();
    emitter->startColor = {1, 220 / 255.f, 60 / 255.f, 1};
    emitter->lifetime = 0.8f;
  });
  float reach = 0;
  auto sparks = [&](std::vector<bool>* lit) {
    int count = 0;
    Vec2 origin = shot.OutputPoint(emitter->gameObject->WorldPosition());
    reach = 0;
    for (int y = 0; y < 960; y += 2)
      for (int x = 0; x < 540; x += 2) {
        bool isLit = ColorDistance(shot.Pixel(x, y), BACKDROP) > 30;
        count += isLit;
        if (isLit) reach = std::max(reach, std::hypot(x - origin.x, y - origin.y));
        if (lit) lit->push_back(isLit);
      }
    return count;
  };
  Burst burst;
  shot.Step();
  EXPECT_EQ(sparks(nullptr), 0) << "before the burst";
  emitter->Play();
  shot.Step(2);
  sparks(nullptr);
  burst.reachEarly = reach;
  shot.Step(4);
  burst.count = sparks(&burst.lit);
  burst.reachLater = reach;
  shot.Step(48);
  burst.countAtEnd = sparks(nullptr);
  return burst;
}

TEST(SdlRenderer, ParticleBurstSpreadsAndFadesOut) {
  Burst burst = PlayBurst(0);
  EXPECT_GT(burst.count, 0);
  EXPECT_GT(burst.reachLater, burst.reachEarly + 4) << "they spread out";
  EXPECT_EQ(burst.countAtEnd, 0);
}

TEST(SdlRenderer, ParticleBurstLooksTheSameWhateverWasMadeBeforeIt) {
  Burst first = PlayBurst(0);
  for (int objectsBefore : {1, 57, 1000}) {
    SCOPED_TRACE(objectsBefore);
    Burst later = PlayBurst(objectsBefore);
    EXPECT_EQ(later.count, first.count);
    EXPECT_TRUE(later.lit == first.lit);
  }
}

TEST(SdlRenderer, EveryStyleShowsInsideItsBox) {
  OffscreenEngine shot(540, 960);
  std::vector<SceneObject*> placed;
  const Sprite::Style styles[] = {Sprite::Style::Block,  Sprite::Style::Cell,   Sprite::Style::Highlight,
                                  Sprite::Style::Overlay, Sprite::Style::Panel,  Sprite::Style::Button,
                                  Sprite::Style::Round,   Sprite::Style::Hand,   Sprite::Style::Banner,
                                  Sprite::Style::Particle, Sprite::Style::Flat,   Sprite::Style::Pill,
                                  Sprite::Style::Glow,     Sprite::Style::Ribbon};
  Open(shot.GetEngine(), [&](Engine& e) {
    SceneObject* canvas = AddCanvas(e);
    int i = 0;
    for (Sprite::Style style : styles) {
      std::string name = "Style" + std::to_string(i);
      e.GetAssets().AddSprite({name, style, {120, 200, 250, 255}, {96, 96}});
      bool isWide = style == Sprite::Style::Panel || style == Sprite::Style::Button || style == Sprite::Style::Banner ||
                    style == Sprite::Style::Pill || style == Sprite::Style::Ribbon;
      Vec2 at{float(-300 + (i % 3) * 300), float(650 - (i / 3) * 380)};
      placed.push_back(AddImage(e, canvas, name.c_str(), at, isWide ? Vec2{280, 140} : Vec2{200, 200}));
      ++i;
    }
  });
  shot.Step();
  shot.SaveIfAsked("styles.png");
  for (size_t i = 0; i < placed.size(); ++i) {
    Vec2 c = shot.OutputPoint(placed[i]->WorldPosition());
    Vec2 edge = shot.OutputPoint(placed[i]->WorldPosition() + Vec3{placed[i]->size.x * placed[i]->WorldScale().x / 2, 0, 0});
    int radius = int(edge.x - c.x), painted = 0;
    for (int dy = -radius / 2; dy <= radius / 2; dy += 2)
      for (int dx = -radius + 2; dx < radius - 2; dx += 2) painted += ColorDistance(shot.Pixel(int(c.x) + dx, int(c.y) + dy), BACKDROP) > 40;
    EXPECT_GT(painted, 10) << "style " << i;
  }
}

// A frame with nothing to change makes no call to draw; a change is shown on
// the next frame.
TEST(SdlRendererRepaint, AFrameWithNothingChangedPresentsNothing) {
  OffscreenEngine shot(270, 480);
  BoardScene scene;
  Open(shot.GetEngine(), [&](Engine& e) { scene = BuildBoard(e); });
  shot.Step();
  SdlRenderer::Counts first = shot.Drawer().GetCounts();
  ASSERT_EQ(first.presented, 1u);
  shot.Step(30);
  EXPECT_EQ(shot.Drawer().GetCounts().presented, 1u);
  EXPECT_EQ(shot.Drawer().GetCounts().objectsDrawn, first.objectsDrawn);

  scene.cells[FILLED_INDEX]->GetComponent<Image>()->color = {255, 255, 255, 100};
  shot.Step();
  EXPECT_EQ(shot.Drawer().GetCounts().presented, 2u);
  EXPECT_GT(ColorDistance(shot.PixelAt(scene.cells[FILLED_INDEX]->WorldPosition()), FILLED), 30) << "faded";
}

// The software renderer scales a clipped picture from a slightly different
// first texel, so an object drawn across the edge of a band may differ from
// its whole self by a few steps of a channel; a missing or stale object
// differs by far more.
constexpr int CLIPPED_SCALING = 24;

int LargestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size()) return 255;
  int largest = 0;
  for (size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
  return largest;
}

// Steps a budgeted renderer until it has caught up; the frames on the way
// must not show anything. The number of frames it took.
int StepUntilCurrent(OffscreenEngine& shot, const std::function<void(int)>& beforeFrame = {}) {
  uint64_t presented = shot.Drawer().GetCounts().presented;
  int frames = 0;
  do {
    if (beforeFrame) beforeFrame(frames);
    shot.Step();
    ++frames;
    if (frames > 60) {
      ADD_FAILURE() << "painting makes no progress";
      break;
    }
    if (shot.Drawer().IsBehind()) {
      EXPECT_EQ(shot.Drawer().GetCounts().presented, presented) << "frame " << frames;
    }
  } while (shot.Drawer().IsBehind());
  return frames;
}

// A frame whose new pictures, or whose bands of a whole frame, take longer
// than its budget shows nothing new and asks for the next frame; the frames
// after it go on, a picture or a band at least each, and the first one shown
// is the whole frame. A zero budget is the slowest machine.
TEST(SdlRendererRepaint, AFrameOverItsBudgetIsFinishedByTheNextOnes) {
  OffscreenEngine whole(270, 480);
  Open(whole.GetEngine(), [](Engine& e) { BuildBoard(e); });
  whole.Step();
  for (int bands : {1, 4}) {
    OffscreenEngine budgeted(270, 480);
    budgeted.Drawer().paintBudgetSeconds = 0;
    budgeted.Drawer().wholeFrameBands = bands;
    Open(budgeted.GetEngine(), [](Engine& e) { BuildBoard(e); });
    int pictures = 5;  // the board's sprites, a frame each; then each band's two layers
    EXPECT_EQ(StepUntilCurrent(budgeted), pictures + (bands == 1 ? 1 : 2 * bands)) << bands << " bands";
    EXPECT_EQ(budgeted.Drawer().GetCounts().presented, 1u);
    EXPECT_LE(LargestDifference(budgeted.Picture(), whole.Picture()), bands == 1 ? 0 : CLIPPED_SCALING) << bands << " bands";
  }
}

// Readied ahead (its layers made and drawn into once), the renderer still
// paints its first frame whole, as one that was not.
TEST(SdlRendererRepaint, APreparedRendererPaintsItsFirstFrameWhole) {
  OffscreenEngine plain(270, 480);
  Open(plain.GetEngine(), [](Engine& e) { BuildBoard(e); });
  plain.Step();
  OffscreenEngine prepared(270, 480);
  prepared.Drawer().Prepare();
  Open(prepared.GetEngine(), [](Engine& e) { BuildBoard(e); });
  prepared.Step();
  EXPECT_EQ(prepared.Drawer().GetCounts().whole, 1u);
  EXPECT_EQ(prepared.Picture(), plain.Picture());
}

// A renderer made anew, as after a page's lost GPU context, has every
// picture painted again through it, the lines of text among them, and its
// next frame drawn whole: the screen looks as it did.
TEST(SdlRendererRepaint, ARemadeRendererDrawsTheWholePictureAgain) {
  OffscreenEngine shot(270, 480);
  Open(shot.GetEngine(), [](Engine& e) {
    BoardScene scene = BuildBoard(e);
    SceneObject* title = e.CreateObject("Title", scene.canvas);
    title->size = {900, 200};
    title->SetAnchoredPosition({0, 800});
    auto* label = title->AddComponent<Text>();
    label->text = "Best 120";
    label->color = WHITE;
  });
  shot.Step();
  if (shot.GetEngine().GetLog().Contains("No font found")) GTEST_SKIP() << "DejaVu Sans is not installed";
  std::vector<uint8_t> before = shot.Picture();
  SdlRenderer::Counts counts = shot.Drawer().GetCounts();
  shot.RemakeRenderer();
  shot.Step();
  EXPECT_EQ(shot.Drawer().GetCounts().whole, counts.whole + 1);
  EXPECT_EQ(shot.Picture(), before);
}

// What changes while the bands are painted, even what changes and changes
// back, is shown as it stands once they are done.
TEST(SdlRendererRepaint, WhatChangesWhileBandsArePaintedIsShownAsItEnds) {
  constexpr Color32 PALE{200, 200, 255, 255};
  // The dots move over bands done and bands to come; the opaque one goes into
  // the second band as its frame layer is painted (the fourth step), and comes back.
  auto moveDots = [](BoardScene& scene, int step) {
    scene.dimmed->SetAnchoredPosition({200, -600 + 75.f * step});
    scene.opaque->SetAnchoredPosition({-200, step == 3 ? 480.f : -600.f});
  };
  OffscreenEngine budgeted(270, 480);
  BoardScene scene;
  Open(budgeted.GetEngine(), [&](Engine& e) { scene = BuildBoard(e); });
  budgeted.Step();
  moveDots(scene, -1);
  budgeted.Step();  // the dots move, out of the still layer
  budgeted.Drawer().paintBudgetSeconds = 0;
  budgeted.Drawer().wholeFrameBands = 6;
  // The still layer changes: a whole frame, in bands. The last cell, so that
  // the dots' regions stay their own.
  scene.cells[99]->GetComponent<Image>()->color = PALE;
  int frames = StepUntilCurrent(budgeted, [&](int step) { moveDots(scene, step); });
  EXPECT_EQ(frames, 12);

  OffscreenEngine whole(270, 480);
  BoardScene wholeScene;
  Open(whole.GetEngine(), [&](Engine& e) { wholeScene = BuildBoard(e); });
  moveDots(wholeScene, frames - 1);
  wholeScene.cells[99]->GetComponent<Image>()->color = PALE;
  whole.Step();
  EXPECT_LE(LargestDifference(budgeted.Picture(), whole.Picture()), CLIPPED_SCALING);
}

// An object that moves (here sliding under another and growing) is painted
// again in the region it covers alone, and every frame comes out exactly as a
// frame painted whole would.
TEST(SdlRendererRepaint, AMovingObjectRepaintsItsRegionAsAWholeFrameWould) {
  OffscreenEngine shot(270, 480);
  BoardScene scene;
  Open(shot.GetEngine(), [&](Engine& e) { scene = BuildBoard(e); });
  shot.Step();
  Tween::Move(scene.opaque, scene.dimmed->WorldPosition(), 1);
  Tween::Scale(scene.opaque, {1.4f, 1.4f, 1}, 1);
  for (int frame = 0; frame < 40; ++frame) {
    SdlRenderer::Counts before = shot.Drawer().GetCounts();
    shot.Step();
    SdlRenderer::Counts after = shot.Drawer().GetCounts();
    ASSERT_EQ(after.presented, before.presented + 1);
    if (frame > 0) {  // the motion's first frame takes the dot out of the still layer
      EXPECT_EQ(after.whole, before.whole) << "frame " << frame;
      EXPECT_LE(after.objectsDrawn - before.objectsDrawn, 2u) << "the two dots, not the board; frame " << frame;
    }
    std::vector<uint8_t> painted = shot.Picture();
    shot.Drawer().Invalidate();
    shot.GetEngine().Draw();
    ASSERT_EQ(painted, shot.Picture()) << "frame " << frame;
  }
}

// A layer that keeps what it was given to show, as a page's layer would.
class KeptLayer : public RegionLayer {
 public:
  bool Show(SDL_Renderer* renderer, const PixelBox& shown) override {
    box = shown;
    pixels.assign(size_t((box.x1 - box.x0) * (box.y1 - box.y0)) * 4, 0);
    SDL_Rect rect{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
    return SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, pixels.data(), rect.w * 4) == 0;
  }
  void Hide() override { box = {}; }
  // The output as a player sees it, with the layer over it.
  std::vector<uint8_t> Over(std::vector<uint8_t> output, int width) const {
    for (int y = box.y0; y < box.y1; ++y)
      std::copy_n(&pixels[size_t((y - box.y0) * (box.x1 - box.x0)) * 4], (box.x1 - box.x0) * 4,
                  &output[(size_t(y) * width + box.x0) * 4]);
    return output;
  }
  PixelBox box;
  std::vector<uint8_t> pixels;
};

// With a region layer, a frame that changes only a region leaves the output
// as it was and shows the changes in the layer; the two together look exactly
// like the frame painted whole, and the next whole frame takes the layer away.
TEST(SdlRendererRepaint, ARegionShownInALayerLooksAsTheWholeFrameWould) {
  constexpr int WIDTH = 270, HEIGHT = 480;
  OffscreenEngine shot(WIDTH, HEIGHT);
  auto kept = std::make_unique<KeptLayer>();
  KeptLayer& layer = *kept;
  shot.Drawer().SetRegionLayer(std::move(kept));
  BoardScene scene;
  Open(shot.GetEngine(), [&](Engine& e) { scene = BuildBoard(e); });
  shot.Step();
  Tween::Move(scene.opaque, scene.dimmed->WorldPosition(), 1);
  Tween::Scale(scene.opaque, {1.4f, 1.4f, 1}, 1);
  shot.Step();  // the motion's first frame takes the dot out of the still layer, and is whole
  uint64_t presented = shot.Drawer().GetCounts().presented;
  for (int frame = 1; frame <= 30; ++frame) {
    shot.Step();
    ASSERT_EQ(shot.Drawer().GetCounts().presented, presented) << "frame " << frame;
    ASSERT_FALSE(layer.box.IsEmpty()) << "frame " << frame;
    if (frame % 10) continue;  // the layer gathers ten frames of changes, then they are compared
    std::vector<uint8_t> seen = layer.Over(shot.Picture(), WIDTH);
    shot.Drawer().Invalidate();
    shot.GetEngine().Draw();
    ASSERT_EQ(seen, shot.Picture()) << "frame " << frame;
    EXPECT_TRUE(layer.box.IsEmpty()) << "a whole frame hides the layer";
    presented = shot.Drawer().GetCounts().presented;
  }
  EXPECT_EQ(shot.Drawer().GetCounts().layered, 30u);
}
}  // namespace
