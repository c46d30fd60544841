/*
 * Runs tweens on a headless engine and checks what they have done after an exact number of frames.
 * The fixture opens a small scene before each test; a test then starts motions, steps the driver
 * and reads the target's transform, its completion callbacks or the engine's tween state. Frames
 * last 1/60 s, so a 0.1 s motion ends on the sixth step.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/engine.h"
#include "platform/headless/headless_driver.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace {
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registering only stores this builder. Opening the scene runs it and sets target, so no test
    // can use target before OpenScene.
    engine.RegisterScene("Test", [&](Scene&) {
      SceneObject* frame = engine.CreateObject("Frame");
      frame->localPosition = {10, 0, 0};
      frame->localScale = {2, 2, 1};
      target = engine.CreateObject("Target", frame);
    });
    driver.OpenScene("Test");
  }
  uint64_t Now() { return engine.FrameCount(); }
  HeadlessDriver driver;
  // Bound to the driver's engine, so it must stay declared after driver: members are initialised
  // in declaration order.
  Engine& engine = driver.GetEngine();
  SceneObject* target = nullptr;  // under a moved, scaled parent
};

using Motions = TweenTest;
}  // namespace

TEST_F(Motions, StartAfterTheDelayFromWhereTheTargetStandsThen) {
  int completions = 0;
  // The delay takes 3 frames and the motion 6, so completion is due on frame 9. The steps below
  // stop at frames 2, 3, 6, 8 and 9.
  Tween::AnchorX(target, 100, 0.1f).Delay(0.05f).OnComplete([&] { ++completions; });
  uint64_t started = Now();
  driver.Step(2);
  EXPECT_EQ(target->localPosition.x, 0) << "moved during the delay";
  target->localPosition.x = 40;  // the motion starts from here
  driver.Step();
  EXPECT_NEAR(target->localPosition.x, 40, 0.01);
  driver.Step(3);
  EXPECT_GT(target->localPosition.x, 40);
  EXPECT_LT(target->localPosition.x, 100);
  driver.Step(2);
  EXPECT_EQ(completions, 0);
  driver.Step();
  EXPECT_EQ(Now(), started + 9);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(target->localPosition.x, 100);
  driver.Step(3);
  EXPECT_EQ(completions, 1);
}

TEST_F(Motions, CompleteOnTheFrameTheirDelayAndDurationEnd) {
  const struct {
    float delay, duration;
    int frames;  // at 1/60 s a frame
  } cases[] = {{0, 0.05f, 3}, {0, 0.1f, 6},    {0, 0.25f, 15},   {0, 0.5f, 30},
               {0, 1.f, 60},  {0, 2.f, 120},   {0.5f, 0.5f, 60}, {2.f, 0.05f, 123}};
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay << ", duration " << c.duration);
    std::vector<uint64_t> completedAt;
    Tween::Scale(target, {3, 3, 3}, c.duration).Delay(c.delay).OnComplete([&] { completedAt.push_back(Now()); });
    uint64_t started = Now();
    // Two frames past the end, so a late or repeated completion is caught: the list must hold one
    // entry with the exact frame. For a delay of 2 s and a duration of 0.05 s that is 120 + 3 =
    // 123 frames after the start.
    driver.Step(c.frames + 2);
    EXPECT_EQ(completedAt, std::vector<uint64_t>{started + c.frames});
    // Back to the start scale, so the next case has a distance to cover again.
    target->localScale = {1, 1, 1};
  }
}

TEST_F(Motions, EndExactlyOnTheTarget) {
  // Pairs where from + (to - from) * 1 misses `to` in floating point.
  const struct {
    float from, to;
  } cases[] = {{0.3f, -0.9f}, {-2.7f, 0.7f}, {-2.7f, 5.1f}, {3.3f, 7.77f}, {123.456f, 0.7f}};
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    target->localPosition = {c.from, c.from, 0};
    target->localScale = {c.from, c.from, c.from};
    Tween::Anchor(target, {c.to, c.to}, 0.1f);
    Tween::Scale(target, {c.to, c.to, c.to}, 0.1f);
    driver.Step(6);
    // Exact equality on purpose: the last frame has to land on the given value itself, and an
    // interpolated result one rounding step away fails.
    EXPECT_EQ(target->localPosition.x, c.to);
    EXPECT_EQ(target->localPosition.y, c.to);
    EXPECT_EQ(target->localScale.z, c.to);
  }
}

TEST_F(Motions, MoveReachesTheWorldTargetUnderAScaledParent) {
  Tween::Move(target, {4, 6, 0}, 0.1f);
  driver.Step(6);
  EXPECT_FLOAT_EQ(target->WorldPosition().x, 4);
  EXPECT_FLOAT_EQ(target->WorldPosition().y, 6);
  // The parent stands at x = 10 with scale 2, so world x = 4 is local (4 - 10) / 2 = -3.
  EXPECT_FLOAT_EQ(target->localPosition.x, -3);
}

TEST_F(Motions, CancelStopsWhereItStandsWithoutTheCompletionStep) {
  int completions = 0;
  // Play returns the handle that Cancel needs. The other tests that drop the builder without it
  // still see their motion run.
  TweenHandle handle = Tween::AnchorY(target, 60, 0.5f).OnComplete([&] { ++completions; }).Play();
  driver.Step(10);
  ASSERT_TRUE(handle.IsActive());
  float stoppedAt = target->localPosition.y;
  ASSERT_GT(stoppedAt, 0);
  handle.Cancel();
  EXPECT_FALSE(handle.IsActive());
  // The motion would have ended on frame 30. Ten frames have passed, so 40 more go well beyond
  // that end and would expose a late move or completion.
  driver.Step(40);
  EXPECT_EQ(target->localPosition.y, stoppedAt);
  EXPECT_EQ(completions, 0);
  handle.Cancel();  // a finished handle does nothing
  EXPECT_EQ(engine.GetTweens().Count(), 0u);
}

TEST_F(Motions, DieWithTheirTarget) {
  int completions = 0;
  Tween::AnchorX(target, 60, 0.2f).OnComplete([&] { ++completions; });
  Tween::FadeText(target->AddComponent<Text>(), 0, 0.2f).OnComplete([&] { ++completions; });
  driver.Step(3);
  // Destroys the parent, not the target itself, so the tweens must also end when their object goes
  // down with its hierarchy. From here target no longer points to a usable object.
  engine.Destroy(target->Parent());
  driver.Step(30);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(engine.GetTweens().Count(), 0u);
}

TEST_F(Motions, SingleAxisMotionsLeaveTheOtherAxesAlone) {
  target->localPosition = {5, 7, 3};
  Tween::AnchorX(target, 50, 0.2f);
  Tween::AnchorY(target, 80, 0.1f);
  driver.Step(3);
  target->localPosition.z = 9;  // moved by someone else while both run
  // 15 frames in total, enough for the 12 of x and the 6 of y. A motion that wrote the whole
  // position would put z back to 3.
  driver.Step(12);
  EXPECT_EQ(target->localPosition.x, 50);
  EXPECT_EQ(target->localPosition.y, 80);
  EXPECT_EQ(target->localPosition.z, 9);
}

// What a motion asks of the frame loop: every frame while a busy one runs, a
// few a second while only ambient ones do, and nothing once they end.
TEST_F(Motions, AskForFramesAsBusyOrAmbient) {
  // Infinity means nothing is scheduled, so the loop may sleep until something else wakes it.
  ASSERT_EQ(engine.SecondsUntilWork(), std::numeric_limits<double>::infinity());
  TweenHandle pulse = Tween::Scale(target, {0.9f, 0.9f, 1}, 10).Ambient().Play();
  EXPECT_DOUBLE_EQ(engine.SecondsUntilWork(), engine.AmbientFrameSeconds());
  TweenHandle slide = Tween::AnchorX(target, 100, 0.1f).Play();
  EXPECT_EQ(engine.SecondsUntilWork(), 0) << "a busy motion beside the pulse";
  // Longer than the 0.1 s slide but far shorter than the 10 s pulse, so only the ambient motion is
  // left.
  driver.Advance(0.2);
  ASSERT_FALSE(slide.IsActive());
  EXPECT_DOUBLE_EQ(engine.SecondsUntilWork(), engine.AmbientFrameSeconds());
  pulse.Cancel();
  EXPECT_EQ(engine.SecondsUntilWork(), std::numeric_limits<double>::infinity());
}
