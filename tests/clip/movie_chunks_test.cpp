/*
 * Builds small AVI files in memory, saves each to a temporary folder and checks how the movie list
 * reader walks them. RiffBytes appends chunks and lists in file order. Each Open must be matched
 * by a Close, which patches that list's size once its contents are known. WalkFile finds every
 * movie list in the file but lists the chunks of the first one only. The tests cover a whole file,
 * a file cut mid-chunk, a zeroed header where a chunk should be, a second RIFF part, and reading
 * stream numbers and types from chunk codes.
 */
#include "clip/movie_chunks.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

namespace halvo {
namespace {

// RIFF bytes built chunk by chunk; sizes are patched once a list is closed.
class RiffBytes {
 public:
  // Appends the code, then the data size in little-endian order, then the data. An odd size gets
  // one pad byte that the size does not count, so "abcde" takes 8 header bytes plus 6.
  RiffBytes& Chunk(std::string_view code, std::string_view data) {
    bytes_ += code;
    Size(data.size());
    bytes_ += data;
    if (data.size() & 1) bytes_ += '\0';
    return *this;
  }
  // Writes a zero size as a placeholder and remembers where the list's code begins. Lists are kept
  // on a stack, so nested Opens close innermost first.
  RiffBytes& Open(std::string_view code, std::string_view type) {
    open_.push_back(bytes_.size());
    bytes_ += code;
    Size(0);
    bytes_ += type;
    return *this;
  }
  // The size written covers everything after the size field, type included: a list opened at 0
  // whose bytes now end at 80 gets 80 - 0 - 8 = 72. The tail is copied aside because the buffer is
  // cut back to just past the code before the four new size bytes go in.
  RiffBytes& Close() {
    const size_t at = open_.back();
    open_.pop_back();
    const std::string saved = bytes_;
    bytes_.resize(at + 4);
    Size(saved.size() - at - 8);
    bytes_ += saved.substr(at + 8);
    return *this;
  }
  size_t size() const { return bytes_.size(); }
  std::string Take(size_t size) const { return bytes_.substr(0, size); }

 private:
  // Writes the low 32 bits, least significant byte first.
  void Size(size_t size) {
    for (int shift = 0; shift < 32; shift += 8) bytes_ += static_cast<char>(size >> shift);
  }
  std::string bytes_;
  std::vector<size_t> open_;
};

// A clip whose movie list holds an odd-sized video chunk, audio, a "rec " list and junk.
RiffBytes MovieClip() {
  RiffBytes riff;
  riff.Open("RIFF", "AVI ").Open("LIST", "hdrl").Chunk("avih", std::string(56, 'h')).Close();
  riff.Open("LIST", "movi").Chunk("00dc", "abcde").Chunk("01wb", "wxyz");
  riff.Open("LIST", "rec ").Chunk("00dc", "fgh").Chunk("01wb", "12").Close();
  // This Close ends the movie list, so JUNK sits inside it; the Close after idx1 ends the RIFF
  // list.
  riff.Chunk("JUNK", "..").Close();
  riff.Chunk("idx1", std::string(16, 'i')).Close();
  return riff;
}

struct Walk {
  MovieChunks chunks;
  std::vector<FileSpan> lists;
};

Walk WalkFile(const std::string& bytes) {
  TempFolder folder;
  const std::string path = folder / "clip.avi";
  WriteBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  std::optional<ClipFile> file = ClipFile::Open(path);
  Walk walk;
  walk.lists = FindMovieLists(*file, bytes.size());
  // Only the first movie list is walked; later lists are checked through their spans alone.
  if (!walk.lists.empty()) walk.chunks = ListMovieChunks(*file, walk.lists[0], bytes.size());
  return walk;
}

std::vector<std::pair<uint32_t, uint32_t>> CodesAndSizes(const MovieChunks& walk) {
  std::vector<std::pair<uint32_t, uint32_t>> codes;
  for (const MovieChunk& chunk : walk.chunks) codes.emplace_back(chunk.code, chunk.size);
  return codes;
}

TEST(MovieChunks, WholeListGivesEveryChunkInsideRecListsWithDataOffsets) {
  const std::string bytes = MovieClip().Take(std::string::npos);
  const Walk walk = WalkFile(bytes);
  ASSERT_EQ(walk.lists.size(), 1u);
  EXPECT_FALSE(walk.chunks.cutShort);
  // The "rec " list gives no entry of its own: its two children appear in place. JUNK is kept, and
  // sizes are the unpadded ones.
  const std::vector<std::pair<uint32_t, uint32_t>> expected = {{FourCc("00dc"), 5},
                                                               {FourCc("01wb"), 4},
                                                               {FourCc("00dc"), 3},
                                                               {FourCc("01wb"), 2},
                                                               {FourCc("JUNK"), 2}};
  EXPECT_EQ(CodesAndSizes(walk.chunks), expected);
  // Offsets point at chunk data, not at the chunk header.
  EXPECT_EQ(bytes.substr(walk.chunks.chunks[2].offset, 3), "fgh");
}

TEST(MovieChunks, CutFileEndsAtTheLastWholeChunk) {
  const RiffBytes clip = MovieClip();
  const std::string whole = clip.Take(std::string::npos);
  // Cut inside the audio chunk of the "rec " list: its video chunk is whole and kept.
  const Walk walk = WalkFile(clip.Take(whole.find("12") + 1));
  EXPECT_TRUE(walk.chunks.cutShort);
  ASSERT_EQ(walk.chunks.chunks.size(), 3u);
  EXPECT_EQ(walk.chunks.chunks[2].code, FourCc("00dc"));
}

TEST(MovieChunks, GarbageAfterTheLastChunkEndsTheWalkAsCutShort) {
  std::string bytes = MovieClip().Take(std::string::npos);
  const size_t junk = bytes.find("JUNK");
  // Zeroes the JUNK code and size, so after the four real chunks the walk meets a header it does
  // not accept.
  bytes.replace(junk, 8, std::string(8, '\0'));
  const Walk walk = WalkFile(bytes);
  EXPECT_TRUE(walk.chunks.cutShort);
  EXPECT_EQ(walk.chunks.chunks.size(), 4u);
}

TEST(MovieChunks, MovieListsOfLaterRiffPartsAreFound) {
  RiffBytes riff = MovieClip();
  // The first RIFF list is already closed, so this opens a second top-level RIFF part after it.
  riff.Open("RIFF", "AVIX").Open("LIST", "movi").Chunk("00dc", "later").Close().Close();
  const std::string bytes = riff.Take(std::string::npos);
  const Walk walk = WalkFile(bytes);
  ASSERT_EQ(walk.lists.size(), 2u);
  // start + 8 skips the 8-byte header of the 00dc chunk. So start marks the first chunk after the
  // movi type, not the LIST header.
  EXPECT_EQ(bytes.substr(walk.lists[1].start + 8, 5), "later");
}

TEST(MovieChunks, CodesTellStreamAndType) {
  // The two leading digits give the stream number and the last two letters give the type. A code
  // that does not start with digits has no stream.
  EXPECT_EQ(ChunkStream(FourCc("01wb")), 1);
  EXPECT_EQ(ChunkStream(FourCc("12dc")), 12);
  EXPECT_EQ(ChunkStream(FourCc("ix00")), std::nullopt);
  EXPECT_TRUE(IsChunkType(FourCc("00dc"), "dc"));
  EXPECT_FALSE(IsChunkType(FourCc("00db"), "dc"));
}

}  // namespace
}  // namespace halvo
