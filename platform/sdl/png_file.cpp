/*
 * Wraps the caller's pixels in a short-lived SDL surface and lets SDL_image encode it to the file.
 */
#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

bool SavePng(const std::filesystem::path& file, int width, int height, const std::vector<Color32>& pixels,
             std::string& problem) {
  // Each side is widened before multiplying, so a large picture cannot overflow int.
  if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height)) {
    problem = "the picture's size does not match its pixels";
    return false;
  }
  static_assert(sizeof(Color32) == 4, "Color32 is four bytes, red first");
  // The surface only borrows the pixels; SDL does not write to them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(pixels.data()), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    problem = SDL_GetError();
    return false;
  }
  bool isSaved = IMG_SavePNG(surface, file.c_str()) == 0;
  if (!isSaved) problem = IMG_GetError();
  // Frees the surface alone, on success and failure; the pixels still belong to the caller.
  SDL_FreeSurface(surface);
  return isSaved;
}
