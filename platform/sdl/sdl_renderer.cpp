#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <type_traits>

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

// The box with each edge that lies within float noise of a whole pixel put on
// it: SDL's software renderer cuts a box's place and size down to whole
// pixels, and would leave out the last pixel of a box a hair short of it.
SDL_FRect OnWholePixels(SDL_FRect b) {
  auto snap = [](float v) {
    float whole = std::round(v);
    return std::fabs(v - whole) < 1e-3f ? whole : v;
  };
  float left = snap(b.x), top = snap(b.y);
  return {left, top, snap(b.x + b.w) - left, snap(b.y + b.h) - top};
}

// A repeatable number in [0, 1) for particle i of a burst.
float Scatter(uint64_t seed, int i, int salt) {
  uint64_t h = seed * 0x9E3779B97F4A7C15ull + uint64_t(i) * 0xBF58476D1CE4E5B9ull + uint64_t(salt) * 0x94D049BB133111EBull;
  h ^= h >> 31;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  return float(h & 0xFFFFFF) / float(0x1000000);
}

// Sums up a look: FNV-1a over the values that decide an object's pixels.
class LookHash {
 public:
  template <class T>
  LookHash& Add(const T& value) {
    static_assert(std::has_unique_object_representations_v<T> || std::is_floating_point_v<T>);
    return Bytes(&value, sizeof value);
  }
  LookHash& Add(const std::string& text) { return Add(text.size()).Bytes(text.data(), text.size()); }
  LookHash& Add(Color32 c) { return Add(uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24); }
  LookHash& Add(const SDL_FRect& r) { return Add(r.x).Add(r.y).Add(r.w).Add(r.h); }
  uint64_t Value() const { return hash; }

 private:
  LookHash& Bytes(const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<const uint8_t*>(data)[i]) * 1099511628211ull;
    return *this;
  }
  uint64_t hash = 1469598103934665603ull;
};

// The whole pixels a rectangle touches, with one to spare for smoothing.
PixelBox Covering(const SDL_FRect& r) {
  return {int(std::floor(r.x)) - 1, int(std::floor(r.y)) - 1, int(std::ceil(r.x + r.w)) + 1, int(std::ceil(r.y + r.h)) + 1};
}

SDL_Rect ToSdl(const PixelBox& r) { return {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0}; }

// What a control that cannot be pressed right now does to its image: it fades.
float AlphaScale(const SceneObject& o) {
  auto* button = o.GetComponent<Button>();
  return button && !button->interactable ? 0.45f : 1.f;
}

// The dots of an emitter's burst as they stand, in output pixels; none when
// no burst is under way.
std::vector<SDL_FRect> BurstDots(double now, const ParticleEmitter& emitter, const Camera& camera) {
  double age = now - emitter.LastPlayTime();
  if (emitter.LastPlayTime() < 0 || age < 0 || age >= emitter.lifetime || emitter.lifetime <= 0) return {};
  float t = float(age / emitter.lifetime);
  Vec3 origin = emitter.gameObject->WorldPosition();
  float ppu = camera.PixelsPerWorldUnit();
  uint64_t seed = emitter.BurstSeed();
  int count = std::max(emitter.burstCount, 0);
  std::vector<SDL_FRect> dots;
  dots.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    float angle = 6.2831853f * (i + Scatter(seed, i, 0) * 0.8f) / std::max(count, 1);
    // Speeds from slow to full fill a disc rather than drawing a ring.
    float speed = emitter.speed * (0.15f + 0.85f * Scatter(seed, i, 1));
    // They slow as they spread, and sink a little.
    float travelled = speed * float(age) * (1 - 0.5f * t);
    Vec3 at{origin.x + std::cos(angle) * travelled, origin.y + std::sin(angle) * travelled - 0.5f * emitter.gravity * float(age * age), 0};
    Vec2 screen = camera.WorldToScreenPoint(at);
    float side = SdlRenderer::PARTICLE_SIZE * (1 - 0.6f * t) * (0.7f + 0.6f * Scatter(seed, i, 2)) * ppu;
    dots.push_back({screen.x - side / 2, screen.y - side / 2, side, side});
  }
  return dots;
}

// Full for the first part of their life, then fading out.
uint8_t BurstAlpha(double now, const ParticleEmitter& emitter) {
  float t = float((now - emitter.LastPlayTime()) / emitter.lifetime);
  float fade = t < 0.35f ? 1 : std::pow((1 - t) / 0.65f, 1.5f);
  return uint8_t(emitter.startColor.ToColor32().a * std::clamp(fade, 0.f, 1.f));
}

float LetterHeight(const SceneObject& o, const Text& label, const Camera& camera) {
  return label.fontSize * std::fabs(o.WorldScale().y) * camera.PixelsPerWorldUnit();
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::filesystem::path& assetsFolder)
    : renderer(renderer), assetsFolder(assetsFolder), text(std::make_unique<TextPainter>(renderer, assetsFolder)) {}

