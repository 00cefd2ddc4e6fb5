#pragma once

#include <vector>

#include "common/clip_problem.h"
#include "platform/media/decoder_requirements.h"
#include "platform/media/media_events.h"

namespace halvo {

// Why the pipeline could not play an AVI file, from its messages: the decoders it missed (their
// descriptions, and the Debian packages that bring the missing elements where known; with
// isInstalled, only those of the elements really missing), else its first error.
ClipProblem PlaybackProblem(const std::vector<MediaEvent>& events,
                            const ElementCheck& isInstalled = {});

}  // namespace halvo
