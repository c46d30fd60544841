#pragma once
#include <cstdint>
#include <random>

// The global random generator. It is seeded from the system at start; only a
// test driver seeds it explicitly, to make a run reproducible.
class Random {
 public:
  Random();
  // A uniform integer from minInclusive to maxExclusive - 1; minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  float Value();  // uniform in [0, 1)
  void Seed(uint64_t seed) { engine.seed(seed); }
  // The generator itself, for a value that keeps its own copy of the state
  // and hands it back (the game's deal).
  std::mt19937_64& Generator() { return engine; }

 private:
  std::mt19937_64 engine;
};
