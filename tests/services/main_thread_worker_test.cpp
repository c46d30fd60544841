/*
 * Checks how jobs given to MainThreadWorker reach the main thread: whether they come from another
 * thread or from a running job, they run when the headless driver steps. The fixture registers a
 * scene with one worker and an empty one, and opens the first before a test begins. The static wkr
 * names the worker that takes jobs, so it has to be read again after a scene change.
 */
#include "services/main_thread_worker.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/headless/headless_driver.h"

namespace {
// A scene with one worker, or with none.
class Worker : public ::testing::Test {
 protected:
  Worker() {
    Engine& engine = driver.GetEngine();
    engine.RegisterScene("Jobs", [](Scene&) { Engine::Current().CreateObject("Worker")->AddComponent<MainThreadWorker>(); });
    engine.RegisterScene("Empty", [](Scene&) {});
    driver.OpenScene("Jobs");
    driver.Step();
  }
  HeadlessDriver driver;
};
}  // namespace

TEST_F(Worker, JobsAddedFromAnotherThreadRunOnTheMainThreadInOrder) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<int> ran;
  bool isAllOnMain = true;
  std::thread other([&] {
    for (int i = 0; i < 100; ++i)
      MainThreadWorker::wkr->AddJob([&, i] {
        ran.push_back(i);
        isAllOnMain = isAllOnMain && std::this_thread::get_id() == mainThread;
      });
  });
  // The join ends the queuing before the check, so an empty ran shows that AddJob only stored the
  // jobs.
  other.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs on the thread that queues";
  driver.Step();
  std::vector<int> expected(100);
  for (int i = 0; i < 100; ++i) expected[i] = i;
  EXPECT_EQ(ran, expected);
  EXPECT_TRUE(isAllOnMain);
}

TEST_F(Worker, AJobQueuedByAJobRunsInTheSameDrain) {
  std::vector<std::string> ran;
  MainThreadWorker::wkr->AddJob([&] {
    ran.push_back("first");
    MainThreadWorker::wkr->AddJob([&] { ran.push_back("queued by first"); });
  });
  MainThreadWorker::wkr->AddJob([&] { ran.push_back("second"); });
  driver.Step();
  // The nested job joins the end of the queue, behind "second", yet still runs within the same
  // step.
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "queued by first"}));
  driver.Step();
  EXPECT_EQ(ran.size(), 3u) << "each job runs once";
}

TEST_F(Worker, TheNewestWorkerTakesTheJobsAndNoneIsLeftOnceItsSceneHasGone) {
  MainThreadWorker* first = MainThreadWorker::wkr;
  ASSERT_NE(first, nullptr);
  auto* second = driver.GetEngine().CreateObject("Second")->AddComponent<MainThreadWorker>();
  EXPECT_EQ(MainThreadWorker::wkr, second);

  int ran = 0;
  driver.OpenScene("Empty");
  driver.Step();
  EXPECT_EQ(MainThreadWorker::wkr, nullptr);
  // With no worker, Post returns false and drops the job, so ran ends at 1, not 2.
  EXPECT_FALSE(MainThreadWorker::Post([&] { ++ran; }));
  driver.OpenScene("Jobs");
  EXPECT_TRUE(MainThreadWorker::Post([&] { ++ran; }));
  driver.Step();
  EXPECT_EQ(ran, 1);
}
