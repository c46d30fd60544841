#pragma once
#include <cstdint>
#include <vector>

#include "platform/math.h"

// The bytes of a PNG file holding `pixels` (width by height, top row first),
// in eight-bit RGBA, compressed by zlib. Empty when the sizes do not match
// the pixels (or zlib fails).
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<Color32>& pixels);
