#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/sdl/region_layer.h"
#include "platform/sdl/repaint_plan.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;
struct SDL_Rect;
class Camera;
class Image;
class SceneObject;
class TextPainter;

// Draws the loaded scenes through the main camera over the whole output of
// an SDL renderer (a window's, or a software one over a surface): images,
// text labels and particle bursts, in draw order. Pictures are painted from
// their sprites' descriptions on first use.
//
// A frame in which nothing visible changed makes no call to the renderer at
// all, and presents nothing. The picture is kept in target textures (see
// RepaintPlan): a frame that changes only a few moving objects paints again
// only the region they cover, and where the front end gives a RegionLayer,
// shows that region in the layer instead of presenting the whole output.
class SdlRenderer : public Renderer {
 public:
  // renderer: non-owning; must outlive this object.
  SdlRenderer(SDL_Renderer* renderer, const std::filesystem::path& assetsFolder);
  ~SdlRenderer() override;

  void Draw(Engine& engine) override;
  Lettering Letters(const std::string& text, int pixelSize, bool isBold) override;
  // The next frame paints everything again (the window was uncovered, its
  // picture lost).
  void Invalidate() { isInvalid = true; }
  void SetRegionLayer(std::unique_ptr<RegionLayer> layer) { regionLayer = std::move(layer); }
  // For a renderer whose GPU lost all it held (a page's lost WebGL context):
  // every texture is let go while the old renderer still stands, then
  // `remake` destroys it and returns its successor (null when none could be
  // made), and the next frame paints every picture again and draws whole.
  // False when there is no successor: draw nothing until the next Remake.
  bool Remake(const std::function<SDL_Renderer*()>& remake);

  // What the frames drawn so far did, for tests and measurements.
  struct Counts {
    uint64_t presented = 0;    // frames brought to the output
    uint64_t layered = 0;      // frames shown in the region layer instead
    uint64_t whole = 0;        // of them, frames painted whole
    uint64_t objectsDrawn = 0;
  };
  const Counts& GetCounts() const { return counts; }

  bool isPresenting = true;  // show the frame when drawn (false: leave it in the target)
  bool isEnabled = true;     // false skips drawing, for stepping ahead quickly
  // The longest a frame may spend painting pictures not drawn before (sprites,
  // lines of text). A frame that needs longer draws nothing and leaves the
  // screen as it was; it asks the engine for the next frame at once, which
  // goes on painting. Unlimited by default: every frame is drawn whole.
  double paintBudgetSeconds = std::numeric_limits<double>::infinity();
  // Strips a whole frame is painted in, each waited for before the next, so
  // that no frame hands the display all of a screen's drawing at once; the
  // frame shows once all are done, painting as many a frame as the budget
  // allows. 1: painted at once.
  int wholeFrameBands = 1;
  // Whether the last frame stopped for its budget, and the screen shows an older picture.
  bool IsBehind() const { return isBehind; }
  // Makes the layers at the output's size and draws into each once, without
  // waiting for the drawing: a GPU that makes them, and builds each way of
  // drawing at its first use, then does so beside what runs next rather than
  // inside the first frame.
  void Prepare();
  // Under the scene, where it draws nothing.
  static constexpr Color32 BACKGROUND{24, 28, 40, 255};
  // Width of a particle in world units at the start of its life.
  static constexpr float PARTICLE_SIZE = 0.16f;

 private:
  struct SpriteTexture {
    Sprite painted;                  // what the texture was painted from
    SDL_Texture* texture = nullptr;  // owned
    int width = 0, height = 0, border = 0;
  };
  const SpriteTexture* TextureFor(const Sprite& sprite);
  void LetGoOfTextures();  // the lines of text's too
  bool IsOverBudget() const;
  uint64_t PicturesPainted() const;  // sprites and lines of text, since the renderer was made
  // Leaves the screen as it was and asks for the next frame at once.
  void StayBehind(Engine& engine);
  // Paints the whole frame's bands still left, both layers, under the budget
  // (at least one band); false when some are left. looks: the objects'
  // extents, in draw order.
  bool PaintBands(Engine& engine, const std::vector<SceneObject*>& order, const std::vector<PaintedObject>& looks,
                  const Camera* camera);
  // With the blank texel, so that it is drawn the way the pictures are.
  void FillWithBackground(const SDL_Rect& box);
  // The object's look and the pixels it may touch this frame.
  PaintedObject Survey(Engine& engine, const SceneObject& object, const Camera& camera);
  // Whether both layers are there at the output's size; false when they were
  // made afresh (or cannot be made, and frames are drawn straight to the output).
  bool KeepLayers(int width, int height);
  void PaintWhole(Engine& engine, const std::vector<SceneObject*>& order, const Camera* camera);
  // Paints the region of the frame layer again from the still one; looks: the
  // objects' extents, in draw order.
  void PaintRegion(Engine& engine, const std::vector<SceneObject*>& order, const std::vector<PaintedObject>& looks,
                   const Camera* camera, const PixelBox& region);
  void Show();
  // Shows the picture's changes since the last present in the region layer;
  // false when there is none or it cannot.
  bool ShowInLayer(const PixelBox& region);
  void DrawObject(Engine& engine, const SceneObject& object, const Camera& camera);
  // box is signed (negative where mirrored); unitPixels: pixels per unit of the object.
  void DrawImage(const Image& image, const SDL_FRect& box, float unitPixels, float alphaScale);
  void DrawNineSlice(const SpriteTexture& t, const SDL_FRect& box, float unitPixels);

  SDL_Renderer* renderer;  // non-owning
  std::filesystem::path assetsFolder;
  // A particle: a soft round dot, white so that it takes its burst's colour.
  // Solid chips, so that a burst shows its colour whole instead of a faint halo.
  const Sprite sparkPicture{"Spark", Sprite::Style::Particle, {255, 255, 255, 255}, {48, 48}};
  std::unordered_map<const Sprite*, SpriteTexture> textures;
  std::unique_ptr<TextPainter> text;
  bool isFontWarned = false;
  SDL_Texture* still = nullptr;  // owned; the first stillCount objects over the background
  SDL_Texture* frame = nullptr;  // owned; the picture last shown
  SDL_Texture* blank = nullptr;  // owned; one white texel, for filling a band
  int layerWidth = 0, layerHeight = 0;
  size_t stillCount = 0;
  std::vector<PaintedObject> painted;  // the frame last shown, in draw order
  std::unique_ptr<RegionLayer> regionLayer;  // may be null
  PixelBox layered;  // what changed since the output's last present, shown in the layer
  bool isInvalid = true;
  bool isBehind = false;
  std::chrono::steady_clock::time_point frameStart;
  std::vector<PixelBox> bandsLeft;  // the last one is painted next
  bool isBandStillPainted = false;  // the next band's still layer is done, its frame is next
  PixelBox bandChanges;             // what changed since the bands began
  uint64_t spritesPainted = 0;
  Counts counts;
};
