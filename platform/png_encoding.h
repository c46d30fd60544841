#pragma once
#include <cstdint>
#include <vector>

#include "platform/math.h"

// The bytes of a PNG file holding `pixels` (width by height, top row first),
// in eight-bit RGBA. The image data is stored uncompressed, so that every
// front end, the headless one too, can write a picture without a library.
// Empty when the sizes do not match the pixels.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<Color32>& pixels);