SdlRenderer::~SdlRenderer() { LetGoOfTextures(); }

void SdlRenderer::LetGoOfTextures() {
  text.reset();
  for (SDL_Texture* texture : {still, frame, blank})
    if (texture) SDL_DestroyTexture(texture);
  still = frame = blank = nullptr;
  layerWidth = layerHeight = 0;
  for (auto& [sprite, t] : textures) SDL_DestroyTexture(t.texture);
  textures.clear();
}

bool SdlRenderer::Remake(const std::function<SDL_Renderer*()>& remake) {
  LetGoOfTextures();
  renderer = remake();
  if (!renderer) return false;
  text = std::make_unique<TextPainter>(renderer, assetsFolder);
  // Without its layers the next frame makes them and paints them whole.
  return true;
}

const SdlRenderer::SpriteTexture* SdlRenderer::TextureFor(const Sprite& sprite) {
  auto it = textures.find(&sprite);
  // A sprite added again under its name may reuse the freed one's address.
  if (it != textures.end() && SameDescription(it->second.painted, sprite)) return &it->second;
  if (it != textures.end()) SDL_DestroyTexture(it->second.texture);
  Picture picture = PaintSprite(sprite);
  ++spritesPainted;
  SpriteTexture made{sprite, nullptr, picture.width, picture.height, picture.border};
  made.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
  if (made.texture) {
    SDL_UpdateTexture(made.texture, nullptr, picture.pixels.data(), picture.width * 4);
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
  }
  return &(textures[&sprite] = made);
}

void SdlRenderer::Prepare() {
  if (!renderer) return;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  if (KeepLayers(width, height) || !frame) return;
  isInvalid = true;
  SDL_Rect one{0, 0, 1, 1};
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer, still);
  FillWithBackground(one);
  SDL_SetRenderTarget(renderer, frame);
  SDL_RenderCopy(renderer, still, &one, &one);
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_RenderFlush(renderer);
}

Lettering SdlRenderer::Letters(const std::string& text, int pixelSize, bool isBold) {
  return this->text->Letters(text, pixelSize, isBold);
}

void SdlRenderer::Draw(Engine& engine) {
  if (!isEnabled || !renderer) return;
  if (!text->HasFont() && !isFontWarned) {
    engine.GetLog().Warning("No font found (DejaVu Sans); text labels are not drawn.");
    isFontWarned = true;
  }
  if (std::isfinite(paintBudgetSeconds)) frameStart = std::chrono::steady_clock::now();
  Camera* camera = engine.MainCamera();
  std::vector<SceneObject*> order;
  if (camera) order = DrawOrder(engine);
  isBehind = false;
  std::vector<PaintedObject> next;
  next.reserve(order.size());
  // The survey paints the pictures not there yet, until the budget is spent;
  // every frame paints at least one, however small the budget.
  uint64_t paintedBefore = PicturesPainted();
  for (SceneObject* object : order) {
    if (IsOverBudget() && PicturesPainted() > paintedBefore) return StayBehind(engine);
    next.push_back(Survey(engine, *object, *camera));
  }
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  bool isKept = KeepLayers(width, height);
  RepaintPlan plan = PlanRepaint(painted, next, stillCount, engine.Time(), isInvalid || !isKept, {0, 0, width, height});
  // A whole frame under way in bands goes on from where it stopped; what
  // changed since it began is painted again once all are done.
  bool isBanding = !bandsLeft.empty() && plan.kind != RepaintPlan::Kind::Whole;
  if (isBanding) {
    // Against the frame the bands began with: an object may change and change back.
    bandChanges = bandChanges.Union(plan.region);
    if (!PaintBands(engine, order, next, camera)) return StayBehind(engine);
    plan.region = bandChanges;
    if (!plan.region.IsEmpty()) plan.kind = RepaintPlan::Kind::Region;
  }
  painted = std::move(next);
  stillCount = plan.stillCount;
  if (plan.kind == RepaintPlan::Kind::Nothing) {
    if (isBanding) Show();
  } else {
    isInvalid = false;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (plan.kind == RepaintPlan::Kind::Region && frame) {
      PaintRegion(engine, order, painted, camera, plan.region);
      if (isBanding || !ShowInLayer(plan.region)) Show();
    } else if (wholeFrameBands > 1 && frame) {
      ++counts.whole;
      bandsLeft.clear();
      bandChanges = {};
      isBandStillPainted = false;
      for (int band = wholeFrameBands - 1; band >= 0; --band)
        bandsLeft.push_back({0, height * band / wholeFrameBands, width, height * (band + 1) / wholeFrameBands});
      if (!PaintBands(engine, order, painted, camera)) return StayBehind(engine);
      Show();
    } else {
      PaintWhole(engine, order, camera);
      Show();
    }
  }
  text->EndFrame();
}

