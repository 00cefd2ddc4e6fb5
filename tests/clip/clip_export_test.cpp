// The export core on made clips: what the readers find in what it writes, RIFF parts past the
// list size, and a cancelled or failed export that leaves nothing behind.
#include "clip/clip_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <tuple>

#include "clip/clip_length.h"
#include "clip/clip_scanner.h"
#include "clip/index_walk.h"
#include "clip/opendml_index.h"
#include "clip/riff_layout.h"
#include "language/text.h"
#include "support/made_clips.h"

namespace halvo {
namespace {

ExportSource Read(const std::string& path) {
  auto read = ReadExportSource(path);
  if (const std::string* error = std::get_if<std::string>(&read)) {
    ADD_FAILURE() << path << ": " << *error;
    return {};
  }
  return std::get<ExportSource>(std::move(read));
}

ExportInput Plan(const std::vector<ExportSource>& sources, FrameSpan span) {
  auto plan = PlanExport(sources, span);
  if (const std::string* error = std::get_if<std::string>(&plan)) {
    ADD_FAILURE() << *error;
    return {};
  }
  return std::get<ExportInput>(std::move(plan));
}

// The sizes of the frames [first, end) over the sources, and of the sound between them.
struct ChunkSizes {
  std::vector<uint32_t> video;
  std::vector<uint32_t> audio;
  bool operator==(const ChunkSizes&) const = default;
};

ChunkSizes SizesOf(const std::vector<ExportChunk>& chunks) {
  ChunkSizes sizes;
  for (const ExportChunk& chunk : chunks)
    (chunk.video ? sizes.video : sizes.audio).push_back(chunk.size);
  return sizes;
}

std::vector<int32_t> IndexSizes(const FrameIndex& index) {
  std::vector<int32_t> sizes;
  for (int slot = 0; slot < index.size(); ++slot) sizes.push_back(index.Get(slot));
  return sizes;
}

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// Made clips of many kinds, exported over random spans: reading the export back gives the
// chosen frames and their sound, the scanner's index of them and the time of day of the first.
TEST(ClipExport, ScanningAnExportGivesTheChosenFrames) {
  MadeClips made;
  std::mt19937 random(23);
  const std::vector<std::vector<std::string>> kinds = {
      {"--audio"},
      {},
      {"--kind", "mpeg4", "--keyframe-every", "12"},
      {"--kind", "mpeg4", "--audio", "--keyframe-every", "7"},
      {"--opendml", "20"},
      {"--audio", "--truncate", "9001"},
      {"--audio", "--rate", "25", "--record-name", "2024_02_29_23_59_58"},
  };
  int severalLists = 0;
  for (size_t k = 0; k < kinds.size(); ++k) {
    SCOPED_TRACE("clip kind " + std::to_string(k));
    const int frames = std::uniform_int_distribution<int>(20, 70)(random);
    std::vector<std::string> options{
        "--frames", std::to_string(frames), "--width", "160", "--height", "120", "--motion",
        "5:15"};
    options.insert(options.end(), kinds[k].begin(), kinds[k].end());
    // Two clips of the kind, exported together over a span that may cross from one to the next.
    std::vector<ExportSource> sources;
    for (const char* name : {"a.avi", "b.avi"}) {
      const std::string path = made.Make(std::to_string(k) + name, options);
      ASSERT_FALSE(path.empty());
      sources.push_back(Read(path));
    }
    const int64_t total = TotalFrames(sources);
    int64_t first = std::uniform_int_distribution<int64_t>(0, total - 1)(random);
    const int64_t end = std::uniform_int_distribution<int64_t>(first + 1, total)(random);
    first = KeyFrameAtOrBefore(sources, first);
    const ExportInput input = Plan(sources, {first, end});
    const std::string out = made.PathOf(std::to_string(k) + "out.avi");
    ExportControl control;
    control.riffListBytes = std::uniform_int_distribution<uint64_t>(8'000, 200'000)(random);
    ASSERT_EQ(WriteAviExport(input, out, control).status, ExportStatus::Written);

    const ExportSource written = Read(out);
    EXPECT_EQ(SizesOf(written.chunks), SizesOf(input.chunks));
    EXPECT_FALSE(written.cutShort);
    EXPECT_EQ(ReadClipLength(out)->frames, end - first);
    EXPECT_EQ(written.frames.size(), static_cast<size_t>(end - first));

    // What the player's index holds: every frame, or in key-frame mode the key frames.
    ClipInfo info;
    ASSERT_TRUE(ProbeIndexKind(out, info));
    std::vector<int32_t> expected;
    for (const ExportChunk& chunk : input.chunks) {
      if (chunk.video && (chunk.key || !info.keyframeIndex)) {
        expected.push_back(static_cast<int32_t>(chunk.size));
      }
    }
    std::optional<ClipFile> file = ClipFile::Open(out);
    const uint64_t size = *file->Size();
    const std::optional<RiffLayout> layout = ReadRiffLayout(*file, size);
    ASSERT_TRUE(layout);
    if (layout->video.superIndex.empty()) {
      // One RIFF list: its index is read by the recorder's rule, as the recorder writes it.
      EXPECT_EQ(IndexSizes(ScanClip(out, info.keyframeIndex).frameIndex), expected);
    } else {
      // Several: the OpenDML indexes cover all of them (read so past 1 GiB).
      ++severalLists;
      IndexCollector collector(size, true);
      IndexReader reader(*file, collector, nullptr);
      ReadOpenDmlIndex(reader, *file, size, layout->video.superIndex, info.keyframeIndex);
      EXPECT_EQ(IndexSizes(collector.TakeIndex()), expected);
      // Another reader finds every frame through them.
      EXPECT_EQ(
          RunTool("ffprobe -v error -select_streams v:0 -show_entries packet=size -of csv=p=0 " +
                  out)
              .out,
          [&] {
            std::string sizes;
            for (const uint32_t frame : SizesOf(input.chunks).video)
              sizes += std::to_string(frame) + "\n";
            return sizes;
          }());
    }

    // The first frame's time of day, to the second, as the player shows it.
    int64_t base = 0;
    for (const ExportSource& source : sources) {
      const int64_t count = static_cast<int64_t>(source.frames.size());
      if (first < base + count) {
        EXPECT_EQ(written.recordStart,
                  RecordedAtFrame(*source.recordStart, first - base,
                                  static_cast<double>(source.rate) / source.scale));
        break;
      }
      base += count;
    }
  }
  EXPECT_GT(severalLists, 0) << "some exports were written as several RIFF lists";
}

TEST(ClipExport, CancellingOrALostSourceLeavesNothingBehind) {
  MadeClips made;
  const std::string clip = made.Make("a.avi", {"--frames", "60", "--audio"});
  ASSERT_FALSE(clip.empty());
  const std::vector<ExportSource> sources{Read(clip)};
  const ExportInput input = Plan(sources, {0, 60});
  const std::vector<std::string> before = FolderEntries(made.PathOf(""));

  std::atomic<bool> cancel{false};
  ExportControl control;
  control.riffListBytes = 100'000;  // several parts, progress between them
  uint64_t lastDone = 0;
  control.progress = [&](uint64_t done, uint64_t total) {
    EXPECT_EQ(total, 60u);
    lastDone = done;
    cancel = true;
  };
  control.cancel = &cancel;
  EXPECT_EQ(WriteAviExport(input, made.PathOf("out.avi"), control).status, ExportStatus::Cancelled);
  EXPECT_LT(lastDone, 60u);
  EXPECT_EQ(FolderEntries(made.PathOf("")), before);

  // The source loses its end while the export runs.
  std::filesystem::resize_file(clip, 100'000);
  const ExportOutcome lost = WriteAviExport(input, made.PathOf("out.avi"), {});
  EXPECT_EQ(lost.status, ExportStatus::Failed);
  EXPECT_EQ(lost.error, clip + " ended before all of its frames were read");
  EXPECT_EQ(FolderEntries(made.PathOf("")), before);
}

TEST(ClipExport, ASpanByTimeOfDayCrossesMidnight) {
  MadeClips made;
  const std::string clip = made.Make(
      "a.avi", {"--frames", "150", "--rate", "10", "--record-name", "2024_02_29_23_59_55"});
  ASSERT_FALSE(clip.empty());
  const std::vector<ExportSource> sources{Read(clip)};
  using std::chrono::seconds;
  const auto span = [&](int from, int to) {
    return FrameSpanOfDay(sources, seconds(from), seconds(to));
  };
  // 23:59:58 up to 00:00:03 the next day: frames 30..79.
  EXPECT_EQ(std::get<FrameSpan>(span(86398, 3)), (FrameSpan{30, 80}));
  // From before the clip to after it: all of it.
  EXPECT_EQ(std::get<FrameSpan>(span(86000, 60)), (FrameSpan{0, 150}));
  EXPECT_EQ(std::get<std::string>(span(3600, 7200)), "no frame was recorded in that span");
  ExportSource unnamed = sources.front();
  unnamed.recordStart.reset();
  EXPECT_EQ(std::get<std::string>(FrameSpanOfDay({unnamed}, seconds(0), seconds(1))),
            clip + " carries no time of day (--frames chooses frames)");
}

}  // namespace
}  // namespace halvo

namespace halvo {
namespace {

// A whole clip's chunks are taken from its old-style index; hiding the index makes the export
// walk the movie list, which must find the same chunks.
TEST(ClipExport, TheIndexGivesTheChunksTheWalkFinds) {
  MadeClips made;
  const std::string clip =
      made.Make("indexed.avi", {"--frames", "40", "--width", "64", "--height", "48", "--audio",
                                "--kind", "mpeg4", "--keyframe-every", "7"});
  ASSERT_FALSE(clip.empty());
  std::vector<uint8_t> bytes = ReadBytes(clip);
  const std::string code = "idx1";
  const auto idx1 = std::search(bytes.begin(), bytes.end(), code.begin(), code.end());
  ASSERT_NE(idx1, bytes.end());
  std::copy_n("JUNK", 4, idx1);
  const std::string walked = made.PathOf("walked.avi");
  WriteBytes(walked, bytes);

  const ExportSource fromIndex = Read(clip);
  const ExportSource fromWalk = Read(walked);
  const auto fields = [](const ExportSource& source) {
    std::vector<std::tuple<uint64_t, uint32_t, uint32_t, bool, bool>> all;
    for (const ExportChunk& c : source.chunks)
      all.emplace_back(c.offset, c.size, c.code, c.video, c.key);
    return all;
  };
  EXPECT_EQ(fields(fromIndex).size(), 80u);
  EXPECT_EQ(fields(fromIndex), fields(fromWalk));
  EXPECT_EQ(fromIndex.frames, fromWalk.frames);
}

}  // namespace
}  // namespace halvo
