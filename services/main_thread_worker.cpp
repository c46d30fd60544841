/*
 * Jobs cross threads through a locked queue: Post holds instanceLock while AddJob takes jobsLock,
 * and no code here takes them in the reverse order.
 */
#include "services/main_thread_worker.h"

void MainThreadWorker::Awake() {
  std::lock_guard guard(instanceLock);
  wkr = this;
}

void MainThreadWorker::OnDestroy() {
  std::lock_guard guard(instanceLock);
  // A newer worker may already have replaced this one, and its pointer must stay.
  if (wkr == this) wkr = nullptr;
}

void MainThreadWorker::Update() {
  for (;;) {
    std::function<void()> job;
    {
      std::lock_guard guard(jobsLock);
      if (jobs.empty()) return;
      job = std::move(jobs.front());
      jobs.pop_front();
    }
    // Outside the lock, so that a job may queue another.
    if (job) job();
  }
}

void MainThreadWorker::AddJob(std::function<void()> newJob) {
  std::lock_guard guard(jobsLock);
  jobs.push_back(std::move(newJob));
}

bool MainThreadWorker::Post(std::function<void()> job) {
  std::lock_guard guard(instanceLock);
  if (!wkr) return false;
  wkr->AddJob(std::move(job));
  return true;
}
