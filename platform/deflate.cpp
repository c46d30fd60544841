#include "platform/deflate.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr size_t WINDOW = 32768;  // how far back a reference may reach
constexpr size_t MIN_MATCH = 3, MAX_MATCH = 258;
// A match this long is taken without looking further back for a longer one.
constexpr size_t GOOD_MATCH = 128;
// Earlier places with the same three bytes that are tried, at most: this bounds
// the time spent on data that hardly repeats.
constexpr int MAX_TRIES = 64;
constexpr int HASH_BITS = 15;

// The least length (distance) of each length (distance) code, and how many
// extra bits follow the code.
constexpr uint16_t LENGTH_BASE[] = {3,  4,  5,  6,  7,  8,  9,  10,  11,  13,  15,  17,  19,  23, 27,
                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t LENGTH_EXTRA[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t DISTANCE_BASE[] = {1,    2,    3,    4,    5,    7,     9,     13,    17,    25,
                                      33,   49,   65,   97,   129,  193,   257,   385,   513,   769,
                                      1025, 1537, 2049, 3073, 4097, 6145,  8193,  12289, 16385, 24577};
constexpr uint8_t DISTANCE_EXTRA[] = {0, 0, 0, 0, 1, 1, 2,  2,  3,  3,  4,  4,  5,  5,  6,
                                      6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int END_OF_BLOCK = 256;

// Deflate packs its bits from the least significant end of each byte.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out(out) {}
  void Put(uint32_t bits, int count) {
    buffer |= uint64_t(bits) << filled;
    filled += count;
    for (; filled >= 8; filled -= 8, buffer >>= 8) out.push_back(uint8_t(buffer));
  }
  // A Huffman code goes in from its most significant bit.
  void PutCode(uint32_t code, int length) {
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1) << (length - 1 - i);
    Put(reversed, length);
  }
  void Flush() {
    if (filled > 0) out.push_back(uint8_t(buffer));
    buffer = 0, filled = 0;
  }

 private:
  std::vector<uint8_t>& out;
  uint64_t buffer = 0;
  int filled = 0;
};

// A byte, the end of the block or a length code, in the fixed code.
void PutSymbol(BitWriter& bits, int symbol) {
  if (symbol < 144) bits.PutCode(0x30 + symbol, 8);
  else if (symbol < 256) bits.PutCode(0x190 + symbol - 144, 9);
  else if (symbol < 280) bits.PutCode(symbol - 256, 7);
  else bits.PutCode(0xC0 + symbol - 280, 8);
}

// The code whose range holds value: the last base not above it.
template <size_t N>
int CodeOf(const uint16_t (&base)[N], size_t value) {
  return int(std::upper_bound(std::begin(base), std::end(base), value) - std::begin(base)) - 1;
}

void PutMatch(BitWriter& bits, size_t length, size_t distance) {
  int lengthCode = CodeOf(LENGTH_BASE, length);
  PutSymbol(bits, 257 + lengthCode);
  bits.Put(uint32_t(length - LENGTH_BASE[lengthCode]), LENGTH_EXTRA[lengthCode]);
  int distanceCode = CodeOf(DISTANCE_BASE, distance);
  bits.PutCode(uint32_t(distanceCode), 5);
  bits.Put(uint32_t(distance - DISTANCE_BASE[distanceCode]), DISTANCE_EXTRA[distanceCode]);
}

// Finds, for each place, the longest earlier run within the window that the
// bytes from there repeat, through chains of the places that began with the
// same three bytes.
class MatchFinder {
 public:
  explicit MatchFinder(const std::vector<uint8_t>& data) : data(data) {}

  struct Match {
    size_t length = 0, distance = 0;
  };
  Match LongestAt(size_t at) const {
    Match best;
    if (at + MIN_MATCH > data.size()) return best;
    size_t longest = std::min(MAX_MATCH, data.size() - at);
    int32_t earlier = latest[Hash(at)];
    for (int tries = 0; earlier >= 0 && at - size_t(earlier) <= WINDOW && tries < MAX_TRIES; ++tries) {
      size_t length = 0;
      while (length < longest && data[size_t(earlier) + length] == data[at + length]) ++length;
      if (length > best.length) best = {length, at - size_t(earlier)};
      if (length >= std::min(longest, GOOD_MATCH)) break;
      earlier = before[size_t(earlier) % WINDOW];
    }
    return best;
  }
  void Remember(size_t at) {
    if (at + MIN_MATCH > data.size()) return;
    uint32_t hash = Hash(at);
    before[at % WINDOW] = latest[hash];
    latest[hash] = int32_t(at);
  }

 private:
  uint32_t Hash(size_t at) const {
    uint32_t three = data[at] | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16;
    return (three * 2654435761u) >> (32 - HASH_BITS);
  }
  const std::vector<uint8_t>& data;
  std::vector<int32_t> latest = std::vector<int32_t>(size_t(1) << HASH_BITS, -1);  // by hash
  // The place before, with the same hash, by place modulo the window: a
  // place's entry is overwritten only once it has left the window.
  std::vector<int32_t> before = std::vector<int32_t>(WINDOW, -1);
};

uint32_t Adler32(const std::vector<uint8_t>& data) {
  uint32_t a = 1, b = 0;
  for (uint8_t byte : data) a = (a + byte) % 65521, b = (b + a) % 65521;
  return (b << 16) | a;
}
}  // namespace

std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> out{0x78, 0x01};  // deflate with a 32 KB window, no dictionary
  BitWriter bits(out);
  bits.Put(1, 1);  // the last block
  bits.Put(1, 2);  // of the fixed codes
  MatchFinder finder(raw);
  for (size_t at = 0; at < raw.size();) {
    MatchFinder::Match match = finder.LongestAt(at);
    size_t taken = match.length >= MIN_MATCH ? match.length : 1;
    if (taken > 1)
      PutMatch(bits, match.length, match.distance);
    else
      PutSymbol(bits, raw[at]);
    for (size_t end = at + taken; at < end; ++at) finder.Remember(at);
  }
  PutSymbol(bits, END_OF_BLOCK);
  bits.Flush();
  uint32_t check = Adler32(raw);
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(check >> shift));
  return out;
}
