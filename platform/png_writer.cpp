/*
 * Builds a PNG without compressing it. The rows are laid out in one buffer, each behind a zero
 * filter byte, and StoredZlib cuts that buffer into stored blocks. Two checksums apply: Adler-32
 * over the raw bytes closes the zlib stream, and a CRC-32 closes each chunk around its type and
 * data.
 */
#include "platform/png_writer.h"

#include <algorithm>
#include <array>

namespace {
// Inverts on entry and again on return, so passing an earlier result as crc continues that
// checksum over more data.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

uint32_t Adler32(const std::vector<uint8_t>& data) {
  // Both sums stay below 65521 and so fit 16 bits each. The single byte 5 gives a = 6 and b = 6,
  // hence 0x00060006.
  uint32_t a = 1, b = 0;
  for (uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutBigEndian(out, uint32_t(data.size()));
  size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

// A zlib stream of stored deflate blocks (at most 65535 bytes each).
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z{0x78, 0x01};
  size_t at = 0;
  // The body runs at least once, so empty input still yields a final block. 70000 bytes become
  // blocks of 65535 and 4465, with only the second marked last.
  do {
    size_t length = std::min<size_t>(65535, raw.size() - at);
    bool isLast = at + length == raw.size();
    z.push_back(isLast ? 1 : 0);
    z.push_back(uint8_t(length)), z.push_back(uint8_t(length >> 8));
    // The length is followed by its complement, both low byte first: 300 is written as 2C 01, then
    // D3 FE.
    z.push_back(uint8_t(~length)), z.push_back(uint8_t(~length >> 8));
    z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + length));
    at += length;
  } while (at < raw.size());
  PutBigEndian(z, Adler32(raw));
  return z;
}
}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<Color32>& pixels) {
  if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height)) return {};
  std::vector<uint8_t> raw;
  // One filter byte per row plus four per pixel: a 2 by 2 picture takes 18 bytes.
  raw.reserve(size_t(height) * (1 + size_t(width) * 4));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < width; ++x) {
      const Color32& p = pixels[size_t(y) * size_t(width) + size_t(x)];
      raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
    }
  }
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, uint32_t(width));
  PutBigEndian(header, uint32_t(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", StoredZlib(raw));
  PutChunk(png, "IEND", {});
  return png;
}
