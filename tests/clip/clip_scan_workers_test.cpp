/*
 * Exercises ClipScanWorkers, which runs a clip scan in the background. Start hands back a scan
 * number, and the worker later calls the OnFinished callback with that number and its ScanResult.
 * IsLatest says whether a number is still the newest scan. A newer Start, CancelAll or destruction
 * makes older work stop without delivering. Deliveries gathers the callback's results under a
 * mutex so the test thread can wait for them with a deadline. A sparse 256 GiB clip makes a scan
 * slow enough to be overtaken or cancelled mid-walk.
 */
#include "clip/clip_scan_workers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "clip/clip_bytes.h"
#include "support/temp_folder.h"

namespace halvo {
namespace {

using namespace std::chrono_literals;
using test::ClipBytes;

// Results as the callback hands them over, with their scan numbers, and a bounded wait for them.
class Deliveries {
 public:
  ClipScanWorkers::OnFinished Callback() {
    // The lambda captures this, so a Deliveries must outlive every worker that may still call it.
    // Each test declares it before the workers, so it is destroyed after them.
    return [this](uint64_t scan, ScanResult result) {
      std::lock_guard lock(mutex_);
      results_.emplace_back(scan, std::move(result));
      changed_.notify_all();
    };
  }
  bool WaitFor(size_t count, std::chrono::seconds deadline = 30s) {
    std::unique_lock lock(mutex_);
    // The predicate form guards against spurious wakeups. It returns false only when the deadline
    // passes with fewer than `count` results.
    return changed_.wait_for(lock, deadline, [&] { return results_.size() >= count; });
  }
  std::vector<std::pair<uint64_t, ScanResult>> Taken() {
    std::lock_guard lock(mutex_);
    // Returns a copy taken under the lock, so the caller can read it while a worker might still
    // append.
    return results_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::pair<uint64_t, ScanResult>> results_;
};

ClipBytes SmallClip(uint32_t size, int records) {
  ClipBytes clip;
  // Video header at 108 with scale 1 and rate 25 (so "25"), a record name at 300, and the movie
  // list at 500 holding `records` "00db" records of `size` bytes, each with flags 0.
  clip.Vids(108, 1, 25).Rec(300, "2020_01_02").Movi(500).Record("00db", 0, size, records);
  return clip;
}

// One taken record, then a 256 GiB hole of index bytes: a walk that would run
// for minutes but costs no disk space.
std::string HugeSparseClip(const TempFolder& dir) {
  const std::string path = dir / "huge.avi";
  SmallClip(1234, 1).WriteTo(path);
  // resize_file extends the file with a hole to 256 << 30 = 274877906944 bytes. Only the first
  // record's bytes take disk space.
  std::filesystem::resize_file(path, uint64_t{256} << 30);
  return path;
}

TEST(ClipScanWorkers, DeliversTheFinishedScanWithItsOwnIndex) {
  TempFolder dir;
  const std::string path = dir / "clip.avi";
  SmallClip(40, 3).WriteTo(path);
  Deliveries deliveries;
  ClipScanWorkers workers;

  const uint64_t scan = workers.Start(path, false, deliveries.Callback());

  ASSERT_TRUE(deliveries.WaitFor(1));
  const auto [number, result] = deliveries.Taken().at(0);
  EXPECT_EQ(number, scan);
  EXPECT_TRUE(workers.IsLatest(scan));
  EXPECT_EQ(result.frameRateText, u"25");
  EXPECT_EQ(result.recordDatePane, u"2020.01.02");
  EXPECT_EQ(result.frameIndex.size(), 3);
  // Slot 2 is the third "00db" record, and the index keeps its size, 40.
  EXPECT_EQ(result.frameIndex.Get(2), 40);
}

TEST(ClipScanWorkers, ANewScanCancelsTheEarlierOneAndOnlyTheLatestCounts) {
  TempFolder dir;
  const std::string huge = HugeSparseClip(dir);
  const std::string small = dir / "small.avi";
  SmallClip(22, 1).WriteTo(small);
  Deliveries deliveries;
  ClipScanWorkers workers;

  const uint64_t first = workers.Start(huge, false, deliveries.Callback());
  // The second Start comes right after the first, while the huge walk is still running. That walk
  // must end without calling back.
  const uint64_t second = workers.Start(small, false, deliveries.Callback());

  ASSERT_TRUE(deliveries.WaitFor(1));
  EXPECT_FALSE(workers.IsLatest(first));
  EXPECT_TRUE(workers.IsLatest(second));
  workers.CancelAll();
  // CancelAll also retires the newest number, so a result still on its way would be dropped by the
  // IsLatest check.
  EXPECT_FALSE(workers.IsLatest(second)) << "a result still on its way no longer counts";
  const auto results = deliveries.Taken();
  // Exactly one delivery: the overtaken huge scan never reports, even after this wait.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].first, second);
  EXPECT_EQ(results[0].second.frameIndex.Get(0), 22);
}

TEST(ClipScanWorkers, DestructionStopsARunningScanAndDeliversNothing) {
  TempFolder dir;
  const std::string huge = HugeSparseClip(dir);
  Deliveries deliveries;
  auto workers = std::make_unique<ClipScanWorkers>();
  workers->Start(huge, false, deliveries.Callback());

  const auto before = std::chrono::steady_clock::now();
  // Destroying the workers must stop the walk, not wait for it to finish, before reset returns.
  workers.reset();
  const auto took = std::chrono::steady_clock::now() - before;

  // The whole walk takes minutes; a cancelled one ends within one block read.
  EXPECT_LT(took, 5s);
  EXPECT_TRUE(deliveries.Taken().empty());
}

}  // namespace
}  // namespace halvo
