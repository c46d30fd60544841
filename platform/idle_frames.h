#pragma once
#include <algorithm>

// How a frame loop that is called at the display's rate (a browser's) spends
// an idle game: it steps every frame while something moves and for a while
// after the last activity, then skips frames until known work is due, but
// never for longer than a second, so that game time keeps pace with the clock.
struct IdleFrames {
  static constexpr double KEEP_STEPPING = 2;  // seconds after the last activity, so count-ups finish
  static constexpr double LONGEST_SKIP = 1;   // seconds an idle game goes unstepped at most
  static constexpr float MAX_STEP = 0.1f;     // a stall is not replayed as one huge frame
  static constexpr float MAX_IDLE_STEP = float(LONGEST_SKIP) + MAX_STEP;
  // Display frames come a little early or late: work due within this much
  // runs in the frame at hand instead of a whole frame later.
  static constexpr double FRAME_SLACK = 0.004;

  // The game time to step for a frame `elapsed` seconds after the last stepped
  // one, `sinceActivity` seconds after the last input or work, with the next
  // known work `untilWork` seconds away; 0: skip the frame and keep its time.
  static float StepFor(double elapsed, double sinceActivity, double untilWork) {
    if (sinceActivity <= KEEP_STEPPING) return float(std::min(elapsed, double(MAX_STEP)));
    if (elapsed + FRAME_SLACK < std::min(untilWork, LONGEST_SKIP)) return 0;
    return float(std::min(elapsed, double(MAX_IDLE_STEP)));
  }

  // The seconds from now until StepFor steps a frame, `elapsed` seconds after
  // the last step: for a loop that can sleep until then by a timer, instead of
  // waking at every display frame. 0 while every frame steps.
  static double SecondsUntilStep(double elapsed, double sinceActivity, double untilWork) {
    if (sinceActivity <= KEEP_STEPPING) return 0;
    return std::max(0.0, std::min(untilWork, LONGEST_SKIP) - elapsed);
  }
};
