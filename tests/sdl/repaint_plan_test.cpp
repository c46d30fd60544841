#include "platform/sdl/repaint_plan.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
constexpr PixelBox OUTPUT{0, 0, 100, 100};
constexpr double NEVER = -std::numeric_limits<double>::infinity();

// A backdrop over the whole output, a panel, a button on the panel and a
// badge overlapping the button's corner, in draw order.
std::vector<PaintedObject> Screen() {
  return {{1, 10, {0, 0, 100, 100}, NEVER},
          {2, 20, {10, 10, 90, 50}, NEVER},
          {3, 30, {40, 60, 60, 70}, NEVER},
          {4, 40, {55, 65, 75, 80}, NEVER}};
}

class Repaint : public ::testing::Test {
 protected:
  // Plans the next frame at time `now` from the one on screen, then puts it on screen.
  RepaintPlan Next(std::vector<PaintedObject> next, double now, bool isInvalid = false) {
    RepaintPlan plan = PlanRepaint(shown, next, stillCount, now, isInvalid, OUTPUT);
    shown = next;
    stillCount = plan.stillCount;
    return plan;
  }
  std::vector<PaintedObject> shown;
  size_t stillCount = 0;
};
}  // namespace

TEST_F(Repaint, NothingChangedPaintsNothingAndAChangeUnderTheStillLayerPaintsAll) {
  EXPECT_EQ(Next(Screen(), 0).kind, RepaintPlan::Kind::Whole) << "the first frame";
  EXPECT_EQ(stillCount, 4u) << "what was never seen to change is still";
  EXPECT_EQ(Next(Screen(), 0.1).kind, RepaintPlan::Kind::Nothing);
  EXPECT_EQ(Next(Screen(), 0.2, true).kind, RepaintPlan::Kind::Whole) << "the picture was lost";

  auto panelRecoloured = Screen();
  panelRecoloured[1].look = 21;
  RepaintPlan plan = Next(panelRecoloured, 0.3);
  EXPECT_EQ(plan.kind, RepaintPlan::Kind::Whole);
  EXPECT_EQ(plan.stillCount, 1u) << "the panel moves out of the still layer";
  EXPECT_EQ(Next(panelRecoloured, 0.4).kind, RepaintPlan::Kind::Nothing);
}

TEST_F(Repaint, AMovingButtonRepaintsItsRegionGrownOverWhatTouchesIt) {
  Next(Screen(), 0);
  auto pulse = [&](int step, double now) {
    auto next = Screen();
    next[2].look = 30 + step;
    next[2].extent = {40 - step, 60 - step, 60 + step, 70 + step};
    return Next(next, now);
  };
  EXPECT_EQ(pulse(1, 0.1).kind, RepaintPlan::Kind::Whole) << "the button leaves the still layer";
  EXPECT_EQ(stillCount, 2u);
  RepaintPlan plan = pulse(2, 0.2);
  ASSERT_EQ(plan.kind, RepaintPlan::Kind::Region);
  EXPECT_EQ(plan.stillCount, 2u);
  // The button before and after, grown over the whole badge; the panel below is in the still layer.
  EXPECT_EQ(plan.region, (PixelBox{38, 58, 75, 80}));

  // Once the button has rested a while, the next change puts it back into the still layer.
  EXPECT_EQ(Next(shown, 0.3).kind, RepaintPlan::Kind::Nothing);
  auto badgeMoved = shown;
  badgeMoved[3].extent = {56, 65, 76, 80};
  plan = Next(badgeMoved, 0.2 + STILL_AFTER_SECONDS + 0.1);
  EXPECT_EQ(plan.kind, RepaintPlan::Kind::Whole);
  EXPECT_EQ(plan.stillCount, 3u);
}

TEST_F(Repaint, AnObjectShownOrHiddenPaintsAllAndKeepsWhatWasMoving) {
  Next(Screen(), 0);
  auto moved = Screen();
  moved[3].look = 41;
  Next(moved, 0.1);
  ASSERT_EQ(stillCount, 3u);
  auto withToast = moved;
  withToast.push_back({5, 50, {0, 90, 100, 100}, 0});
  RepaintPlan plan = Next(withToast, 0.2);
  EXPECT_EQ(plan.kind, RepaintPlan::Kind::Whole);
  EXPECT_EQ(plan.stillCount, 3u) << "the badge still counts as moving; the new toast is taken for still";
}
