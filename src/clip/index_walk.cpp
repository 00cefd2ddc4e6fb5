#include "clip/index_walk.h"

#include <limits>

#include "clip/byte_view.h"

namespace halvo {
namespace {

constexpr size_t kRecordBytes = 16;
constexpr uint32_t kKeyFrameFlag = 0x10;

uint32_t Code(const char* code) { return LoadLe32(reinterpret_cast<const uint8_t*>(code)); }

}  // namespace

IndexReader::IndexReader(ClipFile& file, const std::atomic<bool>* stop)
    : file_(file),
      stop_(stop),
      block_(std::make_unique_for_overwrite<uint8_t[]>(kIndexBlockBytes)) {}

void ReadRecorderIndex(IndexReader& reader, uint64_t start, bool keyframeIndex) {
  const uint32_t wantedId = Code(keyframeIndex ? "00dc" : "00db");
  reader.Read(start, std::numeric_limits<uint64_t>::max(), kRecordBytes,
              [&](const uint8_t* record) -> std::optional<int32_t> {
                if (LoadLe32(record) != wantedId) return std::nullopt;
                if (keyframeIndex && LoadLe32(record + 4) != kKeyFrameFlag) return std::nullopt;
                return static_cast<int32_t>(LoadLe32(record + 12));
              });
}

void ReadOldStyleIndex(IndexReader& reader, uint64_t start, uint64_t end, int stream,
                       bool keyframeIndex) {
  if (stream < 0 || stream > 99) return;
  const char digits[] = {static_cast<char>('0' + stream / 10),
                         static_cast<char>('0' + stream % 10)};
  const uint32_t uncompressed = Code((std::string(digits, 2) + "db").c_str());
  const uint32_t compressed = Code((std::string(digits, 2) + "dc").c_str());
  reader.Read(start, end, kRecordBytes, [&](const uint8_t* record) -> std::optional<int32_t> {
    const uint32_t id = LoadLe32(record);
    if (id != uncompressed && id != compressed) return std::nullopt;
    if (keyframeIndex && (LoadLe32(record + 4) & kKeyFrameFlag) == 0) return std::nullopt;
    return static_cast<int32_t>(LoadLe32(record + 12));
  });
}

}  // namespace halvo
