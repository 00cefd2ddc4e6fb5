#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "clip/clip_scanner.h"

namespace halvo {

// Runs ScanClip on one thread per opened clip; each scan builds its index privately and hands
// it over whole with its result. A new scan cancels the earlier ones; cancelled scans deliver
// nothing, and a result already on its way is told apart by its number. The destructor cancels
// and joins every worker: no callback runs after it returns.
class ClipScanWorkers {
 public:
  // Called on the worker thread with the scan's number and its finished result; post both to
  // the UI thread and take the result there only while IsLatest(number).
  using OnFinished = std::function<void(uint64_t scan, ScanResult)>;

  ClipScanWorkers() = default;
  ClipScanWorkers(const ClipScanWorkers&) = delete;
  ClipScanWorkers& operator=(const ClipScanWorkers&) = delete;
  ~ClipScanWorkers();

  // Starts a scan and returns its number.
  uint64_t Start(std::string clipPath, bool keyframeIndex, OnFinished onFinished);
  // Cancels every running scan (e.g. before a synchronous re-scan) and waits for them; results
  // of earlier scans still on their way are no longer the latest.
  void CancelAll();
  // True when no scan has started and nothing was cancelled since scan `scan` started.
  bool IsLatest(uint64_t scan) const;

 private:
  struct Worker {
    std::atomic<bool> stop{false};
    std::shared_future<void> finished;
    std::thread thread;
  };
  void JoinFinished();  // callers hold mutex_

  mutable std::mutex mutex_;
  std::list<std::unique_ptr<Worker>> workers_;
  uint64_t latest_ = 0;
};

}  // namespace halvo
