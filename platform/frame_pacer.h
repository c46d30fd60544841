#pragma once
#include <chrono>

// Holds the frame loop to the target frame rate whatever the display does: a
// renderer may say its presents wait for vsync and still return at once (the
// offscreen driver, some desktop drivers), and then nothing else slows it down.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // The earliest moment the frame after the one begun at frameStart may begin;
  // frameStart itself when there is no target (0 or less).
  static Clock::time_point NextFrameAt(Clock::time_point frameStart, int framesPerSecond) {
    if (framesPerSecond <= 0) return frameStart;
    // Rounded up: a period one tick short would let a frame in early.
    return frameStart + std::chrono::ceil<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
  }
};
