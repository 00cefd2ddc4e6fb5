/*
 * Keeps one thread per started scan in a list guarded by mutex_. Start flags the earlier workers
 * to stop and bumps latest_, finished threads are joined on the next Start, and CancelAll stops
 * and joins them all.
 */
#include "clip/clip_scan_workers.h"

#include <chrono>

namespace halvo {

ClipScanWorkers::~ClipScanWorkers() { CancelAll(); }

uint64_t ClipScanWorkers::Start(std::string clipPath, bool keyframeIndex, OnFinished onFinished) {
  std::lock_guard lock(mutex_);
  JoinFinished();
  for (const auto& worker : workers_) worker->stop.store(true, std::memory_order_relaxed);
  const uint64_t scan = ++latest_;
  auto worker = std::make_unique<Worker>();
  std::promise<void> done;
  worker->finished = done.get_future().share();
  Worker* self = worker.get();
  // self stays valid because a Worker is erased only after its thread is joined; done is set after
  // the callback, so a ready future means the work is over.
  worker->thread = std::thread([self, scan, done = std::move(done), path = std::move(clipPath),
                                keyframeIndex, onFinished = std::move(onFinished)]() mutable {
    ScanResult result = ScanClip(path, keyframeIndex, &self->stop);
    if (!result.cancelled && !self->stop.load(std::memory_order_relaxed)) {
      onFinished(scan, std::move(result));
    }
    done.set_value();
  });
  workers_.push_back(std::move(worker));
  return scan;
}

void ClipScanWorkers::CancelAll() {
  std::lock_guard lock(mutex_);
  ++latest_;
  for (const auto& worker : workers_) worker->stop.store(true, std::memory_order_relaxed);
  // The threads are joined while mutex_ is held, so OnFinished must not call into this object on
  // the worker thread.
  for (const auto& worker : workers_) worker->thread.join();
  workers_.clear();
}

bool ClipScanWorkers::IsLatest(uint64_t scan) const {
  std::lock_guard lock(mutex_);
  return scan == latest_;
}

void ClipScanWorkers::JoinFinished() {
  for (auto it = workers_.begin(); it != workers_.end();) {
    if ((*it)->finished.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      (*it)->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace halvo
