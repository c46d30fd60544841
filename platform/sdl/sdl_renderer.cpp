#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/draw_order.h"
#include "platform/engine.h"
#include "platform/media.h"
#include "platform/sdl/sprite_painter.h"
#include "platform/sdl/text_painter.h"
#include "platform/ui.h"

namespace {
bool SameDescription(const Sprite& a, const Sprite& b) {
  return a.style == b.style && a.color == b.color && a.pixelSize == b.pixelSize && a.mark == b.mark;
}

// The object's rectangle in output pixels; the size is signed, negative
// where the object is mirrored.
SDL_FRect ScreenBox(const SceneObject& o, const Camera& camera) {
  Vec2 centre = camera.WorldToScreenPoint(o.WorldPosition());
  Vec3 scale = o.WorldScale();
  float ppu = camera.PixelsPerWorldUnit();
  float w = o.size.x * scale.x * ppu, h = o.size.y * scale.y * ppu;
  return {centre.x - w / 2, centre.y - h / 2, w, h};
}

SDL_FRect Unsigned(SDL_FRect b) {
  if (b.w < 0) b.x += b.w, b.w = -b.w;
  if (b.h < 0) b.y += b.h, b.h = -b.h;
  return b;
}

// A repeatable number in [0, 1) for particle i of a burst.
float Scatter(uint64_t seed, int i, int salt) {
  uint64_t h = seed * 0x9E3779B97F4A7C15ull + uint64_t(i) * 0xBF58476D1CE4E5B9ull + uint64_t(salt) * 0x94D049BB133111EBull;
  h ^= h >> 31;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  return float(h & 0xFFFFFF) / float(0x1000000);
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::filesystem::path& assetsFolder)
    : renderer(renderer), text(std::make_unique<TextPainter>(renderer, assetsFolder)) {}

SdlRenderer::~SdlRenderer() {
  text.reset();
  for (auto& [sprite, t] : textures) SDL_DestroyTexture(t.texture);
}

const SdlRenderer::SpriteTexture* SdlRenderer::TextureFor(const Sprite& sprite) {
  auto it = textures.find(&sprite);
  // A sprite added again under its name may reuse the freed one's address.
  if (it != textures.end() && SameDescription(it->second.painted, sprite)) return &it->second;
  if (it != textures.end()) SDL_DestroyTexture(it->second.texture);
  Picture picture = PaintSprite(sprite);
  SpriteTexture made{sprite, nullptr, picture.width, picture.height, picture.border};
  made.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
  if (made.texture) {
    SDL_UpdateTexture(made.texture, nullptr, picture.pixels.data(), picture.width * 4);
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
  }
  return &(textures[&sprite] = made);
}

void SdlRenderer::Draw(Engine& engine) {
  if (!isEnabled) return;
  if (!text->HasFont() && !isFontWarned) {
    engine.GetLog().Warning("No font found (DejaVu Sans); text labels are not drawn.");
    isFontWarned = true;
  }
  // The whole output, always: SDL rewrites touch positions relative to the
  // viewport as they arrive, and the event mapper reads them window-relative.
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, BACKGROUND.r, BACKGROUND.g, BACKGROUND.b, 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  if (Camera* camera = engine.MainCamera())
    for (SceneObject* object : DrawOrder(engine)) DrawObject(engine, *object, *camera);
  text->EndFrame();
  if (isPresenting)
    SDL_RenderPresent(renderer);
  else
    SDL_RenderFlush(renderer);
}

void SdlRenderer::DrawObject(Engine& engine, const SceneObject& object, const Camera& camera) {
  SDL_FRect box = ScreenBox(object, camera);
  if (auto* image = object.GetComponent<Image>(); image && image->enabled) {
    // A texel of a sliced picture's border is one of the object's own units.
    float unitPixels = std::fabs(object.WorldScale().x) * camera.PixelsPerWorldUnit();
    // A control that cannot be pressed right now shows it by fading.
    auto* button = object.GetComponent<Button>();
    DrawImage(*image, box, unitPixels, button && !button->interactable ? 0.45f : 1.f);
  }
  if (auto* emitter = object.GetComponent<ParticleEmitter>(); emitter && emitter->enabled)
    DrawParticles(engine, *emitter, camera);
  if (auto* label = object.GetComponent<Text>(); label && label->enabled) {
    float letterHeight = label->fontSize * std::fabs(object.WorldScale().y) * camera.PixelsPerWorldUnit();
    text->Draw(*label, Unsigned(box), letterHeight);
  }
}

void SdlRenderer::DrawImage(const Image& image, const SDL_FRect& signedBox, float unitPixels, float alphaScale) {
  Uint8 alpha = static_cast<Uint8>(image.color.a * alphaScale);
  if (alpha == 0) return;
  SDL_FRect box = Unsigned(signedBox);
  if (!image.sprite) {
    SDL_SetRenderDrawColor(renderer, image.color.r, image.color.g, image.color.b, alpha);
    SDL_RenderFillRectF(renderer, &box);
    return;
  }
  const SpriteTexture* t = TextureFor(*image.sprite);
  if (!t->texture) return;
  SDL_SetTextureColorMod(t->texture, image.color.r, image.color.g, image.color.b);
  SDL_SetTextureAlphaMod(t->texture, alpha);
  bool isUnstretched = std::fabs(box.w - t->width * unitPixels) < 1 && std::fabs(box.h - t->height * unitPixels) < 1;
  if (t->border > 0 && !isUnstretched) {
    DrawNineSlice(*t, box, unitPixels);
    return;
  }
  int flip = (signedBox.w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (signedBox.h < 0 ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer, t->texture, nullptr, &box, 0, nullptr, SDL_RendererFlip(flip));
}

void SdlRenderer::DrawNineSlice(const SpriteTexture& t, const SDL_FRect& box, float unitPixels) {
  // Corners keep their shape and size however far the middle stretches.
  float edge = std::min({t.border * unitPixels, box.w / 2, box.h / 2});
  int b = t.border;
  int srcX[4] = {0, b, t.width - b, t.width}, srcY[4] = {0, b, t.height - b, t.height};
  // Whole pixels, shared by neighbouring slices, so no seam opens between them.
  auto snap = [](float v) { return int(std::lround(v)); };
  int dstX[4] = {snap(box.x), snap(box.x + edge), snap(box.x + box.w - edge), snap(box.x + box.w)};
  int dstY[4] = {snap(box.y), snap(box.y + edge), snap(box.y + box.h - edge), snap(box.y + box.h)};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      SDL_Rect src{srcX[column], srcY[row], srcX[column + 1] - srcX[column], srcY[row + 1] - srcY[row]};
      SDL_Rect dst{dstX[column], dstY[row], dstX[column + 1] - dstX[column], dstY[row + 1] - dstY[row]};
      if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) SDL_RenderCopy(renderer, t.texture, &src, &dst);
    }
}

