#pragma once

#include <string>
#include <vector>

#include "clip/clip_paths.h"
#include "motion_command_line.h"
#include "motion_report.h"

namespace halvo {

// Writes one image (format by the extension of options.out) with a thumbnail of every motion
// event of the clips, in clip order, and prints one JSON line per thumbnail. A clip that cannot
// be read is named on standard error and left out. Returns the exit status: 2 after any such
// clip or a failed write, else 1 when there was no event at all (nothing written), else 0.
int MakeSheet(const SheetOptions& options, MotionReporter& reporter);

}  // namespace halvo
