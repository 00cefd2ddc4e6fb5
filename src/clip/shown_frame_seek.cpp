/*
 * Seeks by frame number without a picture table, else to the table's stamp and then steps.
 */
#include "clip/shown_frame_seek.h"

namespace halvo {

MediaResult SeekToShownFrame(MediaGraph& graph, VideoPictures& pictures, int64_t frame) {
  if (pictures.count() == 0) return graph.Seek(frame, MediaUnit::kFrames);
  const FrameSeek seek = pictures.SeekOf(frame);
  return graph.SeekAndStep(seek.stamp, seek.steps);
}

}  // namespace halvo