void SdlRenderer::DrawParticles(Engine& engine, const ParticleEmitter& emitter, const Camera& camera) {
  double age = engine.Time() - emitter.LastPlayTime();
  if (emitter.LastPlayTime() < 0 || age < 0 || age >= emitter.lifetime || emitter.lifetime <= 0) return;
  float t = float(age / emitter.lifetime);
  Vec3 origin = emitter.gameObject->WorldPosition();
  float ppu = camera.PixelsPerWorldUnit();
  Color32 c = emitter.startColor.ToColor32();
  const SpriteTexture* spark = TextureFor(sparkPicture);
  if (!spark->texture) return;
  SDL_SetTextureColorMod(spark->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(spark->texture, uint8_t(c.a * std::pow(1 - t, 1.5f)));
  uint64_t seed = emitter.gameObject->Id() * 131 + uint64_t(emitter.PlayCount());
  int count = std::max(emitter.burstCount, 0);
  for (int i = 0; i < count; ++i) {
    float angle = 6.2831853f * (i + Scatter(seed, i, 0) * 0.8f) / std::max(count, 1);
    float speed = emitter.speed * (0.55f + 0.45f * Scatter(seed, i, 1));
    // They slow as they spread, and sink a little.
    float travelled = speed * float(age) * (1 - 0.5f * t);
    Vec3 at{origin.x + std::cos(angle) * travelled, origin.y + std::sin(angle) * travelled - 0.5f * emitter.gravity * float(age * age), 0};
    Vec2 screen = camera.WorldToScreenPoint(at);
    // The soft rim makes the dot look smaller than its box.
    float side = 1.6f * PARTICLE_SIZE * (1 - 0.6f * t) * (0.7f + 0.6f * Scatter(seed, i, 2)) * ppu;
    SDL_FRect dot{screen.x - side / 2, screen.y - side / 2, side, side};
    SDL_RenderCopyF(renderer, spark->texture, nullptr, &dot);
  }
}
