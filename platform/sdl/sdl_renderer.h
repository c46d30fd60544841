#pragma once
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "platform/assets.h"
#include "platform/backend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;
class Camera;
class Image;
class ParticleEmitter;
class SceneObject;
class TextPainter;

// Draws the loaded scenes through the main camera over the whole output of
// an SDL renderer (a window's, or a software one over a surface): images,
// text labels and particle bursts, in draw order. Pictures are painted from
// their sprites' descriptions on first use.
class SdlRenderer : public Renderer {
 public:
  // renderer: non-owning; must outlive this object.
  SdlRenderer(SDL_Renderer* renderer, const std::filesystem::path& assetsFolder);
  ~SdlRenderer() override;

  void Draw(Engine& engine) override;

  bool isPresenting = true;  // show the frame when drawn (false: leave it in the target)
  bool isEnabled = true;     // false skips drawing, for stepping ahead quickly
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
  void DrawObject(Engine& engine, const SceneObject& object, const Camera& camera);
  // box is signed (negative where mirrored); unitPixels: pixels per unit of the object.
  void DrawImage(const Image& image, const SDL_FRect& box, float unitPixels, float alphaScale);
  void DrawNineSlice(const SpriteTexture& t, const SDL_FRect& box, float unitPixels);
  void DrawParticles(Engine& engine, const ParticleEmitter& emitter, const Camera& camera);

  SDL_Renderer* renderer;  // non-owning
  // A particle: a soft round dot, white so that it takes its burst's colour.
  const Sprite sparkPicture{"Spark", Sprite::Style::Glow, {255, 255, 255, 255}, {48, 48}};
  std::unordered_map<const Sprite*, SpriteTexture> textures;
  std::unique_ptr<TextPainter> text;
  bool isFontWarned = false;
};
