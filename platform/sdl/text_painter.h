#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/lettering.h"
#include "platform/ui.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_FRect;
typedef struct _TTF_Font TTF_Font;

// Draws text labels with the packaged font (DejaVu Sans), keeping the
// rendered lines as textures while they are in use.
class TextPainter {
 public:
  // renderer: non-owning; must outlive the painter.
  TextPainter(SDL_Renderer* renderer, const std::filesystem::path& assetsFolder);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  bool HasFont() const { return regular != nullptr; }
  const std::filesystem::path& FontPath() const { return fontPath; }
  // Where the label's pictures go, in output pixels; their textures are
  // null when it shows nothing. Valid until the next EndFrame.
  struct Placement {
    SDL_Texture* letters = nullptr;  // non-owning
    SDL_Texture* rim = nullptr;      // non-owning; null without a rim
    float x = 0, y = 0, width = 0, height = 0;  // the letters
    float rimWidth = 0, rimHeight = 0, rimSize = 0;
  };
  // The label centred vertically in box (output pixels), aligned as the
  // label asks, at the given letter height in pixels.
  Placement Place(const Text& label, const SDL_FRect& box, float pixelSize);
  void Draw(const Text& label, const Placement& placement);
  // One line's coverage at a letter height of pixelSize, for a picture that
  // is not drawn by the GPU; empty without a font.
  Lettering Letters(const std::string& text, int pixelSize, bool isBold);
  // Frees the lines not drawn for a while (count-ups make many).
  void EndFrame();
  // Lines rendered since the painter was made (not those found ready).
  uint64_t LinesRendered() const { return linesRendered; }

 private:
  struct Line {
    SDL_Texture* texture = nullptr;  // owned
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
  };
  // outline: 0 for the letters, or the rim's width in pixels for the rim alone.
  Line* Render(const Text& label, int pixelSize, int wrapWidth, int outline);
  SDL_Texture* ToSpriteFormat(SDL_Surface& line);
  // The width to wrap the label at: the box's, narrowed so that its lines come out even.
  int EvenWidth(const Text& label, int pixelSize, int wrapWidth);  // of a line as SDL_ttf renders it; reorders its pixels

  SDL_Renderer* renderer;  // non-owning
  std::filesystem::path fontPath;
  TTF_Font* regular = nullptr;  // owned; null when no font was found
  TTF_Font* bold = nullptr;     // owned; falls back to regular
  std::unordered_map<std::string, Line> lines;
  std::unordered_map<std::string, int> evenWidths;  // by text, size, weight and box width
  uint64_t frame = 0;
  uint64_t linesRendered = 0;
  bool isTtfReady = false;  // SDL_ttf counts its users
};
