// Only regular files open, and refusing anything else never blocks.
#include "common/regular_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

#include "clip/clip_file.h"
#include "clip/clip_scanner.h"
#include "support/fifo_unblocker.h"
#include "support/temp_folder.h"

namespace halvo {
namespace {

using Clock = std::chrono::steady_clock;

// Each kind of path gets its own errno: EISDIR for a folder, EINVAL for a FIFO or a device such as
// /dev/null, and ENOENT for a missing file. Every open must return within a second.
TEST(RegularFileTest, OpensRegularFilesAndRefusesEverythingElseAtOnce) {
  TempFolder folder;
  WriteBytes(folder / "clip.avi", {'R', 'I', 'F', 'F'});
  std::filesystem::create_directory(folder / "folder.avi");
  FifoUnblocker fifo(folder / "fifo.avi");
  ASSERT_TRUE(fifo.made());
  struct Case {
    std::string path;
    int error;
  };
  const Case cases[] = {
      {folder / "clip.avi", 0}, {folder / "folder.avi", EISDIR},  {fifo.path(), EINVAL},
      {"/dev/null", EINVAL},    {folder / "missing.avi", ENOENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto start = Clock::now();
    const RegularFileOpen opened = OpenRegularFileForReading(c.path);
    // An open that waited for a writer on the FIFO would go past this one-second bound.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(opened.error, c.error);
    EXPECT_EQ(opened.ok(), c.error == 0);
    if (opened.ok()) {
      char bytes[4] = {};
      // The four bytes written above, "RIFF", read back through the returned descriptor.
      EXPECT_EQ(::read(opened.fd, bytes, sizeof bytes), 4);  // reads as a plain file
      ::close(opened.fd);
    }
  }
}

// The three clip readers are called one after another on the same FIFO. Each must refuse it, and
// all three together must finish within a second.
TEST(RegularFileTest, TheClipReadersRefuseAFifoWithoutWaitingForAWriter) {
  TempFolder folder;
  FifoUnblocker fifo(folder / "fifo.avi");
  ASSERT_TRUE(fifo.made());
  const auto start = Clock::now();
  EXPECT_FALSE(ClipFile::Open(fifo.path()).has_value());
  ClipInfo info;
  EXPECT_FALSE(ProbeIndexKind(fifo.path(), info));
  EXPECT_FALSE(ScanClip(fifo.path(), true).opened);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
}  // namespace halvo
