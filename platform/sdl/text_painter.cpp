#include "platform/sdl/text_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/even_wrap.h"

namespace {
constexpr uint64_t KEEP_FRAMES = 120;
constexpr size_t MAX_EVEN_WIDTHS = 1024;

std::filesystem::path FindFont(const std::filesystem::path& assetsFolder, const char* file) {
  std::vector<std::filesystem::path> candidates{assetsFolder / file, assetsFolder / "fonts" / file,
                                                std::filesystem::path("/usr/share/fonts/truetype/dejavu") / file};
  for (auto& path : candidates) {
    std::error_code ignored;
    if (!path.empty() && std::filesystem::is_regular_file(path, ignored)) return path;
  }
  return {};
}

int WrappedAlign(Text::Align align) {
  switch (align) {
    case Text::Align::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case Text::Align::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    default: return TTF_WRAPPED_ALIGN_CENTER;
  }
}
}  // namespace

TextPainter::TextPainter(SDL_Renderer* renderer, const std::filesystem::path& assetsFolder) : renderer(renderer) {
  if (TTF_Init() != 0) return;
  isTtfReady = true;
  fontPath = FindFont(assetsFolder, "DejaVuSans.ttf");
  if (fontPath.empty()) return;
  regular = TTF_OpenFont(fontPath.c_str(), 32);
  std::filesystem::path boldPath = FindFont(assetsFolder, "DejaVuSans-Bold.ttf");
  if (!boldPath.empty()) bold = TTF_OpenFont(boldPath.c_str(), 32);
}

TextPainter::~TextPainter() {
  for (auto& [key, line] : lines) SDL_DestroyTexture(line.texture);
  if (bold) TTF_CloseFont(bold);
  if (regular) TTF_CloseFont(regular);
  if (isTtfReady) TTF_Quit();
}

// A texture in the sprites' pixel format, so that the GPU draws both the same
// way. The bytes are swapped here, in the line's own pixels: the page's SDL,
// built without its tuned blitters, converts pixel by pixel through its
// slowest path.
SDL_Texture* TextPainter::ToSpriteFormat(SDL_Surface& line) {
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, line.w, line.h);
  if (!texture) return nullptr;
  for (int y = 0; y < line.h; ++y) {
    uint8_t* row = static_cast<uint8_t*>(line.pixels) + y * line.pitch;
    for (int x = 0; x < line.w; ++x) {
      uint8_t* texel = row + 4 * x;
      uint32_t argb;  // the format SDL_ttf renders in: ARGB8888
      std::memcpy(&argb, texel, sizeof argb);
      texel[0] = uint8_t(argb >> 16), texel[1] = uint8_t(argb >> 8), texel[2] = uint8_t(argb), texel[3] = uint8_t(argb >> 24);
    }
  }
  SDL_UpdateTexture(texture, nullptr, line.pixels, line.pitch);
  return texture;
}

TextPainter::Line* TextPainter::Render(const Text& label, int pixelSize, int wrapWidth, int outline) {
  std::string key = label.text + '\x1f' + std::to_string(pixelSize) + (label.bold ? "b" : "r") +
                    std::to_string(wrapWidth) + char('0' + int(label.align)) + "o" + std::to_string(outline);
  if (auto it = lines.find(key); it != lines.end()) {
    it->second.lastUsed = frame;
    return &it->second;
  }
  TTF_Font* font = label.bold && bold ? bold : regular;
  TTF_SetFontSize(font, pixelSize);
  TTF_SetFontWrappedAlign(font, WrappedAlign(label.align));
  // Rendered in white; the label's colour is applied when it is drawn.
  TTF_SetFontOutline(font, outline);
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, label.text.c_str(), {255, 255, 255, 255}, wrapWidth);
  TTF_SetFontOutline(font, 0);
  if (!surface) return nullptr;
  Line line{ToSpriteFormat(*surface), surface->w, surface->h, frame};
  SDL_FreeSurface(surface);
  if (!line.texture) return nullptr;
  ++linesRendered;
  SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
  // Drawn texel for pixel; should a renderer still scale it, it blends
  // neighbouring columns instead of dropping one.
  SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeLinear);
  return &(lines[key] = line);
}