void SdlRenderer::StayBehind(Engine& engine) {
  isBehind = true;
  engine.WakeWithin(0);
  text->EndFrame();
}

bool SdlRenderer::IsOverBudget() const {
  return std::isfinite(paintBudgetSeconds) &&
         std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count() > paintBudgetSeconds;
}

uint64_t SdlRenderer::PicturesPainted() const { return spritesPainted + text->LinesRendered(); }

bool SdlRenderer::PaintBands(Engine& engine, const std::vector<SceneObject*>& order,
                             const std::vector<PaintedObject>& looks, const Camera* camera) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  // Each band in two steps, the still layer and then the frame: the first
  // use of each way of drawing makes the GPU build it, which is a step's
  // worth on its own.
  while (!bandsLeft.empty()) {
    PixelBox band = bandsLeft.back();
    SDL_Rect clip = ToSdl(band);
    bool isFrameStep = isBandStillPainted;
    if (isFrameStep) {
      PaintRegion(engine, order, looks, camera, band);
      bandsLeft.pop_back();
    } else {
      SDL_SetRenderTarget(renderer, still);
      SDL_RenderSetClipRect(renderer, &clip);
      FillWithBackground(clip);
      for (size_t i = 0; i < stillCount; ++i)
        if (looks[i].extent.Intersects(band)) DrawObject(engine, *order[i], *camera);
      SDL_RenderSetClipRect(renderer, nullptr);
    }
    isBandStillPainted = !isFrameStep;
    // Reading a pixel waits for the step: its drawing is this frame's cost,
    // not a debt that the frame which presents would pay all at once.
    SDL_Rect one{clip.x, clip.y, 1, 1};
    uint32_t pixel = 0;
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
    if (IsOverBudget() && !bandsLeft.empty()) return false;
  }
  return true;
}

// Drawn as the pictures are, not cleared: a clear would ignore the clip, and
// a fill would be one more way of drawing for the GPU to build.
void SdlRenderer::FillWithBackground(const SDL_Rect& box) {
  SDL_SetTextureColorMod(blank, BACKGROUND.r, BACKGROUND.g, BACKGROUND.b);
  SDL_RenderCopy(renderer, blank, nullptr, &box);
}

PaintedObject SdlRenderer::Survey(Engine& engine, const SceneObject& object, const Camera& camera) {
  PaintedObject painted;
  painted.id = object.Id();
  LookHash look;
  SDL_FRect box = ScreenBox(object, camera);
  look.Add(box);
  if (auto* image = object.GetComponent<Image>(); image && image->enabled) {
    float alphaScale = AlphaScale(object);
    look.Add(image->color).Add(alphaScale).Add(std::fabs(object.WorldScale().x) * camera.PixelsPerWorldUnit());
    if (const Sprite* s = image->sprite) {
      look.Add(s).Add(s->style).Add(s->color).Add(s->pixelSize.x).Add(s->pixelSize.y).Add(s->mark);
      // Without a budget a picture is painted when it is first drawn.
      if (std::isfinite(paintBudgetSeconds)) TextureFor(*s);
    }
    if (uint8_t(image->color.a * alphaScale) > 0) painted.extent = Covering(Unsigned(box));
  }
  if (auto* emitter = object.GetComponent<ParticleEmitter>(); emitter && emitter->enabled) {
    std::vector<SDL_FRect> dots = BurstDots(engine.Time(), *emitter, camera);
    look.Add(emitter->startColor.ToColor32()).Add(dots.size());
    if (!dots.empty()) look.Add(BurstAlpha(engine.Time(), *emitter));
    for (const SDL_FRect& dot : dots) {
      look.Add(dot);
      painted.extent = painted.extent.Union(Covering(dot));
    }
  }
  if (auto* label = object.GetComponent<Text>(); label && label->enabled) {
    TextPainter::Placement placed = text->Place(*label, Unsigned(box), LetterHeight(object, *label, camera));
    look.Add(label->text).Add(label->color).Add(label->outlineColor).Add(label->outlineWidth).Add(placed.letters);
    look.Add(placed.x).Add(placed.y).Add(placed.width).Add(placed.height).Add(placed.rim).Add(placed.rimSize);
    if (placed.letters) painted.extent = painted.extent.Union(Covering({placed.x, placed.y, placed.width, placed.height}));
    if (placed.rim)
      painted.extent = painted.extent.Union(
          Covering({placed.x - placed.rimSize, placed.y - placed.rimSize, placed.rimWidth, placed.rimHeight}));
  }
  painted.look = look.Value();
  return painted;
}

