#include "clip/display_order.h"

#include <algorithm>

namespace halvo {

FrameSeek SeekOfFrame(int64_t frame, int64_t chunks, const PictureCodingOfChunk& codingOf) {
  // Where the frame's group holds B-pictures, the decoder's stamps do not tell places.
  bool bidirectional = false;
  for (int64_t chunk = frame + 1; chunk < chunks && !bidirectional; ++chunk) {
    const PictureCoding coding = codingOf(chunk);
    if (coding == PictureCoding::kIntra) break;
    bidirectional = coding == PictureCoding::kBidirectional;
  }
  bool intraPassed = false;  // a seek to the frame's stamp would start at a later intra picture
  for (int64_t intra = std::min(frame, chunks - 1); intra >= 0; --intra) {
    // Decoding starts at the first picture whatever its coding.
    const PictureCoding coding = intra > 0 ? codingOf(intra) : PictureCoding::kIntra;
    bidirectional = bidirectional || coding == PictureCoding::kBidirectional;
    if (coding != PictureCoding::kIntra) continue;
    int64_t shownBefore = 0;
    while (intra + 1 + shownBefore < chunks &&
           codingOf(intra + 1 + shownBefore) == PictureCoding::kBidirectional) {
      ++shownBefore;
    }
    if (intra + shownBefore <= frame) {
      if (!bidirectional && !intraPassed) return {frame, 0};
      return {intra, frame - intra - shownBefore};
    }
    intraPassed = true;
  }
  return {frame, 0};
}

}  // namespace halvo
