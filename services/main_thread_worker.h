#pragma once
#include <deque>
#include <functional>
#include <mutex>

#include "platform/component.h"

// Hands work from other threads to the main thread: jobs queued from any
// thread run in the worker's frame step, oldest first. The queue is the only
// structure shared between threads.
class MainThreadWorker : public ComponentOf<MainThreadWorker> {
 public:
  // The newest worker; non-owning, null once it is gone. Read it from another
  // thread only through Post.
  static inline MainThreadWorker* wkr = nullptr;

  MainThreadWorker() = default;
  // A copy starts with an empty queue of its own.
  MainThreadWorker(const MainThreadWorker& other) : ComponentOf<MainThreadWorker>(other) {}

  void Awake() override;
  void OnDestroy() override;
  // Runs the queued jobs, including any they queue, until the queue is empty.
  void Update() override;

  // Any thread.
  void AddJob(std::function<void()> newJob);
  // Any thread: queues the job on the current worker; false, and the job is
  // dropped, when there is none (no game screen is running).
  static bool Post(std::function<void()> job);

 private:
  std::mutex jobsLock;
  std::deque<std::function<void()>> jobs;
  static inline std::mutex instanceLock;  // guards wkr against a worker going away during Post
};