int TextPainter::EvenWidth(const Text& label, int pixelSize, int wrapWidth) {
  std::string key = label.text + '\x1f' + std::to_string(pixelSize) + (label.bold ? "b" : "r") + std::to_string(wrapWidth);
  if (auto it = evenWidths.find(key); it != evenWidths.end()) return it->second;
  TTF_Font* font = label.bold && bold ? bold : regular;
  TTF_SetFontSize(font, pixelSize);
  auto measure = [font](const std::string& text) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
  };
  std::vector<int> words;
  bool isPlain = label.text.find('\n') == std::string::npos;
  for (size_t at = 0; isPlain && at < label.text.size();) {
    size_t end = std::min(label.text.find(' ', at), label.text.size());
    if (end > at) words.push_back(measure(label.text.substr(at, end - at)));
    at = end + 1;
  }
  // A pixel to spare for the rounding of the font's own breaking.
  int even = words.empty() ? wrapWidth : std::min(wrapWidth, EvenWrapWidth(words, measure(" "), wrapWidth) + 1);
  return evenWidths[key] = even;
}

TextPainter::Placement TextPainter::Place(const Text& label, const SDL_FRect& box, float pixelSize) {
  if (!regular || label.text.empty() || label.color.a == 0 || pixelSize < 1) return {};
  int size = std::clamp(int(std::lround(pixelSize)), 4, 512);
  // A box several letters wide was sized for its text, so lines wrap in it;
  // a narrow one is only an anchor and the text runs past it.
  int wrapWidth = box.w >= 3 * size ? EvenWidth(label, size, int(box.w)) : 0;
  Line* line = Render(label, size, wrapWidth, 0);
  if (!line) return {};
  Placement placed;
  placed.letters = line->texture;
  float x = box.x + (box.w - line->width) / 2;
  if (label.align == Text::Align::Left) x = box.x;
  if (label.align == Text::Align::Right) x = box.x + box.w - line->width;
  // On whole pixels: a line sampled half a pixel off loses columns and shows seams.
  placed.x = std::round(x);
  placed.y = std::round(box.y + (box.h - line->height) / 2);
  placed.width = float(line->width), placed.height = float(line->height);
  int outline = label.outlineWidth > 0 ? std::max(1, int(std::lround(label.outlineWidth * pixelSize / label.fontSize))) : 0;
  // The rim goes under the letters; its picture is larger by the rim on every side.
  if (Line* rim = outline > 0 && label.outlineColor.a > 0 ? Render(label, size, wrapWidth, outline) : nullptr) {
    placed.rim = rim->texture;
    placed.rimSize = float(outline), placed.rimWidth = float(rim->width), placed.rimHeight = float(rim->height);
  }
  return placed;
}

void TextPainter::Draw(const Text& label, const Placement& placed) {
  if (!placed.letters) return;
  if (placed.rim) {
    SDL_FRect under{placed.x - placed.rimSize, placed.y - placed.rimSize, placed.rimWidth, placed.rimHeight};
    SDL_SetTextureColorMod(placed.rim, label.outlineColor.r, label.outlineColor.g, label.outlineColor.b);
    SDL_SetTextureAlphaMod(placed.rim, uint8_t(label.outlineColor.a * label.color.a / 255));
    SDL_RenderCopyF(renderer, placed.rim, nullptr, &under);
  }
  SDL_FRect target{placed.x, placed.y, placed.width, placed.height};
  SDL_SetTextureColorMod(placed.letters, label.color.r, label.color.g, label.color.b);
  SDL_SetTextureAlphaMod(placed.letters, label.color.a);
  SDL_RenderCopyF(renderer, placed.letters, nullptr, &target);
}

Lettering TextPainter::Letters(const std::string& text, int pixelSize, bool isBold) {
  TTF_Font* font = isBold && bold ? bold : regular;
  if (!font || text.empty() || pixelSize < 1) return {};
  TTF_SetFontSize(font, std::clamp(pixelSize, 4, 512));
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
  if (!surface) return {};
  Lettering letters{surface->w, surface->h, {}};
  letters.coverage.reserve(size_t(surface->w) * size_t(surface->h));
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      uint32_t argb;  // as SDL_ttf renders: ARGB8888, white, the coverage in alpha
      std::memcpy(&argb, row + 4 * x, sizeof argb);
      letters.coverage.push_back(uint8_t(argb >> 24));
    }
  }
  SDL_FreeSurface(surface);
  return letters;
}

void TextPainter::EndFrame() {
  ++frame;
  // Count-ups ask for a new text every frame; the widths are cheap to find again.
  if (evenWidths.size() > MAX_EVEN_WIDTHS) evenWidths.clear();
  std::erase_if(lines, [&](auto& entry) {
    bool isStale = frame - entry.second.lastUsed > KEEP_FRAMES;
    if (isStale) SDL_DestroyTexture(entry.second.texture);
    return isStale;
  });
}
