#pragma once
#include <cstdint>
#include <vector>

#include "platform/math.h"

// An 8-bit RGBA PNG file of `pixels`, rows top to bottom. The image data is
// stored uncompressed, which every reader accepts; empty when the sizes do
// not match the pixels.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<Color32>& pixels);
