#pragma once
#include <cstdint>
#include <vector>

// `raw` as a zlib stream: one deflate block with the fixed Huffman codes, in
// which every run that repeats bytes of the last 32 KB becomes a reference
// back to them. That is enough for flat pictures and needs no library, so
// every front end, the headless one too, can write a compressed file.
std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t>& raw);
