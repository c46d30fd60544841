#include "platform/png_encoding.h"

#include <zlib.h>

#include <cstdint>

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

enum Filter : uint8_t { NONE = 0, SUB = 1, UP = 2 };

// The rows' RGBA bytes, each row behind the filter that leaves its bytes
// nearest zero: a flat run, or a row like the one above, then becomes zeros
// that compress to little.
std::vector<uint8_t> FilteredRows(int width, int height, const std::vector<Color32>& pixels) {
  static_assert(sizeof(Color32) == 4, "Color32 is four bytes, red first");
  const auto* bytes = reinterpret_cast<const uint8_t*>(pixels.data());
  size_t stride = size_t(width) * 4;
  std::vector<uint8_t> filtered, candidate(stride + 1), best;
  filtered.reserve(size_t(height) * (stride + 1));
  for (size_t y = 0; y < size_t(height); ++y) {
    const uint8_t* row = bytes + y * stride;
    size_t bestCost = SIZE_MAX;
    for (Filter filter : {NONE, SUB, UP}) {
      if (filter == UP && y == 0) continue;  // nothing above to go by
      candidate[0] = filter;
      size_t cost = 0;
      for (size_t x = 0; x < stride; ++x) {
        uint8_t predicted = filter == SUB ? (x >= 4 ? row[x - 4] : 0) : filter == UP ? row[x - stride] : 0;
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
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, uint32_t(width));
  PutBigEndian(header, uint32_t(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // eight bits, RGBA, deflate, row filters, no interlace
  PutChunk(png, "IHDR", header);
  std::vector<uint8_t> data = Compressed(FilteredRows(width, height, pixels));
  if (data.empty()) return {};
  PutChunk(png, "IDAT", data);
  PutChunk(png, "IEND", {});
  return png;
}
