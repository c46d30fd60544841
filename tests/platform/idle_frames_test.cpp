#include "platform/idle_frames.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
constexpr double FRAME = 1.0 / 60;
constexpr double NEVER = std::numeric_limits<double>::infinity();

struct Case {
  const char* name;
  double elapsed, sinceActivity, untilWork;
  float step;
};

class IdleFrameStep : public ::testing::TestWithParam<Case> {};

TEST_P(IdleFrameStep, StepsSkipsOrCatchesUp) {
  const Case& c = GetParam();
  EXPECT_FLOAT_EQ(IdleFrames::StepFor(c.elapsed, c.sinceActivity, c.untilWork), c.step);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, IdleFrameStep,
    testing::Values(Case{"ActiveStepsEveryFrame", FRAME, 0.5, NEVER, float(FRAME)},
                    Case{"ActiveCapsAStall", 3, 0.5, 0, IdleFrames::MAX_STEP},
                    Case{"IdleWithNothingDueSkips", FRAME, 5, NEVER, 0},
                    Case{"IdleSkipsUntilTheWorkIsDue", 0.3, 5, 0.5, 0},
                    Case{"IdleStepsWhenTheWorkIsDue", 0.5, 5, 0.5, 0.5f},
                    Case{"IdleStepsAFrameThatComesJustShortOfTheWork", 0.0325, 5, 1.0 / 30, 0.0325f},
                    Case{"IdleSkipsAFrameAWholeFrameShortOfTheWork", FRAME, 5, 1.0 / 30, 0},
                    Case{"IdleStepsOnceASecondWhateverIsDue", 1, 5, 8, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A game idle for ten seconds with a wait of eight: driven frame by frame as
// a browser drives it, game time keeps up with the clock and the wait ends on time.
TEST(IdleFrames, AnIdleGameKeepsTimeWithTheClock) {
  double clock = 0, gameTime = 0, lastStepped = 0, waitEndsAt = 8;
  double waitEndedAtClock = -1;
  int stepped = 0;
  for (; clock < 10; clock += FRAME) {
    double untilWork = waitEndsAt > gameTime ? waitEndsAt - gameTime : NEVER;
    float step = IdleFrames::StepFor(clock - lastStepped, 5 + clock, untilWork);
    if (step == 0) continue;
    lastStepped = clock;
    gameTime += step;
    ++stepped;
    if (waitEndedAtClock < 0 && gameTime >= waitEndsAt) waitEndedAtClock = clock;
  }
  EXPECT_NEAR(gameTime, clock, IdleFrames::MAX_IDLE_STEP);
  EXPECT_NEAR(waitEndedAtClock, 8, 2 * FRAME);
  EXPECT_LE(stepped, 12) << "idle frames are skipped";
}

// A pulse that loops on an idle screen asks for its frames a thirtieth of a
// second after each step: a display at 60 Hz, a little early or late on every
// frame, steps every second frame, not every third.
TEST(IdleFrames, AnAmbientMotionIsSteppedEverySecondFrame) {
  int stepped = 0;
  double lastStepped = 0;
  for (int frame = 1; frame <= 600; ++frame) {
    double clock = frame * FRAME + (frame % 2 ? 0.001 : -0.001);
    if (IdleFrames::StepFor(clock - lastStepped, 5, 1.0 / 30) == 0) continue;
    lastStepped = clock;
    ++stepped;
  }
  EXPECT_EQ(stepped, 300);
}

// A loop that sleeps by a timer until the moment SecondsUntilStep names steps
// on waking, right after a step or after a skipped frame, and a timer that
// fired early by more than a display's slack would still have skipped.
TEST(IdleFrames, ASleepEndsWhenTheNextStepIsDue) {
  for (double elapsed : {0.0, FRAME})
    for (double untilWork : {0.2, 1.0 / 30, 0.5, 8.0, NEVER}) {
      double sleep = IdleFrames::SecondsUntilStep(elapsed, 5, untilWork);
      EXPECT_GT(IdleFrames::StepFor(elapsed + sleep, 5 + sleep, untilWork), 0) << untilWork;
      EXPECT_EQ(IdleFrames::StepFor(elapsed + sleep - 2 * IdleFrames::FRAME_SLACK, 5 + sleep, untilWork), 0)
          << untilWork;
      EXPECT_LE(sleep, IdleFrames::LONGEST_SKIP) << untilWork;
    }
  EXPECT_EQ(IdleFrames::SecondsUntilStep(FRAME, 0.5, NEVER), 0) << "just after activity every frame steps";
}
}  // namespace
