#include "platform/png_encoding.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <unordered_map>

namespace {
void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutBigEndian(out, uint32_t(data.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

enum Filter : uint8_t { NONE = 0, SUB = 1, UP = 2, AVERAGE = 3, PAETH = 4 };

// The neighbour among left, up and up-left nearest to left + up - up-left.
uint8_t Paeth(int left, int up, int upLeft) {
  int guess = left + up - upLeft;
  int toLeft = std::abs(guess - left), toUp = std::abs(guess - up), toUpLeft = std::abs(guess - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return uint8_t(left);
  return uint8_t(toUp <= toUpLeft ? up : upLeft);
}

// The rows' RGBA bytes, each row behind the filter that leaves its bytes
// nearest zero: a flat run, a row like the one above, or the soft edge of a
// letter then becomes small numbers that compress to little.
std::vector<uint8_t> FilteredRows(const std::vector<Color32>& pixels, int width, int height) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(pixels.data());
  constexpr size_t PIXEL = sizeof(Color32);
  size_t stride = size_t(width) * PIXEL;
  std::vector<uint8_t> filtered, candidate(stride + 1), best, zeros(stride, 0);
  filtered.reserve(size_t(height) * (stride + 1));
  for (size_t y = 0; y < size_t(height); ++y) {
    const uint8_t* row = bytes + y * stride;
    const uint8_t* above = y > 0 ? row - stride : zeros.data();  // the first row's is all zeros
    size_t bestCost = SIZE_MAX;
    for (Filter filter : {NONE, SUB, UP, AVERAGE, PAETH}) {
      candidate[0] = filter;
      size_t cost = 0;
      for (size_t x = 0; x < stride; ++x) {
        bool isFirst = x < PIXEL;
        int left = isFirst ? 0 : row[x - PIXEL], up = above[x], upLeft = isFirst ? 0 : above[x - PIXEL];
        int predicted = filter == SUB       ? left
                        : filter == UP      ? up
                        : filter == AVERAGE ? (left + up) / 2
                        : filter == PAETH   ? Paeth(left, up, upLeft)
                                            : 0;
        uint8_t byte = uint8_t(row[x] - predicted);
        candidate[x + 1] = byte;
        cost += byte < 128 ? byte : 256 - byte;
      }
      if (cost < bestCost) bestCost = cost, best = candidate;
    }
    filtered.insert(filtered.end(), best.begin(), best.end());
  }
  return filtered;
}
// A picture of at most 256 colours as a palette, in order of first use, and
// each pixel's place in it; nothing for a picture of more colours.
struct Indexed {
  std::vector<Color32> palette;
  std::vector<uint8_t> indices;
};
std::optional<Indexed> ToPalette(const std::vector<Color32>& pixels) {
  Indexed indexed;
  std::unordered_map<uint32_t, uint8_t> places;
  indexed.indices.reserve(pixels.size());
  for (const Color32& pixel : pixels) {
    uint32_t key = uint32_t(pixel.r) | uint32_t(pixel.g) << 8 | uint32_t(pixel.b) << 16 | uint32_t(pixel.a) << 24;
    auto [place, isNew] = places.try_emplace(key, uint8_t(indexed.palette.size()));
    if (isNew) {
      if (indexed.palette.size() == 256) return std::nullopt;
      indexed.palette.push_back(pixel);
    }
    indexed.indices.push_back(place->second);
  }
  return indexed;
}

// The filtered rows as one zlib stream, at zlib's strongest setting: a share
// picture is written once and may travel over a slow network.
std::vector<uint8_t> Compressed(const std::vector<uint8_t>& raw) {
  uLongf size = compressBound(uLong(raw.size()));
  std::vector<uint8_t> packed(size);
  if (compress2(packed.data(), &size, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION) != Z_OK) return {};
  packed.resize(size);
  return packed;
}
}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<Color32>& pixels) {
  if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height)) return {};
  static_assert(sizeof(Color32) == 4, "Color32 is four bytes, red first");
  // A flat picture with soft letters has few colours: one byte a pixel then
  // holds what four would.
  std::optional<Indexed> indexed = ToPalette(pixels);
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, uint32_t(width));
  PutBigEndian(header, uint32_t(height));
  // Eight bits, a palette or RGBA, deflate, row filters, no interlace.
  header.insert(header.end(), {8, uint8_t(indexed ? 3 : 6), 0, 0, 0});
  PutChunk(png, "IHDR", header);
  std::vector<uint8_t> rows;
  if (indexed) {
    std::vector<uint8_t> colors, alphas;
    for (const Color32& c : indexed->palette) colors.insert(colors.end(), {c.r, c.g, c.b}), alphas.push_back(c.a);
    PutChunk(png, "PLTE", colors);
    if (std::any_of(alphas.begin(), alphas.end(), [](uint8_t a) { return a != 255; })) PutChunk(png, "tRNS", alphas);
    // Unfiltered: a difference of two places in a palette predicts nothing.
    for (size_t y = 0; y < size_t(height); ++y) {
      rows.push_back(NONE);
      auto row = indexed->indices.begin() + ptrdiff_t(y * size_t(width));
      rows.insert(rows.end(), row, row + width);
    }
  } else {
    rows = FilteredRows(pixels, width, height);
  }
  std::vector<uint8_t> data = Compressed(rows);
  if (data.empty()) return {};
  PutChunk(png, "IDAT", data);
  PutChunk(png, "IEND", {});
  return png;
}
