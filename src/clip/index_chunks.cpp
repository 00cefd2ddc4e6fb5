#include "clip/index_chunks.h"

#include "clip/byte_view.h"

namespace halvo {
namespace {

constexpr size_t kRecordBytes = 16;
constexpr uint64_t kChunkHeaderBytes = 8;

// The walk hands chunks on as it reads them and takes no record.
class TakesNothing final : public IndexSink {
 public:
  void Take(std::span<const int32_t>, std::span<const int64_t>) override {}
};

}  // namespace

bool VisitOldStyleIndexChunks(ClipFile& file, const OldStyleIndex& index, FileSpan movieList,
                              const std::function<void(const MovieChunk&)>& visit,
                              const std::atomic<bool>* stop) {
  const uint64_t records = (index.end - index.start) / kRecordBytes;
  const uint64_t listEnd = movieList.start + movieList.size;
  uint64_t next = movieList.start;  // where the next chunk's header may start
  bool inOrder = true;
  uint64_t seen = 0;
  TakesNothing sink;
  IndexReader reader(file, sink, stop);
  const bool read = reader.Read(index.start, index.end, kRecordBytes,
                                [&](const uint8_t* record) -> std::optional<int32_t> {
                                  ++seen;
                                  const uint32_t code = LoadLe32(record);
                                  if (!inOrder || code == FourCc("rec ")) return std::nullopt;
                                  const uint64_t at = index.base + LoadLe32(record + 8);
                                  const uint32_t size = LoadLe32(record + 12);
                                  if (at < next || at + kChunkHeaderBytes + size > listEnd) {
                                    inOrder = false;
                                    return std::nullopt;
                                  }
                                  visit({code, at + kChunkHeaderBytes, size});
                                  next = at + kChunkHeaderBytes + size;
                                  return std::nullopt;
                                });
  // The last chunk listed must end the list (but for its pad byte): the index leaves none out.
  return read && inOrder && seen == records && listEnd - next <= 1;
}

}  // namespace halvo
