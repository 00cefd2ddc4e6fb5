// libFuzzer target: the RIFF walk on arbitrary bytes: the layout of the first RIFF list, whether
// the file is cut short, and the chunks of every movie list, which must lie inside the file.
#include <cstdint>
#include <cstdlib>

#include "clip/clip_facts.h"
#include "clip/movie_chunks.h"
#include "clip/riff_layout.h"
#include "memory_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MemoryFile memory;
  std::optional<halvo::ClipFile> file = halvo::ClipFile::Open(memory.Fill(data, size));
  if (!file) std::abort();

  if (const auto layout = halvo::ReadRiffLayout(*file, size)) {
    const halvo::FileSpan& movie = layout->movieList;
    if (movie.start > size || movie.start < 12) std::abort();
    halvo::PlausiblePictureSize(layout->video.width, layout->video.height);
    halvo::FourCcText(layout->video.handler);
  }
  halvo::RiffCutShort(*file, size);
  halvo::NotRiffAviReason(std::span<const uint8_t>(data, std::min<size_t>(size, 12)));

  for (const halvo::FileSpan& list : halvo::FindMovieLists(*file, size)) {
    if (list.start > size || list.size > size - list.start) std::abort();
    const halvo::MovieChunks listed = halvo::ListMovieChunks(*file, list, size);
    uint64_t previous = 0;
    for (const halvo::MovieChunk& chunk : listed.chunks) {
      // Whole chunks only, in file order, inside the file.
      if (chunk.offset < list.start + 8 || chunk.offset + chunk.size > size ||
          chunk.offset < previous) {
        std::abort();
      }
      previous = chunk.offset + chunk.size;
      halvo::ChunkStream(chunk.code);
    }
  }
  return 0;
}
