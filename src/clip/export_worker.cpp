/*
 * Queues jobs under one mutex and runs them on a thread started by the first Post, which sleeps on
 * the condition variable until a job arrives or closing is set.
 */
#include "clip/export_worker.h"

namespace halvo {

ExportWorker::~ExportWorker() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  posted_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void ExportWorker::Post(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { RunJobs(); });
  }
  posted_.notify_one();
}

void ExportWorker::RunJobs() {
  std::unique_lock lock(mutex_);
  for (;;) {
    posted_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // closing with nothing left to do
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // The lock is released while the job runs, so Post can queue more jobs meanwhile.
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace halvo
