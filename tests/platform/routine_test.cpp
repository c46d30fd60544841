/*
 * Checks how coroutines, delayed calls and delayed destroys are timed against engine frames. Tests
 * start routines on the Hook components of a small scene, between frames or from inside Start or
 * Update, and the routines note the frame number before and after a wait. The test then steps the
 * driver an exact number of frames and compares the numbers. A frame lasts 1/60 second, so a delay
 * of 0.05 seconds is due three frames after its start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lifecycle_recorder.h"
#include "platform/engine.h"
#include "platform/headless/headless_driver.h"

namespace {
uint64_t Now() { return Engine::Current().FrameCount(); }

// Runs a step the test hands it from its next Start or Update, once each.
class Hook : public ComponentOf<Hook> {
 public:
  std::function<void(Hook&)> onStart, onUpdate;
  void Start() override { Run(onStart); }
  void Update() override { Run(onUpdate); }

 private:
  // Empties the slot before running the step, so the step can put a new one there for the next
  // frame, and the running function is a local that such an assignment cannot destroy.
  void Run(std::function<void(Hook&)>& step) {
    if (!step) return;
    auto once = std::move(step);
    // A moved-from std::function may still hold something, so the slot is cleared explicitly to
    // make the test above reliable.
    step = nullptr;
    once(*this);
  }
};

// Marks the frame before and after one wait.
template <class Wait>
Routine MarkAround(std::vector<uint64_t>& frames, Wait wait) {
  frames.push_back(Now());
  // The wait was taken by value and so lives in the coroutine's frame across the suspension;
  // callers pass temporaries.
  co_await wait;
  frames.push_back(Now());
}

// The co_return makes this a coroutine though it never suspends, so it is already done when
// StartRoutine returns.
Routine NoWait(int& runs) {
  ++runs;
  co_return;
}

// Says whether the routine's frame still exists: it is freed when the routine ends.
struct FrameGuard {
  bool* isAlive;
  explicit FrameGuard(bool* alive) : isAlive(alive) { *isAlive = true; }
  // Runs when the routine returns and also when its suspended frame is destroyed, which is the one
  // way the endless CountFrames can end.
  ~FrameGuard() { *isAlive = false; }
};

Routine CountFrames(int& count, bool& isAlive) {
  FrameGuard guard(&isAlive);
  for (;;) {
    co_await NextFrame();
    ++count;
  }
}

Routine Inner(std::vector<uint64_t>& innerEnd) {
  co_await WaitForSeconds(0.05);
  innerEnd.push_back(Now());
}

Routine Outer(Component& owner, std::vector<uint64_t>& innerEnd, std::vector<uint64_t>& outerResumed, RoutineHandle& inner) {
  // Hands the inner handle to the test before the first suspension, so the test can use it as soon
  // as StartRoutine returns.
  inner = owner.StartRoutine(Inner(innerEnd));
  co_await inner;
  EXPECT_TRUE(inner.IsDone());
  outerResumed.push_back(Now());
}

Routine AwaitDone(RoutineHandle done, std::vector<uint64_t>& frames) {
  co_await done;
  frames.push_back(Now());
}

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.RegisterScene("Test", [&](Scene&) {
      hook = engine.CreateObject("Owner")->AddComponent<Hook>();
      // Created after Owner, which gives it the later place in the update order.
      later = engine.CreateObject("Later")->AddComponent<Hook>();
    });
    engine.RegisterScene("Other", [](Scene&) {});
    driver.OpenScene("Test");
    // Gets Start and the first Update over with while the hooks are empty, so a step set by a test
    // runs on the very next frame.
    driver.Step();
  }
  std::vector<std::string> journal;
  HeadlessDriver driver;
  Engine& engine = driver.GetEngine();
  Hook* hook = nullptr;
  Hook* later = nullptr;  // updated after hook in the same frame
};

using Routines = RoutineTest;
using Invoke = RoutineTest;
using DelayedDestroy = RoutineTest;
}  // namespace

TEST_F(Routines, FirstPartRunsInsideStartRoutine) {
  std::vector<uint64_t> frames;
  RoutineHandle waiting = hook->StartRoutine(MarkAround(frames, NextFrame()));
  // The driver has not stepped since the call, so an entry here can only have been written inside
  // StartRoutine.
  EXPECT_EQ(frames, std::vector<uint64_t>{Now()});
  EXPECT_FALSE(waiting.IsDone());

  int runs = 0;
  RoutineHandle finished = hook->StartRoutine(NoWait(runs));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(finished.IsDone());
}

TEST_F(Routines, WaitForSecondsResumesOnTheFrameItsTimeIsUp) {
  struct Case {
    double seconds;
    int frames;  // at 1/60 s a frame
  };
  // Delays that are whole numbers of frames must not slip by one through rounding: 0.1 seconds is
  // 6 frames, not 7. The last case is 0.6 of a frame and still waits for one.
  const Case cases[] = {{0.05, 3}, {0.1, 6}, {0.5, 30}, {1.0, 60}, {2.5, 150}, {0.01, 1}};
  for (bool fromUpdate : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.seconds << " s, started " << (fromUpdate ? "in Update" : "between frames"));
      std::vector<uint64_t> frames;
      RoutineHandle handle;
      if (fromUpdate) {
        hook->onUpdate = [&](Hook& h) { handle = h.StartRoutine(MarkAround(frames, WaitForSeconds(c.seconds))); };
        driver.Step();
      } else {
        handle = hook->StartRoutine(MarkAround(frames, WaitForSeconds(c.seconds)));
      }
      ASSERT_EQ(frames.size(), 1u);
      uint64_t started = frames[0];
      // Stops one frame short of the due one. Started on frame 10 with 3 frames to wait and Now()
      // still 10, that is 10 + 3 - 1 - 10 = 2 steps, then one more to resume.
      driver.Step(int(started + c.frames - 1 - Now()));
      EXPECT_EQ(frames.size(), 1u) << "resumed early";
      driver.Step();
      ASSERT_EQ(frames.size(), 2u) << "not resumed on frame " << started + c.frames;
      EXPECT_EQ(frames[1], started + c.frames);
      EXPECT_TRUE(handle.IsDone());
    }
  }
}

TEST_F(Routines, NextFrameResumesOnTheFollowingFrameWhereverItWasStarted) {
  enum class From { BetweenFrames, Start, Update };
  for (From from : {From::BetweenFrames, From::Start, From::Update}) {
    SCOPED_TRACE(int(from));
    std::vector<uint64_t> frames;
    auto start = [&](Hook& h) { h.StartRoutine(MarkAround(frames, NextFrame())); };
    if (from == From::BetweenFrames) {
      start(*hook);
    } else if (from == From::Update) {
      hook->onUpdate = start;
      driver.Step();
    } else {
      // A new object gets its Start during the next step, so the routine begins inside that frame
      // and must not resume before it ends.
      Hook* fresh = engine.CreateObject("Fresh")->AddComponent<Hook>();
      fresh->onStart = start;
      driver.Step();
    }
    ASSERT_EQ(frames.size(), 1u) << "resumed within the frame it was started in";
    driver.Step();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
  }
}

TEST_F(Routines, WaitForEndOfFrameResumesAfterEveryUpdateOfTheSameFrame) {
  std::vector<uint64_t> frames;
  hook->onUpdate = [&](Hook& h) {
    journal.push_back("first update");
    // The lambda captures nothing and takes the vectors as parameters: a coroutine's frame keeps
    // its parameters but not the lambda object, a temporary that is gone when the wait ends.
    h.StartRoutine([](std::vector<std::string>& j, std::vector<uint64_t>& f) -> Routine {
      f.push_back(Now());
      co_await WaitForEndOfFrame();
      j.push_back("end of frame");
      f.push_back(Now());
    }(journal, frames));
  };
  later->onUpdate = [&](Hook&) { journal.push_back("later update"); };
  driver.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"first update", "later update", "end of frame"}));
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[1], frames[0]);
}

TEST_F(Routines, AwaitingAnotherRoutineResumesOnlyOnceItHasFinished) {
  RoutineHandle inner;
  std::vector<uint64_t> innerEnd, outerResumed;
  RoutineHandle outer = hook->StartRoutine(Outer(*hook, innerEnd, outerResumed, inner));
  uint64_t started = Now();
  driver.Step(3);
  EXPECT_EQ(innerEnd, std::vector<uint64_t>{started + 3});
  // Spare frames, so a waiter that went on too late is still recorded and shows up by its frame
  // number.
  driver.Step(2);
  ASSERT_EQ(outerResumed.size(), 1u);
  // The waiter is checked before the routine it waits on, yet goes on in
  // the frame that routine finished.
  EXPECT_EQ(outerResumed[0], started + 3);
  EXPECT_TRUE(outer.IsDone());

  // A handle that is already done does not hold the waiter up.
  std::vector<uint64_t> frames;
  hook->StartRoutine(AwaitDone(inner, frames));
  EXPECT_EQ(frames, std::vector<uint64_t>{Now()});
}

TEST_F(Routines, EndWhenTheOwnerIsDestroyed) {
  int count = 0;
  bool isAlive = false;
  RoutineHandle handle = hook->StartRoutine(CountFrames(count, isAlive));
  driver.Step(3);
  ASSERT_EQ(count, 3);
  engine.Destroy(hook->gameObject);
  driver.Step(3);
  // The count stands still from the first step after Destroy, so the routine gets no last turn in
  // the frame that frees its owner.
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(handle.IsDone());
  EXPECT_FALSE(isAlive) << "the routine's frame was not freed";
}

TEST_F(Routines, EndWhenTheirSceneUnloadsButPersistentOwnersKeepRunning) {
  int sceneCount = 0, keptCount = 0;
  bool isSceneAlive = false, isKeptAlive = false;
  RoutineHandle sceneRoutine = hook->StartRoutine(CountFrames(sceneCount, isSceneAlive));
  engine.DontDestroyOnLoad(later->gameObject);
  RoutineHandle keptRoutine = later->StartRoutine(CountFrames(keptCount, isKeptAlive));
  engine.LoadScene("Other");
  driver.Step();  // the load happens at the end of this frame
  ASSERT_EQ(engine.ActiveScene()->Name(), "Other");
  // Read here instead of assumed, since the load comes at the end of the frame and the routine may
  // still have had its turn in it.
  int countAtUnload = sceneCount;
  driver.Step(3);
  EXPECT_EQ(sceneCount, countAtUnload);
  EXPECT_TRUE(sceneRoutine.IsDone());
  EXPECT_FALSE(isSceneAlive);
  // One step for the load and three after it: the kept routine missed no frame.
  EXPECT_EQ(keptCount, 4);
  EXPECT_FALSE(keptRoutine.IsDone());
  EXPECT_TRUE(isKeptAlive);
}

TEST_F(Routines, StopAllRoutinesEndsOnlyTheComponentsOwn) {
  int stoppedCount = 0, otherCount = 0;
  bool isStoppedAlive = false, isOtherAlive = false;
  RoutineHandle stopped = hook->StartRoutine(CountFrames(stoppedCount, isStoppedAlive));
  RoutineHandle other = later->StartRoutine(CountFrames(otherCount, isOtherAlive));
  driver.Step();
  hook->StopAllRoutines();
  driver.Step(2);
  EXPECT_EQ(stoppedCount, 1);
  EXPECT_TRUE(stopped.IsDone());
  EXPECT_FALSE(isStoppedAlive);
  // One frame before the stop and two after it.
  EXPECT_EQ(otherCount, 3);
  EXPECT_FALSE(other.IsDone());
}

TEST_F(Invoke, RunsOnceWhenTheDelayIsUpUnlessTheOwnerIsGone) {
  std::vector<uint64_t> calls, callsOfDestroyed;
  uint64_t started = Now();
  hook->Invoke([&] { calls.push_back(Now()); }, 0.05f);
  later->Invoke([&] { callsOfDestroyed.push_back(Now()); }, 0.05f);
  engine.Destroy(later->gameObject);
  driver.Step(2);
  EXPECT_TRUE(calls.empty());
  // Goes well past the due frame, so a call that repeated would leave a second entry.
  driver.Step(5);
  EXPECT_EQ(calls, std::vector<uint64_t>{started + 3});
  EXPECT_TRUE(callsOfDestroyed.empty());
}

TEST_F(DelayedDestroy, HappensWhenTheDelayIsUpAndAnEarlierDestroyWins) {
  SceneObject* late = engine.CreateObject("Late");
  late->AddComponent<LifecycleRecorder>(&journal);
  SceneObject* early = engine.CreateObject("Early");
  early->AddComponent<LifecycleRecorder>(&journal);
  // Turns false once the object is gone, whereas the raw pointer may be read only while the object
  // exists, as it does two frames in.
  ObjectRef lateRef(late);
  uint64_t started = Now();
  engine.Destroy(late, 0.05f);
  engine.Destroy(early, 0.05f);
  // Destroys Early while its delayed destroy is still pending; when that falls due there must be
  // no second OnDestroy.
  engine.Destroy(early);
  driver.Step(2);
  EXPECT_TRUE(lateRef);
  EXPECT_FALSE(late->IsDestroyed());
  driver.Step();
  EXPECT_FALSE(lateRef);
  EXPECT_EQ(Now(), started + 3);
  driver.Step(3);
  EXPECT_EQ(CountOf(journal, "Early.OnDestroy"), 1);
  EXPECT_EQ(CountOf(journal, "Late.OnDestroy"), 1);
  EXPECT_EQ(journal.back(), "Late.OnDestroy");
}