bool SdlRenderer::KeepLayers(int width, int height) {
  if (width == layerWidth && height == layerHeight) return true;
  if (still) SDL_DestroyTexture(still);
  if (frame) SDL_DestroyTexture(frame);
  still = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!still || !frame) {
    if (still) SDL_DestroyTexture(still);
    if (frame) SDL_DestroyTexture(frame);
    still = frame = nullptr;
  }
  // Copied as they are, pixel for pixel.
  for (SDL_Texture* layer : {still, frame})
    if (layer) SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
  if (!blank) {
    const uint32_t white = 0xffffffff;
    blank = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (blank) {
      SDL_UpdateTexture(blank, nullptr, &white, sizeof white);
      SDL_SetTextureBlendMode(blank, SDL_BLENDMODE_BLEND);  // opaque all the same: drawn as the sprites are
    }
  }
  layerWidth = width, layerHeight = height;
  return false;
}

void SdlRenderer::PaintWhole(Engine& engine, const std::vector<SceneObject*>& order, const Camera* camera) {
  ++counts.whole;
  auto paint = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) DrawObject(engine, *order[i], *camera);
  };
  if (!frame) {
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, BACKGROUND.r, BACKGROUND.g, BACKGROUND.b, 255);
    SDL_RenderClear(renderer);
    paint(0, order.size());
    return;
  }
  SDL_SetRenderTarget(renderer, still);
  SDL_SetRenderDrawColor(renderer, BACKGROUND.r, BACKGROUND.g, BACKGROUND.b, 255);
  SDL_RenderClear(renderer);
  paint(0, stillCount);
  SDL_SetRenderTarget(renderer, frame);
  SDL_RenderCopy(renderer, still, nullptr, nullptr);
  paint(stillCount, order.size());
}

void SdlRenderer::PaintRegion(Engine& engine, const std::vector<SceneObject*>& order,
                              const std::vector<PaintedObject>& looks, const Camera* camera, const PixelBox& region) {
  SDL_Rect clip = ToSdl(region);
  SDL_SetRenderTarget(renderer, frame);
  SDL_RenderSetClipRect(renderer, &clip);
  SDL_RenderCopy(renderer, still, &clip, &clip);
  for (size_t i = stillCount; i < order.size(); ++i)
    if (looks[i].extent.Intersects(region)) DrawObject(engine, *order[i], *camera);
  SDL_RenderSetClipRect(renderer, nullptr);
}

bool SdlRenderer::ShowInLayer(const PixelBox& region) {
  if (!regionLayer) return false;
  PixelBox box = layered.Union(region);
  if (!regionLayer->Show(renderer, box)) return false;
  layered = box;
  ++counts.layered;
  return true;
}

void SdlRenderer::Show() {
  ++counts.presented;
  layered = {};
  if (frame) {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderCopy(renderer, frame, nullptr, nullptr);
  }
  // The whole output, always: SDL rewrites touch positions relative to the
  // viewport as they arrive, and the event mapper reads them window-relative.
  SDL_RenderSetViewport(renderer, nullptr);
  if (isPresenting)
    SDL_RenderPresent(renderer);
  else
    SDL_RenderFlush(renderer);
  if (regionLayer) regionLayer->Hide();
}

void SdlRenderer::DrawObject(Engine& engine, const SceneObject& object, const Camera& camera) {
  ++counts.objectsDrawn;
  SDL_FRect box = ScreenBox(object, camera);
  if (auto* image = object.GetComponent<Image>(); image && image->enabled) {
    // A texel of a sliced picture's border is one of the object's own units.
    float unitPixels = std::fabs(object.WorldScale().x) * camera.PixelsPerWorldUnit();
    DrawImage(*image, box, unitPixels, AlphaScale(object));
  }
  if (auto* emitter = object.GetComponent<ParticleEmitter>(); emitter && emitter->enabled) {
    std::vector<SDL_FRect> dots = BurstDots(engine.Time(), *emitter, camera);
    const SpriteTexture* spark = dots.empty() ? nullptr : TextureFor(sparkPicture);
    if (spark && spark->texture) {
      Color32 c = emitter->startColor.ToColor32();
      SDL_SetTextureColorMod(spark->texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(spark->texture, BurstAlpha(engine.Time(), *emitter));
      for (const SDL_FRect& dot : dots) SDL_RenderCopyF(renderer, spark->texture, nullptr, &dot);
    }
  }
  if (auto* label = object.GetComponent<Text>(); label && label->enabled)
    text->Draw(*label, text->Place(*label, Unsigned(box), LetterHeight(object, *label, camera)));
}

void SdlRenderer::DrawImage(const Image& image, const SDL_FRect& signedBox, float unitPixels, float alphaScale) {
  Uint8 alpha = static_cast<Uint8>(image.color.a * alphaScale);
  if (alpha == 0) return;
  SDL_FRect box = OnWholePixels(Unsigned(signedBox));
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
