#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace halvo {

// Runs picture exports one after another on one thread of its own, in the order they were
// posted, so two exports never overlap. The thread starts with the first job. The destructor
// lets every posted job finish and joins the thread: no job outlives this object.
class ExportWorker {
 public:
  using Job = std::function<void()>;

  ExportWorker() = default;
  ExportWorker(const ExportWorker&) = delete;
  ExportWorker& operator=(const ExportWorker&) = delete;
  ~ExportWorker();

  void Post(Job job);

 private:
  void RunJobs();

  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<Job> jobs_;
  bool closing_ = false;
  std::thread thread_;
};

}  // namespace halvo
