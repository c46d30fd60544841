/*
 * Draws uniform integers and floats from a single 64-bit generator.
 */
#include "platform/random.h"

Random::Random() : engine(std::random_device{}()) {}

int Random::Range(int minInclusive, int maxExclusive) {
  // The distribution needs ordered bounds, so an empty range returns early, without advancing the
  // generator.
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine);
}

float Random::Value() { return std::uniform_real_distribution<float>(0.f, 1.f)(engine); }
