#include "platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using namespace std::chrono_literals;

// Frames begun in two seconds of a loop whose step and present take `work`
// each (a present that does not wait for vsync costs next to nothing).
int FramesInTwoSeconds(FramePacer::Clock::duration work, int framesPerSecond) {
  FramePacer::Clock::time_point now{}, end = now + 2s;
  int frames = 0;
  while (now < end) {
    FramePacer::Clock::time_point frameStart = now;
    ++frames;
    now = std::max(frameStart + work, FramePacer::NextFrameAt(frameStart, framesPerSecond));
  }
  return frames;
}

TEST(FramePacer, NeverRunsFasterThanTheTargetWhateverAFrameCosts) {
  EXPECT_EQ(FramesInTwoSeconds(50us, 60), 120) << "presents that return at once";
  EXPECT_EQ(FramesInTwoSeconds(16ms, 60), 120) << "a display a little faster than the target";
  EXPECT_EQ(FramesInTwoSeconds(40ms, 60), 50) << "slow frames are not held back further";
  EXPECT_EQ(FramesInTwoSeconds(1ms, 30), 60);
}
}  // namespace
